// The settings files as the program reads them, and the Preferences dialog run from the main window.
#include "accessories/TRe2Buttn.h"
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "i18n/core/SettingsFiles.h"
#include "i18n/RenameItemPanel.h"
#include "i18n/TFormOptions.h"
#include "masterdata/TForm_Produto.h"
#include "masterdata/core/DailyQuantities.h"
#include "shell/StringGrid.h"
#include "shell/Application.h"
#include "shell/Globals.h"
#include "shell/MessageBox.h"
#include "shell/TForm1.h"
#include "store/CompanySession.h"
#include "store/AccessPatterns.h"
#include "store/RegionalSettings.h"
#include "support/RecordFixtures.h"
#include "support/LayoutCheck.h"
#include "support/ShellTestSupport.h"
#include "support/ProgramHome.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

using testsupport::ProgramHome;
using testsupport::readFile;
using testsupport::TempFolder;
using testsupport::writeFile;

namespace {

// Settings text with CRLF line ends that names one company, Acme, both as the last one chosen and
// as the only entry of the list; tests put it first in the program home's settings and append
// further [Acme] keys after it, and ShowOverview=0 is why the overview box starts unchecked.
const QByteArray kCompany = "[Options]\r\nLastSuplier=Acme\r\nShowOverview=0\r\n[Supliers]\r\nNumber=1\r\nSup1=Acme\r\n";

// Finds a descendant by object name and type; qFatal stops the whole run when it is missing, so a
// renamed control fails at once instead of being dereferenced as null.
template <class T>
T* child(QObject* o, const char* name)
{
    T* w = o->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// Shows the main window and presses the company button; the check that no chooser is left on
// screen shows that the company from kCompany opened without asking.
void openCompany(TForm1& form)
{
    form.show();
    child<TRe2Buttn>(&form, "Button_Suplier")->click();
    QVERIFY(!form.ChooserOnScreen());
}

// Runs the menu command of the dialog (File > Options... unless named), lets act work on the dialog
// while it is shown, and returns when it closed.
bool runPreferences(TForm1& form, const std::function<void(TFormOptions&)>& act, const char* item = "menu_FileOptions")
{
    // Set only when the queued callback finds the dialog, so the caller can tell that the menu
    // command really opened one.
    bool seen = false;
    // Queued before the trigger so that it runs from the event loop the dialog spins while shown;
    // by then the dialog is a child of the form and findChild reaches it.
    QTimer::singleShot(0, &form, [&] {
        auto* dialog = form.findChild<TFormOptions*>();
        if (!dialog)
            return;
        seen = true;
        act(*dialog);
        // When act neither accepted nor cancelled, reject ends the dialog so that trigger returns
        // instead of waiting for a user.
        if (dialog->isVisible())
            dialog->reject();
    });
    // The rename and backup items open the same TFormOptions class, which is why the default item
    // can be swapped.
    form.MenuItem(item)->trigger();
    return seen;
}

// QuantDia starts as "old" so that a test can tell a rewritten daily quantity from one left as it
// was. The type "T" is why messages name items as "'Bad T'".
ProdutoRecord product(const QString& name, const QString& ciclo, const QString& quant, const QString& moldes)
{
    ProdutoRecord r = EmptyRecord<ProdutoRecord>();
    r.Produto = name;
    r.Tipo = QStringLiteral("T");
    r.Ciclo = ciclo;
    r.Quant = quant;
    r.Moldes = moldes;
    r.QuantDia = QStringLiteral("old");
    return r;
}

} // namespace

// Drives the settings readers directly, then the main window and its dialog through their menus;
// each test builds its own program home and form.
class TestPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        testsupport::PrepareMainWindowTests();
    }
    // Runs before each test: it forgets the message boxes shown so far and resets the global
    // language, which the Portuguese test and ReadProgramOptions change.
    void init()
    {
        MessageBox::clearShown();
        CurrentLanguage = QStringLiteral("English");
    }

    // A missing file gives every default: position 196,108, the size passed in (700x460), paper 0
    // and the program folder as data root.
    void programOptionsAndTheirDefaults()
    {
        TempFolder dir;
        const IniFile none(dir.file("none.ini"));
        ProgramOptions o = ReadProgramOptions(none, dir.path(), 700, 460);
        QVERIFY(!o.savePosition && !o.stayOnTop && !o.minimized && o.blueTheme);
        QCOMPARE(o.left, 196);
        QCOMPARE(o.top, 108);
        QCOMPARE(QSize(o.width, o.height), QSize(700, 460));
        QCOMPARE(o.paperSize, 0);
        QCOMPARE(o.paperOrientation, 0);
        QCOMPARE(o.dataRoot, dir.path());
        QCOMPARE(o.language, QString("English"));

        // The section and key are in other letter cases than the writer's, so they are matched
        // whatever the case; SAVEPOSITION=2 reads as on and Papersize=Letter as index 3.
        writeFile(dir.file("p.ini"), "[options]\r\nSAVEPOSITION=2\r\nSavePosLeft=x\r\nFormStyle=fsStayOnTop\r\n"
                                     "WindowState=wsMinimized\r\nBlueTheme=0\r\nPapersize=Letter\r\nPaperorient=Sideways\r\n"
                                     "DataPath=data\r\nLanguage=Portuguese\r\n");
        o = ReadProgramOptions(IniFile(dir.file("p.ini")), dir.path(), 700, 460);
        QVERIFY(o.savePosition && o.stayOnTop && o.minimized && !o.blueTheme);
        QCOMPARE(o.left, 196); // not a number: the default
        QCOMPARE(o.paperSize, 3);
        QCOMPARE(o.paperOrientation, 0); // not a known orientation: portrait
        QCOMPARE(o.dataRoot, dir.path() + "data/"); // relative to the program folder
        // Reading also sets the globals CurrentLanguage, SavePosition, BlueTheme and
        // PaperSizeIndex; the lines that follow put them back so later tests start from the
        // defaults.
        QCOMPARE(CurrentLanguage, QString("Portuguese"));
        QVERIFY(SavePosition && !BlueTheme && PaperSizeIndex == 3);
        SavePosition = false;
        BlueTheme = true;
        PaperSizeIndex = 0;

        // Index to name: paper size 2 is Legal and orientation 1 is Landscape.
        QCOMPARE(PaperSizeText(2), QString("Legal"));
        QCOMPARE(PaperOrientationText(1), QString("Landscape"));
    }

    // p.ini holds the stock mode per company and d.ini its hours.
    void companySettings()
    {
        TempFolder dir;
        writeFile(dir.file("p.ini"), "[Acme]\r\nQuorvale=Auto\r\n[Beta]\r\nQuorvale=manual\r\n");
        writeFile(dir.file("d.ini"), "[Acme]\r\nHourControl=0\r\nHourStoped=0\r\nHoursPerDay=16\r\nDaysPerWeek=5\r\n"
                                     "ShiftHours=0812\r\n");
        const IniFile p(dir.file("p.ini")), d(dir.file("d.ini"));
        // The company is given as "acme" and still finds the section [Acme].
        ReadCompanySettings(p, d, "acme");
        QVERIFY(StockAuto && !HourControl && !HourStoped);
        QCOMPARE(HoursPerDay, 16);
        QCOMPARE(DaysPerWeek, 5);
        QCOMPARE(ReadShiftHours(d, "Acme"), QString("0812"));
        // The shift default is the first two characters of "0812".
        QCOMPARE(ReadShiftDefault(d, "Acme"), QString("08"));
        ReadCompanySettings(p, d, "Beta"); // only "Manual" itself is the manual mode
        QVERIFY(StockAuto && HourControl && HourStoped);
        QCOMPARE(HoursPerDay, 24);
        QCOMPARE(DaysPerWeek, 7);
        // A company with no section is in manual mode, while Beta's lower-case "manual" above
        // reads as automatic.
        ReadCompanySettings(p, d, "New");
        QVERIFY(!StockAuto);
    }

    // An empty settings file: window at 196,108, the blue palette, no company in the title and the
    // data folder at the program home.
    void freshInstallationDefaults()
    {
        ProgramHome home("");
        TForm1 form;
        QVERIFY(!form.TerminateRequested());
        QCOMPARE(form.pos(), QPoint(196, 108));
        QVERIFY(!(form.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!(form.windowState() & Qt::WindowMinimized));
        QVERIFY(BlueTheme);
        QCOMPARE(form.palette().color(QPalette::Window), QColor(240, 247, 255));
        QCOMPARE(PaperSizeIndex, 0);
        QCOMPARE(PaperOrientation, 0);
        QCOMPARE(DatabaseFolder, home.path());
        QCOMPARE(CurrentLanguage, QString("English"));
        QCOMPARE(form.windowTitle(), QString("Quorvale"));
    }

    // Opens the dialog over Acme's settings, checks what it shows, changes each control, presses
    // OK and reads back the file and the globals.
    void preferencesLoadAndStore()
    {
        ProgramHome home(kCompany + "[Acme]\r\nQuorvale=Auto\r\nHoursPerDay=20\r\nDaysPerWeek=5\r\nHourStoped=0\r\n"
                                    "StockMailFrom=stocks@acme.pt\r\n");
        TForm1 form;
        openCompany(form);
        const bool seen = runPreferences(form, [&](TFormOptions& d) {
            QCOMPARE(d.windowTitle(), QString("Acme"));
            QCOMPARE(d.OptionsCompany(), QString("Acme"));
            // The options panel sits at the origin while the rename panel waits hidden at x=360.
            QVERIFY(d.Panel_Options->isVisible() && d.Panel_Options->pos() == QPoint(0, 0));
            QVERIFY(d.Panel_Rename->isHidden() && d.Panel_Rename->pos() == QPoint(360, 0));
            QCOMPARE(d.size(), QSize(274, 224));
            // While the dialog is shown, the main window's help context is 14.
            QCOMPARE(form.HelpContext(), 14);
            QVERIFY(child<QRadioButton>(&d, "RadioButton1")->isChecked());
            QVERIFY(child<QCheckBox>(&d, "CheckBox4")->isChecked());
            QVERIFY(!child<QCheckBox>(&d, "CheckBox6")->isChecked());
            QVERIFY(child<QCheckBox>(&d, "CheckBox5")->isChecked());
            QCOMPARE(child<QComboBox>(&d, "ComboBox_Lang")->currentText(), QString("English"));
            QCOMPARE(child<QLineEdit>(&d, "Edit1")->text(), QString("20"));
            QCOMPARE(child<QLineEdit>(&d, "Edit2")->text(), QString("5"));
            // The bars run from 24 (and 7) at the top down to 0.
            auto* hours = child<QScrollBar>(&d, "ScrollBar1");
            // The hours bar holds 24 minus the hours: 20 hours gives 4, value 0 gives 24, one step
            // down gives 23, and 24 gives 0 hours.
            QCOMPARE(hours->value(), 4);
            hours->setValue(0);
            QCOMPARE(child<QLineEdit>(&d, "Edit1")->text(), QString("24"));
            hours->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCOMPARE(child<QLineEdit>(&d, "Edit1")->text(), QString("23"));
            hours->setValue(24);
            QCOMPARE(child<QLineEdit>(&d, "Edit1")->text(), QString("0"));
            // The days bar holds 7 minus the days, so value 1 stores 6 days.
            child<QScrollBar>(&d, "ScrollBar2")->setValue(1);
            auto* sender = child<QLineEdit>(&d, "Edit_StockMailFrom");
            QCOMPARE(sender->text(), QString("stocks@acme.pt"));
            // The spaces around the address are trimmed before it is stored.
            sender->setText("  vendas@acme.pt ");
            child<QRadioButton>(&d, "RadioButton2")->setChecked(true);
            child<QCheckBox>(&d, "CheckBox1")->setChecked(true);
            child<QCheckBox>(&d, "CheckBox2")->setChecked(true);
            child<QCheckBox>(&d, "CheckBox5")->setChecked(false);
            auto* overview = child<QCheckBox>(&d, "CheckBox_Overview");
            QVERIFY(!overview->isChecked());
            overview->setChecked(true);
            // This button only shows LangMsg[66] and LangMsg[67], joined by "\r".
            child<TRe2Buttn>(&d, "Re2Buttn1")->click();
            QCOMPARE(MessageBox::lastText(), LangMsg[66] + "\r" + LangMsg[67]);
            child<TRe2Buttn>(&d, "Button_ok")->click();
        });
        QVERIFY(seen);
        const IniFile ini(home.file("Quorvale.ini"));
        // RadioButton2 is the manual mode, stored as "Manual".
        QCOMPARE(ini.ReadString("Acme", "Quorvale", ""), QString("Manual"));
        QCOMPARE(ini.ReadString("Options", "FormStyle", ""), QString("fsStayOnTop"));
        QCOMPARE(ini.ReadString("Options", "WindowState", ""), QString("wsNormal"));
        QCOMPARE(ini.ReadString("Options", "SavePosition", ""), QString("1"));
        QCOMPARE(ini.ReadString("Options", "BlueTheme", ""), QString("0"));
        QCOMPARE(ini.ReadString("Options", "ShowOverview", ""), QString("1"));
        QCOMPARE(ini.ReadString("Options", "Language", ""), QString("English"));
        QCOMPARE(ini.ReadString("Acme", "HourControl", ""), QString("1"));
        QCOMPARE(ini.ReadString("Acme", "HourStoped", ""), QString("0"));
        QCOMPARE(ini.ReadInteger("Acme", "HoursPerDay", -1), 0);
        QCOMPARE(ini.ReadInteger("Acme", "DaysPerWeek", -1), 6);
        QCOMPARE(ini.ReadString("Acme", "StockMailFrom", ""), QString("vendas@acme.pt"));
        QCOMPARE(HoursPerDay, 0);
        QCOMPARE(DaysPerWeek, 6);
        // After OK the title carries the open company's name.
        QCOMPARE(form.windowTitle(), QString("Quorvale - Acme"));
        // The window settings take effect at the next start.
        QVERIFY(BlueTheme);
    }

    void cancelWritesNothingButTheHourControlActsAtOnce()
    {
        ProgramHome home(kCompany);
        TForm1 form;
        openCompany(form);
        // With hour control on, the production entries command is enabled.
        QVERIFY(form.MenuItem("menu_EditProducaoEntradas")->isEnabled());
        const QByteArray before = readFile(home.file("Quorvale.ini"));
        runPreferences(form, [&](TFormOptions& d) {
            auto* control = child<QCheckBox>(&d, "CheckBox4");
            // Unchecking hour control disables the production entries command at once, while the
            // dialog is still open.
            control->click();
            QVERIFY(!control->isChecked());
            QVERIFY(!form.MenuItem("menu_EditProducaoEntradas")->isEnabled());
            child<TRe2Buttn>(&d, "Button_cancel")->click();
        });
        // Cancel leaves the file byte for byte as it was, but the menu is not enabled again.
        QCOMPARE(readFile(home.file("Quorvale.ini")), before);
        QVERIFY(!form.MenuItem("menu_EditProducaoEntradas")->isEnabled());
        // kCompany has no HourControl key, so the default true read back shows that nothing was
        // written.
        QCOMPARE(IniFile(home.file("Quorvale.ini")).ReadBool("Acme", "HourControl", true), true);
    }

    void choosingPortugueseSwitchesAtOnce()
    {
        ProgramHome home(kCompany);
        TForm1 form;
        openCompany(form);
        runPreferences(form, [&](TFormOptions& d) {
            child<QComboBox>(&d, "ComboBox_Lang")->setCurrentText("Portuguese");
            child<TRe2Buttn>(&d, "Button_ok")->click();
            // The dialog still exists after OK, and its label is already in Portuguese.
            QCOMPARE(child<QLabel>(&d, "Label1")->text(), QString("Língua :"));
        });
        QCOMPARE(CurrentLanguage, QString("Portuguese"));
        // Both the menu's action and its title are retranslated, and so are the message and title
        // tables.
        QCOMPARE(form.MenuItem("menu_File")->text(), QString("&Ficheiro"));
        QCOMPARE(form.findChild<QMenu*>("menu_File")->title(), QString("&Ficheiro"));
        QCOMPARE(LangMsg[39], QString("Sem nome. Verifique, por favor !"));
        QCOMPARE(LangTitle[23], QString("Vista Global"));
        QCOMPARE(form.windowTitle(), QString("Quorvale - Acme"));
        QCOMPARE(IniFile(home.file("Quorvale.ini")).ReadString("Options", "Language", ""), QString("Portuguese"));
    }

    // The daily quantity is hours × Ciclo × Quant × Moldes: 16 × 10 × 0.5 × 2 = 160 and 16 × 3 ×
    // 0.1 × 1 = 4.8 (printed with a decimal comma); an empty Ciclo gives 0.
    void changedHoursRewriteEveryProduct()
    {
        ScopedRegionalSettings comma(RegionalSettings::commaLocale());
        ProgramHome home(kCompany);
        TForm1 form;
        openCompany(form);
        const QString path = DataFilePath(DataFile::Produtos);
        // The "tail" bytes after the records must survive the rewrite.
        WriteAllRecords<ProdutoRecord>(path, {product("P", "10", "0,5", "2"), product("Q", "", "1,25", "1"),
                                              product("Bad", "x", "1", "1"), product("R", "3", "0,1", "1")},
                                       QByteArray("tail"));
        runPreferences(form, [&](TFormOptions& d) {
            // 24 − 8 = 16 hours.
            child<QScrollBar>(&d, "ScrollBar1")->setValue(8); // 16 hours
            child<TRe2Buttn>(&d, "Button_ok")->click();
        });
        const auto records = ReadAllRecords<ProdutoRecord>(path);
        QCOMPARE(records.size(), size_t(4));
        QCOMPARE(records[0].QuantDia.text(), QString("160"));
        QCOMPARE(records[1].QuantDia.text(), QString("0"));
        // The cycle "x" is not a number, so the record keeps "old" and one message names it.
        QCOMPARE(records[2].QuantDia.text(), QString("old"));
        QCOMPARE(records[3].QuantDia.text(), QString("4,8"));
        QVERIFY(readFile(path).endsWith("tail"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::lastText().contains("'Bad T'"));
        QCOMPARE(HoursPerDay, 16);

        // Unchanged hours leave the file alone.
        const QByteArray before = readFile(path);
        runPreferences(form, [&](TFormOptions& d) { child<TRe2Buttn>(&d, "Button_ok")->click(); });
        QCOMPARE(readFile(path), before);
    }

    // Preferences leave the hosted screen open (its help context comes back); when the hours change,
    // a screen is opened again after the products are rewritten, so it shows their new quantities.
    void anOpenScreenStaysOrOpensAgain()
    {
        // The decimal point is in use here, so "0.5" is a number.
        ScopedRegionalSettings point(RegionalSettings::pointLocale());
        ProgramHome home(kCompany);
        TForm1 form;
        openCompany(form);
        WriteAllRecords<ProdutoRecord>(DataFilePath(DataFile::Produtos), {product("P", "10", "0.5", "2")});
        form.MenuItem("menu_EditProduto")->trigger();
        auto* screen = qobject_cast<TForm_Produto*>(form.CurrentScreen());
        QVERIFY(screen);
        QCOMPARE(screen->StringGrid3->Cells(TForm_Produto::ColQuantDia, 1), QString("old"));
        runPreferences(form, [&](TFormOptions& d) {
            // While the dialog is shown, the help context is the dialog's 14; after it closes it
            // is the product screen's 212.
            QCOMPARE(form.HelpContext(), 14);
            child<TRe2Buttn>(&d, "Button_ok")->click();
        });
        QCOMPARE(form.CurrentScreen(), screen);
        QCOMPARE(form.HelpContext(), 212);
        runPreferences(form, [&](TFormOptions& d) {
            // 24 − 14 = 10 hours, so P's daily quantity becomes 10 × 10 × 0.5 × 2 = 100.
            child<QScrollBar>(&d, "ScrollBar1")->setValue(14); // 10 hours
            child<TRe2Buttn>(&d, "Button_ok")->click();
        });
        // Runs the deferred deletions now, so that the screen it checks is the one opened after
        // the rewrite.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        screen = qobject_cast<TForm_Produto*>(form.CurrentScreen());
        QVERIFY(screen);
        QCOMPARE(screen->StringGrid3->Cells(TForm_Produto::ColQuantDia, 1), QString("100"));
        QCOMPARE(form.windowTitle(), "Quorvale - Acme : " + LangTitle[1]);
    }

    // The daily quantity gets the nearest text its 10 characters hold, never one cut inside its
    // digits or its exponent; one that no such text holds is left as it was and named.
    void dailyQuantityFitsItsField()
    {
        ScopedRegionalSettings point(RegionalSettings::pointLocale());
        TempFolder dir;
        const QString path = dir.file("Produtos.DAT");
        WriteAllRecords<ProdutoRecord>(path, {product("P", "7", "0.3333333", "3"), product("Big", "99999", "9999999999", "99"),
                                              product("Huge", "1E200", "1E200", "1")});
        CompanySession session(dir.path());
        // Called without the dialog; it returns the problem texts instead of showing them.
        const QStringList problems = DailyQuantities::RewriteDailyQuantities(session, 24);
        const auto records = ReadAllRecords<ProdutoRecord>(path);
        // 24 × 7 × 0.3333333 × 3 = 167.9999832, which becomes 167.999983 in ten characters.
        QCOMPARE(records[0].QuantDia.text(), QString("167.999983")); // of 167.9999832
        // 24 × 99999 × 9999999999 × 99 is about 2.37597623976e18, and its mantissa is rounded to
        // fit.
        QCOMPARE(records[1].QuantDia.text(), QString("2.37598E18")); // of 2.37597623976240E18
        QCOMPARE(records[2].QuantDia.text(), QString("old"));
        // 24 × 1E200 × 1E200 overflows to infinity, which no text fits.
        QCOMPARE(problems, QStringList({"'Huge T': the daily quantity was left as it was (INF does not fit its field)"}));
    }

    // Preferences, renaming (products and raw materials) and backup as a user sees them in both
    // languages: every control inside the dialog, none over another, no caption cut.
    void dialogFitsInBothLanguages()
    {
        for (const QByteArray language : {"English", "Portuguese"}) {
            ProgramHome home(kCompany + "[Acme]\r\nHoursPerDay=16\r\nDaysPerWeek=5\r\n");
            // The language is written before the form is built, so the program starts in it.
            IniFile(home.file("Quorvale.ini")).WriteString("Options", "Language", QString::fromLatin1(language));
            TForm1 form;
            openCompany(form);
            // A file under the suppliers file's backup name is present for the backup dialog.
            writeFile(DataFilePath("_BaK_" + DataFile::Fornecedores), "a backup");
            for (const char* item : {"menu_FileOptions", "menu_ToolsRename", "menu_ToolsBackupRevert"}) {
                QStringList problems;
                QString cancel;
                // Each of the three menu items must open a TFormOptions, or seen stays false.
                QVERIFY(runPreferences(form, [&](TFormOptions& d) {
                    // Lets the pending layout finish before the controls are measured.
                    QCoreApplication::processEvents();
                    problems = testsupport::LayoutProblems(&d);
                    // The rename panel is checked a second time in raw material mode, whose labels
                    // differ.
                    if (d.Use() == TFormOptions::RenamePanel) {
                        child<QRadioButton>(&d, "RadioButton4")->click();
                        QCoreApplication::processEvents();
                        problems << testsupport::LayoutProblems(&d);
                    }
                    // Takes the caption of whichever visible button's name starts with
                    // Button_cancel, since the panels may each have their own.
                    for (auto* b : d.findChildren<TRe2Buttn*>())
                        if (b->isVisible() && b->objectName().startsWith("Button_cancel"))
                            cancel = b->text();
                }, item));
                QVERIFY2(problems.isEmpty(), qPrintable(language + " " + item + ": " + problems.join('\n')));
                QCOMPARE(cancel, QString(language == "Portuguese" ? "cancelar" : "cancel"));
            }
        }
    }
};

int main(int argc, char** argv)
{
    // The program's own Application class is built before the tests run.
    Application app(argc, argv);
    TestPreferences test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences.moc"
