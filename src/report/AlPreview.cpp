/*
 * A scrollable print preview that records a report's pages bit by bit and shows one of them at a
 * zoom. TAlPaintBox paints the shown page scaled to its own size and passes mouse presses to its
 * tAlPreview. Record takes the first page at once; a zero-interval single-shot timer then runs
 * RecordStep from the event loop, adding pages for about kRecordStepMs each time, and navigating
 * past the recorded pages asks for them at once through RecordUpTo. StopRecording abandons the
 * report's run, while FinishRecording only ends the recording once the run is over or has failed.
 */
#include "report/AlPreview.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>


namespace {
// A recording step from the event loop takes about this long, so that the window stays responsive.
constexpr int kRecordStepMs = 20;
} // namespace

TAlPaintBox::TAlPaintBox(tAlPreview* preview, QWidget* parent) : QWidget(parent), m_preview(preview)
{
    setObjectName(QStringLiteral("PaintBox"));
    setCursor(MagnifierCursor());
    // The box fills its whole area itself in paintEvent, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TAlPaintBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    TDrawMetaFile* page = m_preview->ShownPage();
    // Without a page, or with one of no size, only the white fill shows; this also keeps the scale
    // below from dividing by zero.
    if (!page || page->Width <= 0 || page->Height <= 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling maps the page's own size onto the box, whose size Repaint sets from the zoom.
    p.scale(double(width()) / page->Width, double(height()) / page->Height);
    p.drawPicture(0, 0, *page);
}

void TAlPaintBox::mousePressEvent(QMouseEvent* event) { m_preview->PageMousePress(event); }

// Accepting the release keeps it from reaching the scroll area.
void TAlPaintBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

tAlPreview::tAlPreview(QWidget* parent) : QScrollArea(parent)
{
    m_sheet = new QWidget;
    m_sheet->setObjectName(QStringLiteral("PreviewSheet"));
    m_paintBox = new TAlPaintBox(this, m_sheet);
    // A 15-pixel margin around the page on the sheet; Repaint keeps the same margins.
    m_paintBox->setGeometry(15, 15, 823, 1164);
    m_sheet->resize(823 + 30, 1164 + 30);
    setWidget(m_sheet);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_recordTimer.setSingleShot(true);
    // Single shot with no delay: each step runs once the event loop is free, and RecordStep starts
    // the timer again while recording goes on.
    m_recordTimer.setInterval(0);
    connect(&m_recordTimer, &QTimer::timeout, this, &tAlPreview::RecordStep);
}

tAlPreview::~tAlPreview()
{
    StopRecording();
    // The printer must not keep drawing into pages that are going away.
    AlPrinter().ForgetPages(&Pages);
}

TDrawMetaFile* tAlPreview::ShownPage() const
{
    // Page numbers run from 1; 0 or a number past the recorded pages shows nothing.
    if (m_pageIndex >= 1 && m_pageIndex <= PageCount())
        return Pages[size_t(m_pageIndex - 1)].get();
    return nullptr;
}

QSize tAlPreview::PageAreaSize() const
{
    // The size of the pages this preview holds (the printer may be printing meanwhile).
    int w = 0;
    int h = 0;
    if (!Pages.empty()) {
        // The shown page gives the size, or the first page; with no pages the printer's page size
        // is used while it is previewing, otherwise the box keeps its size.
        const TDrawMetaFile* page = ShownPage() ? ShownPage() : Pages.front().get();
        w = page->Width;
        h = page->Height;
    } else {
        const TAlPrinter& printer = AlPrinter();
        if (!printer.Preview)
            return m_paintBox->size();
        w = printer.PageWidth();
        h = printer.PageHeight();
    }
    // The zoom is a percent: a page 823 wide at 75 % gives 617.25, rounded to 617.
    return QSize(RoundHalfEven(w * m_zoom / 100.0), RoundHalfEven(h * m_zoom / 100.0));
}

void tAlPreview::Repaint()
{
    const QSize area = PageAreaSize();
    if (m_paintBox->size() != area)
        m_paintBox->resize(area);
    const QSize sheet(area.width() + 30, area.height() + 30);
    if (m_sheet->size() != sheet)
        m_sheet->resize(sheet);
    m_paintBox->update();
}

void tAlPreview::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    Repaint();
}

void tAlPreview::Record(TAlReport* report)
{
    StopRecording();
    if (!report)
        return;
    m_report = report;
    m_recording = true;
    try {
        report->BeginPreview(Pages);
    } catch (const ReportError& e) {
        FinishRecording();
        Q_EMIT RecordingFailed(e.message());
        return;
    }
    // A false result means recording failed and was already reported, so the timer is only started
    // after success while pages remain.
    if (RecordUpTo(1) && m_recording)
        m_recordTimer.start();
}

void tAlPreview::StopRecording()
{
    m_recordTimer.stop();
    // The report is only told to abandon a run that is still being recorded.
    if (m_recording && m_report)
        m_report->AbandonPreview();
    m_recording = false;
    m_report = nullptr;
}

void tAlPreview::FinishRecording()
{
    m_recordTimer.stop();
    m_recording = false;
    m_report = nullptr;
}

bool tAlPreview::RecordUpTo(int n)
{
    // Enough pages already, or nothing being recorded: there is nothing to do, and that is no
    // failure.
    if (!m_recording || PageCount() >= n)
        return true;
    const int before = PageCount();
    // The report gone, or its run completed (by a print) or replaced elsewhere: nothing more to add.
    if (!m_report || !m_report->PreviewPending(&Pages)) {
        FinishRecording();
    } else {
        try {
            // A true result from ContinuePreview ends the recording.
            if (m_report->ContinuePreview(n))
                FinishRecording();
        } catch (const ReportError& e) {
            FinishRecording();
            // PagesRecorded comes before RecordingFailed so that listeners refresh with the pages
            // recorded so far.
            Q_EMIT PagesRecorded();
            Q_EMIT RecordingFailed(e.message());
            return false;
        }
    }
    // The signal goes out only when pages were added or the recording ended.
    if (PageCount() != before || !m_recording)
        Q_EMIT PagesRecorded();
    return true;
}

void tAlPreview::RecordStep()
{
    QElapsedTimer step;
    step.start();
    // One page at a time until the step's time is used up; after a failure the timer is not
    // started again.
    while (m_recording && step.elapsed() < kRecordStepMs)
        if (!RecordUpTo(PageCount() + 1))
            return;
    if (m_recording)
        m_recordTimer.start();
}

void tAlPreview::SetPage(int n)
{
    // When the report has fewer pages than asked for, the shown page stays as it was.
    if (n > PageCount())
        RecordUpTo(n);
    if (n >= 1 && n <= PageCount()) {
        m_pageIndex = n;
        Repaint();
    }
}

void tAlPreview::First() { SetPage(1); }

void tAlPreview::Next()
{
    // Recording the next page first lets Next step onto a page not yet recorded.
    RecordUpTo(m_pageIndex + 1);
    if (PageCount() > m_pageIndex) {
        ++m_pageIndex;
        Repaint();
    }
}

void tAlPreview::Prior()
{
    if (m_pageIndex > 1) {
        --m_pageIndex;
        Repaint();
    }
}

void tAlPreview::SetZoom(int z)
{
    // Zooms outside 25 to 200 % are ignored, as is the zoom already in use.
    if (z == m_zoom || z < 25 || z > 200)
        return;
    m_zoom = z;
    Repaint();
}

int tAlPreview::LadderStep(int zoom, Qt::MouseButton button)
{
    // A left click steps up the ladder and a right click steps down, stopping at its ends: 100
    // goes to 150, and 200 stays 200. A zoom not on the ladder, such as 125, or any other button
    // leaves the zoom unchanged.
    static const int ladder[] = {50, 75, 100, 150, 200};
    constexpr int last = int(std::size(ladder)) - 1;
    for (int i = 0; i <= last; ++i) {
        if (ladder[i] != zoom)
            continue;
        if (button == Qt::LeftButton)
            return ladder[std::min(i + 1, last)];
        if (button == Qt::RightButton)
            return ladder[std::max(i - 1, 0)];
        return zoom;
    }
    return zoom;
}

void tAlPreview::PageMousePress(QMouseEvent* event)
{
    SetZoom(LadderStep(m_zoom, event->button()));
    // MouseDown is sent after the zoom change, with the position in the paint box's coordinates.
    Q_EMIT MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}
