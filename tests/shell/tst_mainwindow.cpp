// The main window driven through its menu actions and controls: start-up, the company chooser,
// hosting of screens, the history list, captions, keys and shutdown.
#include "accessories/core/ProgramInfo.h"
#include "accessories/TRe2Buttn.h"
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "i18n/core/SettingsFiles.h"
#include "shell/Application.h"
#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/core/GridPrinting.h"
#include "shell/MenuTable.h"
#include "shell/MessageBox.h"
#include "shell/ScreenForm.h"
#include "shell/StringGrid.h"
#include "shell/TForm1.h"
#include "report/TForm2.h"
#include "store/CompanySession.h"
#include "store/Journal.h"
#include "store/Records.h"
#include "support/ShellTestSupport.h"
#include "support/LayoutCheck.h"
#include "support/ProgramHome.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QWheelEvent>

using testsupport::ProgramHome;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// The overview that opens with a company is switched off: these tests look at the main window itself.
const QByteArray kOneCompany = "[Options]\r\nLastSuplier=Test_database\r\nShowOverview=0\r\n"
                               "[Supliers]\r\nNumber=1\r\nSup1=Test_database\r\n";

// A hosted screen with a Close button and a grid, as every working screen has.
class TestScreen : public ScreenForm {
public:
    // The constructor counts each construction in created. It fills a 3-by-4 grid with the column
    // letter followed by the row digit, so cell (1, 2) is "b2"; the clipboard check relies on
    // these texts.
    explicit TestScreen(QWidget* parent) : ScreenForm(parent)
    {
        ++created;
        close = new TRe2Buttn(QStringLiteral("Close"), this);
        close->setObjectName(QStringLiteral("Button_TestClose"));
        grid = new StringGrid(this);
        grid->setObjectName(QStringLiteral("StringGrid_Test"));
        grid->setGeometry(0, 30, 300, 200);
        grid->setColCount(3);
        grid->setRowCount(4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                grid->setCells(c, r, QStringLiteral("%1%2").arg(QChar('a' + c)).arg(r));
        // The button ends the screen through CloseScreen, the same path a real screen's Close
        // takes.
        connect(close, &QAbstractButton::clicked, this, [this] { CloseScreen(); });
    }
    // The destructor counts each destruction in released. Compared with created, this shows
    // whether each closed screen was actually destroyed.
    ~TestScreen() override { ++released; }
    // The main window reads these two overrides to point CurrentCloseButton and CurrentGrid at
    // this screen's controls.
    QAbstractButton* CloseButton() const override { return close; }
    StringGrid* MainGrid() const override { return grid; }

    TRe2Buttn* close;
    StringGrid* grid;
    static int created;
    static int released;
};
int TestScreen::created = 0;
int TestScreen::released = 0;

// Installs the test screen as the screen of some menu commands for the lifetime of the object.
class ScopedScreens {
public:
    // For each named menu command, the constructor saves its factory and puts in one that builds a
    // TestScreen. Each name must be a command in the menu table, because the found pointer is used
    // without a check.
    explicit ScopedScreens(const QStringList& items)
    {
        for (const QString& item : items) {
            MenuCommand* c = FindMenuCommand(item);
            m_saved.append({item, c->factory});
            c->factory = NewScreen<TestScreen>;
        }
    }
    // The destructor puts the saved factories back, so later tests open the real screens.
    ~ScopedScreens()
    {
        for (const auto& [item, factory] : m_saved)
            FindMenuCommand(item)->factory = factory;
    }

private:
    QList<QPair<QString, ScreenFactory>> m_saved;
};

// Looks up a named descendant of the given type. If it is missing, qFatal ends the run with the
// name, so a renamed control is reported by name.
template <class T>
T* child(QObject* form, const char* name)
{
    T* w = form->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

QAction* item(TForm1& form, const char* name)
{
    QAction* a = form.MenuItem(QString::fromLatin1(name));
    if (!a)
        qFatal("no menu item %s", name);
    return a;
}

// Picks the company in the chooser list, emits activated by hand because setCurrentIndex does not
// emit it, then presses Start. If the company is not in the list, findText gives -1 and nothing is
// selected.
void startCompany(TForm1& form, const QString& company)
{
    auto* combo = child<QComboBox>(&form, "ComboBox_Suplier");
    combo->setCurrentIndex(combo->findText(company));
    emit combo->activated(combo->currentIndex());
    child<TRe2Buttn>(&form, "Button_Suplier")->click();
}

// Runs the deletions waiting in the event queue now, so objects queued for deletion are gone
// before the screen counters and CurrentScreen are checked.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all the tests, to prepare the main-window tests.
    void initTestCase()
    {
        testsupport::PrepareMainWindowTests();
    }
    // Before each test, the recorded message boxes and queued answers are cleared and the language
    // is set back to English, because some tests load Portuguese texts.
    void init()
    {
        MessageBox::clearShown();
        MessageBox::clearAnswers();
        CurrentLanguage = QStringLiteral("English");
    }

    // The three flags given to ProgramHome differ between the blocks. In each block the window
    // asks to end. Only the first block shows exactly the installation message.
    void installationAndLanguageFileChecks()
    {
        {
            ProgramHome home("", {false, true, true});
            TForm1 form;
            QVERIFY(form.TerminateRequested());
            QCOMPARE(MessageBox::shownTexts(), QStringList{TForm1::InstallationMessage()});
        }
        MessageBox::clearShown();
        {
            ProgramHome home("", {true, false, true});
            TForm1 form;
            QVERIFY(form.TerminateRequested());
        }
        // A missing language file: the box of the language, the program ends, built-in texts meanwhile.
        const QList<QPair<QByteArray, QString>> cases{
            {"English", "No language file !  Please reinstall."},
            {"Portuguese", "Sem ficheiro de linguagem !  Reinstale, por favor."},
            {"Klingon", QString()}};
        // When the language file is missing, the English and Portuguese settings show that
        // language's own message, and an unknown language shows none. In every case the caption,
        // the menus and LangMsg keep the built-in English texts.
        for (const auto& [language, text] : cases) {
            MessageBox::clearShown();
            ProgramHome home("[Options]\r\nLanguage=" + language + "\r\n", {true, true, false});
            TForm1 form;
            QVERIFY(form.TerminateRequested());
            QCOMPARE(MessageBox::shownTexts(), text.isEmpty() ? QStringList() : QStringList{text});
            QCOMPARE(form.windowTitle(), QString("Quorvale"));
            QCOMPARE(item(form, "menu_File")->text(), QString("&File"));
            QCOMPARE(LangMsg[22], QString("No record selected !"));
        }
    }

    // Every named item must be found both by object name and by MenuItem, and both lookups must
    // give the same non-null action.
    void menusToolbarAndPanels()
    {
        ProgramHome home(kOneCompany);
        TForm1 form;
        QVERIFY(!form.TerminateRequested());
        const QStringList names{
            "menu_File", "menu_FileNew", "menu_FileOpen", "menu_FileDelete", "menu_FileOptions", "menu_FilePrint",
            "menu_PrintPreview", "menu_CopytoMemory", "menu_FileExit", "menu_N1", "menu_N2", "menu_N3",
            "menu_EditDefinicoes", "menu_EditMateriaPrima", "menu_EditProduto", "menu_EditFornecedor",
            "menu_EditCliente", "menu_EditEquip", "menu_EditTools", "menu_EditStocks", "menu_EditStockMatPrima",
            "menu_EditStockProduto", "menu_EditProducao", "menu_EditProducaoEntradas", "menu_EditEncomendas",
            "menu_EditEncomMatPrima", "menu_EditEncomProduto", "menu_Plan", "menu_PlanStockMatPrima",
            "menu_PlanEncomenda", "menu_PlanProducao", "menu_ViewGlobal", "menu_View", "menu_ViewStock",
            "menu_ViewStockMatPrima", "menu_ViewStockProduto", "menu_ViewProduto", "menu_ViewProdDefinicao",
            "menu_ViewMovimentos", "menu_ViewMovimMatPrima", "menu_ViewMovimProduto", "menu_ViewEncomendas",
            "menu_ViewEncomMatPrima", "menu_ViewEncomProduto", "menu_ViewProducao", "menu_ViewProducIndicesUtil",
            "menu_ViewProducQuantidades", "menu_ToolsCustos", "menu_ToolsCustosProduto", "menu_Tools",
            "menu_ToolsCalculator", "menu_ToolsNotepad", "menu_ToolsBackup", "menu_ToolsBackupBackup",
            "menu_ToolsBackupRevert", "menu_ToolsRename", "menu_ToolsCheckFiles", "menu_ToolsArchive", "menu_ToolsArchiveSave", "menu_ToolsCalc",
            "menu_Help", "menu_HelpContents", "menu_HelpKeywordSearch", "menu_HelpTopic", "menu_HelpFeedback",
            "menu_HelpAbout"};
        for (const QString& n : names)
            QVERIFY2(form.findChild<QAction*>(n) == form.MenuItem(n) && form.MenuItem(n), qPrintable(n));
        QCOMPARE(form.findChild<QMenu*>("menu_Plan")->title(), QString("[ &Plan ]"));
        // The menu_N2 item shows a bare "|" as its text.
        QCOMPARE(item(form, "menu_N2")->text(), QString("|"));
        // Moldes and calc are disabled and hidden, Archive disabled.
        QVERIFY(!item(form, "menu_EditTools")->isEnabled() && !item(form, "menu_EditTools")->isVisible());
        QVERIFY(!item(form, "menu_ToolsCalc")->isEnabled() && !item(form, "menu_ToolsCalc")->isVisible());
        QVERIFY(!item(form, "menu_ToolsArchive")->isEnabled() && item(form, "menu_ToolsArchive")->isVisible());
        // Every menu command that opens a screen has a menu item.
        for (const MenuCommand& c : MenuTable())
            QVERIFY2(form.MenuItem(c.item), qPrintable(c.item));

        QCOMPARE(child<QToolButton>(&form, "SpeedButton_OpenSupplier")->toolTip(), QString("Open Company"));
        QCOMPARE(child<QToolButton>(&form, "SpeedButton_Print")->toolTip(), QString("Print - preview"));
        QCOMPARE(child<QToolButton>(&form, "SpeedButton_HelpContext")->toolTip(), QString("Help..."));
        QVERIFY(form.findChild<QFrame*>("Panel_Toolbar"));
        // The history list starts with two items: an empty one at index 0 and "( clean list )" at
        // index 1. Later tests build on this.
        auto* history = child<QComboBox>(&form, "ComboBox_Historic");
        QCOMPARE(history->count(), 2);
        QCOMPARE(history->itemText(1), QString("( clean list )"));
        QCOMPARE(child<QLabel>(&form, "Label61")->text(), QString("Quorvale"));
        for (const char* p : {"Panel_Suplier", "Panel_ReportPreview", "Panel_EncomProduto_temp"})
            QVERIFY(child<QWidget>(&form, p)->isHidden());
        // Resizing below the minimum is limited to 640 by 460.
        QCOMPARE(form.minimumSize(), QSize(640, 460));
        form.resize(300, 200);
        QVERIFY(form.width() >= 640 && form.height() >= 460);
    }

    // The first show opens the chooser in open mode: help context 12, the LangMsg[30] label, a
    // Start button and a fixed list set on the last company used. Until a company is open, the
    // working menus are off and only Help and About are on.
    void firstShowShowsTheChooser()
    {
        ProgramHome home(kOneCompany);
        TForm1 form;
        form.show();
        QVERIFY(form.ChooserOnScreen());
        QVERIFY(!form.ChooserInAddMode());
        QVERIFY(form.MessageHookInstalled());
        QCOMPARE(form.HelpContext(), 12);
        QCOMPARE(child<QLabel>(&form, "Label66")->text(), LangMsg[30]);
        QCOMPARE(child<TRe2Buttn>(&form, "Button_Suplier")->text(), QString("Start"));
        auto* combo = child<QComboBox>(&form, "ComboBox_Suplier");
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->currentText(), QString("Test_database"));
        QVERIFY(child<QCheckBox>(&form, "CheckBox_SuplierCopy")->isHidden());
        for (const char* n : {"menu_File", "menu_EditDefinicoes", "menu_EditStocks", "menu_EditProducao",
                              "menu_EditEncomendas", "menu_Plan", "menu_View", "menu_Tools", "menu_HelpContents",
                              "menu_HelpFeedback"})
            QVERIFY2(!item(form, n)->isEnabled(), n);
        QVERIFY(item(form, "menu_Help")->isEnabled() && item(form, "menu_HelpAbout")->isEnabled());
        QVERIFY(!child<QToolButton>(&form, "SpeedButton_Feedback")->isEnabled());
        for (const char* n : {"menu_FilePrint", "menu_PrintPreview", "menu_CopytoMemory"})
            QVERIFY(!item(form, n)->isEnabled());
        QCOMPARE(form.windowTitle(), QString("Quorvale"));
        QCOMPARE(DatabaseFolder, home.path());
        // The sample company was converted once.
        QCOMPARE(IniFile(home.file("Quorvale.ini")).ReadBool("Options", "NeutralFormat", false), true);
    }

    // The company's own section sets automatic stock. Start gives the caption "Quorvale - name",
    // makes the data folder the company subfolder (creating it), and writes the company back as
    // LastSuplier.
    void startOpensTheCompany()
    {
        ProgramHome home(kOneCompany + "[Test_database]\r\nQuorvale=Auto\r\n");
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        QVERIFY(!form.ChooserOnScreen());
        QCOMPARE(form.windowTitle(), QString("Quorvale - Test_database"));
        QCOMPARE(DatabaseFolder, home.path() + "Test_database/");
        QVERIFY(QFileInfo(home.file("Test_database")).isDir());
        QVERIFY(item(form, "menu_File")->isEnabled() && item(form, "menu_HelpFeedback")->isEnabled());
        QVERIFY(child<QToolButton>(&form, "SpeedButton_Feedback")->isEnabled());
        QVERIFY(StockAuto);
        QVERIFY(!item(form, "menu_EditProducaoEntradas")->isEnabled()); // automatic stock: no entries
        QCOMPARE(IniFile(home.file("Quorvale.ini")).ReadString("Options", "LastSuplier", ""), QString("Test_database"));

        // Opening again in manual mode with hour control enables the production entries.
        IniFile(home.file("Quorvale.ini")).WriteString("Test_database", "Quorvale", "Manual");
        // File > Open brings back the chooser and returns the data folder to the program folder.
        // The settings changed just before are read when Start is pressed again.
        item(form, "menu_FileOpen")->trigger();
        QVERIFY(form.ChooserOnScreen());
        QCOMPARE(DatabaseFolder, home.path());
        // The keypad's Enter presses Start as the main Enter does.
        QTest::keyClick(child<QComboBox>(&form, "ComboBox_Suplier"), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!form.ChooserOnScreen());
        // In manual mode the production entries are enabled.
        QVERIFY(item(form, "menu_EditProducaoEntradas")->isEnabled());
        QCOMPARE(form.windowTitle(), QString("Quorvale - Test_database"));
    }

    // A write interrupted in the company is completed before the company opens, and the user is
    // told; one that cannot be completed keeps the company closed.
    void anInterruptedWriteIsSettledWhenTheCompanyOpens()
    {
        // The company folder is made by hand, and a journal holding an interrupted booking is
        // written into it before the window exists.
        ProgramHome home("[Options]\r\nNeutralFormat=1\r\nShowOverview=0\r\n[Supliers]\r\nNumber=1\r\nSup1=Acme\r\n");
        const QString folder = home.file("Acme/");
        QDir().mkpath(folder);
        // The plan writes 77 zero bytes at offset 0 of the material movements file. Opening the
        // company carries this out, so the file ends up 77 bytes long, and the journal is removed.
        WritePlan booking(WritePlan::Operation::Booking, "PP");
        booking.PutBytes(DataFile::MovimMateria, 77, 0, QByteArray(77, '\0'));
        writeFile(folder + CompanySession::JournalName, Journal::Encode(booking));
        TForm1 form;
        form.show();
        startCompany(form, "Acme");
        QVERIFY(!form.ChooserOnScreen());
        QCOMPARE(MessageBox::shownTexts(), QStringList("The last booking (PP) was interrupted and has been completed."));
        QCOMPARE(QFileInfo(folder + DataFile::MovimMateria).size(), 77);
        QVERIFY(!QFileInfo::exists(folder + CompanySession::JournalName));

        MessageBox::clearShown();
        // An import plan that replaces the product file with a source named "lost" cannot be
        // carried out. The message says so, and the chooser stays on screen.
        WritePlan import(WritePlan::Operation::Import);
        import.Replace(DataFile::Produtos, "lost");
        writeFile(folder + CompanySession::JournalName, Journal::Encode(import));
        item(form, "menu_FileOpen")->trigger();
        child<TRe2Buttn>(&form, "Button_Suplier")->click();
        QVERIFY(form.ChooserOnScreen());
        QVERIFY(MessageBox::shownTexts().value(0).startsWith("The last import was interrupted and could not be completed"));
    }

    // A company listed before names could not hold brackets opens, with its own settings.
    void aListedCompanyWithBracketsOpens()
    {
        // The company's section header is "[Acme [Norte]]". Reading it gives automatic stock and 8
        // hours per day, with no message, and the folder name keeps the brackets.
        ProgramHome home("[Options]\r\nShowOverview=0\r\n[Supliers]\r\nNumber=1\r\nSup1=Acme [Norte]\r\n[Acme [Norte]]\r\nQuorvale=Auto\r\nHoursPerDay=8\r\n");
        TForm1 form;
        form.show();
        startCompany(form, "Acme [Norte]");
        QCOMPARE(MessageBox::shownTexts(), QStringList());
        QVERIFY(!form.ChooserOnScreen());
        QCOMPARE(DatabaseFolder, home.path() + "Acme [Norte]/");
        QVERIFY(StockAuto);
        QCOMPARE(HoursPerDay, 8);
        QCOMPARE(form.windowTitle(), QString("Quorvale - Acme [Norte]"));
    }

    // The first start speaks the session's language and keeps it; a language chosen is kept.
    void firstStartTakesTheSessionsLanguage()
    {
        // The three locale variables are saved so they can be restored at the end; LC_ALL is then
        // set to Portuguese.
        const QByteArray saved[3] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
        qputenv("LC_ALL", "pt_PT.UTF-8");
        {
            // With no language in the settings, the Portuguese session gives Portuguese menus, and
            // "Portuguese" is written to the settings.
            ProgramHome home(kOneCompany);
            TForm1 form;
            QCOMPARE(item(form, "menu_File")->text(), QString("&Ficheiro"));
            QCOMPARE(IniFile(home.file("Quorvale.ini")).ReadString("Options", "Language", ""), QString("Portuguese"));
        }
        {
            // A language already in the settings wins over the session's locale and stays as
            // written.
            ProgramHome home("[Options]\r\nLanguage=English\r\n[Supliers]\r\nNumber=1\r\nSup1=Test_database\r\n");
            TForm1 form;
            QCOMPARE(item(form, "menu_File")->text(), QString("&File"));
            QCOMPARE(IniFile(home.file("Quorvale.ini")).ReadString("Options", "Language", ""), QString("English"));
        }
        // SessionLanguage is given three locale strings. "C.UTF-8" in the second place decides
        // before the third, and gives English. "pt_BR" gives Portuguese, and "ptx" falls back to
        // English.
        QCOMPARE(SessionLanguage("", "C.UTF-8", "pt_PT.UTF-8"), QString("English")); // LC_MESSAGES before LANG
        QCOMPARE(SessionLanguage("", "", "pt_BR"), QString("Portuguese"));
        QCOMPARE(SessionLanguage("", "", "ptx"), QString("English"));
        // A variable that was unset before is unset again, rather than put back as an empty value.
        for (int i = 0; i < 3; ++i) {
            const char* name = i == 0 ? "LC_ALL" : i == 1 ? "LC_MESSAGES" : "LANG";
            if (saved[i].isNull())
                qunsetenv(name);
            else
                qputenv(name, saved[i]);
        }
    }

    // Two companies and no LastSuplier leave the list with no selection. Start then shows
    // LangMsg[40] and creates no folder.
    void startWithoutChoiceAsksForOne()
    {
        ProgramHome home("[Supliers]\r\nNumber=2\r\nSup1=Alfa\r\nSup2=Beta\r\n");
        TForm1 form;
        form.show();
        QCOMPARE(child<QComboBox>(&form, "ComboBox_Suplier")->currentIndex(), -1);
        child<TRe2Buttn>(&form, "Button_Suplier")->click();
        QCOMPARE(MessageBox::shownTexts(), QStringList{LangMsg[40]});
        QVERIFY(form.ChooserOnScreen());
        QVERIFY(!QFileInfo::exists(home.file("Alfa")));
    }

    void addModeNormalisesAndNumbers()
    {
        ProgramHome home(kOneCompany);
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        writeFile(home.file("Test_database/Produtos.DAT"), "products");
        writeFile(home.file("Test_database/Clientes.DAT"), "clients");

        // File > New turns the chooser into add mode: the label becomes LangMsg[31], the button
        // reads Add, the list becomes editable, and a copy box offers the open company's files.
        item(form, "menu_FileNew")->trigger();
        QVERIFY(form.ChooserInAddMode());
        QCOMPARE(child<QLabel>(&form, "Label66")->text(), LangMsg[31]);
        QCOMPARE(child<TRe2Buttn>(&form, "Button_Suplier")->text(), QString("Add"));
        auto* copy = child<QCheckBox>(&form, "CheckBox_SuplierCopy");
        QVERIFY(!copy->isHidden() && copy->isEnabled());
        QCOMPARE(copy->text(), QString("Copy main definition files from Test_database"));
        copy->setChecked(true);
        auto* combo = child<QComboBox>(&form, "ComboBox_Suplier");
        QVERIFY(combo->isEditable());
        // The typed name is trimmed and given a capital first letter with the rest lower case, so
        // "  nEW compANY " becomes "New company".
        combo->setEditText("  nEW compANY ");
        child<TRe2Buttn>(&form, "Button_Suplier")->click();

        QCOMPARE(MessageBox::shownTexts(), QStringList());
        IniFile data(home.file("Quorvale.ini"));
        // The new company is appended as Sup2, Number goes up to 2, and it becomes LastSuplier.
        QCOMPARE(data.ReadInteger("Supliers", "Number", 0), 2);
        QCOMPARE(data.ReadString("Supliers", "Sup2", ""), QString("New company"));
        QCOMPARE(data.ReadString("Options", "LastSuplier", ""), QString("New company"));
        QVERIFY(QFileInfo(home.file("New company")).isDir());
        QCOMPARE(DatabaseFolder, home.path() + "New company/");
        QCOMPARE(form.windowTitle(), QString("Quorvale - New company"));
        // The master files that exist were copied; the others are not made up.
        QCOMPARE(readFile(home.file("New company/Produtos.DAT")), QByteArray("products"));
        QCOMPARE(readFile(home.file("New company/Clientes.DAT")), QByteArray("clients"));
        QVERIFY(!QFileInfo::exists(home.file("New company/Fornecedores.DAT")));

        // A typed name is taken as typed, not completed to a company that starts the same way.
        item(form, "menu_FileNew")->trigger();
        // Typed into the editable list and confirmed with Return, "te" is added as "Te" (Sup3). It
        // is not completed to the existing company that starts with the same letters.
        QTest::keyClicks(combo->lineEdit(), "te");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(data.ReadString("Supliers", "Sup3", ""), QString("Te"));
        QCOMPARE(form.windowTitle(), QString("Quorvale - Te"));
    }

    // Each row gives a typed name and two expectations. silentlyEmpty means the only message is
    // LangMsg[39]; otherwise the message starts with the quoted name. programSection means the
    // message ends with the reserved-name text.
    void addRefusesNamesThatCannotBeFolders_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("silentlyEmpty");
        QTest::addColumn<bool>("programSection"); // its settings would be the program's own
        QTest::newRow("blank") << "   " << true << false;
        QTest::newRow("slash") << "a/b" << false << false;
        QTest::newRow("backslash") << "a\\b" << false << false;
        QTest::newRow("dot dot") << ".." << false << false;
        QTest::newRow("dot") << " . " << false << false;
        QTest::newRow("colon") << "x:y" << false << false;
        QTest::newRow("star") << "x*" << false << false;
        QTest::newRow("bracket") << "[x]" << false << false;
        // Characters outside Windows-1252 are refused.
        QTest::newRow("not Windows-1252") << QString::fromUtf8("工厂") << false << false;
        // A name that differs from an existing company only in case is refused.
        QTest::newRow("existing, other case") << "test_DATABASE" << false << false;
        // "options" and " SUPLIERS " match the program's own settings sections once trimmed and
        // compared without case, so they get the reserved-name ending.
        QTest::newRow("the program's options") << "options" << false << true;
        QTest::newRow("the company list") << " SUPLIERS " << false << true;
    }
    // For every refused name there is exactly one message, the chooser stays in add mode, the
    // program folder's entries are unchanged, and the company count stays at 1.
    void addRefusesNamesThatCannotBeFolders()
    {
        QFETCH(QString, typed);
        QFETCH(bool, silentlyEmpty);
        QFETCH(bool, programSection);
        ProgramHome home(kOneCompany);
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        const QStringList before = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        item(form, "menu_FileNew")->trigger();
        child<QComboBox>(&form, "ComboBox_Suplier")->setEditText(typed);
        child<TRe2Buttn>(&form, "Button_Suplier")->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        if (silentlyEmpty)
            QCOMPARE(MessageBox::lastText(), LangMsg[39]);
        else
            QVERIFY(MessageBox::lastText().startsWith("'"));
        QCOMPARE(MessageBox::lastText().endsWith(LangText("msg_ReservedCompanyName", "?")), programSection);
        QVERIFY(form.ChooserOnScreen() && form.ChooserInAddMode());
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(IniFile(home.file("Quorvale.ini")).ReadInteger("Supliers", "Number", 0), 1);
    }

    void cancelAtTheFirstChooserEndsTheProgram()
    {
        ProgramHome home(kOneCompany);
        TForm1 form;
        form.show();
        // Escape in the first chooser, with no company open yet, closes the window.
        QTest::keyClick(child<QComboBox>(&form, "ComboBox_Suplier"), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        // Shutdown wrote the settings.
        IniFile ini(home.file("Quorvale.ini"));
        // Closing still writes the settings: the version and the last company.
        QCOMPARE(ini.ReadString("Options", "Version", ""), QString("1.0.0.0"));
        QCOMPARE(ini.ReadString("Options", "LastSuplier", ""), QString("Test_database"));
    }

    void cancelWithACompanyOpenReopensIt()
    {
        // "Sup2=Beta" lands in the [Supliers] section because that section comes last in
        // kOneCompany. Number is then raised to 2 by hand, since the text says 1.
        ProgramHome home(kOneCompany + "Sup2=Beta\r\n");
        IniFile(home.file("Quorvale.ini")).WriteInteger("Supliers", "Number", 2);
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        // Cancelling a reopened chooser without changing the company opens the same company again,
        // with the same folder and caption.
        item(form, "menu_FileOpen")->trigger();
        child<TRe2Buttn>(&form, "Button_SuplierCancel")->click();
        QVERIFY(form.isVisible());
        QVERIFY(!form.ChooserOnScreen());
        QCOMPARE(DatabaseFolder, home.path() + "Test_database/");
        QCOMPARE(form.windowTitle(), QString("Quorvale - Test_database"));

        // Picking another company and then cancelling ends the program.
        item(form, "menu_FileOpen")->trigger();
        // Activating Beta makes it the current company before any Start. Cancelling after that
        // ends the program instead of reopening Test_database.
        auto* combo = child<QComboBox>(&form, "ComboBox_Suplier");
        combo->setCurrentIndex(combo->findText("Beta"));
        emit combo->activated(combo->currentIndex());
        QCOMPARE(CurrentCompany, QString("Beta"));
        child<TRe2Buttn>(&form, "Button_SuplierCancel")->click();
        QVERIFY(!form.isVisible());
    }

    // An empty program folder gives LangMsg[24] and the add mode, with nothing to copy from.
    // Cancel then shows LangMsg[6] and closes the window.
    void noCompanyLeadsToAddAndCancelEnds()
    {
        ProgramHome home("");
        TForm1 form;
        form.show();
        QCOMPARE(MessageBox::shownTexts(), QStringList{LangMsg[24]});
        QVERIFY(form.ChooserInAddMode());
        QVERIFY(!child<QCheckBox>(&form, "CheckBox_SuplierCopy")->isEnabled()); // nothing to copy from
        child<TRe2Buttn>(&form, "Button_SuplierCancel")->click();
        QCOMPARE(MessageBox::lastText(), LangMsg[6]);
        QVERIFY(!form.isVisible());
    }

    void deleteMovesTheFolderAsideAndRenumbers()
    {
        ProgramHome home("[Options]\r\nLastSuplier=Beta\r\n[Supliers]\r\nNumber=3\r\nSup1=Alfa\r\nSup2=Beta\r\nSup3=Gama\r\n");
        TForm1 form;
        form.show();
        startCompany(form, "Beta");
        writeFile(home.file("Beta/Produtos.DAT"), "keep me");

        // The first delete is answered with Cancel, and both the files and the company count are
        // unchanged.
        MessageBox::setNextAnswer(MessageBox::Cancel);
        item(form, "menu_FileDelete")->trigger();
        QVERIFY(QFileInfo::exists(home.file("Beta/Produtos.DAT")));
        QCOMPARE(IniFile(home.file("Quorvale.ini")).ReadInteger("Supliers", "Number", 0), 3);

        MessageBox::clearShown();
        item(form, "menu_FileDelete")->trigger();
        // The confirmation shows LangMsg[32], two CRs and the company's name.
        QCOMPARE(MessageBox::shown().first().text, LangMsg[32] + "\r\rBeta");
        IniFile data(home.file("Quorvale.ini"));
        // Deleting the middle company renumbers the list: Gama moves from Sup3 to Sup2, and Sup3
        // is removed.
        QCOMPARE(data.ReadInteger("Supliers", "Number", 0), 2);
        QCOMPARE(data.ReadString("Supliers", "Sup1", ""), QString("Alfa"));
        QCOMPARE(data.ReadString("Supliers", "Sup2", ""), QString("Gama"));
        QVERIFY(!data.ValueExists("Supliers", "Sup3"));
        QVERIFY(!QFileInfo::exists(home.file("Beta")));
        // The folder is renamed to a name starting "_deleted_Beta_", with its files kept inside.
        // The second message names that folder.
        const QStringList aside = QDir(home.path()).entryList({"_deleted_Beta_*"}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(home.file(aside.first() + "/Produtos.DAT")), QByteArray("keep me"));
        QVERIFY(MessageBox::shownTexts().at(1).contains(aside.first()));
        // The chooser offers the remaining companies.
        QVERIFY(form.ChooserOnScreen() && !form.ChooserInAddMode());
        QCOMPARE(child<QComboBox>(&form, "ComboBox_Suplier")->count(), 2);
        QCOMPARE(form.windowTitle(), QString("Quorvale"));
    }

    // A new company of a deleted one's name starts from the default settings; the old ones are kept
    // with the old data.
    void aNewCompanyOfADeletedName()
    {
        ProgramHome home("[Options]\r\nLastSuplier=Beta\r\n[Supliers]\r\nNumber=1\r\nSup1=Beta\r\n"
                         "[Beta]\r\nQuorvale=Manual\r\nHourControl=0\r\nHoursPerDay=8\r\n");
        TForm1 form;
        form.show();
        startCompany(form, "Beta");
        // The old section turns hour control off, so the production entries start disabled.
        QVERIFY(!HourControl && !item(form, "menu_EditProducaoEntradas")->isEnabled());
        item(form, "menu_FileDelete")->trigger();
        QVERIFY(form.ChooserInAddMode()); // no company left
        child<QComboBox>(&form, "ComboBox_Suplier")->setEditText("Beta");
        child<TRe2Buttn>(&form, "Button_Suplier")->click();
        QVERIFY(!form.ChooserOnScreen());
        // The new company of the same name gets the defaults (hour control on, 24 hours per day,
        // manual stock), not the old [Beta] section.
        QVERIFY(HourControl && HoursPerDay == 24 && !StockAuto);
        QVERIFY(item(form, "menu_EditProducaoEntradas")->isEnabled());
        const QStringList aside = QDir(home.path()).entryList({"_deleted_Beta_*"}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        // The old settings of the company are kept in a Quorvale.ini inside the moved folder. The
        // second message names its path.
        IniFile kept(home.file(aside.first() + "/Quorvale.ini"));
        QCOMPARE(kept.ReadString("Beta", "HoursPerDay", ""), QString("8"));
        QCOMPARE(kept.ReadString("Beta", "HourControl", ""), QString("0"));
        QVERIFY(MessageBox::shownTexts().at(1).contains(QDir::toNativeSeparators(kept.FileName())));
    }

    void deletingTheSampleCompanyKeepsItsFolder()
    {
        // The program's own sample company leaves the list, but its folder stays: the installation
        // check of the next start looks for it.
        ProgramHome home(kOneCompany);
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        item(form, "menu_FileDelete")->trigger();
        // The company count drops to 0 while the sample's files stay, and no "_deleted_" folder is
        // made.
        QCOMPARE(IniFile(home.file("Quorvale.ini")).ReadInteger("Supliers", "Number", -1), 0);
        QVERIFY(QFileInfo::exists(home.file("Test_database/Produtos.DAT")));
        QVERIFY(QDir(home.path()).entryList({"_deleted_*"}, QDir::Dirs).isEmpty());
        QVERIFY(TForm1::InstallationComplete(home.path()));
        QVERIFY(MessageBox::shownTexts().at(1).contains(QDir::toNativeSeparators(home.file("Test_database/"))));
        QCOMPARE(MessageBox::shownTexts().at(2), LangMsg[24]); // no company left: create one
    }

    // Three menu commands open test screens here. Each command closes the current screen before
    // opening its own, and a closed screen's title is added once to the history list.
    void screensHistoryAndCaption()
    {
        ProgramHome home(kOneCompany);
        ScopedScreens screens({"menu_EditMateriaPrima", "menu_EditProduto", "menu_ViewStockMatPrima"});
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        // The counters are reset only now, so only screens opened by this test are counted.
        TestScreen::created = TestScreen::released = 0;

        item(form, "menu_EditMateriaPrima")->trigger();
        QCOMPARE(TestScreen::created, 1);
        // The opened screen becomes CurrentScreen, and CurrentGrid and CurrentCloseButton point at
        // its controls. The caption adds the screen title after " : ", and the help context
        // becomes 211.
        auto* first = dynamic_cast<TestScreen*>(form.CurrentScreen());
        QVERIFY(first);
        QCOMPARE(CurrentGrid.data(), first->grid);
        QCOMPARE(CurrentCloseButton.data(), first->close);
        QCOMPARE(first->grid->ScreenTitle(), LangTitle[0]);
        QCOMPARE(form.windowTitle(), "Quorvale - Test_database : " + LangTitle[0]);
        QCOMPARE(form.HelpContext(), 211);
        // The screen fills the client area below a one-pixel strip at the top.
        QCOMPARE(first->geometry(), QRect(0, 1, form.ClientArea()->width(), form.ClientArea()->height() - 1));
        for (const char* n : {"menu_FilePrint", "menu_PrintPreview", "menu_CopytoMemory"})
            QVERIFY(item(form, n)->isEnabled());
        for (const char* n : {"SpeedButton_CopytoMemory", "SpeedButton_Print", "SpeedButton_PrintPreview"})
            QVERIFY2(child<QToolButton>(&form, n)->isEnabled(), n);

        // Copy to Memory: the visible columns, tab-separated, CR LF per row.
        first->grid->setColWidths(2, 0);
        // Column 2 now has width 0, so only columns a and b are copied: four rows, each ending in
        // CR LF.
        item(form, "menu_CopytoMemory")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("a0\tb0\r\na1\tb1\r\na2\tb2\r\na3\tb3\r\n"));

        // Another command closes the screen first; its title goes to the history once.
        for (int i = 0; i < 2; ++i) {
            // The loop opens four screens after the first one. Each opening closes the screen
            // before it.
            item(form, "menu_EditProduto")->trigger();
            item(form, "menu_EditMateriaPrima")->trigger();
        }
        // This makes six screens built in all. Five are destroyed once the deletions run, and the
        // sixth is still open. The history holds the empty line, "( clean list )" and the two
        // titles, each once.
        item(form, "menu_EditProduto")->trigger();
        flushDeletes();
        QCOMPARE(TestScreen::created, 6);
        QCOMPARE(TestScreen::released, 5);
        auto* history = child<QComboBox>(&form, "ComboBox_Historic");
        QCOMPARE(history->count(), 4);
        QCOMPARE(history->itemText(2), LangTitle[0]);
        QCOMPARE(history->itemText(3), LangTitle[1]);
        QCOMPARE(form.windowTitle(), "Quorvale - Test_database : " + LangTitle[1]);

        // Choosing a history entry re-opens that screen; the list shows its empty line again.
        history->setCurrentIndex(2);
        // Activating a history entry reopens that screen and sets the list back to its empty first
        // item.
        emit history->activated(2);
        QCOMPARE(CurrentGrid->ScreenTitle(), LangTitle[0]);
        QCOMPARE(history->currentIndex(), 0);

        // The screen's own Close button: no screen, the caption loses the title, print items off.
        CurrentCloseButton->click();
        // After the screen's own Close, there is no current screen, the caption loses the title,
        // and printing and the help context button are off.
        flushDeletes();
        QVERIFY(!form.CurrentScreen());
        QCOMPARE(form.windowTitle(), QString("Quorvale - Test_database"));
        QVERIFY(!item(form, "menu_FilePrint")->isEnabled());
        for (const char* n : {"SpeedButton_HelpContext", "SpeedButton_Print", "SpeedButton_PrintPreview"})
            QVERIFY2(!child<QToolButton>(&form, n)->isEnabled(), n);

        // "( clean list )" empties the history.
        history->setCurrentIndex(1);
        // "( clean list )" removes the titles and leaves only the two fixed items.
        emit history->activated(1);
        QCOMPARE(history->count(), 2);
    }

    // Tools > Check company files ...: the findings of the open company in the result lists window,
    // or a message when there are none; the caption in the language of the settings.
    void checkCompanyFilesCommand()
    {
        // With Portuguese settings the menu text is Portuguese. The first check, run on a company
        // with no data records, reports no problems in 0 records.
        ProgramHome home("[Options]\r\nLanguage=Portuguese\r\nLastSuplier=Test_database\r\n"
                         "[Supliers]\r\nNumber=1\r\nSup1=Test_database\r\n");
        TForm1 form;
        form.show();
        QCOMPARE(item(form, "menu_ToolsCheckFiles")->text(), QString("&Verificar ficheiros da empresa ..."));
        startCompany(form, "Test_database");
        item(form, "menu_ToolsCheckFiles")->trigger();
        QCOMPARE(MessageBox::shownTexts().value(0),
                 QString("Não foram encontrados problemas nos 0 registos dos ficheiros da empresa."));
        // Three zero bytes in the material stock file are a trailing part of a record, which the
        // result window lists.
        writeFile(home.file("Test_database/StockMateria.DAT"), QByteArray(3, '\0'));
        QStringList shown;
        // The timer is set before the command runs. When it fires, it reads the caption and the
        // first four columns of each row from the visible result window, then presses that
        // window's Close.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* lists = qobject_cast<TForm2*>(w); lists && lists->isVisible()) {
                    shown << lists->Label_caption->text();
                    for (int r = 1; r < lists->StringGrid_Check->RowCount(); ++r)
                        shown << lists->StringGrid_Check->RowTexts(r).mid(0, 4).join('|');
                    lists->SpeedButton_Close->click();
                }
        });
        item(form, "menu_ToolsCheckFiles")->trigger();
        QCOMPARE(shown, QStringList({"Verificação dos ficheiros da empresa - Test_database",
                                     "StockMateria.DAT|1||3 bytes depois do último registo completo: 3 bytes não são "
                                     "um número inteiro de registos de 85 bytes"}));
        // The language is set back to English for the code that runs before the next test's init.
        CurrentLanguage = QStringLiteral("English");
    }

    void printCommandsGoToTheGridPrinting()
    {
        ProgramHome home(kOneCompany);
        ScopedScreens screens({"menu_EditFornecedor"});
        QList<bool> calls;
        // The handler records each print request, with true for a preview. It is cleared at the
        // end so later tests are not recorded.
        SetGridPrintHandler([&](bool preview) { calls << preview; });
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        item(form, "menu_EditFornecedor")->trigger();
        item(form, "menu_FilePrint")->trigger();
        item(form, "menu_PrintPreview")->trigger();
        // The toolbar buttons run the same commands.
        child<QToolButton>(&form, "SpeedButton_Print")->click();
        child<QToolButton>(&form, "SpeedButton_PrintPreview")->click();
        // The menu items and the toolbar buttons each ask for printing and then a preview, in that
        // order.
        QCOMPARE(calls, QList<bool>({false, true, false, true}));
        // Opening a screen hides a preview that was left on screen.
        auto* preview = child<QWidget>(&form, "Panel_ReportPreview");
        // The preview panel is made visible and enabled by hand; opening a screen hides it and
        // disables it again.
        preview->setEnabled(true);
        preview->show();
        item(form, "menu_EditFornecedor")->trigger();
        QVERIFY(preview->isHidden() && !preview->isEnabled());
        SetGridPrintHandler({});
    }

    void historyGrowsItsDropDown()
    {
        ProgramHome home(kOneCompany);
        QStringList items;
        QSet<QString> titles;
        for (const MenuCommand& c : MenuTable()) {
            // Only commands that need neither a selected record nor any file are taken, so each
            // one opens its screen in an empty company. The set counts each title once, even when
            // commands share a title.
            if (!c.needsRecord && c.requiredFiles.isEmpty()) {
                items << c.item;
                titles.insert(c.ScreenTitle());
            }
        }
        ScopedScreens screens(items);
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        for (const QString& i : items)
            form.RunMenuCommand(i);
        // The last screen is closed too, so its title also reaches the history.
        form.CloseCurrentScreen();
        auto* history = child<QComboBox>(&form, "ComboBox_Historic");
        // The history holds its two fixed items plus each distinct title. Its dropdown shows every
        // item, with no scrolling.
        QCOMPARE(history->count(), 2 + int(titles.size()));
        QVERIFY(history->count() > 8);
        QCOMPARE(history->maxVisibleItems(), history->count());
    }

    void viewPreconditions()
    {
        ProgramHome home(kOneCompany);
        ScopedScreens screens({"menu_EditMateriaPrima", "menu_ViewStockMatPrima", "menu_ViewProducQuantidades",
                               "menu_ToolsCustosProduto"});
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        item(form, "menu_EditMateriaPrima")->trigger();
        // A missing file: the message, and the current screen stays.
        item(form, "menu_ViewStockMatPrima")->trigger();
        // With its file missing, the view only shows LangMsg[17], and the open screen stays.
        QCOMPARE(MessageBox::lastText(), LangMsg[17]);
        QCOMPARE(CurrentGrid->ScreenTitle(), LangTitle[0]);
        item(form, "menu_ToolsCustosProduto")->trigger();
        // The costs command shows two messages joined by a CR.
        QCOMPARE(MessageBox::lastText(), LangMsg[46] + "\r" + LangMsg[47]);
        // An empty production-hours file: the message after the current screen was closed.
        writeFile(DataFilePath(DataFile::HorasProducao), QByteArray());
        item(form, "menu_ViewProducQuantidades")->trigger();
        // An empty production-hours file gives LangMsg[27], and in that case the current screen
        // has already been closed.
        QCOMPARE(MessageBox::lastText(), LangMsg[27]);
        QVERIFY(!CurrentGrid);
        // With its file present the view opens, titled "(view)".
        writeFile(DataFilePath(DataFile::StockMateria), QByteArray());
        item(form, "menu_ViewStockMatPrima")->trigger();
        // With its file present the view opens under its title with " (view)" added, and help
        // context 411.
        QCOMPARE(CurrentGrid->ScreenTitle(), LangTitle[5] + " (view)");
        QCOMPARE(form.HelpContext(), 411);
        // One zero-filled record is enough for the quantities view to open.
        writeFile(DataFilePath(DataFile::HorasProducao), QByteArray(sizeof(HorasProducaoRecord), '\0'));
        item(form, "menu_ViewProducQuantidades")->trigger();
        QCOMPARE(CurrentGrid->ScreenTitle(), LangTitle[17]);
    }

    void noPrinterKeepsPrintingOff()
    {
        ProgramHome home(kOneCompany);
        ScopedRecordingDesktop desktop;
        // The recording desktop is given no printers. Printing, preview and Copy to Memory then
        // stay off even with a grid on screen.
        desktop->printerList.clear();
        ScopedScreens screens({"menu_EditCliente"});
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        item(form, "menu_EditCliente")->trigger();
        QVERIFY(CurrentGrid);
        for (const char* n : {"menu_FilePrint", "menu_PrintPreview", "menu_CopytoMemory"})
            QVERIFY(!item(form, n)->isEnabled());
    }

    void wheelAndHelpKey()
    {
        ProgramHome home(kOneCompany);
        ScopedRecordingDesktop desktop;
        ScopedScreens screens({"menu_EditEquip"});
        TForm1 form;
        form.show();
        // The wheel and key events need the window exposed on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        startCompany(form, "Test_database");
        item(form, "menu_EditEquip")->trigger();
        StringGrid* grid = CurrentGrid.data();
        grid->setFocus();
        grid->setRow(2);
        // Each call builds a vertical wheel event at (10, 40) in the grid's viewport and sends it
        // straight there.
        auto wheel = [&](int delta) {
            const QPointF at(10, 40);
            QWheelEvent e(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &e);
        };
        // A delta of 120 is one step of the wheel.
        wheel(120); // away from the user: one row up
        QCOMPARE(grid->Row(), 1);
        wheel(-120);
        wheel(-120);
        QCOMPARE(grid->Row(), 3);
        // The wheel acts on the grid under the pointer, not on the list that has the focus; over a
        // list without the focus it changes nothing.
        auto* names = new QComboBox(grid->parentWidget());
        // A combo box is added to the screen and takes the focus. The wheel over the grid still
        // moves the grid's row, from 3 to 2, and leaves the box at index 1.
        names->addItems({"a", "b", "c"});
        names->setCurrentIndex(1);
        names->show();
        names->setFocus();
        QVERIFY(names->hasFocus());
        wheel(120);
        QCOMPARE(grid->Row(), 2);
        QCOMPARE(names->currentIndex(), 1);
        auto* history = child<QComboBox>(&form, "ComboBox_Historic");
        const int shown = history->currentIndex();
        // A wheel turn over the history list, which does not have the focus, leaves its selection
        // unchanged.
        QWheelEvent overHistory(QPointF(5, 5), history->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(history, &overHistory);
        QCOMPARE(history->currentIndex(), shown);
        QCOMPARE(names->currentIndex(), 1);

        QTest::keyClick(grid, Qt::Key_F1);
        // F1 opens the help file with the open screen's context, 215.
        QCOMPARE(desktop->calls, QStringList{"showHelp " + home.path() + "Quorvale.chm Context 215"});
        // Not while a message box is the active window.
        {
            // While a message box is the active window, F1 there does not open the help, and the
            // call count stays at 1.
            QMessageBox box;
            box.show();
            QApplication::setActiveWindow(&box);
            QTest::keyClick(&box, Qt::Key_F1);
            QCOMPARE(desktop->calls.size(), 1);
        }

        // The help context button and the help menu.
        desktop->calls.clear();
        child<QToolButton>(&form, "SpeedButton_HelpContext")->click();
        QCOMPARE(desktop->calls.size(), 1);
        // With no help file, Help Contents shows LangMsg[29]. Once the file exists, the keyword
        // search opens it at Index 0.
        item(form, "menu_HelpContents")->trigger();
        QCOMPARE(MessageBox::lastText(), LangMsg[29]);
        writeFile(home.file("Quorvale.chm"), "help");
        item(form, "menu_HelpKeywordSearch")->trigger();
        QCOMPARE(desktop->calls.last(), "showHelp " + home.path() + "Quorvale.chm Index 0");
    }

    void enterMovesOnLikeTab()
    {
        ProgramHome home(kOneCompany);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        startCompany(form, "Test_database");
        // Three boxes are placed in the client area, and the window is activated so they can take
        // the focus.
        auto* a = new QLineEdit(form.ClientArea());
        auto* b = new QLineEdit(form.ClientArea());
        auto* c = new QLineEdit(form.ClientArea());
        for (QLineEdit* box : {a, b, c})
            box->show();
        form.activateWindow();
        a->setFocus();
        // Return in a box moves the focus to the next one, as Tab does.
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), b);
        // A quantity typed on the keypad moves on with the keypad's Enter.
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), c);
    }

    void toolsAndFeedback()
    {
        ProgramHome home(kOneCompany);
        ScopedRecordingDesktop desktop;
        TForm1 form;
        form.show();
        startCompany(form, "Test_database");
        // The desktop is set to report failure. Calculator and Notepad then each show their own
        // message, checked to differ.
        desktop->result = false;
        item(form, "menu_ToolsCalculator")->trigger();
        item(form, "menu_ToolsNotepad")->trigger();
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList({LangText("msg_NoCalculator", "Windows 'Calculator' not found !"),
                              LangText("msg_NoNotepad", "Windows 'Notepad' not found !")}));
        QVERIFY(MessageBox::shownTexts().at(0) != MessageBox::shownTexts().at(1));
        desktop->result = true;
        desktop->calls.clear();

        // Feedback opens a screen with help context 63. Sending blank text shows LangMsg[1].
        item(form, "menu_HelpFeedback")->trigger();
        QCOMPARE(form.HelpContext(), 63);
        auto* memo = child<QPlainTextEdit>(&form, "Memo1");
        memo->setPlainText("   ");
        child<TRe2Buttn>(&form, "Button_FeedbackSend")->click();
        QCOMPARE(MessageBox::lastText(), LangMsg[1]);
        // No mail program takes it: the user is told, the screen stays with the text.
        memo->setPlainText("a\nR&D asked #2\n");
        // The body is encoded for a mailto link: a line break opens the body, each newline becomes
        // %0A, a space %20, '&' %26 and '#' %23. The text's final newline adds nothing.
        const QString link = "openUrl mailto:" + SupportAddress()
                             + "?subject=Quorvale%20%20FEEDBACK%20from&body=%0Aa%0AR%26D%20asked%20%232&bcc=";
        desktop->result = false;
        // When the mail program fails, the message names the support address, and the screen stays
        // with the text.
        child<TRe2Buttn>(&form, "Button_FeedbackSend")->click();
        QCOMPARE(MessageBox::lastText(),
                 LangText("msg_NoMailProgram", "").arg(SupportAddress()));
        QVERIFY(MessageBox::lastText().contains(SupportAddress()));
        QVERIFY(form.CurrentScreen() && CurrentCloseButton);
        QCOMPARE(memo->toPlainText(), QString("a\nR&D asked #2\n"));
        // Handed over: the final line break adds no empty line.
        desktop->result = true;
        desktop->calls.clear();
        child<TRe2Buttn>(&form, "Button_FeedbackSend")->click();
        QCOMPARE(desktop->calls, QStringList{link});
        // Once the link is handed over, the screen closes: its Close button is cleared at once,
        // and the screen itself is gone after the deletions run.
        QVERIFY(!CurrentCloseButton);
        flushDeletes();
        QVERIFY(!form.CurrentScreen());
    }

    void portugueseTextsAndShutdownPosition()
    {
        ProgramHome home("[Options]\r\nLanguage=Portuguese\r\nSavePosition=1\r\nSavePosLeft=50\r\nSavePosTop=60\r\n"
                         "SavePosWidth=700\r\nSavePosHeight=500\r\n[Supliers]\r\nNumber=1\r\nSup1=Test_database\r\n");
        TForm1 form;
        // The saved position and size are applied when the window is built.
        QCOMPARE(form.pos(), QPoint(50, 60));
        QCOMPARE(form.size(), QSize(700, 500));
        QCOMPARE(item(form, "menu_File")->text(), QString("&Ficheiro"));
        QCOMPARE(item(form, "menu_ViewGlobal")->text(), QString("Vista &Global"));
        QCOMPARE(item(form, "menu_ToolsBackupBackup")->text(), QString("&Guardar cópia"));
        QCOMPARE(LangTitle[0], QString("Definições de Matéria Prima"));
        QCOMPARE(ProductionClient(), QString("Produção"));
        QCOMPARE(LangMsg[22], QString("Nenhum registo seleccionado !"));
        QCOMPARE(child<QToolButton>(&form, "SpeedButton_Exit")->toolTip(), QString("Fechar Programa"));
        // Access keys stay unique within every menu.
        for (QMenu* menu : form.findChildren<QMenu*>()) {
            // In each menu, for every visible item that is not a separator and has an '&', the
            // character after the '&' is lowered and must not appear twice.
            QSet<QChar> keys;
            for (QAction* a : menu->actions()) {
                const qsizetype amp = a->text().indexOf('&');
                if (a->isSeparator() || !a->isVisible() || amp < 0)
                    continue;
                const QChar key = a->text().at(amp + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(menu->objectName() + ": " + a->text()));
                keys.insert(key);
            }
        }
        form.show();
        startCompany(form, "Test_database");
        // Moving and closing the window writes its position and size back to the settings.
        form.move(70, 80);
        form.close();
        IniFile ini(home.file("Quorvale.ini"));
        QCOMPARE(ini.ReadInteger("Options", "SavePosLeft", 0), form.pos().x());
        QCOMPARE(ini.ReadInteger("Options", "SavePosWidth", 0), form.width());
    }

    // The main window as a user sees it in both languages at both sizes: the chooser in both of
    // its modes and the window with a company open, every control inside, none over another, no
    // caption cut, every menu on the menu bar.
    void mainWindowFitsInBothLanguages()
    {
        // For each language, the chooser, the open company and the add mode are each checked at
        // both window sizes.
        for (const QByteArray language : {"English", "Portuguese"}) {
            ProgramHome home("[Options]\r\nLastSuplier=Test_database\r\nLanguage=" + language
                             + "\r\n[Supliers]\r\nNumber=1\r\nSup1=Test_database\r\n");
            TForm1 form;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto check = [&](const char* what) {
                for (const QSize& size : {testsupport::kLargeWindow, testsupport::kSmallWindow}) {
                    form.resize(size);
                    // Events are processed after each resize so the layout is current before the
                    // layout and menu bar checks run. A failure names the language, the state and
                    // the size.
                    QCoreApplication::processEvents();
                    const QStringList problems = testsupport::LayoutProblems(&form) + testsupport::MenuBarProblems(form.menuBar());
                    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1, %2, %3 x %4: ").arg(language, what).arg(size.width()).arg(size.height())
                                                            + problems.join('\n')));
                }
            };
            check("chooser");
            startCompany(form, "Test_database");
            check("company open");
            item(form, "menu_FileNew")->trigger();
            check("new company");
        }
    }
};

// main is written by hand so the program's own Application object exists before the tests run.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
