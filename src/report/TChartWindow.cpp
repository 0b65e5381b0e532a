/*
 * Builds a dialog around a Qt Charts view, with an optional choice list above and print, save and
 * close buttons below. Subclasses fill the chart through Chart(), ClearChart and ShowBars, and
 * draw it again in ChoiceChanged. Printing goes propose, ask, remember, then PrintOn. Saving asks
 * through SaveFileDialog and writes with SaveTo. Print and PDF output both draw the ChartView
 * through RenderInto, so they follow the view's proportions on screen.
 */
#include "report/TChartWindow.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "report/AlPrinter.h"
#include "report/GridPrint.h"
#include "report/PrintDialog.h"
#include "report/SaveFileDialog.h"
#include "shell/ConnectGuarded.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/Theme.h"
#include "store/RegionalSettings.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// One folder for every chart window during the program's run. It stays empty until the first save,
// then holds the folder of the file saved last.
QString& lastFolder()
{
    static QString folder;
    return folder;
}

// Draws the chart view into the rectangle of the device, as large as fits with its proportions.
void RenderInto(QChartView* view, QPainter& painter, const QRect& page)
{
    // Fits the view into the page, keeping its proportions, centred across and at the top. An
    // 800×480 view on a 3000×2000 page becomes 3000×1800 at the page's top left; a 400×400 view
    // becomes 2000×2000, starting 500 in.
    const QSize size = view->size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.left() + (page.width() - size.width()) / 2, page.top(), size.width(), size.height());
    view->render(&painter, target, view->viewport()->rect(), Qt::KeepAspectRatio);
}

} // namespace

TChartWindow::TChartWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TChartWindow"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    if (BlueTheme)
        Theme::SetBackground(this, Theme::DialogColor);

    Label_Chart = new QLabel(this);
    Label_Chart->setObjectName(QStringLiteral("Label_Chart"));
    ComboBox_Chart = new QComboBox(this);
    ComboBox_Chart->setObjectName(QStringLiteral("ComboBox_Chart"));
    ComboBox_Chart->setMinimumWidth(260);
    ComboBox_Chart->setMaxVisibleItems(20);
    Label_Chart->hide();
    ComboBox_Chart->hide();

    m_chart = new QChart;
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setMargins(QMargins(6, 6, 6, 6));
    // The values of the axes with the decimal separator of the regional settings, never grouped.
    QLocale numbers = RegionalSettings::current().decimalSeparator == QLatin1Char(',')
                          ? QLocale(QLocale::Portuguese, QLocale::Portugal)
                          : QLocale::c();
    // No grouping in either locale, so an axis value of 1500 shows as 1500.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    m_chart->setLocale(numbers);
    // Makes the axis labels use the locale set just above.
    m_chart->setLocalizeNumbers(true);
    ChartView = new QChartView(m_chart, this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setMinimumSize(480, 300);

    Button_ChartPrint = new TRe2Buttn(Caption::Print(), this);
    Button_ChartPrint->setObjectName(QStringLiteral("Button_ChartPrint"));
    Button_ChartSave = new TRe2Buttn(this);
    Button_ChartSave->setObjectName(QStringLiteral("Button_ChartSave"));
    Button_ChartSave->setMinimumWidth(90);
    Button_ChartClose = new TRe2Buttn(Caption::Close(), this);
    Button_ChartClose->setObjectName(QStringLiteral("Button_ChartClose"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->addWidget(Label_Chart);
    top->addWidget(ComboBox_Chart, 1);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(ChartView, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(Button_ChartPrint);
    bottom->addWidget(Button_ChartSave);
    bottom->addStretch(1);
    bottom->addWidget(Button_ChartClose);
    layout->addLayout(bottom);
    resize(820, 520);

    // The combo box reports -1 when it is emptied; only a real choice draws the chart again.
    ConnectGuarded(ComboBox_Chart, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            ChoiceChanged();
    });
    ConnectGuarded(Button_ChartPrint, &QAbstractButton::clicked, this, &TChartWindow::Button_ChartPrintClick);
    ConnectGuarded(Button_ChartSave, &QAbstractButton::clicked, this, &TChartWindow::Button_ChartSaveClick);
    ConnectGuarded(Button_ChartClose, &QAbstractButton::clicked, this, &QDialog::accept);
    // Qualified, so only this class's texts are set during construction. A subclass's override
    // runs on later language changes.
    TChartWindow::ApplyLanguage();
}

TChartWindow::~TChartWindow() = default;

// Button_ChartSave is made without a caption, so it gets one here; this runs again on each
// language change.
void TChartWindow::ApplyLanguage()
{
    Button_ChartSave->setCaption(LangText(QStringLiteral("button_chartsave"), QStringLiteral("Save ...")));
    Button_ChartSave->setToolTip(LangText(QStringLiteral("hint_chartsave"), QStringLiteral("Save as a PNG picture or a PDF document")));
    TranslateShowAllItem(ComboBox_Chart);
}

void TChartWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(event);
}

void TChartWindow::ClearChart()
{
    // removeAllSeries deletes the series. Axes removed from a chart pass back to the caller, so
    // each is deleted here rather than left behind.
    m_chart->removeAllSeries();
    for (QAbstractAxis* axis : m_chart->axes())
        m_chart->removeAxis(axis), delete axis;
}

void TChartWindow::ShowBars(QAbstractBarSeries* series, const QStringList& categories, const QString& valueTitle)
{
    m_chart->addSeries(series);
    auto* months = new QBarCategoryAxis;
    months->append(categories);
    auto* values = new QValueAxis;
    values->setTitleText(valueTitle);
    // Only a stacked series adds its sets together.
    const bool stacked = qobject_cast<QStackedBarSeries*>(series) != nullptr;
    double highest = 0;
    // Finds the highest bar over all categories. Stacked sets of 3 and 4 in one category make 7;
    // unstacked ones make 4. A set shorter than the categories counts 0 there, and negative values
    // never raise the top.
    for (qsizetype c = 0; c < categories.size(); ++c) {
        double stack = 0;
        for (QBarSet* set : series->barSets()) {
            const double v = c < set->count() ? set->at(c) : 0.0;
            stack = stacked ? stack + std::max(v, 0.0) : std::max(stack, v);
        }
        highest = std::max(highest, stack);
    }
    // Adds 5% headroom over the top, e.g. 7 becomes 7.35 before applyNiceNumbers rounds the range.
    // With no positive value the axis runs from 0 to 1 instead of collapsing.
    values->setRange(0, highest > 0 ? highest * 1.05 : 1.0);
    values->applyNiceNumbers();
    // The format follows the data's top, not the rounded range: a top of 7 gives two decimals, a
    // top of 12 none.
    values->setLabelFormat(ValueFormat(0, highest));
    m_chart->addAxis(months, Qt::AlignBottom);
    m_chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(months);
    series->attachAxis(values);
}

QString TChartWindow::ValueFormat(double low, double high)
{
    // A span of exactly 10 already counts: ValueFormat(0, 10) gives "%.0f".
    return high - low >= 10 ? QStringLiteral("%.0f") : QStringLiteral("%.2f");
}

void TChartWindow::SetChoices(const QString& caption, const QStringList& items, int current)
{
    // Blocked so that clearing and filling the list do not call ChoiceChanged; the caller draws
    // for the choice it passes.
    const QSignalBlocker block(ComboBox_Chart);
    Label_Chart->setText(caption);
    ComboBox_Chart->clear();
    ComboBox_Chart->addItems(items);
    // Once the show-all item is added, items start at FirstListedItem, so current 2 selects the
    // third item. A current of -1, or one past the end, leaves the box where filling put it.
    AddShowAllItem(ComboBox_Chart);
    if (current >= 0 && current < items.size())
        ComboBox_Chart->setCurrentIndex(FirstListedItem(ComboBox_Chart) + current);
    Label_Chart->show();
    ComboBox_Chart->show();
}

// Empty stands for the show-all item, so callers test isEmpty rather than that item's text.
QString TChartWindow::Choice() const { return ShowsAll(ComboBox_Chart) ? QString() : ComboBox_Chart->currentText(); }

// The chart's title when it has one, else the window's, through ReportFileName as
// PrintDialog::propose names its PDF files.
QString TChartWindow::FileTitle() const { return ReportFileName(m_chart->title().isEmpty() ? windowTitle() : m_chart->title()); }

QImage TChartWindow::Picture() const
{
    // The view lays the chart out at its size; a window not yet shown gets its size now.
    if (!ChartView->isVisible())
        ChartView->resize(ChartView->size().expandedTo(QSize(800, 480)));
    // The image has twice the viewport's pixels but a device pixel ratio of 2, so the view paints
    // at its own size and comes out sharp: a 700×400 viewport gives a 1400×800 picture. The white
    // fill is the background wherever the chart leaves pixels unpainted.
    const qreal scale = 2.0;
    QImage image(ChartView->viewport()->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ChartView->render(&painter, QRectF(QPointF(0, 0), QSizeF(ChartView->viewport()->size())), ChartView->viewport()->rect());
    painter.end();
    return image;
}

QString TChartWindow::SaveTo(const QString& path) const
{
    // The suffix is compared without case, so "Chart.PDF" is written as PDF. Every other suffix,
    // or none, is written as PNG.
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        QPdfWriter pdf(path);
        pdf.setTitle(m_chart->title());
        // A4 across, with 10 mm margins, at 300 dots per inch. RenderInto scales the chart into
        // the painter's viewport inside those margins.
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        pdf.setResolution(300);
        QPainter painter;
        if (!painter.begin(&pdf))
            return LangText(QStringLiteral("msg_ChartNotSaved"), QStringLiteral("The chart could not be written to:"))
                   + QLatin1Char('\r') + QDir::toNativeSeparators(path);
        RenderInto(ChartView, painter, painter.viewport());
        painter.end();
        // A successful begin is not taken as proof: a missing or empty file after end also counts
        // as a failure.
        if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
            return LangText(QStringLiteral("msg_ChartNotSaved"), QStringLiteral("The chart could not be written to:"))
                   + QLatin1Char('\r') + QDir::toNativeSeparators(path);
        return QString();
    }
    // The format is forced to PNG whatever the suffix. On failure the writer's own reason is added
    // as a third line, with lines split by '\r' as in the other messages.
    QImageWriter writer(path, "png");
    if (!writer.write(Picture()))
        return LangText(QStringLiteral("msg_ChartNotSaved"), QStringLiteral("The chart could not be written to:"))
               + QLatin1Char('\r') + QDir::toNativeSeparators(path) + QLatin1Char('\r') + writer.errorString();
    return QString();
}

QString TChartWindow::PrintOn(const PrintSetup& setup) const
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog's "PDF" printer writes a file; any other name is a system printer.
    const bool pdf = setup.printer == TAlPrinter::PdfPrinterName;
    if (pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(setup.outputFile);
    } else {
        printer.setPrinterName(setup.printer);
    }
    printer.setPageSize(PageSizeOf(setup.paper));
    printer.setPageOrientation(setup.orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(m_chart->title());
    // A printer that makes copies itself gets their number; for the others the page is drawn again.
    const int copies = std::max(1, setup.copies);
    printer.setCopyCount(copies);
    // One copy never needs drawing twice. For several copies on a printer that cannot make them
    // itself, the count goes back to 1 and the loop draws the page once per copy: 3 copies give 3
    // pages with newPage between them.
    const bool printerCopies = copies == 1 || printer.supportsMultipleCopies();
    if (!printerCopies)
        printer.setCopyCount(1);
    QPainter painter;
    // A failed begin names the file for PDF output and the printer otherwise.
    if (!painter.begin(&printer))
        return LangText(QStringLiteral("msg_ChartNotPrinted"), QStringLiteral("The chart could not be printed on:")) + QLatin1Char('\r')
               + (pdf ? QDir::toNativeSeparators(setup.outputFile) : setup.printer);
    for (int copy = 0; copy < (printerCopies ? 1 : copies); ++copy) {
        if (copy > 0)
            printer.newPage();
        RenderInto(ChartView, painter, painter.viewport());
    }
    painter.end();
    return QString();
}

void TChartWindow::Button_ChartPrintClick()
{
    // The paper of the settings, across: a chart is wider than it is high.
    const tPapersize paper = PaperSizeIndex >= 0 && PaperSizeIndex <= 3 ? tPapersize(PaperSizeIndex) : alr_A4;
    // A PaperSizeIndex outside 0 to 3 falls back to A4. pageCount 1 limits the dialog's page range
    // to page 1.
    const PrintSetup proposal = PrintDialog::propose(FileTitle(), paper, poLandscape);
    std::optional<PrintSetup> choice = PrintDialog::ask(this, proposal, 1);
    if (!choice)
        return;
    // Remembered before printing, so the next proposal offers this printer even when printing
    // fails. remember also fills an empty PDF file name and adds ".pdf".
    PrintDialog::remember(*choice, proposal);
    QString error;
    {
        // Hourglass lives only inside the braces, so it ends before any message box opens.
        Hourglass busy;
        error = PrintOn(*choice);
    }
    if (!error.isEmpty())
        MessageBox::error(error);
}

void TChartWindow::Button_ChartSaveClick()
{
    // The first save proposes the home folder; later saves propose the folder of the last save
    // from any chart window.
    const QString folder = lastFolder().isEmpty() ? QDir::homePath() : lastFolder();
    const QString filter = LangText(QStringLiteral("label_pngfiles"), QStringLiteral("PNG pictures")) + QStringLiteral(" (*.png);;")
                           + LangText(QStringLiteral("label_pdffiles"), QStringLiteral("PDF files")) + QStringLiteral(" (*.pdf)");
    QString file = SaveFileDialog::ask(this, LangText(QStringLiteral("label_chartsave"), QStringLiteral("Save the chart")),
                                       QDir(folder).filePath(FileTitle() + QStringLiteral(".png")), filter);
    if (file.isEmpty())
        return;
    // Any other suffix gets ".png" appended rather than replaced: "chart.jpg" becomes
    // "chart.jpg.png", and "chart" becomes "chart.png".
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf"))
        file += QStringLiteral(".png");
    // Kept before writing, so a failed save still moves the next proposal to this folder.
    lastFolder() = QFileInfo(file).absolutePath();
    QString error;
    {
        Hourglass busy;
        error = SaveTo(file);
    }
    if (!error.isEmpty())
        MessageBox::error(error);
}
