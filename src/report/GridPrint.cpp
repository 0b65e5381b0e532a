/*
 * Lays a string grid out as a report in a nine-column form, then either shows it in a preview
 * panel that covers a host widget or sends it straight to the printer. The free
 * menu_FilePrintClick hands the request to the current panel, which copies the grid into
 * m_shownList; ShowList builds a form from that copy with BuildGridReport, and either prints it
 * through printReportOn or records it into the preview. Paper and orientation live in the globals
 * PaperSizeIndex and PaperOrientation: BuildGridReport reads them, the options panel and the print
 * dialog change them, and WritePaperSettings stores them. Hiding the panel releases the form and
 * the copy, shows the screens it hid, and emits previewClosed.
 */
#include "report/GridPrint.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "report/AlPreview.h"
#include "report/PrintDialog.h"
#include "report/TForm5.h"
#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/MessageBox.h"
#include "shell/PanelDrag.h"
#include "shell/ScreenForm.h"
#include "shell/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHideEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The blank left between a column's text and the next column, in design pixels.
constexpr int kColumnGap = 4;
// Room beyond a heading's width measured on the screen, for the printer's own rounding of its text.
constexpr int kHeadingSlack = 3;

// The most recently constructed panel. QPointer turns null when that panel is destroyed, and the
// destructor also clears it, so current() never returns a deleted panel.
QPointer<ReportPreviewPanel>& currentPanel()
{
    static QPointer<ReportPreviewPanel> panel;
    return panel;
}

tPapersize paperOfIndex(int index)
{
    // Only the four stored indexes 0 to 3 are taken as they are; -1, 7 or any other value gives
    // A4.
    return index >= 0 && index <= 3 ? tPapersize(index) : alr_A4;
}

// The zoom in the zoom box, 100 when it is not a number.
int zoomOfText(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are dropped, so " 75 " gives 75; "abc" or an empty box gives 100.
    const int zoom = text.trimmed().toInt(&ok);
    return ok ? zoom : 100;
}

// A file name made of a title: the characters file systems refuse become blanks.
QString fileNameOf(const QString& title)
{
    QString name = title.simplified();
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char(' ');
    // The second simplified folds the blanks left by replaced characters, so "a//b" becomes "a b".
    // A title that is empty or made only of refused characters gives "report".
    name = name.simplified();
    return name.isEmpty() ? QStringLiteral("report") : name;
}

// Asks the print dialog and prints the report of the list with the user's choice. The dialog
// proposes the report's paper, the printer named (or the last one chosen) and, for the "PDF"
// printer, a file named after the report in the folder printed to last. A paper or orientation
// chosen there becomes the settings' and the list is laid out for it again. False when the user
// cancelled or the printer failed (the error is shown).
bool printReportOn(TForm5* form, const StringGrid* list, const QString& printerName, QWidget* dialogParent,
                   int pageCount)
{
    const PrintSetup proposal = PrintDialog::propose(form->AlReport->ReportTitle, form->AlReport->Papersize(),
                                                     form->AlReport->Orientation(), printerName);
    std::optional<PrintSetup> choice = PrintDialog::ask(dialogParent, proposal, pageCount);
    if (!choice)
        return false;
    PrintDialog::remember(*choice, proposal);

    // relaid owns a rebuilt form only when the paper or orientation changed and there is a list to
    // rebuild from; otherwise report stays the caller's form. Without a list, a changed paper or
    // orientation is neither applied nor stored.
    std::unique_ptr<TForm5> relaid;
    TForm5* report = form;
    if (list && (choice->paper != proposal.paper || choice->orientation != proposal.orientation)) {
        // The globals are set before BuildGridReport because it takes the paper and orientation
        // from them.
        PaperSizeIndex = int(choice->paper);
        PaperOrientation = choice->orientation == poLandscape ? 1 : 0;
        Hourglass busy;
        relaid = BuildGridReport(list);
        report = relaid.get();
    }
    TAlPrinter& printer = AlPrinter();
    printer.PrinterName = choice->printer;
    // The output file is set only for the PDF printer; for any other printer OutputFileName keeps
    // whatever it held.
    if (printer.PrinterName == TAlPrinter::PdfPrinterName)
        printer.OutputFileName = choice->outputFile;
    printer.Copies = choice->copies;
    printer.FromPage = choice->fromPage;
    printer.ToPage = choice->toPage;
    bool printed = true;
    try {
        Hourglass busy;
        report->AlReport->Print();
    } catch (const ReportError& e) {
        MessageBox::error(e.message());
        printed = false;
    } catch (const std::exception& e) {
        MessageBox::error(QString::fromUtf8(e.what()));
        printed = false;
    }
    // Copies and page range on the shared printer are put back after every print, failed or not,
    // so the next print does not inherit them.
    printer.Copies = 1;
    printer.FromPage = printer.ToPage = 0;
    return printed;
}

// What printing reads of a grid (texts, column widths, title), in a grid of its own.
std::unique_ptr<StringGrid> CopyOfGrid(const StringGrid* grid)
{
    // The panel keeps this copy in m_shownList and rebuilds the report from it when the paper
    // changes, so later changes to the live grid do not reach an open preview.
    auto copy = std::make_unique<StringGrid>();
    GridUpdate update(copy.get());
    copy->setColCount(grid->ColCount());
    for (int c = 0; c < grid->ColCount(); ++c)
        copy->setColWidths(c, grid->ColWidths(c));
    copy->CopyRowsFrom(*grid);
    copy->setScreenTitle(grid->ScreenTitle());
    return copy;
}

} // namespace

QString ReportFileName(const QString& title) { return fileNameOf(title); }

// =============================================================================================
// Layout of a grid into the report form

int PrintableWidth(tPapersize paper, TPrinterOrientation orientation, int leftMarginMM, int rightMarginMM)
{
    const PaperSizeMM size = PaperSizesMM[paper];
    const int across = orientation == poPortrait ? size.width : size.height;
    // The paper's across side in millimetres becomes pixels at PPI (25.4 mm to the inch), then the
    // margin values and 32 are taken off as they are. For example, 254 mm at a PPI of 100 gives
    // 1000, and margins of 10 and 10 leave 1000 - 20 - 32 = 948.
    return RoundHalfEven(PPI * across / 25.4) - leftMarginMM - rightMarginMM - 32;
}

int PageRight(tPapersize paper, TPrinterOrientation orientation, int leftMarginMM, int rightMarginMM)
{
    const PaperSizeMM size = PaperSizesMM[paper];
    const int across = orientation == poPortrait ? size.width : size.height;
    // Unlike PrintableWidth, the margins are converted to pixels here and nothing more is taken
    // off. With the same numbers: 1000 - RoundHalfEven(100 * 20 / 25.4) = 1000 - 79 = 921.
    return RoundHalfEven(PPI * across / 25.4) - RoundHalfEven(PPI * (leftMarginMM + rightMarginMM) / 25.4);
}

// Indexes of the grid columns that print, in grid order. A column 1 pixel wide or narrower is left
// out, so widths 80, 0, 60 give {0, 2}. A null grid gives an empty list.
QList<int> PrintableColumns(const StringGrid* grid)
{
    QList<int> cols;
    if (!grid)
        return cols;
    // The form has nine columns; a wider grid prints its first nine.
    for (int c = 0; c < grid->ColCount() && cols.size() < TForm5::ColumnCount; ++c)
        if (grid->ColWidths(c) > 1)
            cols << c;
    return cols;
}

int PrintableColumnCount(const StringGrid* grid) { return int(PrintableColumns(grid).size()); }

// Index 0 and any unknown index give "A4". PaperSizeIndexOf is the inverse for the four names; it
// compares case-sensitively and returns -1 for any other text.
QString PaperSizeName(int paperSizeIndex)
{
    switch (paperSizeIndex) {
    case 1: return QStringLiteral("A5");
    case 2: return QStringLiteral("Legal");
    case 3: return QStringLiteral("Letter");
    default: return QStringLiteral("A4");
    }
}

int PaperSizeIndexOf(const QString& name)
{
    if (name == QLatin1String("A4"))
        return 0;
    if (name == QLatin1String("A5"))
        return 1;
    if (name == QLatin1String("Legal"))
        return 2;
    if (name == QLatin1String("Letter"))
        return 3;
    return -1;
}

void WritePaperSettings()
{
    // Without a program ini nothing is stored; the globals still hold the choice for this session.
    if (!ProgramIni)
        return;
    ProgramIni->WriteString(QStringLiteral("Options"), QStringLiteral("Papersize"), PaperSizeName(PaperSizeIndex));
    ProgramIni->WriteString(QStringLiteral("Options"), QStringLiteral("Paperorient"),
                            PaperOrientation == 1 ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
}

std::unique_ptr<TForm5> BuildGridReport(const StringGrid* grid)
{
    // The form takes its paper and orientation from the globals, and its fields are cleared. A
    // null grid returns this empty form with only the paper set.
    auto form = std::make_unique<TForm5>();
    TAlReport* report = form->AlReport;
    report->setPapersize(paperOfIndex(PaperSizeIndex));
    report->setOrientation(PaperOrientation == 1 ? poLandscape : poPortrait);
    report->ClearFields();
    if (!grid)
        return form;
    report->ReportTitle = grid->ScreenTitle();

    const QList<int> cols = PrintableColumns(grid);
    const int n = int(cols.size());
    int W = 0;
    for (int c : cols)
        W += grid->ColWidths(c);
    const int P = PrintableWidth(report->Papersize(), report->Orientation(), report->LeftMarginMM(),
                                 report->RightMarginMM());
    // Column widths are scaled so that their sum, plus the 16 of the first left, fills P. For
    // example, with P = 948 and widths 100, 200, 166: W = 466 and scale = 948 / 482 ≈ 1.967, so
    // the lefts are 16, 16 + 197 = 213 and 213 + 393 = 606.
    const double scale = double(P) / (W + 16);

    // The k-th control of each band is taken as column k, so the order of the bands' controls must
    // follow the columns. The size checks below allow a band with fewer controls than ColumnCount.
    const QList<tAlControl*> headers = form->AlBand_detailheader->Controls();
    const QList<tAlControl*> details = form->AlBand_detail->Controls();
    QList<int> lefts;
    int left = 16;
    for (int k = 0; k < TForm5::ColumnCount; ++k) {
        if (k >= n)
            left = 1700; // outside the page
        else if (k > 0)
            left += RoundHalfEven(grid->ColWidths(cols[k - 1]) * scale);
        lefts << left;
        if (k < headers.size())
            headers[k]->move(left, headers[k]->y());
        if (k < details.size())
            details[k]->move(left, details[k]->y());
    }
    // Each heading and field prints within the room up to the next column, cut with "…" when
    // longer; the last column has the rest of the page.
    const int pageRight = PageRight(report->Papersize(), report->Orientation(), report->LeftMarginMM(),
                                    report->RightMarginMM());
    // The layout may put a narrow last column at the page's edge, where its heading would not
    // print: it moves left until its heading has room (never onto the column before it).
    if (n > 0) {
        if (auto* heading = qobject_cast<TAlLabel*>(headers.value(n - 1))) {
            // The heading's width is measured in the font the printer uses at PPI, not the screen
            // font.
            const int needed = QFontMetrics(heading->DeviceFont(PPI)).horizontalAdvance(grid->Cells(cols[n - 1], 0))
                               + kHeadingSlack;
            // With one column, lowest is its own left, so a single column can never move left.
            const int lowest = n > 1 ? lefts[n - 2] + kColumnGap + 1 : lefts[n - 1];
            // For example, a last left of 900, pageRight 921 and needed 80 give min(900, 841) =
            // 841. That stays 841 unless the column before forces lowest higher.
            const int left = std::max(lowest, std::min(lefts[n - 1], pageRight - needed));
            if (left != lefts[n - 1]) {
                lefts[n - 1] = left;
                headers[n - 1]->move(left, headers[n - 1]->y());
                if (n - 1 < details.size())
                    details[n - 1]->move(left, details[n - 1]->y());
            }
        }
    }
    for (int k = 0; k < n; ++k) {
        // For example, lefts 16 and 213 leave the first column 213 - 4 - 16 = 193. A room that
        // works out at zero or below still clips at 1.
        const int room = (k + 1 < n ? lefts[k + 1] - kColumnGap : pageRight) - lefts[k];
        for (const QList<tAlControl*>* band : {&headers, &details})
            if (auto* field = qobject_cast<TAlLabel*>(band->value(k)))
                field->setClipWidth(std::max(1, room));
    }

    // The heading row 0 goes into the header fields AlField1 to AlFieldn.
    for (int k = 0; k < n; ++k)
        report->AddFieldValue(QStringLiteral("AlField") + QString::number(k + 1), grid->Cells(cols[k], 0));
    // Only the first n names are filled; the detail field of column k is numbered ColumnCount + k
    // + 1, after all the header fields.
    QString names[TForm5::ColumnCount];
    for (int k = 0; k < n; ++k)
        names[k] = QStringLiteral("AlField") + QString::number(k + TForm5::ColumnCount + 1);
    // Values are added row by row and, within a row, column by column, so each detail field is
    // given its column's cells in row order.
    for (int r = 1; r < grid->RowCount(); ++r)
        for (int k = 0; k < n; ++k)
            report->AddFieldValue(names[k], grid->Cells(cols[k], r));

    form->AlLabel1->setCaption(QLatin1Char(' ') + grid->ScreenTitle() + QLatin1Char(' '));
    // The blanks around the title widen its AutoWidth, and the label is centred on P / 2 using
    // that width.
    form->AlLabel1->move(P / 2 - form->AlLabel1->AutoWidth() / 2, form->AlLabel1->y());

    form->AlShape1->setGeometry(16, form->AlShape1->y(), P - 48, form->AlShape1->height());
    // SysField2 is placed first because AlLabel2 takes its x from it, 10 pixels to its left.
    form->AlSysField2->move(P - form->AlSysField2->width() - 16, form->AlSysField2->y());
    form->AlLabel2->move(form->AlSysField2->x() - (form->AlLabel2->width() + 10), form->AlLabel2->y());
    return form;
}

// =============================================================================================
// The preview panel

ReportPreviewPanel::ReportPreviewPanel(QWidget* host) : QFrame(host), m_host(host)
{
    setObjectName(QStringLiteral("Panel_ReportPreview"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    BuildControls();
    ApplyLanguage();
    hide();
    // The host's resizes are watched so that the shown panel keeps covering the host (see
    // eventFilter).
    if (m_host)
        m_host->installEventFilter(this);
    currentPanel() = this;
}

ReportPreviewPanel::~ReportPreviewPanel()
{
    if (currentPanel() == this)
        currentPanel() = nullptr;
    // m_form is a QPointer, so a form already removed after ReleaseReport's deleteLater gives null
    // here and nothing is deleted twice.
    delete m_form.data();
}

ReportPreviewPanel* ReportPreviewPanel::current() { return currentPanel().data(); }

TForm5* ReportPreviewPanel::ReportForm() const { return m_form.data(); }

// The controls get their texts from ApplyLanguage.
void ReportPreviewPanel::BuildControls()
{
    const QColor barColour = BlueTheme ? QColor(240, 247, 255) : palette().color(QPalette::Window);

    Panel_RepPreviewTop = new QFrame(this);
    Panel_RepPreviewTop->setObjectName(QStringLiteral("Panel_RepPreviewTop"));
    Panel_RepPreviewTop->setFrameShape(QFrame::StyledPanel);
    Panel_RepPreviewTop->setAutoFillBackground(true);
    QPalette pal = Panel_RepPreviewTop->palette();
    pal.setColor(QPalette::Window, barColour);
    Panel_RepPreviewTop->setPalette(pal);

    Label122 = new QLabel(Panel_RepPreviewTop);
    Label122->setObjectName(QStringLiteral("Label122"));
    Label122->setGeometry(10, 9, 44, 16);
    ComboBox_Scale = new QComboBox(Panel_RepPreviewTop);
    ComboBox_Scale->setObjectName(QStringLiteral("ComboBox_Scale"));
    ComboBox_Scale->setEditable(true);
    ComboBox_Scale->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Scale->addItems({"200", "150", "100", "75", "50", "25"});
    // The preview opens at 75 until the user picks or types another zoom.
    ComboBox_Scale->setEditText(QStringLiteral("75"));
    ComboBox_Scale->setGeometry(58, 5, 64, 24);

    auto makeButton = [](QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
        auto* b = new TRe2Buttn(caption, parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(geometry);
        return b;
    };
    Button_RepPreviewOptions = makeButton(Panel_RepPreviewTop, "Button_RepPreviewOptions", QString(),
                                          QRect(130, 4, 75, 25));
    Button_RepPreviewPrint = makeButton(Panel_RepPreviewTop, "Button_RepPreviewPrint", QString(),
                                        QRect(213, 4, 75, 25));
    Button_RepPreviewClose = makeButton(Panel_RepPreviewTop, "Button_RepPreviewClose", QString(),
                                        QRect(296, 4, 75, 25));
    Button_RepPreviewBack = makeButton(Panel_RepPreviewTop, "Button_RepPreviewBack", QString(),
                                       QRect(395, 4, 75, 25));
    Button_RepPreviewNext = makeButton(Panel_RepPreviewTop, "Button_RepPreviewNext", QString(),
                                       QRect(478, 4, 75, 25));
    // Back and Next stay hidden until a preview is shown; ShowPageNumber and the page buttons show
    // them as pages allow.
    Button_RepPreviewBack->hide();
    Button_RepPreviewNext->hide();
    Label_RepPreviewPage = new QLabel(Panel_RepPreviewTop);
    Label_RepPreviewPage->setObjectName(QStringLiteral("Label_RepPreviewPage"));
    Label_RepPreviewPage->setGeometry(563, 9, 120, 16);

    tAlPreview1 = new tAlPreview(this);
    tAlPreview1->setObjectName(QStringLiteral("tAlPreview1"));
    tAlPreview1->setFrameShape(QFrame::NoFrame);

    // The paper options, a small panel with a caption bar that can be dragged.
    Panel_RepPreviewOptions = new QFrame(this);
    Panel_RepPreviewOptions->setObjectName(QStringLiteral("Panel_RepPreviewOptions"));
    Panel_RepPreviewOptions->setFrameShape(QFrame::Panel);
    Panel_RepPreviewOptions->setFrameShadow(QFrame::Raised);
    Panel_RepPreviewOptions->setLineWidth(2);
    Panel_RepPreviewOptions->setAutoFillBackground(true);
    pal = Panel_RepPreviewOptions->palette();
    pal.setColor(QPalette::Window, barColour);
    Panel_RepPreviewOptions->setPalette(pal);
    Panel_RepPreviewOptions->setGeometry(307, 48, 265, 215);

    Panel3 = new QFrame(Panel_RepPreviewOptions);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(2, 2, 261, 20);
    Panel3->setAutoFillBackground(true);
    pal = Panel3->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    Panel3->setPalette(pal);
    Panel3->setCursor(Qt::SizeAllCursor);
    Label131 = new QLabel(Panel3);
    Label131->setObjectName(QStringLiteral("Label131"));
    Label131->setGeometry(6, 2, 220, 16);
    QFont bold = Label131->font();
    bold.setBold(true);
    Label131->setFont(bold);
    SpeedButton1 = new QToolButton(Panel3);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("x"));
    SpeedButton1->setGeometry(241, 2, 17, 16);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; border: 0px; }"));
    SpeedButton1->setCursor(Qt::ArrowCursor);

    Label129 = new QLabel(Panel_RepPreviewOptions);
    Label129->setObjectName(QStringLiteral("Label129"));
    Label129->setGeometry(14, 32, 100, 16);
    QFont underlined = Label129->font();
    underlined.setUnderline(true);
    Label129->setFont(underlined);
    RadioButton_PaperP = new QRadioButton(Panel_RepPreviewOptions);
    RadioButton_PaperP->setObjectName(QStringLiteral("RadioButton_PaperP"));
    RadioButton_PaperP->setGeometry(20, 54, 120, 20);
    RadioButton_PaperP->setChecked(true);
    RadioButton_PaperL = new QRadioButton(Panel_RepPreviewOptions);
    RadioButton_PaperL->setObjectName(QStringLiteral("RadioButton_PaperL"));
    RadioButton_PaperL->setGeometry(20, 78, 120, 20);
    ComboBox_PaperSize = new QComboBox(Panel_RepPreviewOptions);
    ComboBox_PaperSize->setObjectName(QStringLiteral("ComboBox_PaperSize"));
    ComboBox_PaperSize->setEditable(true);
    ComboBox_PaperSize->setInsertPolicy(QComboBox::NoInsert);
    // The list order differs from the index order of PaperSizeName, so the OK click maps the text,
    // not the list index. Text that is none of the four names leaves the paper unchanged.
    ComboBox_PaperSize->addItems({"A4", "A5", "Letter", "Legal"});
    ComboBox_PaperSize->setEditText(QStringLiteral("A4"));
    ComboBox_PaperSize->setGeometry(160, 64, 88, 24);

    Label_Printer = new QLabel(Panel_RepPreviewOptions);
    Label_Printer->setObjectName(QStringLiteral("Label_Printer"));
    Label_Printer->setGeometry(14, 110, 100, 16);
    Label_Printer->setFont(underlined);
    ComboBox_Printer = new QComboBox(Panel_RepPreviewOptions);
    ComboBox_Printer->setObjectName(QStringLiteral("ComboBox_Printer"));
    ComboBox_Printer->setGeometry(20, 132, 228, 24);
    FillPrinters();

    Button_RepPreviewOptCancel = makeButton(Panel_RepPreviewOptions, "Button_RepPreviewOptCancel",
                                            QString(), QRect(40, 176, 80, 25));
    Button_RepPreviewOptOk = makeButton(Panel_RepPreviewOptions, "Button_RepPreviewOptOk", QString(),
                                        QRect(145, 176, 80, 25));
    Panel_RepPreviewOptions->hide();

    connect(Button_RepPreviewOptions, &QPushButton::clicked, this, &ReportPreviewPanel::Button_RepPreviewOptionsClick);
    connect(Button_RepPreviewPrint, &QPushButton::clicked, this, &ReportPreviewPanel::Button_RepPreviewPrintClick);
    connect(Button_RepPreviewClose, &QPushButton::clicked, this, &ReportPreviewPanel::Button_RepPreviewCloseClick);
    connect(Button_RepPreviewBack, &QPushButton::clicked, this, &ReportPreviewPanel::Button_RepPreviewBackClick);
    connect(Button_RepPreviewNext, &QPushButton::clicked, this, &ReportPreviewPanel::Button_RepPreviewNextClick);
    connect(Button_RepPreviewOptOk, &QPushButton::clicked, this, &ReportPreviewPanel::Button_RepPreviewOptOkClick);
    connect(Button_RepPreviewOptCancel, &QPushButton::clicked, this,
            &ReportPreviewPanel::Button_RepPreviewOptCancelClick);
    // The close mark on the caption bar acts as Cancel.
    connect(SpeedButton1, &QToolButton::clicked, this, &ReportPreviewPanel::Button_RepPreviewOptCancelClick);
    connect(ComboBox_Scale, &QComboBox::currentTextChanged, this, &ReportPreviewPanel::ComboBox_ScaleChange);
    connect(tAlPreview1, &tAlPreview::MouseDown, this, &ReportPreviewPanel::tAlPreview1MouseDown);
    // The page label is refreshed each time more pages have been recorded, so the count grows
    // while the preview is open.
    connect(tAlPreview1, &tAlPreview::PagesRecorded, this, &ReportPreviewPanel::ShowPageNumber);
    connect(tAlPreview1, &tAlPreview::RecordingFailed, this, [](const QString& message) { MessageBox::error(message); });
    // The caption bar drags the options panel, which stays inside the preview; the mouse on its
    // label reaches the bar too.
    PanelDrag::attach(Panel3, Panel_RepPreviewOptions, this);
}

void ReportPreviewPanel::ApplyLanguage()
{
    Label122->setText(LangText(QStringLiteral("label_zoom"), QStringLiteral("Zoom :")));
    Button_RepPreviewOptions->setCaption(LangText(QStringLiteral("button_options"), QStringLiteral("Options")));
    Button_RepPreviewPrint->setCaption(Caption::Print());
    Button_RepPreviewClose->setCaption(Caption::Close());
    Button_RepPreviewBack->setCaption(LangText(QStringLiteral("button_back"), QStringLiteral("< back")));
    Button_RepPreviewNext->setCaption(LangText(QStringLiteral("button_next"), QStringLiteral("next >")));
    Label131->setText(LangText(QStringLiteral("label_paperoptions"), QStringLiteral("Define 'Paper' options ..")));
    Label129->setText(LangText(QStringLiteral("label_paper"), QStringLiteral("Paper")));
    RadioButton_PaperP->setText(LangText(QStringLiteral("label_portrait"), QStringLiteral("     Portrait")));
    RadioButton_PaperL->setText(LangText(QStringLiteral("label_landscape"), QStringLiteral("     Landscape")));
    Label_Printer->setText(LangText(QStringLiteral("label_printer"), QStringLiteral("Printer")));
    Button_RepPreviewOptCancel->setCaption(Caption::PanelCancel());
    Button_RepPreviewOptOk->setCaption(Caption::PanelOk());
}

void ReportPreviewPanel::FillPrinters()
{
    // The selection shown survives the refill. Without one, the printer last chosen in the dialog
    // is taken; if that is missing from the list, the system default; and if that is missing too,
    // the first printer.
    const QString current = ComboBox_Printer->currentText();
    const QString chosen = !current.isEmpty() ? current : PrintDialog::lastPrinter();
    ComboBox_Printer->clear();
    ComboBox_Printer->addItems(DesktopServices::instance().printers());
    int index = ComboBox_Printer->findText(chosen.isEmpty() ? TAlPrinter::DefaultPrinterName() : chosen);
    if (index < 0)
        index = ComboBox_Printer->findText(TAlPrinter::DefaultPrinterName());
    ComboBox_Printer->setCurrentIndex(std::max(index, 0));
}

bool ReportPreviewPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only a shown panel follows the host; ShowOverHost sets the size again whenever the panel is
    // shown.
    if (watched == m_host && event->type() == QEvent::Resize && !isHidden())
        setGeometry(m_host->rect());
    return QFrame::eventFilter(watched, event);
}

void ReportPreviewPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Panel_RepPreviewTop->setGeometry(0, 0, width(), 33);
    // The page label starts at x 563, so 567 keeps it 4 pixels clear of the right edge: a width of
    // 640 leaves it 73 pixels, and any width from 687 up gives the full 120.
    Label_RepPreviewPage->resize(std::clamp(width() - 567, 0, 120), 16);
    tAlPreview1->setGeometry(0, 33, width(), std::max(0, height() - 33));
}

void ReportPreviewPanel::ShowOverHost()
{
    if (m_host)
        setGeometry(m_host->rect());
    // The main window disables the panel while it is parked.
    setEnabled(true);
    show();
    raise();
    // The hosted screens step aside while the preview covers the work area.
    if (m_host) {
        // Each screen hidden here is remembered as a QPointer, so RestoreScreens skips one that
        // has been deleted since.
        for (ScreenForm* screen : m_host->findChildren<ScreenForm*>()) {
            if (!screen->isHidden()) {
                screen->hide();
                m_hiddenScreens << screen;
            }
        }
    }
}

void ReportPreviewPanel::RestoreScreens()
{
    for (const QPointer<QWidget>& screen : std::as_const(m_hiddenScreens)) {
        auto* form = qobject_cast<ScreenForm*>(screen.data());
        // A screen that is closing stays hidden rather than coming back under the user.
        if (screen && !(form && form->IsClosing()))
            screen->show();
    }
    m_hiddenScreens.clear();
}

void ReportPreviewPanel::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (event->spontaneous())
        return; // the main window was minimized
    // Undoes everything the preview set up: any drag stops, the options are put away, the preview
    // widget is shown again (it is hidden while the options are open), the screens come back, and
    // the report and list copy are dropped.
    Dragging = false;
    ParkOptions();
    tAlPreview1->show();
    RestoreScreens();
    ReleaseReport();
    m_shownList.reset();
    Q_EMIT previewClosed();
}

void ReportPreviewPanel::ParkOptions() { Panel_RepPreviewOptions->hide(); }

void ReportPreviewPanel::ReleaseReport()
{
    // Recording is stopped before the form goes to deleteLater, since the preview records from
    // that form's report.
    tAlPreview1->StopRecording();
    if (m_form) {
        m_form->deleteLater();
        m_form = nullptr;
    }
}

void ReportPreviewPanel::menu_FilePrintClick(bool preview)
{
    StringGrid* grid = CurrentGrid.data();
    if (!grid)
        return;
    {
        Hourglass busy;
        // The copy is taken before any form is built, so a later ShowList can rebuild from it
        // without the live grid.
        m_shownList = CopyOfGrid(grid);
    }
    ShowList(preview);
}

void ReportPreviewPanel::ShowList(bool preview)
{
    if (!m_shownList)
        return;
    // Any earlier form is released first; the OK click of the options comes back through here to
    // rebuild for the new paper.
    ReleaseReport();
    {
        Hourglass busy;
        m_form = BuildGridReport(m_shownList.get()).release();
    }
    if (!preview) {
        // When printing without a preview the panel is never shown, and the Print click closes it
        // afterwards whatever the outcome.
        Button_RepPreviewPrintClick();
        return;
    }
    if (SetHelpContext)
        SetHelpContext(15);
    ParkOptions();
    ShowOverHost();
    {
        // The first page now, the others from the event loop (a failure is shown by
        // RecordingFailed).
        Hourglass busy;
        // Recording starts before the zoom is applied and before the first page is selected.
        tAlPreview1->Record(m_form->AlReport);
    }
    tAlPreview1->SetZoom(zoomOfText(ComboBox_Scale->currentText()));
    tAlPreview1->show();
    tAlPreview1->First();
    Button_RepPreviewBack->hide();
    ShowPageNumber();
}

void ReportPreviewPanel::ShowPageNumber()
{
    // PageIndex counts from 1 here, as the label and the Back test in Button_RepPreviewBackClick
    // use it.
    const int index = tAlPreview1->PageIndex();
    const int count = tAlPreview1->PageCount();
    const bool known = tAlPreview1->AllPagesKnown();
    // While the pages are being recorded, a next page always follows the last one recorded.
    Button_RepPreviewNext->setVisible(index < count || !known);
    if (count == 0) {
        Label_RepPreviewPage->clear();
        return;
    }
    Label_RepPreviewPage->setText(QStringLiteral("%1 / %2").arg(index).arg(count)
                                  + (known ? QString() : QStringLiteral(" …")));
}

bool ReportPreviewPanel::PrintReport()
{
    if (!m_form)
        return false;
    // A page count is given to the dialog only once every page is known; otherwise 0 is passed.
    const int pages = tAlPreview1->AllPagesKnown() ? tAlPreview1->PageCount() : 0;
    const bool printed = printReportOn(m_form, m_shownList.get(), ComboBox_Printer->currentText(), window(), pages);
    // The printer chosen in the dialog is the one the options show from now on.
    if (const int chosen = ComboBox_Printer->findText(PrintDialog::lastPrinter()); chosen >= 0)
        ComboBox_Printer->setCurrentIndex(chosen);
    return printed;
}

void ReportPreviewPanel::Button_RepPreviewPrintClick()
{
    const bool printed = PrintReport();
    // A print from the preview that was cancelled or failed leaves the preview as it was.
    if (printed || isHidden())
        Button_RepPreviewCloseClick();
}

void ReportPreviewPanel::Button_RepPreviewCloseClick()
{
    Park();
    // The paper and orientation are stored only after the panel has been put away.
    WritePaperSettings();
}

void ReportPreviewPanel::Park()
{
    hide();
    // A print runs without showing the panel, which then has nothing to hide.
    RestoreScreens();
    // After hideEvent has run these find nothing left to do: the screen list is empty and m_form
    // is null.
    ReleaseReport();
    m_shownList.reset();
}

void ReportPreviewPanel::Button_RepPreviewOptionsClick()
{
    if (!m_form)
        return;
    // The options show the paper of the report on screen, not the globals.
    ComboBox_PaperSize->setEditText(PaperSizeName(m_form->AlReport->Papersize()));
    if (m_form->AlReport->Orientation() == poPortrait)
        RadioButton_PaperP->setChecked(true);
    else
        RadioButton_PaperL->setChecked(true);
    FillPrinters();
    tAlPreview1->hide();
    // The panel keeps the height it was last dragged to but returns to x 307 each time, then is
    // pulled back inside the preview if it would stick out.
    Panel_RepPreviewOptions->move(307, Panel_RepPreviewOptions->y());
    KeepPanelInside(this, Panel_RepPreviewOptions);
    Panel_RepPreviewOptions->show();
    Panel_RepPreviewOptions->raise();
}

void ReportPreviewPanel::Button_RepPreviewOptOkClick()
{
    if (m_form) {
        TAlReport* report = m_form->AlReport;
        if (RadioButton_PaperP->isChecked())
            report->setOrientation(poPortrait);
        if (RadioButton_PaperL->isChecked())
            report->setOrientation(poLandscape);
        // The orientation is read back from the report, so the global always matches what the form
        // now holds.
        PaperOrientation = report->Orientation() == poLandscape ? 1 : 0;
        const int size = PaperSizeIndexOf(ComboBox_PaperSize->currentText());
        if (size >= 0)
            report->setPapersize(tPapersize(size));
        PaperSizeIndex = int(report->Papersize());
    }
    tAlPreview1->show();
    ParkOptions();
    // The report is rebuilt from m_shownList with the new globals; without a list ShowList returns
    // and the preview stays as it was.
    ShowList(true);
}

void ReportPreviewPanel::Button_RepPreviewOptCancelClick()
{
    // A drag cut short by Cancel or the close mark is ended here, as hideEvent does.
    Dragging = false;
    tAlPreview1->show();
    ParkOptions();
}

void ReportPreviewPanel::ComboBox_ScaleChange()
{
    tAlPreview1->SetZoom(zoomOfText(ComboBox_Scale->currentText()));
    // Repaint shows the new zoom at once.
    tAlPreview1->Repaint();
}

void ReportPreviewPanel::tAlPreview1MouseDown()
{
    // A click in the preview can change its zoom; the box is set to the zoom now in use.
    ComboBox_Scale->setEditText(QString::number(tAlPreview1->Zoom()));
}

void ReportPreviewPanel::Button_RepPreviewNextClick()
{
    tAlPreview1->Next();
    // After Next there is always a page before, so Back is shown.
    Button_RepPreviewBack->show();
    ShowPageNumber();
}

void ReportPreviewPanel::Button_RepPreviewBackClick()
{
    tAlPreview1->Prior();
    // Back hides again on reaching the first page.
    Button_RepPreviewBack->setVisible(tAlPreview1->PageIndex() > 1);
    ShowPageNumber();
}

// =============================================================================================

void menu_FilePrintClick(bool preview)
{
    // With a panel, both preview and print go through it. Without one, only a direct print is
    // possible and a preview request does nothing.
    if (ReportPreviewPanel* panel = ReportPreviewPanel::current()) {
        panel->menu_FilePrintClick(preview);
        return;
    }
    if (preview || !CurrentGrid)
        return;
    std::unique_ptr<TForm5> form;
    {
        Hourglass busy;
        form = BuildGridReport(CurrentGrid.data());
    }
    // The form is built from the live grid, not a copy; passing the grid lets a paper change in
    // the dialog rebuild from it. No printer is named, so the dialog proposes the last one chosen.
    printReportOn(form.get(), CurrentGrid.data(), QString(), QApplication::activeWindow(), 0);
    // The settings are stored even when the print was cancelled or failed.
    WritePaperSettings();
}
