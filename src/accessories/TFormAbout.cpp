/*
 * A fixed-size About dialog showing the program icon, three title lines, two support lines and the
 * support address styled as a link. The constructor creates the widgets and sizes each label to
 * its text, then FormCreate fills in the address and version and places every label from those
 * measured sizes. The window's size follows from where the address ends up. A left click anywhere
 * on the dialog closes it, while a left click on the address, caught by the event filter, opens a
 * mail to that address instead.
 */
#include "accessories/TFormAbout.h"

#include "accessories/ProgramIcon.h"
#include "accessories/core/ProgramInfo.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "shell/DesktopServices.h"
#include "shell/Theme.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int kPicture = 64;
constexpr int kMargin = 14;

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text)
{
    // Each label is sized to its text at once, so FormCreate can place the labels from their
    // width() and height().
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->adjustSize();
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormAbout"));
    // The dialog frees itself when closed, so no pointer to it may be kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral(" About..."));
    setWindowIcon(ProgramIcon());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ProgramIcon().pixmap(kPicture, kPicture));
    Image1->setGeometry(kMargin, kMargin, kPicture, kPicture);

    Label1 = NewLabel(this, "Label1", QStringLiteral("Quorvale"));
    QFont big = Label1->font();
    // The program name is drawn 1.8 times the default point size and bold; the label has to be
    // resized afterwards, because its size depends on the font.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    Label1->setFont(big);
    Label1->adjustSize();
    Label2 = NewLabel(this, "Label2", LangText(QStringLiteral("about_what"), QStringLiteral("Production, stock and orders of a small factory")));
    Label3 = NewLabel(this, "Label3", LangText(QStringLiteral("about_maker"), QStringLiteral("made by Quorvale Software")));
    Label4 = NewLabel(this, "Label4", LangText(QStringLiteral("about_question"), QStringLiteral("if you have any questions, sugestions or just")));
    Label5 = NewLabel(this, "Label5", LangText(QStringLiteral("about_support"), QStringLiteral("need software support,  please e-mail us at:")));
    Label_lnk1 = NewLabel(this, "Label_lnk1", QString());
    Label_lnk1->setCursor(Qt::PointingHandCursor);
    QFont link = Label_lnk1->font();
    link.setUnderline(true);
    Label_lnk1->setFont(link);
    QPalette p = Label_lnk1->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label_lnk1->setPalette(p);
    // Presses on the address reach eventFilter first; a left press there is consumed and never
    // gets to the label.
    Label_lnk1->installEventFilter(this);

    FormCreate();
}

QString TFormAbout::AboutCaption(const QString& title, const QString& version)
{
    return title + QStringLiteral("   (v") + version + QStringLiteral(")");
}

void TFormAbout::FormCreate()
{
    // The address label is created empty, so its size is only known after this text and
    // adjustSize.
    Label_lnk1->setText(SupportAddress());
    Label_lnk1->adjustSize();
    setWindowTitle(AboutCaption(QStringLiteral("Quorvale"), ProgramVersionText()));

    // The texts stand to the right of the picture, one under the other; the address sits below
    // them, flush with their right edge, so that the window's width (the right edge of the address
    // and a margin) shows every text whole.
    const int left = kMargin + kPicture + 16;
    // Worked numbers: the texts start at x = 14 + 64 + 16 = 94, and the lower group starts no
    // higher than 14 + 64 + 10 = 88, below the picture.
    int top = kMargin;
    int right = left;
    for (QLabel* l : {Label1, Label2, Label3}) {
        l->move(left, top);
        top += l->height() + 2;
        right = qMax(right, left + l->width());
    }
    top = qMax(top + 10, kMargin + kPicture + 10);
    for (QLabel* l : {Label4, Label5}) {
        l->move(kMargin, top);
        top += l->height() + 1;
        right = qMax(right, kMargin + l->width());
    }
    Label_lnk1->move(qMax(kMargin, right - Label_lnk1->width()), top + 4);

    if (BlueTheme)
        Theme::SetBackground(this, Theme::DialogColor);
    // The width is the address's right edge plus 52 pixels; for example, an address ending at x =
    // 299 gives 300 + 52 = 352.
    const int width = Label_lnk1->geometry().right() + 1 + 52;
    setFixedSize(width, Label_lnk1->geometry().bottom() + 1 + 5);
}

// Each time the dialog is shown, its height is set again from the address's bottom edge plus 6,
// keeping the width from FormCreate.
void TFormAbout::FormShow() { setFixedSize(width(), Label_lnk1->geometry().bottom() + 1 + 6); }

void TFormAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormAbout::FormClick() { close(); }

void TFormAbout::mousePressEvent(QMouseEvent* event)
{
    // A left press anywhere the dialog receives it closes the window; other buttons get the
    // default handling.
    if (event->button() == Qt::LeftButton) {
        FormClick();
        return;
    }
    QDialog::mousePressEvent(event);
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label_lnk1 && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label_lnk1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAbout::Label_lnk1Click() { OpenMailOrWarn(QStringLiteral("mailto:") + SupportAddress(), SupportAddress()); }
