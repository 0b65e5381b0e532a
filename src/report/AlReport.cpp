/*
 * Lays out and draws band reports. Bands placed on a form are sorted from top to bottom and
 * grouped by type, and their controls are drawn through AlPrinter's canvas, with screen positions
 * scaled from PPI to the device's dpi. A run prints the title bands, then each detail band row by
 * row (a row ends when no control's Next reports more), then the report footers. Page footers and
 * headers are printed at each page break. A preview run can stop at a page break once enough pages
 * are recorded and resume later from m_detailIndex. TAlDetailLink compares a field's current and
 * next values to print a group header before a group and a group footer after it.
 */
#include "report/AlReport.h"

#include "report/AlPrinter.h"
#include "store/Clock.h"
#include "store/DateText.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

// Width and height in millimetres, portrait, indexed by tPapersize in UpdateMetrics and the margin
// setters, so the rows must follow the enum's order.
const PaperSizeMM PaperSizesMM[4] = {{210, 297}, {148, 210}, {215, 355}, {215, 279}};

const QString NoValueText = QStringLiteral("~");

QString BandTypeName(tAlBandType type)
{
    switch (type) {
    case alr_Title: return QStringLiteral("Title");
    case alr_PageHeader: return QStringLiteral("PageHeader");
    case alr_DetailHeader: return QStringLiteral("DetailHeader");
    case alr_Detail: return QStringLiteral("Detail");
    case alr_DetailFooter: return QStringLiteral("DetailFooter");
    case alr_PageFooter: return QStringLiteral("PageFooter");
    case alr_ReportFooter: return QStringLiteral("ReportFooter");
    case alr_NewPage: return QStringLiteral("New Page");
    case alr_GroupHeader: return QStringLiteral("GroupHeader");
    case alr_GroupFooter: return QStringLiteral("GroupFooter");
    }
    return {};
}

int RoundHalfEven(double x)
{
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5)
        return int(f) + 1;
    if (diff < 0.5)
        return int(f);
    return std::fmod(f, 2.0) == 0.0 ? int(f) : int(f) + 1;
}

bool IntersectRect(TRect& out, const TRect& a, const TRect& b)
{
    out.Left = std::max(a.Left, b.Left);
    out.Top = std::max(a.Top, b.Top);
    out.Right = std::min(a.Right, b.Right);
    out.Bottom = std::min(a.Bottom, b.Bottom);
    // Rectangles that only touch count as not overlapping. For example, a.Right equal to b.Left
    // gives an empty out and false.
    if (out.Right <= out.Left || out.Bottom <= out.Top) {
        out = TRect{};
        return false;
    }
    return true;
}

TRect UnionRect(const TRect& a, const TRect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

QCursor MagnifierCursor()
{
    // Drawn once on first use and reused afterwards; the hot spot is the lens centre.
    static const QCursor cursor = [] {
        QPixmap pix(32, 32);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        // Handle.
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(18, 18, 28, 28);
        p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(18, 18, 28, 28);
        // Lens.
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(11, 11), 8, 8);
        p.end();
        return QCursor(pix, 11, 11);
    }();
    return cursor;
}

// =============================================================================================
// tAlBand

tAlBand::tAlBand(QWidget* form) : QWidget(form)
{
    if (!form || !form->isWindow())
        throw ReportError(QStringLiteral("This component must be placed on a tForm."));
    setAutoFillBackground(false);
    // A new band goes below the bands already aligned to the top.
    int bottom = 0;
    // Only direct children aligned to the top count. The new band's height is fixed at 40 and its
    // width follows the form's.
    for (tAlBand* other : form->findChildren<tAlBand*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->m_align == alTop)
            bottom = std::max(bottom, other->y() + other->height());
    setGeometry(0, bottom, form->width() > 0 ? form->width() : 810, 40);
}

void tAlBand::setAlign(TAlign align)
{
    m_align = align;
    if (QWidget* form = parentWidget())
        RealignBands(form);
}

void tAlBand::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void tAlBand::setBandType(tAlBandType type)
{
    m_bandType = type;
    update();
}

void tAlBand::setRuler(tAlRulerType ruler)
{
    m_ruler = ruler;
    update();
}

void tAlBand::setDesigning(bool on)
{
    m_designing = on;
    update();
}

QList<tAlControl*> tAlBand::Controls() const
{
    QList<tAlControl*> controls;
    for (QObject* child : children())
        if (auto* c = qobject_cast<tAlControl*>(child))
            controls << c;
    return controls;
}

void tAlBand::RealignBands(QWidget* form)
{
    QList<tAlBand*> bands;
    for (tAlBand* b : form->findChildren<tAlBand*>(Qt::FindDirectChildrenOnly))
        if (b->m_align == alTop)
            bands << b;
    // Sorting by current y keeps the order the user sees. The bands are then packed with no gaps
    // from the top, and bands with equal y keep findChildren order.
    std::stable_sort(bands.begin(), bands.end(), [](tAlBand* a, tAlBand* b) { return a->y() < b->y(); });
    int top = 0;
    for (tAlBand* b : bands) {
        b->move(0, top);
        top += b->height();
    }
}

void tAlBand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    // Rulers are drawn only while designing; a printed band's appearance comes from RenderBand.
    if (!m_designing || m_ruler == alr_none)
        return;
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(qRound(8.0 * PPI / 72.0));
    p.setFont(f);
    const QFontMetrics fm(f);
    p.setPen(QPen(QColor(192, 192, 192), 1, Qt::DashLine));
    if (m_ruler == alr_cmHV || m_ruler == alr_cmV) {
        for (int n = 1;; ++n) {
            // One line per centimetre at screen resolution: centimetre n lies at PPI·n/2.54
            // pixels.
            const int x = RoundHalfEven(PPI * n / 2.54);
            if (x >= width())
                break;
            p.drawLine(x, 0, x, height());
            p.drawText(x + 2, fm.ascent(), QString::number(n) + QStringLiteral("cm"));
        }
        // The band type's name is drawn only with vertical rulers, at the band's bottom-left.
        p.drawText(2, height() - fm.descent() - 1, BandTypeName(m_bandType));
    }
    if (m_ruler == alr_cmH || m_ruler == alr_cmHV) {
        for (int n = 1;; ++n) {
            const int y = RoundHalfEven(PPI * n / 2.54);
            if (y >= height())
                break;
            p.drawLine(0, y, width(), y);
            p.drawText(2, y - 1, QString::number(n) + QStringLiteral("cm"));
        }
    }
}

// =============================================================================================
// tAlControl

tAlControl::tAlControl(QWidget* band) : QLabel(band)
{
    if (!qobject_cast<tAlBand*>(band))
        throw ReportError(QStringLiteral("This component must be placed on a tAlBand."));
}

void tAlControl::PrintIn(const TRect& rect)
{
    if (visible())
        Draw(rect);
}

void tAlControl::Draw(const TRect&) {}

bool tAlControl::Next() { return false; }

QString tAlControl::GetValue() { return text(); }

tAlBand* tAlControl::Band() const { return qobject_cast<tAlBand*>(parentWidget()); }

QWidget* tAlControl::Form() const
{
    tAlBand* band = Band();
    return band ? band->parentWidget() : nullptr;
}

void tAlControl::setFontColor(const QColor& color)
{
    m_fontColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

QFont tAlControl::DeviceFont(int dpi) const
{
    QFont f = font();
    int pixels;
    // A point size converts to pixels at the device dpi, for example 10 pt at 600 dpi is 83.3,
    // giving 83. A pixel size scales from PPI. The result is at least 1.
    if (f.pointSizeF() > 0)
        pixels = qRound(f.pointSizeF() * dpi / 72.0);
    else
        pixels = qRound(double(f.pixelSize()) * dpi / PPI);
    f.setPixelSize(std::max(1, pixels));
    return f;
}

// =============================================================================================
// TAlLabel

TAlLabel::TAlLabel(QWidget* band) : tAlControl(band)
{
    QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
}

void TAlLabel::setCaption(const QString& caption)
{
    setText(caption);
    resizeToCaption();
}

void TAlLabel::setAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    // Sets only the on-screen alignment; printing reads m_alignment through textFlags.
    QLabel::setAlignment(Qt::Alignment(textFlags() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void TAlLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    resizeToCaption();
}

void TAlLabel::setTransparent(bool on)
{
    m_transparent = on;
    setAutoFillBackground(!on);
}

void TAlLabel::setWordWrap(bool on)
{
    m_wordWrap = on;
    QLabel::setWordWrap(on);
    // Wrapping changes the measured size, so the cached measurement is dropped.
    m_measuredText.clear();
    resizeToCaption();
}

void TAlLabel::setColor(const QColor& color)
{
    m_color = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

int TAlLabel::textFlags() const
{
    int flags = Qt::AlignTop | Qt::TextExpandTabs;
    switch (m_alignment) {
    case taLeftJustify: flags |= Qt::AlignLeft; break;
    case taRightJustify: flags |= Qt::AlignRight; break;
    case taCenter: flags |= Qt::AlignHCenter; break;
    }
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void TAlLabel::PrepareFor(int dpi)
{
    m_deviceFont = DeviceFont(dpi);
    m_preparedDpi = dpi;
    // Fonts differ per dpi, so any cached measurement is invalid.
    m_measuredText.clear();
    m_measuredBox = QSize();
}

QSize TAlLabel::MeasureValue(const QString& value, const QSize& box, int dpi)
{
    if (m_preparedDpi != dpi)
        PrepareFor(dpi);
    // An empty value is measured as one space, so an auto-sized label keeps one line's height.
    const QString text = value.isEmpty() ? QStringLiteral(" ") : value;
    // The cache is keyed on the text and the box together, because wrapped text depends on the box
    // width.
    if (text == m_measuredText && box == m_measuredBox && !m_measuredText.isEmpty())
        return m_measured;
    const QFontMetrics fm(m_deviceFont);
    QSize size;
    // A single line without tabs is measured by its advance and the font height; otherwise the
    // layout within the box decides the size.
    const bool simple = !m_wordWrap && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\t'))
        && !text.contains(QLatin1Char('\r'));
    if (simple)
        size = QSize(fm.horizontalAdvance(text), fm.height());
    else
        size = fm.boundingRect(QRect(QPoint(0, 0), box), textFlags(), text).size();
    m_measuredText = text;
    m_measuredBox = box;
    m_measured = size;
    return size;
}

int TAlLabel::AutoWidth() const
{
    const QFontMetrics fm(DeviceFont(PPI));
    const QString t = text().isEmpty() ? QStringLiteral(" ") : text();
    // Measured at screen resolution for the design-time size.
    if (!m_wordWrap && !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\t')))
        return fm.horizontalAdvance(t);
    return fm.boundingRect(QRect(QPoint(0, 0), size()), textFlags(), t).width();
}

void TAlLabel::resizeToCaption()
{
    if (!m_autoSize)
        return;
    const QFontMetrics fm(DeviceFont(PPI));
    resize(AutoWidth(), fm.height());
}

void TAlLabel::PrintIn(const TRect& rect)
{
    if (visible())
        Draw(rect);
}

void TAlLabel::Draw(const TRect& rect)
{
    TAlPrinter& printer = AlPrinter();
    QPainter* canvas = printer.Canvas();
    // Re-prepares the label when it is drawn for a device other than the one BeginRun prepared it
    // for.
    if (m_preparedDpi != printer.DpiY)
        PrepareFor(printer.DpiY);
    const QRect r = rect.toQRect();
    if (!m_transparent)
        canvas->fillRect(r, m_color);
    if (canvas->font() != m_deviceFont)
        canvas->setFont(m_deviceFont);
    // The pen is replaced only when its colour or style differs, so a pen already right is not set
    // again.
    if (canvas->pen().color() != m_fontColor || canvas->pen().style() != Qt::SolidLine)
        canvas->setPen(m_fontColor);
    canvas->setBrush(Qt::NoBrush);
    QString value = GetValue();
    // With a clip width and no wrapping, text wider than the rectangle is cut and ends with an
    // ellipsis.
    if (m_clipWidth > 0 && !m_wordWrap) {
        const QFontMetrics metrics(m_deviceFont);
        if (metrics.horizontalAdvance(value) > r.width())
            value = metrics.elidedText(value, Qt::ElideRight, r.width());
    }
    canvas->drawText(r, textFlags(), value);
}

// =============================================================================================
// TAlField

TAlField::TAlField(QWidget* band) : TAlLabel(band) {}

TAlField* TAlField::Mirror() const
{
    // A name ending in underscores mirrors the field named without them. For example, "Name__"
    // shows the values of the field "Name" found anywhere on the form.
    QString base = objectName();
    if (!base.endsWith(QLatin1Char('_')))
        return nullptr;
    while (base.endsWith(QLatin1Char('_')))
        base.chop(1);
    QWidget* form = Form();
    if (base.isEmpty() || !form)
        return nullptr;
    return qobject_cast<TAlField*>(form->findChild<QObject*>(base));
}

bool TAlField::Next()
{
    const int n = int(Lines.size());
    // A field with fewer than two values never asks for another row, so a single value does not
    // make the band repeat.
    if (n < 2)
        return false;
    // Index stops at the line count. For example, with three lines it goes from 0 to 1 (true), 1
    // to 2 (true), then 2 to 3 (false).
    if (Index < n)
        ++Index;
    return Index < n;
}

QString TAlField::GetValue()
{
    const int n = int(Lines.size());
    if (n > 0) {
        if (Index < n)
            return Lines[Index];
        // A single value repeats on every row; past the end of several values, NoValueText is
        // shown.
        return n == 1 ? Lines[0] : NoValueText;
    }
    if (objectName().endsWith(QLatin1Char('_'))) {
        TAlField* mirror = Mirror();
        return mirror ? mirror->GetValue() : NoValueText;
    }
    return NoValueText;
}

QString TAlField::GetNextValue()
{
    const int n = int(Lines.size());
    if (n > 0) {
        // The value the next row will show, which CheckGroup(After) compares against.
        if (n > Index + 1)
            return Lines[Index + 1];
        return n == 1 ? Lines[0] : NoValueText;
    }
    if (objectName().endsWith(QLatin1Char('_'))) {
        TAlField* mirror = Mirror();
        return mirror ? mirror->GetNextValue() : NoValueText;
    }
    // With no values and no mirror, this gives the caption, whereas GetValue gives NoValueText.
    return Caption();
}

// =============================================================================================
// TAlSysField

TAlSysField::TAlSysField(QWidget* band) : TAlLabel(band)
{
    setColor(Qt::white);
    setTransparent(true);
    setAutoSize(true);
    setDataType(alr_Time);
}

void TAlSysField::setDataType(tAlSysDataType type)
{
    m_dataType = type;
    // The caption is a placeholder shown while designing; the real value comes from GetValue when
    // printed.
    QString placeholder;
    switch (type) {
    case alr_Time: placeholder = QStringLiteral("#hh:mm:ss#"); break;
    case alr_Date: placeholder = QStringLiteral("#tt.mm.jjjj#"); break;
    case alr_DateTime: placeholder = QStringLiteral("#tt.mm.jjjj hh:mm:ss#"); break;
    case alr_PageNum: placeholder = QStringLiteral("#Page#"); break;
    case alr_Counter: placeholder = QStringLiteral("#Counter#"); break;
    case alr_Count: placeholder = QStringLiteral("#Count#"); break;
    case alr_FormName: {
        QWidget* form = Form();
        placeholder = QLatin1Char('#') + (form ? form->objectName() : QString()) + QLatin1Char('#');
        break;
    }
    }
    setCaption(placeholder);
}

bool TAlSysField::Next()
{
    // Counts the rows of its band but returns false, so this field never makes a detail band print
    // another row.
    ++Counter;
    return false;
}

QString TAlSysField::GetValue()
{
    switch (m_dataType) {
    case alr_Time: return DateText::TimeToStr(Clock::now().time());
    case alr_Date: return DateText::DateToStr(Clock::today());
    case alr_DateTime: {
        const QDateTime now = Clock::now();
        return DateText::DateToStr(now.date()) + QLatin1Char(' ') + DateText::TimeToStr(now.time());
    }
    // The page being drawn, as AlPrinter counts it in the current mode.
    case alr_PageNum: return QString::number(AlPrinter().PageNumber());
    case alr_Counter: return QString::number(Counter + 1);
    case alr_Count: return QStringLiteral("E");
    case alr_FormName: {
        QWidget* form = Form();
        return form ? form->objectName() : QString();
    }
    }
    return {};
}

// =============================================================================================
// TAlShape

TAlShape::TAlShape(QWidget* band) : tAlControl(band)
{
    setText(QString());
    resize(65, 65);
}

void TAlShape::setBrush(const QBrush& brush)
{
    m_brush = brush;
    update();
}

void TAlShape::setPen(const QPen& pen)
{
    m_pen = pen;
    update();
}

void TAlShape::setShape(TShapeType shape)
{
    m_shape = shape;
    update();
}

void TAlShape::PaintFigure(QPainter& painter, const QRect& rect, bool onPrinter) const
{
    QPen pen = m_pen;
    // A zero-width pen is raised to 1 on the printer so the outline keeps a visible width at high
    // dpi.
    if (onPrinter && pen.width() < 1)
        pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(m_brush);
    const int w = rect.width();
    const int h = rect.height();
    const int s = std::min(w, h);
    QRect figure = rect;
    // Square shapes use the largest centred square. For example, a 100×60 rectangle gives a 60×60
    // figure 20 pixels from the left.
    if (m_shape == stSquare || m_shape == stRoundSquare || m_shape == stCircle)
        figure = QRect(rect.left() + (w - s) / 2, rect.top() + (h - s) / 2, s, s);
    const int fw = figure.width();
    const int fh = figure.height();
    switch (m_shape) {
    case stRectangle:
    case stSquare:
        // The width and height are reduced by one so the outline stays inside the figure. A figure
        // one pixel thin is drawn as a line.
        if (fw > 1 && fh > 1)
            painter.drawRect(QRect(figure.left(), figure.top(), fw - 1, fh - 1));
        else if (fw > 1)
            painter.drawLine(figure.left(), figure.top(), figure.left() + fw - 1, figure.top());
        else
            painter.drawLine(figure.left(), figure.top(), figure.left(), figure.top() + fh - 1);
        break;
    case stRoundRect:
    case stRoundSquare:
        painter.drawRoundedRect(QRect(figure.left(), figure.top(), fw - 1, fh - 1), s / 8.0, s / 8.0);
        break;
    case stEllipse:
    case stCircle:
        painter.drawEllipse(QRect(figure.left(), figure.top(), fw - 1, fh - 1));
        break;
    }
}

void TAlShape::Draw(const TRect& rect)
{
    TAlPrinter& printer = AlPrinter();
    QPainter* canvas = printer.Canvas();
    canvas->save();
    PaintFigure(*canvas, rect.toQRect(), !printer.Preview);
    canvas->restore();
}

void TAlShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintFigure(p, rect(), false);
}

// =============================================================================================
// tAlImage

tAlImage::tAlImage(QWidget* band) : tAlControl(band)
{
    setText(QString());
    resize(100, 100);
}

void tAlImage::setAutosize(bool on)
{
    m_autosize = on;
    if (on && !m_picture.isNull())
        resize(m_picture.size());
}

void tAlImage::setCenter(bool on)
{
    m_center = on;
    update();
}

void tAlImage::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void tAlImage::setPicture(const QImage& picture)
{
    m_picture = picture;
    if (m_autosize && !picture.isNull())
        resize(picture.size());
    update();
}

void tAlImage::PaintPicture(QPainter& painter, const QRect& rect) const
{
    if (m_picture.isNull())
        return;
    // Stretch scales the whole picture into the rectangle.
    if (m_stretch) {
        painter.drawImage(rect, m_picture);
        return;
    }
    // Otherwise the picture is first placed at the control's own screen size, centred or at the
    // top-left and cropped, and that image is scaled into the rectangle. The printed result
    // therefore matches the control's layout at any dpi.
    QImage canvas(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        const QPoint at = m_center ? QPoint((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2)
                                   : QPoint(0, 0);
        p.drawImage(at, m_picture);
    }
    painter.drawImage(rect, canvas);
}

void tAlImage::Draw(const TRect& rect)
{
    PaintPicture(*AlPrinter().Canvas(), rect.toQRect());
}

void tAlImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintPicture(p, rect());
    p.setPen(QPen(m_outline.color(), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// =============================================================================================
// TAlDetailLink

TAlDetailLink::TAlDetailLink(QObject* owner) : QObject(owner) {}

void TAlDetailLink::setGroupBand(tAlBand* band)
{
    // The old band's back pointer is cleared only if it still points at this link, so a band that
    // was already relinked keeps its link.
    if (m_groupBand && m_groupBand->m_link == this)
        m_groupBand->m_link = nullptr;
    m_groupBand = band;
    if (band)
        band->m_link = this;
}

bool TAlDetailLink::CheckGroup(CheckMode mode)
{
    if (!DataSource)
        return false;
    // Before a row, the current value is stored, and the result is true when it differs from the
    // previous row's. BeginRun clears LastValue, so the first non-empty value counts as a change.
    if (mode == Before) {
        const QString value = DataSource->GetValue();
        const bool changed = LastValue != value;
        LastValue = value;
        return changed;
    }
    // After a row, the result is true when the next row's value differs, so the group footer
    // follows the last row of a group.
    return LastValue != DataSource->GetNextValue();
}

// =============================================================================================
// TAlReport

TAlReport::TAlReport(QWidget* form) : QObject(form), m_form(form) {}

void TAlReport::setOrientation(TPrinterOrientation orientation)
{
    m_orientation = orientation;
    AlPrinter().SetOrientation(orientation);
}

void TAlReport::setPapersize(tPapersize size)
{
    m_papersize = size;
    TAlPrinter& printer = AlPrinter();
    printer.Papersize = size;
    if (printer.Preview)
        printer.UpdateMetrics();
}

void TAlReport::setLeftMarginMM(int mm)
{
    // Values outside 0 up to the portrait paper width are ignored and the old margin stays.
    if (mm >= 0 && mm < PaperSizesMM[m_papersize].width)
        m_leftMarginMM = mm;
}

void TAlReport::setRightMarginMM(int mm)
{
    if (mm >= 0 && mm < PaperSizesMM[m_papersize].width)
        m_rightMarginMM = mm;
}

QList<TAlField*> TAlReport::Fields() const { return m_form->findChildren<TAlField*>(); }

void TAlReport::AddFieldValue(const QString& name, const QString& value)
{
    const QString key = name.toLower();
    auto it = m_fieldByName.constFind(key);
    // The cached field is used only while its name still matches. Otherwise the form is searched
    // without regard to case, and a name with no matching field is dropped.
    if (it != m_fieldByName.constEnd() && it.value() && it.value()->objectName().compare(name, Qt::CaseInsensitive) == 0) {
        it.value()->Lines.append(value);
        return;
    }
    for (TAlField* field : Fields()) {
        if (field->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            m_fieldByName.insert(key, field);
            field->Lines.append(value);
            return;
        }
    }
}

void TAlReport::ResetFields()
{
    for (TAlField* field : Fields())
        field->Reset();
}

void TAlReport::ClearFields()
{
    m_fieldByName.clear();
    for (TAlField* field : Fields())
        field->Clear();
}

// Scales a screen coordinate from PPI to the device dpi, adding half a pixel before rounding. For
// example, at equal dpi, 10 becomes 10.5, which rounds to 10, and 11 becomes 11.5, which rounds to
// 12.
int TAlReport::ToDeviceX(int v) { return RoundHalfEven(double(v) * AlPrinter().DpiX / PPI + 0.5); }

int TAlReport::ToDeviceY(int v) { return RoundHalfEven(double(v) * AlPrinter().DpiY / PPI + 0.5); }

void TAlReport::Print()
{
    // The fields hold the row a waiting preview run stands at: finish that run before this one
    // resets them.
    if (m_previewPages)
        ContinuePreview(std::numeric_limits<int>::max());
    TAlPrinter& printer = AlPrinter();
    printer.Preview = false;
    printer.Papersize = m_papersize;
    // SetOrientation already recomputes the metrics, now in printer mode, and BeginDoc sets the
    // page layout again; UpdateMetrics after it reads the job's final metrics.
    printer.SetOrientation(m_orientation);
    printer.SetTitle(ReportTitle);
    printer.BeginDoc();
    printer.UpdateMetrics();
    try {
        // Copies the printer does not make itself: the whole report again, in the same job.
        for (int copy = 0; copy < printer.CopiesToRun(); ++copy) {
            if (copy > 0)
                printer.NextCopy();
            ResetFields();
            Execute();
        }
    } catch (...) {
        // The run's band lists are dropped and the job aborted before the error is passed on, so
        // the printer holds no half-written job.
        EndRun();
        printer.AbortDoc();
        throw;
    }
    printer.EndDoc();
}

void TAlReport::Preview(TDrawMetaFileList& pages)
{
    BeginPreview(pages);
    ContinuePreview(std::numeric_limits<int>::max());
}

void TAlReport::BeginPreview(TDrawMetaFileList& pages)
{
    // Only one preview run can wait at a time per report; a waiting one is dropped here.
    AbandonPreview();
    TAlPrinter& printer = AlPrinter();
    printer.Preview = true;
    printer.Papersize = m_papersize;
    printer.SetOrientation(m_orientation);
    printer.UpdateMetrics();
    // The list is set before BeginDoc, which empties it.
    printer.Pages = &pages;
    printer.BeginDoc();
    ResetFields();
    BeginRun();
    // A non-null m_previewPages marks a run that ContinuePreview can resume.
    m_previewPages = &pages;
}

void TAlReport::ResumePreviewPrinter()
{
    // Between two steps the printer may have printed or recorded another report.
    TAlPrinter& printer = AlPrinter();
    printer.Preview = true;
    printer.Papersize = m_papersize;
    printer.SetOrientation(m_orientation);
    printer.Pages = m_previewPages;
    // The last page was closed by EndDoc, so nothing reopens it; the resumed run starts a new page
    // through NewPage.
    printer.CurrentPage = nullptr;
}

bool TAlReport::ContinuePreview(int pageGoal)
{
    // Nothing is waiting, which counts as finished.
    if (!m_previewPages)
        return true;
    ResumePreviewPrinter();
    TAlPrinter& printer = AlPrinter();
    bool ended = false;
    try {
        ended = RunUntil(pageGoal);
    } catch (...) {
        EndRun();
        m_previewPages = nullptr;
        printer.EndDoc();
        throw;
    }
    // Close the last page recorded, so that the preview may show it until the next step.
    printer.EndDoc();
    // Returns false only when the run stopped at pageGoal with more to print.
    if (ended)
        m_previewPages = nullptr;
    return ended;
}

bool TAlReport::PreviewPending(const TDrawMetaFileList* pages) const
{
    // A null list asks whether any preview run is waiting.
    return m_previewPages && (!pages || pages == m_previewPages);
}

void TAlReport::AbandonPreview()
{
    if (!m_previewPages)
        return;
    EndRun();
    TAlPrinter& printer = AlPrinter();
    // The printer's document is closed only while it still records into this run's list; otherwise
    // it may belong to another report.
    if (printer.Preview && printer.Pages == m_previewPages)
        printer.EndDoc();
    m_previewPages = nullptr;
}

void TAlReport::Execute()
{
    BeginRun();
    RunUntil(std::numeric_limits<int>::max());
}

void TAlReport::BeginRun()
{
    TAlPrinter& printer = AlPrinter();

    // 1. The bands of the form from top to bottom (equal tops keep their order).
    tAlBand::RealignBands(m_form);
    QList<tAlBand*> bands = m_form->findChildren<tAlBand*>(Qt::FindDirectChildrenOnly);
    std::stable_sort(bands.begin(), bands.end(), [](tAlBand* a, tAlBand* b) { return a->y() < b->y(); });

    // 2. Classify them; a detail header, the detail right after it and the detail footer right
    // after that share one group number.
    EndRun();
    for (tAlBand* band : bands) {
        // Tags, alternating colours and group values restart on every run.
        band->Tag = 0;
        band->AltToggle = false;
        if (band->Link())
            band->Link()->LastValue.clear();
    }
    int g = 0;
    bool hasPrevious = false;
    tAlBandType previous = alr_Title;
    // For example, DetailHeader at position 1, Detail at 2 and DetailFooter at 3 all get tag 1. A
    // Detail without a header before it takes its own position. A DetailFooter that does not
    // follow a Detail keeps tag 0 and is never printed by the run.
    for (int i = 0; i < bands.size(); ++i) {
        tAlBand* band = bands[i];
        const int position = i + 1;
        switch (band->BandType()) {
        case alr_Title: m_titles << band; break;
        case alr_PageHeader: m_pageHeaders << band; break;
        case alr_PageFooter: m_pageFooters << band; break;
        case alr_ReportFooter: m_reportFooters << band; break;
        case alr_DetailHeader:
            g = position;
            band->Tag = g;
            m_detailHeaders << band;
            break;
        case alr_Detail:
            if (!(hasPrevious && previous == alr_DetailHeader))
                g = position;
            band->Tag = g;
            m_details << band;
            break;
        case alr_DetailFooter:
            if (hasPrevious && previous == alr_Detail)
                band->Tag = g;
            m_detailFooters << band;
            break;
        // Page breaks go into the detail list so they keep their place between the detail bands.
        case alr_NewPage: m_details << band; break;
        case alr_GroupHeader:
        // Group bands enter no list; they are printed only through a TAlDetailLink.
        case alr_GroupFooter: break;
        }
        previous = band->BandType();
        hasPrevious = true;
    }

    // Fonts for the target device, once per run.
    for (TAlLabel* label : m_form->findChildren<TAlLabel*>())
        label->PrepareFor(printer.DpiY);

    // 3., 4.
    PageBottom = printer.PageHeight();
    for (tAlBand* footer : m_pageFooters)
        PageBottom -= ToDeviceY(footer->height());
    // Far below any page bottom, so the first band printed starts a page.
    CurY = 99999;
    FirstPage = true;
    m_pageOpen = false;
    m_stage = RunStage::Titles;
}

bool TAlReport::RunUntil(int pageGoal)
{
    m_pageGoal = pageGoal;
    m_bandDepth = 0;
    // 5.-7.
    if (m_stage == RunStage::Titles) {
        for (tAlBand* band : m_titles)
            PrintBand(band);
        m_stage = RunStage::Details;
        m_detailIndex = 0;
    }
    if (m_stage != RunStage::Details)
        return true;
    // The index is a member so a run stopped at a page break resumes at the same band.
    for (; m_detailIndex < m_details.size(); ++m_detailIndex) {
        tAlBand* band = m_details[m_detailIndex];
        // A band resumed at its page break has printed its group headers already.
        if (!m_resumeAtBreak)
            PrintGroupHeaders(band);
        // False means the page goal was reached; the run waits here with m_resumeAtBreak set.
        if (!PrintBand(band))
            return false;
        if (band->Tag != 0)
            for (tAlBand* footer : m_detailFooters)
                if (footer->Tag == band->Tag)
                    PrintBand(footer);
    }
    for (tAlBand* band : m_reportFooters)
        PrintBand(band);

    // 8., 9.
    EndPage();
    EndRun();
    return true;
}

void TAlReport::EndRun()
{
    m_titles.clear();
    m_pageHeaders.clear();
    m_detailHeaders.clear();
    m_details.clear();
    m_detailFooters.clear();
    m_pageFooters.clear();
    m_reportFooters.clear();
    m_stage = RunStage::Idle;
    m_detailIndex = 0;
    m_resumeAtBreak = false;
    m_bandDepth = 0;
}

void TAlReport::PrintGroupHeaders(tAlBand* band)
{
    if (band->Tag == 0)
        return;
    for (tAlBand* header : m_detailHeaders)
        if (header->Tag == band->Tag)
            PrintBand(header);
}

bool TAlReport::PrintBand(tAlBand* band)
{
    if (band->BandType() == alr_NewPage) {
        // Ends the page; since CurY is then PageBottom, the next band with any height starts a new
        // page.
        EndPage();
        return true;
    }
    const bool detail = band->BandType() == alr_Detail;
    TAlDetailLink* link = band->Link();
    // A detail band printed by the run itself may stop at a page break, between two rows.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(m_bandDepth);
    // Only a detail band printed by RunUntil itself, at depth 1, may stop. Group headers printed
    // inside it never do.
    const bool mayStop = detail && m_bandDepth == 1;
    // Each pass prints one row of the band.
    for (;;) {
        const int h = ToDeviceY(band->height());
        const bool resumed = mayStop && m_resumeAtBreak;
        m_resumeAtBreak = false;
        if (resumed || CurY + h > PageBottom) {
            if (!resumed) {
                EndPage();
                // In preview, the run stops once the pages recorded reach the goal. For example,
                // with goal 3, it stops after closing page 3 and before starting page 4.
                if (mayStop && AlPrinter().Preview && AlPrinter().PageCount() >= m_pageGoal) {
                    m_resumeAtBreak = true;
                    return false;
                }
            }
            StartPage();
            if (detail) {
                PrintGroupHeaders(band);
                if (link) {
                    // The stored group value is updated first, so the check before the row finds
                    // no change and the group header is not printed twice on the new page.
                    link->CheckGroup(TAlDetailLink::Before);
                    if (link->GroupHeader)
                        PrintBand(link->GroupHeader);
                }
            }
        }
        if (link && link->CheckGroup(TAlDetailLink::Before) && link->GroupHeader)
            PrintBand(link->GroupHeader);
        RenderBand(band);
        if (link && link->CheckGroup(TAlDetailLink::After) && link->GroupFooter)
            PrintBand(link->GroupFooter);
        if (!detail)
            break;
        // The new row's value is compared with the last row's to see whether a new group begins.
        bool more = false;
        for (tAlControl* control : band->Controls())
            more = control->Next() || more;
        if (!more)
            break;
    }
    return true;
}

void TAlReport::StartPage()
{
    TAlPrinter& printer = AlPrinter();
    // The first page needs no NewPage call: Canvas creates it in preview, and the printer's page
    // count already starts at 1.
    if (!FirstPage)
        printer.NewPage();
    FirstPage = false;
    // The page exists from its start, even when nothing is drawn on it.
    printer.Canvas();
    CurY = 0;
    m_pageOpen = true;
    for (tAlBand* header : m_pageHeaders)
        RenderBand(header);
}

void TAlReport::EndPage()
{
    CurY = PageBottom;
    // The footers close a page once; before the first page and after a forced page break there is
    // no open page to close.
    if (!m_pageOpen)
        return;
    m_pageOpen = false;
    for (tAlBand* footer : m_pageFooters)
        RenderBand(footer);
}

void TAlReport::RenderBand(tAlBand* band)
{
    TAlPrinter& printer = AlPrinter();
    const int h = ToDeviceY(band->height());
    TRect R;
    // The left edge adds the left margin converted from millimetres to device pixels and subtracts
    // the printer's unprintable offset.
    R.Left = ToDeviceX(band->x()) + RoundHalfEven(printer.DpiX * m_leftMarginMM / 25.4 + 0.5) - printer.OffsetX;
    R.Top = CurY;
    // The right edge is the band's device width less the right margin.
    R.Right = ToDeviceX(band->width()) - RoundHalfEven(printer.DpiX * m_rightMarginMM / 25.4 + 0.5);
    // Bottom is inclusive, so the next band starts at Bottom + 1. For example, CurY 100 with h 40
    // gives rows 100 to 139 and a next CurY of 140.
    R.Bottom = CurY + h - 1;

    if (band->AltColor()) {
        // Starting with AltToggle false, the band's colour fills every second rendering, beginning
        // with the second.
        if (band->AltToggle)
            printer.Canvas()->fillRect(R.toQRect(), band->Color());
        band->AltToggle = !band->AltToggle;
    }

    for (tAlControl* control : band->Controls()) {
        // Control positions are relative to the band and are scaled to the device before being
        // offset by the band's corner.
        TRect C{ToDeviceX(control->x()), ToDeviceY(control->y()), ToDeviceX(control->x() + control->width()),
                ToDeviceY(control->y() + control->height())};
        auto* label = qobject_cast<TAlLabel*>(control);
        if (label && label->AutoSize()) {
            // An auto-sized label takes its measured size at the device dpi. Right-justified
            // labels grow to the left from their right edge, and ClipWidth limits the width.
            const QSize size = label->MeasureValue(label->GetValue(), QSize(C.Width(), C.Height()), printer.DpiY);
            int width = size.width();
            if (label->ClipWidth() > 0)
                width = std::min(width, ToDeviceX(label->ClipWidth()));
            if (label->Alignment() == taRightJustify)
                C.Left = C.Right - width;
            else
                C.Right = C.Left + width;
            C.Bottom = C.Top + size.height();
        }
        C.Left += R.Left;
        C.Right += R.Left;
        C.Top += R.Top;
        C.Bottom += R.Top;
        switch (band->ClipMode()) {
        case cm_Clip: {
            TRect visible;
            // Only the part of a control inside the band is drawn; a control wholly outside is
            // skipped.
            if (IntersectRect(visible, C, R))
                control->PrintIn(visible);
            break;
        }
        case cm_Expand:
            // The band grows to hold the control, so CurY moves past the lowest control.
            R = UnionRect(R, C);
            control->PrintIn(C);
            break;
        // Drawn unclipped; CurY is set by the band's own height.
        case cm_Overwrite: control->PrintIn(C); break;
        }
    }
    CurY = R.Bottom + 1;
}
