/*
 * Custom painting and bevel tracking for the flat push button. m_bevel changes with the mouse
 * entering, leaving and pressing, with the Enter key and with the loss of focus; setBevel repaints
 * only when the bevel actually changes. m_mouseOutside decides whether a release restores the
 * raised bevel or clears it. Two colour fields let a disabled button paint in the palette's
 * disabled colour and get its own colour back when enabled again. A stored caption key lets the
 * caption follow language changes until someone sets a different text.
 */
#include "accessories/TRe2Buttn.h"

#include "i18n/core/Language.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

TRe2Buttn::TRe2Buttn(QWidget* parent) : TRe2Buttn(QString(), parent) {}

TRe2Buttn::TRe2Buttn(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // The starting colours come from the widget's palette; m_enabledFontColor keeps a copy for
    // when the button is enabled again.
    m_fontColor = palette().color(QPalette::Active, QPalette::ButtonText);
    m_enabledFontColor = m_fontColor;
    m_color = palette().color(QPalette::Button);
    setFocusPolicy(Qt::StrongFocus);
    // Without auto-default, Enter does not fall to this button as a dialog default; only
    // keyPressEvent reacts to Enter, and only while the button has the focus.
    setAutoDefault(false);
    resize(75, 25);
    setAttribute(Qt::WA_Hover, true);
    if (!caption.isEmpty())
        setSharedCaptionKey(::Caption::KeyOf(caption));
}

void TRe2Buttn::setFontColor(const QColor& color)
{
    // While the button is disabled, m_fontColor holds the grey, so the new colour is stored only
    // in m_enabledFontColor and shows when changeEvent re-enables the button.
    if (isEnabled())
        m_fontColor = color;
    m_enabledFontColor = color;
    update();
}

void TRe2Buttn::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void TRe2Buttn::setBevel(Bevel bevel)
{
    if (m_bevel != bevel) {
        m_bevel = bevel;
        update();
    }
}

void TRe2Buttn::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    m_mouseOutside = false;
    setBevel(Bevel::Raised);
}

void TRe2Buttn::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    m_mouseOutside = true;
    setBevel(Bevel::None);
}

void TRe2Buttn::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setBevel(Bevel::Lowered);
}

void TRe2Buttn::mouseReleaseEvent(QMouseEvent* event)
{
    QPointer<TRe2Buttn> self(this);
    // A slot of clicked() may destroy the button; the QPointer then becomes null, and no member is
    // touched after that.
    QPushButton::mouseReleaseEvent(event); // raises the click
    if (!self)
        return;
    if (event->button() == Qt::LeftButton && !m_mouseOutside)
        setBevel(Bevel::Raised);
}

void TRe2Buttn::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeats are skipped, so holding Enter down clicks only once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        setBevel(Bevel::Lowered);
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TRe2Buttn::keyReleaseEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // On release the bevel is raised again if the mouse is over the button; otherwise Enter's
    // lowered bevel is cleared.
    if (!m_mouseOutside)
        setBevel(Bevel::Raised);
    else if (enter)
        setBevel(Bevel::None);
    if (enter) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void TRe2Buttn::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    if (!hasFocus())
        setBevel(Bevel::None);
}

void TRe2Buttn::setSharedCaptionKey(const QString& key)
{
    m_captionKey = key;
    // The caption in place now is remembered, so changeEvent can tell whether anyone has replaced
    // it since.
    m_keyedCaption = key.isEmpty() ? QString() : text();
}

void TRe2Buttn::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && !m_captionKey.isEmpty()) {
        // The shared caption is retranslated only if the text is still the one the key gave; a
        // text set by hand drops the key for good.
        if (text() == m_keyedCaption) {
            setText(::Caption::OfKey(m_captionKey));
            m_keyedCaption = text();
        } else {
            m_captionKey.clear();
        }
    }
    if (event->type() == QEvent::EnabledChange) {
        // Disabling saves the current colour and switches to the palette's disabled colour;
        // enabling restores the saved colour.
        if (!isEnabled()) {
            m_enabledFontColor = m_fontColor;
            m_fontColor = palette().color(QPalette::Disabled, QPalette::WindowText);
        } else {
            m_fontColor = m_enabledFontColor;
        }
        update();
    }
    QPushButton::changeEvent(event);
}

void TRe2Buttn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_color);
    // Single border.
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Mid);
    if (m_bevel != Bevel::None) {
        // The bevel is drawn one pixel inside the border: light at the top and left with dark at
        // the bottom and right when raised, the reverse when lowered.
        const QRect b = r.adjusted(1, 1, -2, -2);
        const QColor topLeft = m_bevel == Bevel::Raised ? light : dark;
        const QColor bottomRight = m_bevel == Bevel::Raised ? dark : light;
        p.setPen(topLeft);
        p.drawLine(b.topLeft(), b.topRight());
        p.drawLine(b.topLeft(), b.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(b.bottomLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomRight());
    }
    QRect textRect = r.adjusted(2, 2, -2, -2);
    // A lowered button draws its caption one pixel further right and down, so the caption looks
    // pushed in.
    if (m_bevel == Bevel::Lowered)
        textRect.translate(1, 1);
    p.setFont(font());
    p.setPen(m_fontColor);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        QStyleOptionFocusRect fo;
        fo.initFrom(this);
        fo.rect = r.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &p, this);
    }
}
