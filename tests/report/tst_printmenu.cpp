// Printing and previewing through the main window: File > Print Grid..., Print Preview... and the
// toolbar buttons, with a hosted screen.

#include "accessories/TRe2Buttn.h"
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "report/AlPreview.h"
#include "report/PrintDialog.h"
#include "report/GridPrint.h"
#include "report/TForm2.h"
#include "report/TForm5.h"
#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/MenuTable.h"
#include "shell/MessageBox.h"
#include "shell/ScreenForm.h"
#include "shell/StringGrid.h"
#include "shell/TForm1.h"
#include "support/ProgramHome.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using testsupport::ProgramHome;

namespace {

// Drives the main window with a 100-row ListScreen put in place of the "menu_EditFornecedor"
// screen, then checks the print preview panel, printing to a PDF file, and how the result-list
// window hands the grid to be printed back and forth. init puts message boxes and the print dialog
// into test mode, creates a program home from kOneCompany and a recording desktop, and swaps the
// menu command's factory. cleanup undoes these steps in reverse order. Each test shows a TForm1,
// opens the company with startCompany, and only then opens the screen, because printing needs a
// screen with a grid.
const QByteArray kOneCompany = "[Options]\r\nLastSuplier=Test_database\r\nShowOverview=0\r\n"
                               "[Supliers]\r\nNumber=1\r\nSup1=Test_database\r\n";

// A hosted screen with 100 rows in its grid.
class ListScreen : public ScreenForm {
public:
    // Row 0 gets data texts like every other row, so the grid holds 101 rows; the preview test
    // expects them to fill exactly two pages.
    explicit ListScreen(QWidget* parent) : ScreenForm(parent)
    {
        close = new TRe2Buttn(QStringLiteral("Close"), this);
        grid = new StringGrid(this);
        grid->setGeometry(0, 30, 400, 300);
        // The GridUpdate object lives until the constructor returns, so every column and row
        // change below happens inside its scope.
        GridUpdate update(grid);
        grid->setColCount(3);
        grid->setRowCount(101);
        // For example, r = 7 gives "name7", "7" and "14".
        for (int r = 0; r <= 100; ++r)
            grid->setRowTexts(r, {QString("name%1").arg(r), QString::number(r), QString::number(r * 2)});
        connect(close, &QAbstractButton::clicked, this, [this] { CloseScreen(); });
    }
    // The shell takes the close button and main grid from these overrides; MainGrid is the grid
    // that becomes CurrentGrid again when the list window closes.
    QAbstractButton* CloseButton() const override { return close; }
    StringGrid* MainGrid() const override { return grid; }
    TRe2Buttn* close;
    StringGrid* grid;
};

// Looks up a menu action by its object name through TForm1::MenuItem.
QAction* item(TForm1& form, const char* name) { return form.MenuItem(QString::fromLatin1(name)); }

// Choosing the entry and then pressing the button opens the company; without it the print items
// have no screen to act on.
void startCompany(TForm1& form)
{
    auto* combo = form.findChild<QComboBox*>("ComboBox_Suplier");
    combo->setCurrentIndex(combo->findText("Test_database"));
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's pick
    // would emit it.
    emit combo->activated(combo->currentIndex());
    form.findChild<TRe2Buttn*>("Button_Suplier")->click();
}

} // namespace

class TestPrintMenu : public QObject {
    Q_OBJECT

    ProgramHome* m_home = nullptr;
    ScopedRecordingDesktop* m_desktop = nullptr;
    // Holds the command's own factory so cleanup can put it back for the next test.
    ScreenFactory m_saved;

private Q_SLOTS:
    void init()
    {
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
        PrintDialog::setTestMode(true);
        PrintDialog::clearAsked();
        m_home = new ProgramHome(kOneCompany);
        m_desktop = new ScopedRecordingDesktop;
        // Every "menu_EditFornecedor" trigger in this test now builds a ListScreen.
        MenuCommand* command = FindMenuCommand("menu_EditFornecedor");
        m_saved = command->factory;
        command->factory = NewScreen<ListScreen>;
    }
    void cleanup()
    {
        // The factory is restored before the program home it ran under is deleted.
        FindMenuCommand("menu_EditFornecedor")->factory = m_saved;
        delete m_desktop;
        delete m_home;
        PrintDialog::setTestMode(false);
    }

    void previewThroughTheMenuAndTheToolbar()
    {
        TForm1 form;
        form.show();
        startCompany(form);
        item(form, "menu_EditFornecedor")->trigger();
        auto* screen = form.findChild<ListScreen*>();
        QVERIFY(screen);
        // The built-in "PDF" printer is always there: the print items are enabled with a screen.
        QVERIFY(item(form, "menu_FilePrint")->isEnabled());
        QVERIFY(item(form, "menu_PrintPreview")->isEnabled());

        // The preview replaces the screen: the screen hides and the help context switches to the
        // preview's.
        item(form, "menu_PrintPreview")->trigger();
        auto* panel = form.findChild<ReportPreviewPanel*>("Panel_ReportPreview");
        QVERIFY(panel);
        QVERIFY(panel->IsOnScreen() && panel->isEnabled());
        QVERIFY(screen->isHidden());
        QCOMPARE(form.HelpContext(), 15);
        // Pages are counted after the preview appears, so the test polls until the count is final.
        QTRY_VERIFY(panel->tAlPreview1->AllPagesKnown());
        QCOMPARE(panel->tAlPreview1->PageCount(), 2);

        QTest::mouseClick(panel->Button_RepPreviewClose, Qt::LeftButton);
        QVERIFY(!panel->IsOnScreen());
        QVERIFY(!screen->isHidden());
        // Closing the preview leaves the paper orientation stored in the program settings.
        QCOMPARE(ProgramIni->ReadString("Options", "Paperorient", ""), QString("Portrait"));

        // The toolbar's preview button; then another screen opens over the preview.
        auto* button = form.findChild<QToolButton*>("SpeedButton_PrintPreview");
        // Enabled by hand because click() does nothing on a disabled button.
        button->setEnabled(true);
        button->click();
        QVERIFY(panel->IsOnScreen());
        // Opening another screen must close the preview and drop its report form.
        item(form, "menu_EditFornecedor")->trigger();
        // Runs the deletions queued with deleteLater, so the old screen and report form are gone
        // before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel->IsOnScreen());
        QVERIFY(!panel->ReportForm());
        auto* second = form.findChild<ListScreen*>();
        QVERIFY(second && !second->isHidden());
    }

    void printThroughTheMenuToPdf()
    {
        TForm1 form;
        form.show();
        startCompany(form);
        item(form, "menu_EditFornecedor")->trigger();
        testsupport::TempFolder out;
        // The next print goes straight to this file instead of a printer.
        PrintDialog::printNextToPdf(out.file("grid.pdf"));
        item(form, "menu_FilePrint")->trigger();
        // Every PDF file starts with "%PDF", so this shows a PDF file was written.
        QVERIFY(testsupport::readFile(out.file("grid.pdf")).startsWith("%PDF"));
        auto* panel = form.findChild<ReportPreviewPanel*>("Panel_ReportPreview");
        QVERIFY(!panel->IsOnScreen());
        // A successful print shows no message box.
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(ProgramIni->ReadString("Options", "Papersize", ""), QString("A4"));
    }

    void theResultListsPreviewInTheMainWindow()
    {
        TForm1 form;
        form.show();
        startCompany(form);
        item(form, "menu_EditFornecedor")->trigger();
        // The list window is a child of the main window, so its Print opens the main window's
        // preview panel.
        TForm2 lists(&form);
        lists.ShowPanel(TForm2::PanelGeralView);
        lists.StringGrid201->setRowTexts(1, {"Cadeira Azul", "Client", "100", "01/05/2024", "40", "-60", ""});
        lists.PlaceBelow(&form);
        QTest::mouseClick(lists.Button_GeralViewPrint, Qt::LeftButton);
        auto* panel = form.findChild<ReportPreviewPanel*>("Panel_ReportPreview");
        QVERIFY(panel->IsOnScreen());
        QCOMPARE(panel->ReportForm()->AlReport->ReportTitle, LangTitle[23]);
        // While the list is open, its grid replaces the screen's grid as the one to print.
        QCOMPARE(CurrentGrid.data(), lists.StringGrid201);

        // Closing the list gives the printing back to the screen (and its title to the history);
        // the preview still shows the list, also after the paper options rebuild it.
        auto* screen = form.findChild<ListScreen*>();
        QTest::mouseClick(lists.Button_GeralViewClose, Qt::LeftButton);
        QCOMPARE(CurrentGrid.data(), screen->grid);
        // Closing the list clears its rows, yet the preview already built keeps them.
        QVERIFY(lists.StringGrid201->Cells(0, 1).isEmpty());
        panel->Button_RepPreviewOptionsClick();
        // Switching to landscape and pressing OK rebuilds the report; its title and field 10 must
        // still come from the list.
        panel->RadioButton_PaperL->setChecked(true);
        panel->Button_RepPreviewOptOkClick();
        QCOMPARE(panel->ReportForm()->AlReport->ReportTitle, LangTitle[23]);
        QCOMPARE(panel->ReportForm()->AlField(10)->Lines, QStringList{"Cadeira Azul"});
        panel->Button_RepPreviewCloseClick();
        // Copying to memory makes the list's grid current again, and closing through
        // SpeedButton_Close hands it back.
        QTest::mouseClick(lists.Button_GeralViewCopyMem, Qt::LeftButton);
        QCOMPARE(CurrentGrid.data(), lists.StringGrid201);
        lists.SpeedButton_Close->click();
        QCOMPARE(CurrentGrid.data(), screen->grid);
    }

    // The list window is modal; its Print shows the preview, which is usable at once: the list
    // steps back, nothing blocks the main window, pages can be turned. When the preview closes the
    // list is back, modal again, and closing it ends its wait.
    void theListStepsBackForItsPreview()
    {
        TForm1 form;
        form.show();
        startCompany(form);
        item(form, "menu_EditFornecedor")->trigger();
        TForm2 lists(&form);
        lists.ShowPanel(TForm2::PanelGeralView);
        StringGrid* grid = lists.StringGrid201;
        // 119 data rows give a preview long enough to have a second page to turn to.
        grid->setRowCount(120);
        for (int r = 1; r < 120; ++r)
            grid->setRowTexts(r, {"Cadeira " + QString::number(r), "Client", "100", "01/05/2024", "40", "-60", ""});
        auto* panel = form.findChild<ReportPreviewPanel*>("Panel_ReportPreview");
        bool modal = false, steppedBack = false, usable = false, paged = false, back = false;
        // No test macro in here: a failure must not leave the list waiting.
        QTimer::singleShot(0, &lists, [&] {
            modal = QApplication::activeModalWidget() == &lists;
            QTest::mouseClick(lists.Button_GeralViewPrint, Qt::LeftButton);
            steppedBack = lists.isHidden() && lists.SteppedBack() && panel->IsOnScreen();
            usable = QApplication::activeModalWidget() == nullptr && !form.isHidden();
            // qWaitFor keeps processing events while the page count is made final.
            const bool allPagesKnown = QTest::qWaitFor([&] { return panel->tAlPreview1->AllPagesKnown(); });
            QTest::mouseClick(panel->Button_RepPreviewNext, Qt::LeftButton);
            // One Next from the first page is expected to show page index 2.
            paged = allPagesKnown && panel->tAlPreview1->PageIndex() == 2;
            QTest::mouseClick(panel->Button_RepPreviewClose, Qt::LeftButton);
            back = lists.isVisible() && QApplication::activeModalWidget() == &lists;
            // Closing the list ends ShowModal, which must return Accepted.
            lists.SpeedButton_Close->click();
        });
        QCOMPARE(lists.ShowModal(), int(QDialog::Accepted));
        QVERIFY(modal);
        QVERIFY(steppedBack);
        QVERIFY(usable);
        QVERIFY(paged);
        QVERIFY(back);
        QVERIFY(!lists.isVisible());
    }
};

// QTEST_MAIN creates the application and runs each private slot, calling init before each test and
// cleanup after it.
QTEST_MAIN(TestPrintMenu)
#include "tst_printmenu.moc"
