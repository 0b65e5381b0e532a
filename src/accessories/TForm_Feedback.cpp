/*
 * A screen for writing a feedback message: a subject line, a free-text memo, a note panel, and
 * Send and Cancel buttons. Prepare clears the memo before each use. Send refuses a blank message,
 * turns the subject and the memo's lines into a mailto link with MailLink, and hands that link to
 * the desktop through OpenMailOrWarn. The screen closes only when the link was taken; otherwise
 * the text stays. resizeEvent keeps the buttons and the note panel anchored to the right edge and
 * stretches the memo and the subject field.
 */
#include "accessories/TForm_Feedback.h"

#include "accessories/core/ProgramInfo.h"
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "shell/ConnectGuarded.h"
#include "shell/DesktopServices.h"
#include "shell/MessageBox.h"
#include "shell/GridRoutines.h"
#include "shell/Theme.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

TForm_Feedback::TForm_Feedback(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_Feedback"));
    Label141 = new QLabel(this);
    Label141->setObjectName(QStringLiteral("Label141"));
    Label141->setGeometry(16, 14, 60, 20);
    Edit8 = new QLineEdit(QStringLiteral("Quorvale  FEEDBACK from"), this);
    Edit8->setObjectName(QStringLiteral("Edit8"));
    Edit8->setGeometry(80, 12, 300, 22);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->move(16, 44);
    Button_FeedbackCancel = new TRe2Buttn(Caption::Cancel(), this);
    Button_FeedbackCancel->setObjectName(QStringLiteral("Button_FeedbackCancel"));
    Button_FeedbackSend = new TRe2Buttn(Caption::Send(), this);
    Button_FeedbackSend->setObjectName(QStringLiteral("Button_FeedbackSend"));
    Panel_note = new QFrame(this);
    Panel_note->setObjectName(QStringLiteral("Panel_note"));
    Panel_note->setFrameShape(QFrame::StyledPanel);
    Panel_note->setAutoFillBackground(true);
    Label2 = new QLabel(Panel_note);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setGeometry(8, 8, 164, 104);
    Panel_note->resize(180, 120);
    if (BlueTheme) {
        QPalette p = Panel_note->palette();
        p.setColor(QPalette::Window, Theme::PanelColor);
        Panel_note->setPalette(p);
    }
    // Each button's clicked() is connected through ConnectGuarded to its handler.
    ConnectGuarded(Button_FeedbackSend, &QAbstractButton::clicked, this, &TForm_Feedback::Button_FeedbackSendClick);
    ConnectGuarded(Button_FeedbackCancel, &QAbstractButton::clicked, this, &TForm_Feedback::Button_FeedbackCancelClick);
    ApplyFormLanguage();
}

void TForm_Feedback::ApplyFormLanguage()
{
    SetCaption(Label141, QStringLiteral("label_subject"), QStringLiteral("Subject :"));
    SetCaption(Label2, QStringLiteral("label_feedbacknote"),
               QStringLiteral("Please send us your ideas, questions, feedback, and/or suggestions, so that we can "
                              "improve it for everyone."));
}

// Cancel is the button this screen reports as its close button.
QAbstractButton* TForm_Feedback::CloseButton() const { return Button_FeedbackCancel; }

void TForm_Feedback::Prepare()
{
    Panel_note->show();
    Memo1->clear();
    Memo1->setFocus();
}

QString TForm_Feedback::MailLink(const QString& address, const QString& subject, const QStringList& lines)
{
    // Each line follows a line break "%0A"; the blanks that end the message are dropped (it starts
    // with the first break, so there are none before it).
    QString body;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Only the last line is trimmed at its end; for example, {"x", "y  "} gives body "%0A" +
        // MailtoText("x") + "%0A" + MailtoText("y").
        if (i == lines.size() - 1) {
            while (!line.isEmpty() && line.back().isSpace())
                line.chop(1);
        }
        body += QStringLiteral("%0A") + MailtoText(line);
    }
    // The subject and every line pass through MailtoText, while the address is put in as it
    // stands; the link always ends with an empty bcc.
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") + MailtoText(subject) + QStringLiteral("&body=")
           + body + QStringLiteral("&bcc=");
}

void TForm_Feedback::Button_FeedbackSendClick()
{
    // A memo holding only blanks or line breaks counts as empty and gets LangMsg[1].
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        MessageBox::information(LangMsg[1]);
        Memo1->setFocus();
        return;
    }
    // The memo's lines: a text that ends with a line break has no empty line after it.
    QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    // For example, "a\nb\n" splits into {"a", "b", ""}, and the trailing "" is dropped, leaving
    // two lines.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // When no mail program takes the message, the screen stays with the text the user wrote.
    if (!OpenMailOrWarn(MailLink(SupportAddress(), Edit8->text(), lines), SupportAddress())) {
        Memo1->setFocus();
        return;
    }
    // Once the mail program has the message, the screen closes the same way Cancel does.
    Button_FeedbackCancelClick();
}

void TForm_Feedback::Button_FeedbackCancelClick() { CloseScreen(); }

void TForm_Feedback::paintEvent(QPaintEvent*)
{
    // Without the blue theme nothing is painted here, and the widget's ordinary background shows.
    if (!BlueTheme)
        return;
    QPainter p(this);
    PaintGradient(this, p, BlueThemeTop, BlueThemeBottom);
}

void TForm_Feedback::resizeEvent(QResizeEvent* event)
{
    ScreenForm::resizeEvent(event);
    const int h = height();
    const int w = width();
    // Send sits 83 pixels above the bottom edge and Cancel 24 pixels above Send, both 100 pixels
    // from the right edge.
    Button_FeedbackSend->setGeometry(w - 100, h - 83, 75, 22);
    Button_FeedbackCancel->setGeometry(w - 100, h - 107, 75, 22);
    // Worked numbers for an 800 × 600 screen: the memo is max(100, 564) = 564 wide and max(40,
    // 506) = 506 high, the subject field is min(400, 484) = 400 wide, and the note panel sits at x
    // = 600.
    Memo1->resize(qMax(100, w - 16 - 220), qMax(40, h - 94));
    Panel_note->move(w - 200, 44);
    Edit8->resize(qMax(120, qMin(400, w - 96 - 220)), Edit8->height());
}
