// Printing and previewing a grid: the column layout on the report form, the preview panel with its
// zoom, pages and paper options, printing to a PDF file and a printer that fails.

#include "support/LayoutCheck.h"
#include "support/TestSupport.h"
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "report/AlPreview.h"
#include "report/AlPrinter.h"
#include "report/PrintDialog.h"
#include "report/GridPrint.h"
#include "report/RecordingDevice.h"
#include "report/TForm5.h"
#include "accessories/TRe2Buttn.h"
#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/MessageBox.h"
#include "shell/PanelDrag.h"
#include "shell/ScreenForm.h"
#include "shell/StringGrid.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

using testsupport::RecordingDevice;
using testsupport::TempFolder;

namespace {

// A main-window screen with one grid and a close button, which it hands to the preview panel
// through the two overrides.
class TestScreen : public ScreenForm {
public:
    explicit TestScreen(QWidget* parent) : ScreenForm(parent)
    {
        grid = new StringGrid(this);
        close = new QPushButton(QStringLiteral("Close"), this);
    }
    QAbstractButton* CloseButton() const override { return close; }
    StringGrid* MainGrid() const override { return grid; }
    StringGrid* grid;
    QPushButton* close;
};

// A grid with the given column widths, headings "H0", "H1", ... and rows of "r<row>c<col>".
void fill(StringGrid* grid, const QList<int>& widths, int dataRows, const QString& title = "Stock List")
{
    GridUpdate update(grid);
    grid->setColCount(int(widths.size()));
    // One row more than dataRows for the heading; with 0 data rows the grid holds only its
    // heading.
    grid->setRowCount(dataRows + 1);
    for (int c = 0; c < widths.size(); ++c) {
        grid->setColWidths(c, widths[c]);
        grid->setCells(c, 0, QString("H%1").arg(c));
        for (int r = 1; r <= dataRows; ++r)
            grid->setCells(c, r, QString("r%1c%2").arg(r).arg(c));
    }
    // The title is what the report prints centred at the top and what a printed PDF file is named
    // after.
    grid->setScreenTitle(title);
}

// The x of each control of a band, in the band's order; the first nine are the heading or detail
// fields.
QList<int> leftsOf(tAlBand* band)
{
    QList<int> lefts;
    for (tAlControl* c : band->Controls())
        lefts << c->x();
    return lefts;
}

// Plays one recorded page onto a device that keeps every drawn text and returns those texts.
QStringList pageTexts(const TDrawMetaFile& page)
{
    RecordingDevice device;
    device.play(page);
    return device.textList();
}

} // namespace

// Each test gets a fresh 900 by 650 host holding a screen that fills it and a preview panel, a
// settings file in a temporary folder, and the paper at index 0 in portrait.
class TestGridPrint : public QObject {
    Q_OBJECT

    TempFolder* m_temp = nullptr;
    QWidget* m_host = nullptr;
    TestScreen* m_screen = nullptr;
    ReportPreviewPanel* m_panel = nullptr;
    ScopedRecordingDesktop* m_desktop = nullptr;
    int m_helpContext = 0;

private Q_SLOTS:
    void init()
    {
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
        PrintDialog::setTestMode(true);
        PrintDialog::clearAsked();
        m_desktop = new ScopedRecordingDesktop;
        m_temp = new TempFolder;
        // Settings go to a file in the temporary folder, where the preview stores the paper it
        // closes with.
        ProgramIni = std::make_unique<IniFile>(m_temp->file("Quorvale.ini"));
        // Paper index 0 is A4 and orientation 0 portrait; index 3 is Letter and orientation 1
        // landscape.
        PaperSizeIndex = 0;
        PaperOrientation = 0;
        m_host = new QWidget;
        m_host->resize(900, 650);
        m_screen = new TestScreen(m_host);
        m_screen->setGeometry(m_host->rect());
        m_panel = new ReportPreviewPanel(m_host);
        // The panel reports its help context through this callback; opening the preview sets 15.
        m_panel->SetHelpContext = [this](int context) { m_helpContext = context; };
        m_host->show();
        // The print commands print the current grid, the screen's grid unless a test changes it.
        CurrentGrid = m_screen->grid;
        m_helpContext = 0;
    }

    void cleanup()
    {
        delete m_host;
        m_host = nullptr;
        // Deletions posted while the host went run here, before the settings object and the
        // temporary folder are removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramIni.reset();
        delete m_temp;
        delete m_desktop;
        PrintDialog::setTestMode(false);
    }

    // Six columns, one of width 0, on A4 portrait with 10 mm margins, which leave 742 printable
    // pixels.
    void fiveColumnsOnPortraitA4()
    {
        fill(m_screen->grid, {100, 50, 50, 200, 100, 0}, 3);
        QCOMPARE(PrintableColumnCount(m_screen->grid), 5);
        QCOMPARE(PrintableWidth(alr_A4, poPortrait, 10, 10), 742);
        auto form = BuildGridReport(m_screen->grid);
        // The lefts follow a scale of 742 over the shown widths plus 16, 742 / 516: 100 takes 144
        // pixels, each 50 takes 72 and 200 takes 288, added from 16, giving 16, 160, 232, 304 and
        // 592; the four unused fields sit at 1700, off the page.
        QCOMPARE(leftsOf(form->AlBand_detailheader), QList<int>({16, 160, 232, 304, 592, 1700, 1700, 1700, 1700}));
        QCOMPARE(leftsOf(form->AlBand_detail), QList<int>({16, 160, 232, 304, 592, 1700, 1700, 1700, 1700}));
        // Fields 1 to 9 are the heading fields and 10 to 18 the detail fields, each detail field
        // holding its column's text for every row; unused fields stay empty.
        QCOMPARE(form->AlField(1)->Lines, QStringList{"H0"});
        QCOMPARE(form->AlField(5)->Lines, QStringList{"H4"});
        QVERIFY(form->AlField(6)->Lines.isEmpty());
        QCOMPARE(form->AlField(10)->Lines, QStringList({"r1c0", "r2c0", "r3c0"}));
        QCOMPARE(form->AlField(14)->Lines, QStringList({"r1c4", "r2c4", "r3c4"}));
        QVERIFY(form->AlField(15)->Lines.isEmpty());
        // Title centred over the printable width, footer rule and page number to its right edge.
        QCOMPARE(form->AlLabel1->Caption(), QString(" Stock List "));
        QCOMPARE(form->AlLabel1->x(), 742 / 2 - form->AlLabel1->AutoWidth() / 2);
        // The footer rule starts at 16 and is 48 pixels shorter than the printable width: 742 - 48
        // = 694.
        QCOMPARE(form->AlShape1->geometry(), QRect(16, 8, 694, 1));
        QCOMPARE(form->AlSysField2->x(), 742 - form->AlSysField2->width() - 16);
        QCOMPARE(form->AlLabel2->x(), form->AlSysField2->x() - form->AlLabel2->width() - 10);
        QCOMPARE(form->AlReport->LeftMarginMM(), 10);
        QCOMPARE(form->AlReport->RightMarginMM(), 10);

        // A hidden column among them (a record number) is left out; the shown ones close up.
        fill(m_screen->grid, {100, 50, 0, 50, 200, 100}, 1);
        // The printed columns are 0, 1, 3, 4 and 5; the same widths in the same order give the
        // same lefts, and field 3 takes the heading of grid column 3.
        QCOMPARE(PrintableColumns(m_screen->grid), QList<int>({0, 1, 3, 4, 5}));
        form = BuildGridReport(m_screen->grid);
        QCOMPARE(leftsOf(form->AlBand_detail), QList<int>({16, 160, 232, 304, 592, 1700, 1700, 1700, 1700}));
        QCOMPARE(form->AlField(3)->Lines, QStringList{"H3"});
        QCOMPARE(form->AlField(14)->Lines, QStringList{"r1c5"});
    }

    void landscapeWidensThePage()
    {
        // Landscape A4 gives 1071 printable pixels; paper index 3 with orientation 1 builds a
        // Letter landscape report.
        QCOMPARE(PrintableWidth(alr_A4, poLandscape, 10, 10), 1071);
        fill(m_screen->grid, {100, 100}, 1);
        PaperOrientation = 1;
        PaperSizeIndex = 3;
        auto form = BuildGridReport(m_screen->grid);
        QCOMPARE(form->AlReport->Orientation(), poLandscape);
        QCOMPARE(form->AlReport->Papersize(), alr_Letter);
        QCOMPARE(form->AlShape1->width(), PrintableWidth(alr_Letter, poLandscape, 10, 10) - 48);
        // A settings value out of range falls back to A4.
        PaperSizeIndex = 9;
        PaperOrientation = 0;
        QCOMPARE(BuildGridReport(m_screen->grid)->AlReport->Papersize(), alr_A4);
    }

    // Of eleven 60-pixel columns only the first nine print; H9 and the rest appear on no page, and
    // with all nine fields used no "~" is drawn.
    void aWideGridPrintsItsFirstNineColumns()
    {
        QList<int> widths;
        for (int c = 0; c < 11; ++c)
            widths << 60;
        fill(m_screen->grid, widths, 2);
        QCOMPARE(PrintableColumnCount(m_screen->grid), 9);
        auto form = BuildGridReport(m_screen->grid);
        QCOMPARE(form->AlField(9)->Lines, QStringList{"H8"});
        QCOMPARE(form->AlField(10)->Lines, QStringList({"r1c0", "r2c0"}));
        QCOMPARE(form->AlField(18)->Lines, QStringList({"r1c8", "r2c8"}));
        TDrawMetaFileList pages;
        form->AlReport->Preview(pages);
        const QStringList texts = pageTexts(*pages[0]);
        QVERIFY(texts.contains("H8"));
        QVERIFY(!texts.contains("H9") && !texts.contains("r1c9"));
        QVERIFY(!texts.contains("~"));
    }

    // A grid with only its heading prints one page with the headings and one row of "~": nine in
    // the detail band and six in the heading fields after the third, 9 + 6 = 15.
    void aGridWithoutRowsPrintsOneRowOfTildes()
    {
        fill(m_screen->grid, {80, 80, 80}, 0);
        QCOMPARE(m_screen->grid->RowCount(), 1);
        auto form = BuildGridReport(m_screen->grid);
        TDrawMetaFileList pages;
        form->AlReport->Preview(pages);
        QCOMPARE(pages.size(), size_t(1));
        const QStringList texts = pageTexts(*pages[0]);
        QVERIFY(texts.contains("H0") && texts.contains("H2"));
        QCOMPARE(texts.count("~"), 9 + 6); // one detail row, and the unused heading fields
    }

    // Opening the preview fills the host, hides the screen and sets help context 15; the zoom
    // starts at 75 and page numbers count from 1.
    void previewShowsPagesAndHidesTheScreen()
    {
        fill(m_screen->grid, {120, 80, 80}, 150);
        m_panel->menu_FilePrintClick(true);
        QVERIFY(m_panel->IsOnScreen());
        QCOMPARE(m_panel->geometry(), m_host->rect());
        QVERIFY(m_screen->isHidden());
        QCOMPARE(m_helpContext, 15);
        tAlPreview* preview = m_panel->tAlPreview1;
        // 62 rows a page: 150 rows make three pages.
        QTRY_VERIFY(preview->AllPagesKnown());
        QCOMPARE(preview->PageCount(), 3);
        QCOMPARE(preview->PageIndex(), 1);
        QCOMPARE(preview->Zoom(), 75);
        // On page 1 only Next shows, on page 2 both buttons, on page 3 only Back.
        QVERIFY(m_panel->Button_RepPreviewBack->isHidden());
        QVERIFY(!m_panel->Button_RepPreviewNext->isHidden());
        QVERIFY(m_panel->ReportForm());
        const QStringList second = pageTexts(*preview->Pages[1]);
        QVERIFY(second.contains("H0"));   // headings repeated
        // Page 2 starts with data row 63, after the 62 rows of page 1, and repeats the headings.
        QVERIFY(second.contains("r63c0")); // first row of page 2
        QVERIFY(second.contains("2"));     // page number

        QTest::mouseClick(m_panel->Button_RepPreviewNext, Qt::LeftButton);
        QVERIFY(!m_panel->Button_RepPreviewBack->isHidden());
        QVERIFY(!m_panel->Button_RepPreviewNext->isHidden());
        QTest::mouseClick(m_panel->Button_RepPreviewNext, Qt::LeftButton);
        QCOMPARE(preview->PageIndex(), 3);
        QVERIFY(m_panel->Button_RepPreviewNext->isHidden());
        QTest::mouseClick(m_panel->Button_RepPreviewBack, Qt::LeftButton);
        QTest::mouseClick(m_panel->Button_RepPreviewBack, Qt::LeftButton);
        QCOMPARE(preview->PageIndex(), 1);
        QVERIFY(m_panel->Button_RepPreviewBack->isHidden());

        // Closing brings the screen back and stores the paper as "A4" and "Portrait" under
        // Options; the report form goes once the posted deletion runs.
        QTest::mouseClick(m_panel->Button_RepPreviewClose, Qt::LeftButton);
        QVERIFY(!m_panel->IsOnScreen());
        QVERIFY(!m_screen->isHidden());
        QCOMPARE(ProgramIni->ReadString("Options", "Papersize", ""), QString("A4"));
        QCOMPARE(ProgramIni->ReadString("Options", "Paperorient", ""), QString("Portrait"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_panel->ReportForm());
    }

    // A long list shows its first page while the rest is recorded: "next >" is there meanwhile,
    // the page count shows once known; closing the preview while it records stops it.
    void aLongListShowsItsFirstPageAtOnce()
    {
        // 400 rows at 62 a page make seven pages, six full and one of 28.
        fill(m_screen->grid, {120, 80, 80}, 400);
        m_panel->menu_FilePrintClick(true);
        tAlPreview* preview = m_panel->tAlPreview1;
        // Right after opening only page 1 is known: the count is 1, Next is shown anyway and the
        // label's "…" marks that more may follow.
        QCOMPARE(preview->PageCount(), 1);
        QVERIFY(!m_panel->Button_RepPreviewNext->isHidden());
        QCOMPARE(m_panel->Label_RepPreviewPage->text(), QString("1 / 1 …"));
        QTest::mouseClick(m_panel->Button_RepPreviewNext, Qt::LeftButton);
        QCOMPARE(preview->PageIndex(), 2);
        QVERIFY(m_panel->Label_RepPreviewPage->text().startsWith("2 / "));
        QTRY_VERIFY(preview->AllPagesKnown());
        // Once every page is known the label shows the full count, "2 / 7".
        QCOMPARE(m_panel->Label_RepPreviewPage->text(), QString("2 / 7"));
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(m_panel->Button_RepPreviewNext, Qt::LeftButton);
        QVERIFY(m_panel->Button_RepPreviewNext->isHidden());

        // Opening the preview again restarts from one page; closing it at once marks the pages
        // known with the count at 1, and 50 ms later it has not grown, so recording stopped.
        m_panel->menu_FilePrintClick(true);
        QCOMPARE(preview->PageCount(), 1);
        QTest::mouseClick(m_panel->Button_RepPreviewClose, Qt::LeftButton);
        QVERIFY(preview->AllPagesKnown());
        QTest::qWait(50);
        QCOMPARE(preview->PageCount(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_panel->ReportForm());
    }

    // Five rows fit on one page, so Next stays hidden from the start.
    void onePageKeepsNextHidden()
    {
        fill(m_screen->grid, {100}, 5);
        m_panel->menu_FilePrintClick(true);
        QCOMPARE(m_panel->tAlPreview1->PageCount(), 1);
        QVERIFY(m_panel->Button_RepPreviewNext->isHidden());
    }

    // The zoom box takes texts: one that is not a number gives 100, 300 is refused and leaves 150,
    // and picking 75 from the list sets it.
    void zoomBoxAndClicks()
    {
        fill(m_screen->grid, {100}, 5);
        m_panel->menu_FilePrintClick(true);
        tAlPreview* preview = m_panel->tAlPreview1;
        m_panel->ComboBox_Scale->setEditText("abc");
        QCOMPARE(preview->Zoom(), 100);
        m_panel->ComboBox_Scale->setEditText("150");
        QCOMPARE(preview->Zoom(), 150);
        m_panel->ComboBox_Scale->setEditText("300");
        QCOMPARE(preview->Zoom(), 150);
        m_panel->ComboBox_Scale->setCurrentIndex(m_panel->ComboBox_Scale->findText("75"));
        QCOMPARE(preview->Zoom(), 75);
        // A left click on the page sets the zoom to 100 and writes it back into the box; a right
        // click after 50 was typed leaves 50 in both.
        QTest::mouseClick(preview->PaintBox(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(preview->Zoom(), 100);
        QCOMPARE(m_panel->ComboBox_Scale->currentText(), QString("100"));
        m_panel->ComboBox_Scale->setEditText("50");
        QTest::mouseClick(preview->PaintBox(), Qt::RightButton, {}, QPoint(20, 20));
        QCOMPARE(preview->Zoom(), 50);
        QCOMPARE(m_panel->ComboBox_Scale->currentText(), QString("50"));
        // A zoom text that is not a number when the preview opens gives 100.
        m_panel->ComboBox_Scale->setEditText("x");
        m_panel->menu_FilePrintClick(true);
        QCOMPARE(preview->Zoom(), 100);
    }

    // The options button swaps the preview for the options panel at x 307, filled from the current
    // settings: A4, portrait and the "PDF" printer.
    void paperOptionsRebuildThePreviewAndAreStored()
    {
        fill(m_screen->grid, {100, 100}, 20);
        m_panel->menu_FilePrintClick(true);
        QTest::mouseClick(m_panel->Button_RepPreviewOptions, Qt::LeftButton);
        QVERIFY(!m_panel->Panel_RepPreviewOptions->isHidden());
        QVERIFY(m_panel->tAlPreview1->isHidden());
        QCOMPARE(m_panel->Panel_RepPreviewOptions->x(), 307);
        QCOMPARE(m_panel->ComboBox_PaperSize->currentText(), QString("A4"));
        QVERIFY(m_panel->RadioButton_PaperP->isChecked());
        QCOMPARE(m_panel->ComboBox_Printer->currentText(), QString("PDF"));

        // Cancel changes nothing.
        m_panel->ComboBox_PaperSize->setEditText("A5");
        QTest::mouseClick(m_panel->Button_RepPreviewOptCancel, Qt::LeftButton);
        QVERIFY(m_panel->Panel_RepPreviewOptions->isHidden());
        QVERIFY(!m_panel->tAlPreview1->isHidden());
        QCOMPARE(PaperSizeIndex, 0);

        QTest::mouseClick(m_panel->Button_RepPreviewOptions, Qt::LeftButton);
        // Letter is index 3 and landscape orientation 1; OK stores both at once and rebuilds the
        // report, whose first page is then 1054 by 813.
        m_panel->ComboBox_PaperSize->setCurrentIndex(m_panel->ComboBox_PaperSize->findText("Letter"));
        m_panel->RadioButton_PaperL->setChecked(true);
        QTest::mouseClick(m_panel->Button_RepPreviewOptOk, Qt::LeftButton);
        QCOMPARE(PaperSizeIndex, 3);
        QCOMPARE(PaperOrientation, 1);
        QVERIFY(m_panel->IsOnScreen());
        QVERIFY(m_panel->Panel_RepPreviewOptions->isHidden());
        QCOMPARE(m_panel->ReportForm()->AlReport->Papersize(), alr_Letter);
        const TDrawMetaFile& page = *m_panel->tAlPreview1->Pages[0];
        QCOMPARE(QSize(page.Width, page.Height), QSize(1054, 813));

        // A paper name that is not known leaves the size.
        QTest::mouseClick(m_panel->Button_RepPreviewOptions, Qt::LeftButton);
        QCOMPARE(m_panel->ComboBox_PaperSize->currentText(), QString("Letter"));
        QVERIFY(m_panel->RadioButton_PaperL->isChecked());
        m_panel->ComboBox_PaperSize->setEditText("B5");
        QTest::mouseClick(m_panel->Button_RepPreviewOptOk, Qt::LeftButton);
        QCOMPARE(PaperSizeIndex, 3);

        QTest::mouseClick(m_panel->Button_RepPreviewClose, Qt::LeftButton);
        // The choices reach the settings file when the preview closes.
        QCOMPARE(ProgramIni->ReadString("Options", "Papersize", ""), QString("Letter"));
        QCOMPARE(ProgramIni->ReadString("Options", "Paperorient", ""), QString("Landscape"));
    }

    // The options panel drags by its title bar and cannot leave the host.
    void theOptionsPanelStaysInsideWhenDragged()
    {
        fill(m_screen->grid, {100}, 2);
        m_panel->menu_FilePrintClick(true);
        QTest::mouseClick(m_panel->Button_RepPreviewOptions, Qt::LeftButton);
        QWidget* bar = m_panel->Label131;
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 5));
        QVERIFY(Dragging);
        // Moving from the pressed point (10, 5) to (-30, 25) shifts by -40 and +20, so the panel
        // goes from (307, 48) to (267, 68).
        QMouseEvent move(QEvent::MouseMove, QPointF(-30, 25), bar->mapToGlobal(QPointF(-30, 25)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(bar, &move);
        QCOMPARE(m_panel->Panel_RepPreviewOptions->pos(), QPoint(307 - 40, 48 + 20));
        // A move far to the left stops the panel at x 1 and ends the drag while the button is
        // still held.
        QMouseEvent far(QEvent::MouseMove, QPointF(-500, 5), bar->mapToGlobal(QPointF(-500, 5)), Qt::NoButton,
                        Qt::LeftButton, {});
        QCoreApplication::sendEvent(bar, &far);
        QCOMPARE(m_panel->Panel_RepPreviewOptions->x(), 1);
        QVERIFY(!Dragging);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, 5));
    }

    // The free menu_FilePrintClick(false) prints without the preview: the dialog is asked once,
    // proposes a file named after the list's title, and no message box appears.
    void printingToPdfWritesTheFile()
    {
        fill(m_screen->grid, {150, 80, 80, 80}, 130, "Printed List");
        const QString pdf = m_temp->file("list.pdf");
        PrintDialog::printNextToPdf(pdf);
        menu_FilePrintClick(false);
        QCOMPARE(PrintDialog::asked().size(), 1);
        QVERIFY(PrintDialog::asked().first().outputFile.endsWith("/Printed List.pdf"));
        QVERIFY(!m_panel->IsOnScreen());
        QVERIFY(MessageBox::shown().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_panel->ReportForm());
        // Printing also stores the paper in the settings file.
        QCOMPARE(ProgramIni->ReadString("Options", "Papersize", ""), QString("A4"));
        const QByteArray bytes = testsupport::readFile(pdf);
        QVERIFY(bytes.startsWith("%PDF"));

        // The pages as pictures: three pages of 62 rows.
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        // Without pdftoppm the page check is skipped; the checks above have already passed.
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm is not installed");
        QProcess convert;
        // The PDF becomes PNG pages at 60 pixels per inch; 130 rows at 62 a page make three.
        convert.start(pdftoppm, {"-png", "-r", "60", pdf, m_temp->file("page")});
        QVERIFY(convert.waitForFinished(30000));
        QCOMPARE(convert.exitCode(), 0);
        QStringList pngs;
        for (QDirIterator it(m_temp->path(), {"page*.png"}); it.hasNext();)
            pngs << it.next();
        QCOMPARE(pngs.size(), 3);
        QImage first(pngs.first());
        QCOMPARE(first.size(), QSize(496, 702)); // A4 at 60 pixels per inch
    }

    // Print asks first: the dialog proposes the paper and orientation of the settings and the
    // "PDF" printer with a file named after the list; Cancel prints nothing and leaves the preview.
    // The pages and copies chosen are what is printed; a paper chosen there lays the list out for
    // it and is stored.
    void thePrintDialogAsksFirst()
    {
        // Letter landscape in the settings is what the dialog must propose.
        PaperSizeIndex = 3;
        PaperOrientation = 1;
        fill(m_screen->grid, {150, 80, 80, 80}, 130, "Printed List");
        m_panel->menu_FilePrintClick(true);
        QTRY_VERIFY(m_panel->tAlPreview1->AllPagesKnown());
        PrintDialog::cancelNext();
        QTest::mouseClick(m_panel->Button_RepPreviewPrint, Qt::LeftButton);
        QCOMPARE(PrintDialog::asked().size(), 1);
        const PrintSetup proposed = PrintDialog::asked().first();
        QCOMPARE(proposed.paper, alr_Letter);
        QCOMPARE(proposed.orientation, poLandscape);
        QCOMPARE(proposed.printer, QString("PDF"));
        QCOMPARE(proposed.copies, 1);
        QVERIFY(proposed.outputFile.endsWith("/Printed List.pdf"));
        QVERIFY(m_panel->IsOnScreen());
        // Cancel writes no PDF into the temporary folder.
        QVERIFY(QDir(m_temp->path()).entryList({"*.pdf"}).isEmpty());

        // Pages 2 and 3 of A4 portrait (three pages of 62 rows), twice: four pages.
        const QString pdf = m_temp->file("chosen.pdf");
        // The answer edits the proposal as a user would in the dialog and returns true to print.
        PrintDialog::answerNext([&](PrintSetup& s) {
            s.outputFile = pdf;
            s.fromPage = 2;
            s.toPage = 3;
            s.copies = 2;
            s.paper = alr_A4;
            s.orientation = poPortrait;
            return true;
        });
        QTest::mouseClick(m_panel->Button_RepPreviewPrint, Qt::LeftButton);
        QVERIFY(!m_panel->IsOnScreen());
        QVERIFY(MessageBox::shown().isEmpty());
        const QByteArray bytes = testsupport::readFile(pdf);
        int pages = 0;
        // Counts page objects: "/Type /Page" followed by anything but "s", so "/Pages" entries are
        // not counted; 2 pages times 2 copies gives 4.
        for (auto m = QRegularExpression("/Type\\s*/Page[^s]").globalMatch(QString::fromLatin1(bytes)); m.hasNext(); m.next())
            ++pages;
        QCOMPARE(pages, 4);
        // A4 portrait chosen in the dialog replaces Letter landscape, in the globals and in the
        // settings file.
        QCOMPARE(PaperSizeIndex, 0);
        QCOMPARE(ProgramIni->ReadString("Options", "Papersize", ""), QString("A4"));
        QCOMPARE(ProgramIni->ReadString("Options", "Paperorient", ""), QString("Portrait"));
        QCOMPARE(AlPrinter().Copies, 1); // the next job starts from one copy of every page
    }

    // The desktop's dialog starts from the proposal, and what it leaves on the printer comes back as
    // the choice: printer or PDF file, copies, page range, paper and orientation.
    void theDesktopDialogCarriesTheChoice()
    {
        PrintSetup proposal;
        proposal.printer = "PDF";
        proposal.outputFile = m_temp->file("list.pdf");
        proposal.paper = alr_Letter;
        proposal.orientation = poLandscape;
        QPrinter printer(QPrinter::HighResolution);
        // The dialog gets the proposal and 5 as its page count; it must allow printing to a file
        // and choosing a page range.
        const auto dialog = PrintDialog::create(nullptr, printer, proposal, 5);
        QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintToFile) && dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        QCOMPARE(dialog->maxPage(), 5);
        // Read back before anything changes, the printer gives the proposal again: PDF to the
        // given file, Letter, landscape and fromPage 0 for no range.
        PrintSetup back = PrintDialog::chosen(printer, PrintSetup{});
        QCOMPARE(back.printer + back.outputFile, "PDF" + proposal.outputFile);
        QCOMPARE(back.paper, alr_Letter);
        QCOMPARE(back.orientation, poLandscape);
        QCOMPARE(back.fromPage, 0);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 4);
        printer.setCopyCount(3);
        printer.setPageSize(QPageSize(QPageSize::A3)); // a size the report does not know keeps the proposal's
        back = PrintDialog::chosen(printer, proposal);
        QCOMPARE(QList<int>({back.fromPage, back.toPage, back.copies}), QList<int>({2, 4, 3}));
        QCOMPARE(back.paper, alr_Letter);
    }

    // A file in a folder that does not exist makes the print fail with one error box naming the
    // path and the system's reason; the preview keeps its pages, buttons and zoom.
    void aFailingPrinterLeavesThePreviewUsable()
    {
        fill(m_screen->grid, {100, 100}, 100);
        m_panel->menu_FilePrintClick(true);
        QTRY_VERIFY(m_panel->tAlPreview1->AllPagesKnown());
        const int pages = m_panel->tAlPreview1->PageCount();
        // 100 rows at 62 a page make two pages.
        QCOMPARE(pages, 2);
        const QString bad = m_temp->file("missing/folder/list.pdf");
        PrintDialog::printNextToPdf(bad);
        QTest::mouseClick(m_panel->Button_RepPreviewPrint, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Error);
        QVERIFY(MessageBox::lastText().contains(bad));
        QVERIFY(MessageBox::lastText().contains("No such file or directory"));
        QVERIFY(m_panel->IsOnScreen());
        QVERIFY(m_panel->ReportForm());
        QCOMPARE(m_panel->tAlPreview1->PageCount(), pages);
        QTest::mouseClick(m_panel->Button_RepPreviewNext, Qt::LeftButton);
        QCOMPARE(m_panel->tAlPreview1->PageIndex(), 2);
        m_panel->ComboBox_Scale->setEditText("50");
        // At zoom 50 the page area is 397 by 562.
        QCOMPARE(m_panel->tAlPreview1->PaintBox()->size(), QSize(397, 562));

        // Cancelling the file name leaves the preview too; a good name prints and closes it.
        QTest::mouseClick(m_panel->Button_RepPreviewPrint, Qt::LeftButton);
        QVERIFY(m_panel->IsOnScreen());
        QCOMPARE(MessageBox::shown().size(), 1);
        // The name without an extension prints to good.pdf.
        PrintDialog::printNextToPdf(m_temp->file("good"));
        QTest::mouseClick(m_panel->Button_RepPreviewPrint, Qt::LeftButton);
        QVERIFY(!m_panel->IsOnScreen());
        QVERIFY(testsupport::readFile(m_temp->file("good.pdf")).startsWith("%PDF"));
    }

    // A text longer than its column prints cut with "…" and ends before the next column starts,
    // headings as data; the last column may use the rest of the page; the columns stay where the
    // layout puts them.
    void longTextsEndBeforeTheNextColumn()
    {
        const QString name = "Caixa Organizadora Transparente";
        const QString mail = "encomendas@coresaditivos-industria.example.pt";
        // Three columns of 40, 100 and 60 pixels; row 1's name and column 0's heading are longer
        // than their columns, and the last cell is a doubled mail text far wider than the page.
        fill(m_screen->grid, {40, 100, 60}, 2);
        m_screen->grid->setCells(0, 0, "Operação de montagem e embalagem");
        m_screen->grid->setCells(0, 1, name);
        m_screen->grid->setCells(1, 1, "60");
        m_screen->grid->setCells(2, 2, mail + mail);
        auto form = BuildGridReport(m_screen->grid);
        // The scale is 742 over 200 + 16 = 216: column 0 takes RoundHalfEven(137.4) = 137 and
        // column 1 another 344, so the lefts are 16, 153 and 497.
        QCOMPARE(leftsOf(form->AlBand_detail).mid(0, 3), QList<int>({16, 16 + RoundHalfEven(40 * 742.0 / 216), 16 + RoundHalfEven(140 * 742.0 / 216)}));
        TDrawMetaFileList pages;
        form->AlReport->Preview(pages);
        RecordingDevice device;
        device.play(*pages[0]);
        // Finds the first drawn text with the given start, since a cut text no longer equals its
        // cell.
        auto drawnStarting = [&](const QString& start) -> const testsupport::DrawnText* {
            for (const auto& d : device.engine.texts)
                if (d.text.startsWith(start))
                    return &d;
            return nullptr;
        };
        // The right end of a drawn text: its x plus its width in its own font.
        auto end = [](const testsupport::DrawnText* d) { return d->pos.x() + QFontMetrics(d->font).horizontalAdvance(d->text); };
        const auto* cut = drawnStarting("Caixa");
        const auto* next = device.find("60");
        QVERIFY(cut && next);
        QVERIFY2(cut->text.endsWith(QChar(0x2026)) && cut->text.size() < name.size(), qPrintable(cut->text));
        QVERIFY(end(cut) < next->pos.x());
        const auto* heading = drawnStarting("Opera");
        const auto* nextHeading = device.find("H1");
        QVERIFY(heading && nextHeading);
        QVERIFY2(heading->text.endsWith(QChar(0x2026)), qPrintable(device.textList().join("|")));
        QVERIFY(end(heading) < nextHeading->pos.x());
        // Short texts print whole; the last column runs to the page's printable edge, no further.
        QVERIFY(device.find("r2c1") && device.find("H2"));
        const auto* last = drawnStarting("encomendas@");
        QVERIFY(last && last->text.endsWith(QChar(0x2026)));
        // 10 mm at 96 pixels per inch, about 37.8 pixels, the page's left margin.
        const double leftMargin = 96 * 10 / 25.4;
        QVERIFY(end(last) <= leftMargin + PageRight(alr_A4, poPortrait, 10, 10) + 1);
        // The cut leaves the last text ending within a pixel of the printable edge and less than
        // 40 pixels short of it.
        QVERIFY(end(last) > leftMargin + PageRight(alr_A4, poPortrait, 10, 10) - 40);
    }

    // A narrow last column, which the layout puts at the page's edge, moves left so that its heading
    // prints whole within the page; the columns before it keep their places.
    void aNarrowLastColumnKeepsItsHeading()
    {
        // Widths 200, 150, 150 and 12 scale by 742 / 528; the last column's layout left would be
        // 16 + 703 = 719, too near the edge for "Moldes".
        fill(m_screen->grid, {200, 150, 150, 12}, 2);
        m_screen->grid->setCells(3, 0, "Moldes");
        auto form = BuildGridReport(m_screen->grid);
        const QList<int> lefts = leftsOf(form->AlBand_detailheader);
        QCOMPARE(lefts.mid(0, 3), QList<int>({16, 16 + RoundHalfEven(200 * 742.0 / 528), 16 + RoundHalfEven(350 * 742.0 / 528)}));
        QVERIFY(lefts[3] < 16 + RoundHalfEven(500 * 742.0 / 528));
        // The last column's detail field moves with its heading.
        QCOMPARE(leftsOf(form->AlBand_detail)[3], lefts[3]);
        TDrawMetaFileList pages;
        form->AlReport->Preview(pages);
        RecordingDevice device;
        device.play(*pages[0]);
        const auto* heading = device.find("Moldes");
        QVERIFY2(heading, qPrintable(device.textList().join("|")));
        const double leftMargin = 96 * 10 / 25.4;
        const int end = heading->pos.x() + QFontMetrics(heading->font).horizontalAdvance(heading->text);
        QVERIFY(end <= leftMargin + PageRight(alr_A4, poPortrait, 10, 10) + 1);
        QVERIFY(device.find("r1c3") && device.find("r1c2"));
    }

    // The preview with its options as a user sees them, in both languages at both window sizes.
    void previewFitsInBothLanguages()
    {
        fill(m_screen->grid, {120, 80, 80}, 150);
        for (const QString language : {"English", "Portuguese"}) {
            CurrentLanguage = language;
            OpenLanguageFile(QStringLiteral(QUORVALE_SOURCE_DIR "/data/Quorvale.LNG"));
            m_panel->ApplyLanguage();
            m_panel->menu_FilePrintClick(true);
            QTest::mouseClick(m_panel->Button_RepPreviewNext, Qt::LeftButton); // both page buttons shown
            for (const QSize& size : {testsupport::kLargeWindow, testsupport::kSmallWindow}) {
                // The host is the window size less 60 pixels of height.
                m_host->resize(size - QSize(0, 60)); // the main window's work area
                // Each size is checked with the preview alone and with the options panel open;
                // Cancel closes the options before the next size.
                for (bool options : {false, true}) {
                    if (options)
                        QTest::mouseClick(m_panel->Button_RepPreviewOptions, Qt::LeftButton);
                    QCoreApplication::processEvents();
                    const QStringList problems = testsupport::LayoutProblems(m_host);
                    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 %2 x %3: ").arg(language).arg(size.width()).arg(size.height())
                                                            + problems.join('\n')));
                }
                QTest::mouseClick(m_panel->Button_RepPreviewOptCancel, Qt::LeftButton);
            }
            m_panel->Button_RepPreviewCloseClick();
            CloseLanguageFile();
        }
        // English is set back and applied to the panel for the tests that follow.
        CurrentLanguage = QStringLiteral("English");
        m_panel->ApplyLanguage();
    }

    // With no current grid neither the preview nor the direct print does anything, and no print
    // dialog is asked.
    void nothingToPrintWithoutAGrid()
    {
        CurrentGrid = nullptr;
        m_panel->menu_FilePrintClick(true);
        QVERIFY(!m_panel->IsOnScreen());
        menu_FilePrintClick(false);
        QVERIFY(PrintDialog::asked().isEmpty());
    }
};

QTEST_MAIN(TestGridPrint)
#include "tst_gridprint.moc"
