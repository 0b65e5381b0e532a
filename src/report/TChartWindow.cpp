#include "report/TChartWindow.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/Language.h"
#include "i18n/Settings.h"
#include "report/AlPrinter.h"
#include "report/FileDialog.h"
#include "report/GridPrint.h"
#include "shell/DesktopServices.h"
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
#include <QPrinterInfo>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

QString& lastFolder()
{
    static QString folder;
    return folder;
}

// Draws the chart view into the rectangle of the device, as large as fits with its proportions.
void RenderInto(QChartView* view, QPainter& painter, const QRect& page)
{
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
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    m_chart->setLocale(numbers);
    m_chart->setLocalizeNumbers(true);
    ChartView = new QChartView(m_chart, this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setMinimumSize(480, 300);

    ComboBox_ChartPrinter = new QComboBox(this);
    ComboBox_ChartPrinter->setObjectName(QStringLiteral("ComboBox_ChartPrinter"));
    ComboBox_ChartPrinter->addItems(DesktopServices::instance().printers());
    ComboBox_ChartPrinter->setCurrentIndex(std::max(0, ComboBox_ChartPrinter->findText(TAlPrinter::DefaultPrinterName())));
    ComboBox_ChartPrinter->setMinimumWidth(140);
    Button_ChartPrint = new TRe2Buttn(Caption::Print(), this);
    Button_ChartPrint->setObjectName(QStringLiteral("Button_ChartPrint"));
    Button_ChartSave = new TRe2Buttn(this);
    Button_ChartSave->setObjectName(QStringLiteral("Button_ChartSave"));
    Button_ChartSave->setMinimumWidth(90);
    Button_ChartClose = new TRe2Buttn(Caption::Close(), this);
    Button_ChartClose->setObjectName(QStringLiteral("Button_ChartClose"));
    // Without any printer there is nothing to print on.
    const bool printers = ComboBox_ChartPrinter->count() > 0;
    ComboBox_ChartPrinter->setVisible(printers);
    Button_ChartPrint->setVisible(printers);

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
    bottom->addWidget(ComboBox_ChartPrinter);
    bottom->addWidget(Button_ChartPrint);
    bottom->addWidget(Button_ChartSave);
    bottom->addStretch(1);
    bottom->addWidget(Button_ChartClose);
    layout->addLayout(bottom);
    resize(820, 520);

    connect(ComboBox_Chart, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            ChoiceChanged(index);
    });
    connect(Button_ChartPrint, &QAbstractButton::clicked, this, &TChartWindow::Button_ChartPrintClick);
    connect(Button_ChartSave, &QAbstractButton::clicked, this, &TChartWindow::Button_ChartSaveClick);
    connect(Button_ChartClose, &QAbstractButton::clicked, this, &QDialog::accept);
    TChartWindow::ApplyLanguage();
}

TChartWindow::~TChartWindow() = default;

void TChartWindow::ApplyLanguage()
{
    Button_ChartSave->setCaption(LangText(QStringLiteral("button_chartsave"), QStringLiteral("Save ...")));
    Button_ChartSave->setToolTip(LangText(QStringLiteral("hint_chartsave"), QStringLiteral("Save as a PNG picture or a PDF document")));
}

void TChartWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(event);
}

void TChartWindow::ClearChart()
{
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
    const bool stacked = qobject_cast<QStackedBarSeries*>(series) != nullptr;
    double highest = 0;
    for (qsizetype c = 0; c < categories.size(); ++c) {
        double stack = 0;
        for (QBarSet* set : series->barSets()) {
            const double v = c < set->count() ? set->at(c) : 0.0;
            stack = stacked ? stack + std::max(v, 0.0) : std::max(stack, v);
        }
        highest = std::max(highest, stack);
    }
    values->setRange(0, highest > 0 ? highest * 1.05 : 1.0);
    values->applyNiceNumbers();
    values->setLabelFormat(ValueFormat(0, highest));
    m_chart->addAxis(months, Qt::AlignBottom);
    m_chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(months);
    series->attachAxis(values);
}

QString TChartWindow::ValueFormat(double low, double high)
{
    return high - low >= 10 ? QStringLiteral("%.0f") : QStringLiteral("%.2f");
}

void TChartWindow::SetChoices(const QString& caption, const QStringList& items, int current)
{
    const QSignalBlocker block(ComboBox_Chart);
    Label_Chart->setText(caption);
    ComboBox_Chart->clear();
    ComboBox_Chart->addItems(items);
    ComboBox_Chart->setCurrentIndex(current);
    Label_Chart->show();
    ComboBox_Chart->show();
}

int TChartWindow::Choice() const { return ComboBox_Chart->currentIndex(); }

QString TChartWindow::FileTitle() const { return ReportFileName(m_chart->title().isEmpty() ? windowTitle() : m_chart->title()); }

QImage TChartWindow::Picture() const
{
    // The view lays the chart out at its size; a window not yet shown gets its size now.
    if (!ChartView->isVisible())
        ChartView->resize(ChartView->size().expandedTo(QSize(800, 480)));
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
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        QPdfWriter pdf(path);
        pdf.setTitle(m_chart->title());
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
        if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
            return LangText(QStringLiteral("msg_ChartNotSaved"), QStringLiteral("The chart could not be written to:"))
                   + QLatin1Char('\r') + QDir::toNativeSeparators(path);
        return QString();
    }
    QImageWriter writer(path, "png");
    if (!writer.write(Picture()))
        return LangText(QStringLiteral("msg_ChartNotSaved"), QStringLiteral("The chart could not be written to:"))
               + QLatin1Char('\r') + QDir::toNativeSeparators(path) + QLatin1Char('\r') + writer.errorString();
    return QString();
}

QString TChartWindow::PrintOn(const QString& printerName, const QString& pdfFile) const
{
    QPrinter printer(QPrinter::HighResolution);
    if (printerName == TAlPrinter::PdfPrinterName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    } else {
        printer.setPrinterName(printerName);
    }
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(m_chart->title());
    QPainter painter;
    if (!painter.begin(&printer))
        return LangText(QStringLiteral("msg_ChartNotPrinted"), QStringLiteral("The chart could not be printed on:")) + QLatin1Char('\r')
               + (pdfFile.isEmpty() ? printerName : QDir::toNativeSeparators(pdfFile));
    RenderInto(ChartView, painter, painter.viewport());
    painter.end();
    return QString();
}

void TChartWindow::Button_ChartPrintClick()
{
    const QString printer = ComboBox_ChartPrinter->currentText();
    QString file;
    if (printer == TAlPrinter::PdfPrinterName) {
        const QString folder = lastFolder().isEmpty() ? QDir::homePath() : lastFolder();
        file = FileDialog::getSaveFileName(this, LangText(QStringLiteral("label_printpdf"), QStringLiteral("Print to PDF")),
                                           QDir(folder).filePath(FileTitle() + QStringLiteral(".pdf")),
                                           LangText(QStringLiteral("label_pdffiles"), QStringLiteral("PDF files")) + QStringLiteral(" (*.pdf)"));
        if (file.isEmpty())
            return;
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".pdf");
        lastFolder() = QFileInfo(file).absolutePath();
    }
    QString error;
    {
        Hourglass busy;
        error = PrintOn(printer, file);
    }
    if (!error.isEmpty())
        MessageBox::error(error);
}

void TChartWindow::Button_ChartSaveClick()
{
    const QString folder = lastFolder().isEmpty() ? QDir::homePath() : lastFolder();
    const QString filter = LangText(QStringLiteral("label_pngfiles"), QStringLiteral("PNG pictures")) + QStringLiteral(" (*.png);;")
                           + LangText(QStringLiteral("label_pdffiles"), QStringLiteral("PDF files")) + QStringLiteral(" (*.pdf)");
    QString file = FileDialog::getSaveFileName(this, LangText(QStringLiteral("label_chartsave"), QStringLiteral("Save the chart")),
                                               QDir(folder).filePath(FileTitle() + QStringLiteral(".png")), filter);
    if (file.isEmpty())
        return;
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf"))
        file += QStringLiteral(".png");
    lastFolder() = QFileInfo(file).absolutePath();
    QString error;
    {
        Hourglass busy;
        error = SaveTo(file);
    }
    if (!error.isEmpty())
        MessageBox::error(error);
}
