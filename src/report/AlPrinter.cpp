/*
 * Either records each report page as a picture for the preview or sends it to a QPrinter, using
 * one printer object for the whole program. A run calls BeginDoc, then NewPage and Canvas for each
 * page, then EndDoc, or AbortDoc if it fails. In preview mode, pages are appended to the preview's
 * list (Pages) and the page size comes from the paper's millimetres at PPI. In printer mode, the
 * QPrinter is built on demand for PrinterName. A printer sheet starts only when a page in the
 * FromPage..ToPage range is first drawn, and pages outside the range go to a picture that is
 * thrown away.
 */
#include "report/AlPrinter.h"

#include "i18n/core/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

const QString TAlPrinter::PdfPrinterName = QStringLiteral("PDF");

// ---------------------------------------------------------------------------------------------

TDrawMetaFile::TDrawMetaFile(int width, int height) : Width(width), Height(height)
{
    // The canvas opens at once, so a new page can be drawn on straight after it is created.
    setDrawing(true);
}

TDrawMetaFile::~TDrawMetaFile() { setDrawing(false); }

void TDrawMetaFile::setDrawing(bool on)
{
    // Repeating the current state does nothing, so a page can be closed more than once.
    if (on == Drawing())
        return;
    if (on) {
        m_canvas = std::make_unique<QPainter>(this);
    } else {
        m_canvas->end();
        m_canvas.reset();
        // Set after end() so that the picture covers the whole page, not just the area drawn on; a
        // blank page keeps its full size.
        setBoundingRect(QRect(0, 0, Width, Height));
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// Holds the pointer inside a function-local static, so it starts as null before first use.
TAlPrinter*& instanceSlot()
{
    static TAlPrinter* printer = nullptr;
    return printer;
}

void destroyAlPrinter()
{
    delete instanceSlot();
    // Nulled after the delete so the slot does not point at a destroyed object.
    instanceSlot() = nullptr;
}

} // namespace

QPageSize PageSizeOf(tPapersize size)
{
    switch (size) {
    case alr_A5: return QPageSize(QPageSize::A5);
    case alr_Legal: return QPageSize(QPageSize::Legal);
    case alr_Letter: return QPageSize(QPageSize::Letter);
    case alr_A4: break;
    }
    // alr_A4, and any value the switch does not list, gives A4.
    return QPageSize(QPageSize::A4);
}

TAlPrinter& AlPrinter()
{
    if (!instanceSlot()) {
        instanceSlot() = new TAlPrinter;
        // Printer objects must go before the application's platform services do.
        qAddPostRoutine(destroyAlPrinter);
    }
    return *instanceSlot();
}

TAlPrinter::TAlPrinter() { UpdateMetrics(); }

TAlPrinter::~TAlPrinter()
{
    // In preview mode, the open page's canvas is closed so its picture is complete; in printer
    // mode, an unfinished job is aborted.
    if (Preview) {
        if (CurrentPage)
            CurrentPage->setDrawing(false);
    } else {
        AbortDoc();
    }
    // The pages belong to the preview control whose list this is; it frees them itself.
    Pages = nullptr;
    CurrentPage = nullptr;
}

QString TAlPrinter::DefaultPrinterName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? PdfPrinterName : name;
}

QPrinter* TAlPrinter::Printer()
{
    if (PrinterName.isEmpty())
        PrinterName = DefaultPrinterName();
    // A new QPrinter is made when the name changes. An open job is aborted first, because its
    // painter is still active on the old printer.
    if (!m_printer || m_printerFor != PrinterName) {
        if (m_printerCanvas)
            AbortDoc();
        if (PrinterName == PdfPrinterName) {
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            // The PDF printer always renders at 600 dpi, so its metrics do not depend on the
            // screen.
            m_printer->setResolution(600);
        } else {
            m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(PrinterName), QPrinter::HighResolution);
        }
        m_printerFor = PrinterName;
    }
    return m_printer.get();
}

void TAlPrinter::ApplyPageLayout()
{
    QPrinter* printer = Printer();
    printer->setPageSize(PageSizeOf(Papersize));
    printer->setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A PDF page has no unprintable border: the whole sheet is the printable area.
    if (PrinterName == PdfPrinterName)
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void TAlPrinter::UpdateMetrics()
{
    // Preview metrics come from the paper size alone. For example, at 96 pixels per inch, 210 mm
    // gives 793.7, which rounds to 794 pixels; landscape swaps width and height.
    if (Preview) {
        DpiX = DpiY = PPI;
        OffsetX = OffsetY = 0;
        const PaperSizeMM paper = PaperSizesMM[Papersize];
        const int w = RoundHalfEven(paper.width * PPI / 25.4);
        const int h = RoundHalfEven(paper.height * PPI / 25.4);
        PageWidthPx = Orientation == poPortrait ? w : h;
        PageHeightPx = Orientation == poPortrait ? h : w;
        return;
    }
    ApplyPageLayout();
    QPrinter* printer = Printer();
    DpiY = printer->logicalDpiY();
    DpiX = printer->logicalDpiX();
    const QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
    // The offset is the unprintable border between the sheet's corner and the printable area.
    // RenderBand subtracts it so positions are measured from the sheet's edge.
    OffsetX = page.left() - paper.left();
    OffsetY = page.top() - paper.top();
    // PageWidthPx and PageHeightPx are the whole sheet, while PageWidth and PageHeight report only
    // the printable area.
    PageWidthPx = paper.width();
    PageHeightPx = paper.height();
}

void TAlPrinter::BeginDoc()
{
    if (Preview) {
        // A new preview document closes any open page and empties the list, which frees the pages
        // recorded before.
        if (CurrentPage)
            CurrentPage->setDrawing(false);
        CurrentPage = nullptr;
        if (Pages)
            Pages->clear();
        return;
    }
    ApplyPageLayout();
    QPrinter* printer = Printer();
    printer->setDocName(Title);
    if (PrinterName == PdfPrinterName) {
        if (OutputFileName.isEmpty())
            throw ReportError(QStringLiteral("No file was named for the \"PDF\" printer."));
        // Find out now, with the system's own words, whether the file can be written.
        QFile probe(OutputFileName);
        const bool existed = probe.exists();
        // Opening for append leaves an existing file's contents alone. A file created only by this
        // test is removed again.
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            throw ReportError(LangText(QStringLiteral("msg_CannotPrintTo"), QStringLiteral("Cannot print to the file:"))
                              + QLatin1Char('\r') + QDir::toNativeSeparators(OutputFileName) + QLatin1Char('\r')
                              + probe.errorString());
        probe.close();
        if (!existed)
            probe.remove();
        printer->setOutputFileName(OutputFileName);
    } else {
        printer->setOutputFileName(QString());
    }
    // A printer that makes copies itself gets their number; for the others the report runs again.
    printer->setCopyCount(std::max(1, Copies));
    // True when only one copy is needed or the printer can make copies itself. Otherwise the job
    // asks for one copy and the report runs Copies times (see CopiesToRun).
    m_printerCopies = Copies <= 1 || printer->supportsMultipleCopies();
    if (!m_printerCopies)
        printer->setCopyCount(1);
    m_printerCanvas = std::make_unique<QPainter>();
    if (!m_printerCanvas->begin(printer)) {
        m_printerCanvas.reset();
        throw ReportError(LangText(QStringLiteral("msg_PrinterFailed"), QStringLiteral("The printer could not start the print job:"))
                          + QLatin1Char('\r') + PrinterName);
    }
    // The report's pages count from 1, and no sheet has been started yet.
    m_printerPage = 1;
    m_sheets = 0;
    m_sheetPage = 0;
}

// For example, with Copies 3 on a printer that cannot make copies, the report runs 3 times; if it
// can, it runs once.
int TAlPrinter::CopiesToRun() const { return m_printerCopies ? 1 : std::max(1, Copies); }

void TAlPrinter::NextCopy()
{
    // m_sheets is kept, so the next copy's first page starts a new sheet instead of drawing over
    // the previous copy's last one.
    m_printerPage = 1;
    m_sheetPage = 0;
}

bool TAlPrinter::PagePrinted(int page) const
{
    // For example, FromPage 2 with ToPage 0 prints only page 2, and FromPage 2 with ToPage 5
    // prints pages 2 to 5.
    if (FromPage <= 0)
        return true;
    return page >= FromPage && page <= std::max(FromPage, ToPage);
}

void TAlPrinter::EndDoc()
{
    if (Preview) {
        if (CurrentPage)
            CurrentPage->setDrawing(false);
        CurrentPage = nullptr;
        return;
    }
    if (m_printerCanvas) {
        m_printerCanvas->end();
        m_printerCanvas.reset();
    }
    m_discardCanvas.reset();
    m_discard.reset();
}

void TAlPrinter::AbortDoc()
{
    if (!m_printerCanvas)
        return;
    // Only a job sent to a system printer is cancelled; PDF output is simply ended.
    if (m_printer && m_printer->outputFormat() == QPrinter::NativeFormat)
        m_printer->abort();
    m_printerCanvas->end();
    m_printerCanvas.reset();
    m_discardCanvas.reset();
    m_discard.reset();
}

void TAlPrinter::NewPage()
{
    if (!Preview) {
        // The printer gets a new sheet when the page is drawn (see Canvas), if it is printed at all.
        if (m_printer && m_printerCanvas)
            ++m_printerPage;
        return;
    }
    if (CurrentPage)
        CurrentPage->setDrawing(false);
    CurrentPage = nullptr;
    if (!Pages)
        return;
    // Each new picture takes the current metrics, so a change of orientation affects the pages
    // recorded after it.
    Pages->push_back(std::make_unique<TDrawMetaFile>(PageWidthPx, PageHeightPx));
    CurrentPage = Pages->back().get();
}

QPainter* TAlPrinter::Canvas()
{
    if (!Preview) {
        if (!m_printerCanvas)
            throw ReportError(QStringLiteral("AlPrinter could not assign the Canvas"));
        if (!PagePrinted(m_printerPage)) {
            // A page outside the range: drawn on a picture that nobody keeps.
            if (!m_discardCanvas) {
                m_discard = std::make_unique<QPicture>();
                m_discardCanvas = std::make_unique<QPainter>(m_discard.get());
            }
            return m_discardCanvas.get();
        }
        // A sheet begins on the first Canvas call for each printed page. For example, with
        // FromPage 3, pages 1 and 2 go to the discard picture, and page 3 uses the job's first
        // sheet without calling newPage.
        if (m_sheetPage != m_printerPage) {
            if (m_sheets > 0)
                m_printer->newPage();
            ++m_sheets;
            m_sheetPage = m_printerPage;
        }
        return m_printerCanvas.get();
    }
    if (!CurrentPage)
        NewPage();
    if (!CurrentPage)
        throw ReportError(QStringLiteral("AlPrinter could not assign the Canvas"));
    return CurrentPage->Canvas();
}

int TAlPrinter::PageWidth() const
{
    if (Preview || !m_printer)
        return PageWidthPx;
    // The printable width of the current QPrinter, in device pixels.
    return int(m_printer->pageRect(QPrinter::DevicePixel).width());
}

int TAlPrinter::PageHeight() const
{
    if (Preview || !m_printer)
        return PageHeightPx;
    return int(m_printer->pageRect(QPrinter::DevicePixel).height());
}

int TAlPrinter::PageNumber() const
{
    if (!Preview)
        return m_printerPage;
    // In preview mode, the page number is the count of pages recorded so far, which is the number
    // of the page being drawn.
    return Pages ? int(Pages->size()) : 0;
}

int TAlPrinter::PageCount() const
{
    if (!Preview)
        return 0;
    return Pages ? int(Pages->size()) : 0;
}

void TAlPrinter::SetOrientation(TPrinterOrientation orientation)
{
    Orientation = orientation;
    UpdateMetrics();
}

void TAlPrinter::SetTitle(const QString& title)
{
    Title = title;
    if (!Preview && m_printer)
        m_printer->setDocName(title);
}

void TAlPrinter::ForgetPages(TDrawMetaFileList* pages)
{
    // A list other than the one in use is ignored, so a preview can call this whether or not the
    // printer still records into its list.
    if (Pages != pages)
        return;
    if (CurrentPage)
        CurrentPage->setDrawing(false);
    CurrentPage = nullptr;
    Pages = nullptr;
}
