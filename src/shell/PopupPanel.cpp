/*
 * Builds a floating panel inside a screen widget: a raised frame with a dark-blue caption bar
 * holding a bold title and a close button, all returned hidden as widget pointers in a PopupPanel
 * value. The caption bar shows a move cursor and is handed to PanelDrag with the panel and the
 * screen. Show places and raises the panel, Park hides it, and IsShown reports whether it is up.
 * The panel is a child of the screen, so Show clamps it to that parent's area.
 */
#include "shell/PopupPanel.h"

#include "shell/GridRoutines.h"
#include "shell/PanelDrag.h"
#include "i18n/core/Settings.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

PopupPanel PopupPanel::Create(QWidget* screen, const char* panelName, const char* barName, const char* captionName,
                              const char* closeName, const QString& caption, const QSize& size)
{
    PopupPanel p;
    p.panel = new QFrame(screen);
    p.panel->setObjectName(QLatin1String(panelName));
    p.panel->setFrameShape(QFrame::Panel);
    p.panel->setFrameShadow(QFrame::Raised);
    p.panel->setLineWidth(2);
    p.panel->setAutoFillBackground(true);
    p.panel->resize(size);
    if (BlueTheme)
        ApplyPanelColour(p.panel);

    p.captionBar = new QFrame(p.panel);
    p.captionBar->setObjectName(QLatin1String(barName));
    // The bar is inset 2 pixels on each side, matching the frame's line width of 2. A panel 300
    // wide gets a bar 296 wide at x 2.
    p.captionBar->setGeometry(2, 2, size.width() - 4, CaptionHeight);
    p.captionBar->setAutoFillBackground(true);
    QPalette pal = p.captionBar->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    p.captionBar->setPalette(pal);
    p.captionBar->setCursor(Qt::SizeAllCursor);

    p.caption = new QLabel(caption, p.captionBar);
    p.caption->setObjectName(QLatin1String(captionName));
    // The title leaves room on the right for the close button. With width 300 the label runs from
    // x 6 to 272, and the button starts at 276.
    p.caption->setGeometry(6, 2, size.width() - 34, CaptionHeight - 4);
    // Presses on the title go through to the caption bar underneath, so the bar gets them for
    // dragging.
    p.caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = p.caption->font();
    bold.setBold(true);
    p.caption->setFont(bold);

    p.closeButton = new QToolButton(p.captionBar);
    p.closeButton->setObjectName(QLatin1String(closeName));
    p.closeButton->setText(QStringLiteral("x"));
    // The button sits 24 pixels from the right edge. With width 300 it spans x 276 to 293, inside
    // the bar that ends at 298.
    p.closeButton->setGeometry(size.width() - 24, 2, 17, CaptionHeight - 4);
    p.closeButton->setAutoRaise(true);
    p.closeButton->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; border: 0px; }"));
    // The arrow cursor replaces the size-all cursor the button would otherwise take from the
    // caption bar.
    p.closeButton->setCursor(Qt::ArrowCursor);

    PanelDrag::attach(p.captionBar, p.panel, screen);
    // The panel is created hidden and only Show makes it visible.
    p.panel->hide();
    return p;
}

void PopupPanel::Show(int left, int top) const
{
    panel->move(left, top);
    // A small screen still shows the whole panel.
    if (QWidget* screen = panel->parentWidget())
        if (screen->width() > 0 && screen->height() > 0)
            KeepPanelInside(screen, panel);
    panel->show();
    // Raising it keeps the panel above sibling widgets that were shown later.
    panel->raise();
}

void PopupPanel::Park() const { panel->hide(); }

// A default PopupPanel with no widget counts as not shown. isHidden looks at the panel's own
// hidden flag, not at whether its ancestors are visible.
bool PopupPanel::IsShown() const { return panel && !panel->isHidden(); }
