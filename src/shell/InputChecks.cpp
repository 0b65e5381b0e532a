/*
 * Validates and steers what the user types into quantity and date boxes. Each Check function reads
 * the box text and, on failure, shows one message through MessageBox and gives the box the focus
 * back. It returns a flag and leaves the decision to the caller; CheckQuantityEdit runs
 * CheckNumberEdit first. InputKeyFilter drops unwanted characters when the key is pressed, before
 * any check runs. StepDateWithBar turns moves of a small scroll bar into StepDateEdit calls.
 */
#include "shell/InputChecks.h"

#include "i18n/core/Language.h"
#include "shell/MessageBox.h"
#include "shell/core/InputRules.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/RegionalSettings.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

bool CheckNumberEdit(QLineEdit* box)
{
    const QString text = box->text();
    // An empty box is not parsed: it is rewritten as "0" and passes, so code after a successful
    // check always finds a number in it.
    if (text.isEmpty()) {
        box->setText(QStringLiteral("0"));
        return true;
    }
    // NumberInputProblem yields a message only when the text fails; an empty optional means the
    // number is accepted.
    if (const auto problem = NumberInputProblem(text)) {
        MessageBox::information(*problem);
        box->setFocus();
        return false;
    }
    return true;
}

bool CheckDateEdit(QLineEdit* box)
{
    if (const auto problem = DateInputProblem(box->text())) {
        MessageBox::information(*problem);
        box->setFocus();
        return false;
    }
    return true;
}

bool HasIllegalCharacters(const QString& text)
{
    static const QString illegal = QStringLiteral("*/:;\\|");
    bool found = false;
    for (const QChar c : text)
        if (illegal.contains(c)) {
            MessageBox::information(LangMsg[50]);
            found = true;
        }
    return found;
}

// The box is the QObject parent, so the filter is destroyed together with the box.
InputKeyFilter::InputKeyFilter(QWidget* box, Kind kind) : QObject(box), m_kind(kind) {}

InputKeyFilter* InputKeyFilter::install(QWidget* box, Kind kind)
{
    auto* filter = new InputKeyFilter(box, kind);
    // The same filter object watches both the box and any inner line edit; keys typed into either
    // reach eventFilter.
    box->installEventFilter(filter);
    // An editable list types into its own line edit.
    if (auto* edit = box->findChild<QLineEdit*>())
        edit->installEventFilter(filter);
    return filter;
}

bool InputKeyFilter::accepts(Kind kind, QChar c)
{
    // Backspace, character 12, '.' and the digits pass for both kinds; only the separator checked
    // below depends on the kind.
    if (c == QChar(8) || c == QChar(12) || c == '.' || (c >= '0' && c <= '9'))
        return true;
    const RegionalSettings& rs = RegionalSettings::current();
    return c == (kind == Quantity ? rs.decimalSeparator : rs.dateSeparator);
}

bool InputKeyFilter::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without a printable character (editing keys, shortcuts) are not the filter's business.
    if (text.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    // A single rejected printable character drops the whole key event, even when the event carries
    // several characters. Non-printable characters in the text never cause a drop.
    for (const QChar c : text)
        if (c.isPrint() && !accepts(m_kind, c))
            return true; // dropped
    return false;
}

void StepDateEdit(QLineEdit* box, int days)
{
    const QDate date = DateText::StrToDate(box->text());
    box->setText(DateText::DateToStr(date.addDays(days)));
}

void StepDateWithBar(QScrollBar* bar, QLineEdit* box)
{
    const int position = bar->value();
    // A value of 0 is the bar's resting place, so nothing has moved.
    if (position == 0)
        return;
    {
        // Signals are blocked while the bar is reset, so the reset does not report a new value and
        // re-enter this function. The blocker ends at the closing brace, before the date is
        // stepped. Example: a bar moved to 1 (down arrow) gives -1, one day earlier.
        const QSignalBlocker block(bar);
        bar->setValue(0);
    }
    // The up arrow (-1) steps one day later.
    if (DateText::parse(box->text()))
        StepDateEdit(box, -position);
    else
        CheckDateEdit(box);
}

bool CheckQuantityEdit(QLineEdit* box, int width, double& value)
{
    if (!CheckNumberEdit(box))
        return false;
    const QString typed = box->text();
    const auto number = DecimalText::parse(typed);
    const QString normalised = number ? DecimalText::FloatToStr(*number) : QString();
    // Text that does not parse, or whose shortest form is longer than width, is refused; the box
    // keeps what was typed.
    if (!number || normalised.size() > width) {
        MessageBox::information(QLatin1Char('\'') + typed + QLatin1Char('\'') + LangMsg[3]);
        box->setFocus();
        return false;
    }
    // Only on success does the box take the shortened text and value get written; on failure value
    // is left untouched.
    box->setText(normalised);
    value = *number;
    return true;
}
