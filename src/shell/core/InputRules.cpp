/*
 * Checks what was typed into a quantity or date box and returns the message for its problem, or
 * none. A date must first match the local layout, then DateText parses it, then its year must lie
 * in range.
 */
#include "shell/core/InputRules.h"

#include "i18n/core/Language.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/RegionalSettings.h"

#include <QStringList>

std::optional<QString> NumberInputProblem(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto value = DecimalText::parse(text);
    if (!value)
        return "'" + text + "'" + LangMsg[4];
    if (*value < 0)
        return "'" + text + "'" + LangMsg[5];
    return std::nullopt;
}

namespace {

// Day, month and year as the local pattern orders them, each only digits, the year of four.
bool writtenAsLocalDate(const QString& text)
{
    const RegionalSettings& rs = RegionalSettings::current();
    const QStringList parts = text.split(rs.dateSeparator);
    if (parts.size() != 3)
        return false;
    const qsizetype y = rs.shortDatePattern.indexOf('y');
    const qsizetype d = rs.shortDatePattern.indexOf('d');
    const qsizetype m = rs.shortDatePattern.indexOf('M');
    // The year is first only when 'y' comes before both 'd' and 'M' in the pattern, otherwise
    // last: "dd/MM/yyyy" gives d=0 and y=6, so part 2.
    const int yearPart = (y < d && y < m) ? 0 : 2;
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts[i];
        const qsizetype digits = p.size();
        // So with that pattern "1/2/2024" passes but "1/2/24" fails, since the year needs exactly
        // four digits.
        if (i == yearPart ? digits != 4 : (digits < 1 || digits > 2))
            return false;
        for (const QChar c : p)
            if (c.unicode() < '0' || c.unicode() > '9')
                return false;
    }
    return true;
}

} // namespace

std::optional<QString> DateInputProblem(const QString& text)
{
    const auto date = writtenAsLocalDate(text) ? DateText::parse(text) : std::nullopt;
    if (date && DateText::InYearRange(*date))
        return std::nullopt;
    // A date that parsed but reaches here lies outside the year range.
    if (!date)
        return "'" + text + "'  " + LangMsg[11];
    return "'" + text + "'  "
           + LangText(QStringLiteral("msg_DateYearRange"), QStringLiteral("has a year outside %1 to %2 ..!  Please correct."))
                 .arg(DateText::FirstYear)
                 .arg(DateText::LastYear);
}
