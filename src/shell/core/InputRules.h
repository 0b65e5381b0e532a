#pragma once

// The rules of what a user may type into a quantity or a date box, and the message that says what is
// wrong. The screens' checks (shell/InputChecks) show these messages; a unit that checks a whole
// entry (the production entry) uses them without a window.

#include <QString>
#include <optional>

// A quantity box: an empty text is valid (it reads "0"); otherwise it must be a number in the local
// format that is not negative. The message "'text'" + LangMsg[4] (not a number) or LangMsg[5]
// (negative); none when the text is valid.
std::optional<QString> NumberInputProblem(const QString& text);

// A date box: day, month and a four-digit year in the local order, separated by the local date
// separator, of a year from 1900 to 2099. The message "'text'  " + LangMsg[11] (no such date) or the
// one that names the years; none when the text is valid.
std::optional<QString> DateInputProblem(const QString& text);
