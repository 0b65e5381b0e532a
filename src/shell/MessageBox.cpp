/*
 * Routes every message box of the program through MessageBox::ask. A box is either shown with
 * QMessageBox or, in scripted mode, answered from a queue without being shown. Every box, in both
 * modes, is appended to a shown list that tests read, and it is also written to a log file when
 * one is configured. All of this state lives in one process-wide object, built from environment
 * variables on first use; the test setters below then change it.
 */
#include "shell/MessageBox.h"

#include "i18n/core/Language.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <deque>

namespace {

struct State {
    bool scripted = false;
    // Consumed front first, one answer per box; when it runs dry the accepting answer of the
    // buttons is used.
    std::deque<MessageBox::Answer> answers;
    // Grows with every box until clearShown.
    QList<MessageBox::Shown> shown;
    QString log; // QUORVALE_MESSAGE_LOG: every box appended to this file
};

// A program started by a test runs scripted when QUORVALE_MESSAGE_ANSWERS is set: nothing is
// shown, the answers come from its list ("Yes,No,Ok,Cancel", then the accepting button), and with
// QUORVALE_MESSAGE_LOG every box is appended to that file as one line: its kind, its answer and
// its text with the line breaks as " | ".
State& state()
{
    static State s = [] {
        State st;
        if (qEnvironmentVariableIsSet("QUORVALE_MESSAGE_ANSWERS")) {
            st.scripted = true;
            // Empty entries are skipped and unknown names become Ok. Example: "yes, No,,x" gives
            // Yes, No, Ok.
            const QStringList names = qEnvironmentVariable("QUORVALE_MESSAGE_ANSWERS").split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& n : names) {
                const QString a = n.trimmed().toLower();
                st.answers.push_back(a == QLatin1String("yes")      ? MessageBox::Yes
                                     : a == QLatin1String("no")     ? MessageBox::No
                                     : a == QLatin1String("cancel") ? MessageBox::Cancel
                                                                    : MessageBox::Ok);
            }
        }
        // Read even when not scripted, so boxes really shown are logged too. Both variables are
        // read only once, and later changes to the environment are ignored.
        st.log = qEnvironmentVariable("QUORVALE_MESSAGE_LOG");
        return st;
    }();
    return s;
}

void logShown(const QString& path, const MessageBox::Shown& box)
{
    // Indexed by the Kind and Answer values, so these names must follow the order of those
    // enumerators.
    static const char* const kinds[] = {"information", "warning", "error", "question"};
    static const char* const answers[] = {"Ok", "Cancel", "Yes", "No"};
    QFile f(path);
    // A log that cannot be opened is skipped silently. The file is opened and closed again for
    // each box.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString text = box.text;
    // CRLF is replaced first, so one break gives a single " | " rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).replace(QLatin1Char('\r'), QStringLiteral(" | ")).replace(QLatin1Char('\n'), QStringLiteral(" | "));
    f.write(QByteArray(kinds[box.kind]) + ' ' + answers[box.answer] + ' ' + text.toUtf8() + '\n');
}

MessageBox::Answer acceptingAnswer(MessageBox::Buttons b)
{
    switch (b) {
    case MessageBox::YesCancel:
    case MessageBox::YesNo:
        return MessageBox::Yes;
    default:
        return MessageBox::Ok;
    }
}

bool answerFits(MessageBox::Answer a, MessageBox::Buttons b)
{
    switch (b) {
    case MessageBox::OkOnly: return a == MessageBox::Ok;
    case MessageBox::OkCancel: return a == MessageBox::Ok || a == MessageBox::Cancel;
    case MessageBox::YesCancel: return a == MessageBox::Yes || a == MessageBox::Cancel;
    case MessageBox::OkNo: return a == MessageBox::Ok || a == MessageBox::No;
    case MessageBox::YesNo: return a == MessageBox::Yes || a == MessageBox::No;
    }
    // Unreachable for the listed button sets; it only gives the function a return value.
    return false;
}

MessageBox::Answer showReal(const QString& text, MessageBox::Buttons buttons, MessageBox::Kind kind, bool rejectDefault)
{
    // The active window may be null, and the box then has no parent.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationName().isEmpty() ? QStringLiteral("Quorvale")
                                                                 : QApplication::applicationName());
    // The texts break their lines with carriage returns, which a label would not show as breaks.
    QString shown = text;
    // Same order as in the log: CRLF first, so it becomes one newline.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (kind) {
    case MessageBox::Information: box.setIcon(QMessageBox::Information); break;
    case MessageBox::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageBox::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageBox::Question: box.setIcon(QMessageBox::Question); break;
    }
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
    case MessageBox::OkOnly: ok = box.addButton(QMessageBox::Ok); break;
    case MessageBox::OkCancel: ok = box.addButton(QMessageBox::Ok); cancel = box.addButton(QMessageBox::Cancel); break;
    case MessageBox::YesCancel: yes = box.addButton(QMessageBox::Yes); cancel = box.addButton(QMessageBox::Cancel); break;
    case MessageBox::OkNo: ok = box.addButton(QMessageBox::Ok); no = box.addButton(QMessageBox::No); break;
    case MessageBox::YesNo: yes = box.addButton(QMessageBox::Yes); no = box.addButton(QMessageBox::No); break;
    }
    // The buttons speak the program's language, not the system's.
    const std::pair<QPushButton*, QString> captions[] = {
        {ok, LangText(QStringLiteral("button_msgok"), QStringLiteral("OK"))},
        {cancel, LangText(QStringLiteral("button_msgcancel"), QStringLiteral("Cancel"))},
        {yes, LangText(QStringLiteral("button_msgyes"), QStringLiteral("Yes"))},
        {no, LangText(QStringLiteral("button_msgno"), QStringLiteral("No"))},
    };
    for (const auto& [button, caption] : captions)
        if (button)
            button->setText(caption);
    QPushButton* reject = cancel ? cancel : no;
    // With rejectDefault the Cancel or No button becomes the default when there is one; otherwise
    // the default is Ok, or Yes when there is no Ok.
    box.setDefaultButton(rejectDefault && reject ? reject : (ok ? ok : yes));
    if (cancel)
        box.setEscapeButton(cancel);
    else if (no)
        box.setEscapeButton(no);
    // Every box opens at the same fixed position.
    box.move(MessageBox::Left, MessageBox::Top);
    // The hourglass must not hide the pointer while the user reads the box.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == ok)
        return MessageBox::Ok;
    if (clicked == yes)
        return MessageBox::Yes;
    if (clicked == no)
        return MessageBox::No;
    // A box closed without a button (Escape or the window's close) counts as its rejecting answer:
    // Cancel, else No, else Ok.
    if (clicked == cancel || clicked == nullptr)
        return cancel ? MessageBox::Cancel : (no ? MessageBox::No : MessageBox::Ok);
    return MessageBox::Cancel;
}

} // namespace

MessageBox::Answer MessageBox::ask(const QString& text, Buttons buttons, Kind kind, bool rejectDefault)
{
    State& s = state();
    Answer answer;
    if (s.scripted) {
        // With the queue empty, a scripted box takes the accepting answer, such as Yes for YesNo.
        answer = acceptingAnswer(buttons);
        if (!s.answers.empty()) {
            answer = s.answers.front();
            s.answers.pop_front();
            // A queued answer that does not fit the buttons only raises a warning and is still
            // returned.
            if (!answerFits(answer, buttons))
                qWarning("MessageBox: scripted answer does not fit the buttons of \"%s\"", qPrintable(text));
        }
    } else {
        answer = showReal(text, buttons, kind, rejectDefault);
    }
    // Recorded after the answer is known, in both modes, so tests see what each box returned.
    s.shown.append({kind, buttons, text, answer, rejectDefault});
    if (!s.log.isEmpty())
        logShown(s.log, s.shown.back());
    return answer;
}

void MessageBox::information(const QString& text) { ask(text, OkOnly, Information); }
void MessageBox::warning(const QString& text) { ask(text, OkOnly, Warning); }
void MessageBox::error(const QString& text) { ask(text, OkOnly, Error); }
bool MessageBox::confirm(const QString& text) { return ask(text, OkCancel, Question) == Ok; }
// The same as confirm, except that Cancel is the default button.
bool MessageBox::confirmCancelDefault(const QString& text) { return ask(text, OkCancel, Question, true) == Ok; }

// Only the flag changes; the queued answers and the log path are left as they are.
void MessageBox::setTestMode(bool scripted) { state().scripted = scripted; }
bool MessageBox::testMode() { return state().scripted; }
void MessageBox::setNextAnswer(Answer answer) { state().answers.push_back(answer); }
void MessageBox::clearAnswers() { state().answers.clear(); }
const QList<MessageBox::Shown>& MessageBox::shown() { return state().shown; }

QStringList MessageBox::shownTexts()
{
    QStringList texts;
    for (const auto& s : state().shown)
        texts << s.text;
    return texts;
}

QString MessageBox::lastText() { return state().shown.isEmpty() ? QString() : state().shown.back().text; }
void MessageBox::clearShown() { state().shown.clear(); }

// Pairs a push of the wait cursor with a pop of it in the destructor, so nested Hourglass objects
// stack and each one undoes only its own cursor.
Hourglass::Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Hourglass::~Hourglass() { QApplication::restoreOverrideCursor(); }
