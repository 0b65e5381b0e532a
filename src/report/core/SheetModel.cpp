/*
 * Turns the texts a grid shows into typed cells and tables and writes them out as CSV or as
 * spreadsheet formats. TypedCell reads the current regional separators and first tries ScanNumber,
 * then HasDateShape; only a text that passes a shape test is handed to DecimalText or DateText for
 * parsing. FromRows runs TypedCell on every chosen cell, and CsvText writes the result back
 * through CsvValue and CsvField. NumberFormat, DateFormat and SheetName convert a cell's recorded
 * shape, the regional date pattern and a title into what a spreadsheet accepts.
 */
#include "report/core/SheetModel.h"

#include "store/DateText.h"
#include "store/DecimalText.h"

namespace Sheet {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// What a text is when it is a number as the lists write it.
struct NumberShape {
    bool ok = false;
    int decimals = 0;
    bool grouped = false;
    bool scientific = false;
};

// Trace for "1,234.50" with ',' for thousands and '.' for decimals: after one digit the ',' opens
// grouping, then 234 sets groupDigits to 3 and '.' ends the loop. That gives whole 4 and decimals
// 2, so the text is accepted. "12,34" fails because its last group has 2 digits, and "1234,567"
// fails because the first group has 4 digits.
NumberShape ScanNumber(const QString& t, QChar decimal, QChar thousands)
{
    NumberShape shape;
    const qsizetype n = t.size();
    qsizetype i = 0;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    const qsizetype start = i;
    int digits = 0;
    // -1 means no separator seen yet, so groupDigits counts only once grouping has begun.
    int groupDigits = -1; // digits after the last thousands separator
    while (i < n) {
        if (isDigit(t[i])) {
            ++digits;
            if (groupDigits >= 0)
                ++groupDigits;
            ++i;
        } else if (t[i] == thousands && thousands != decimal && digits > 0 && i + 1 < n && isDigit(t[i + 1])) {
            // The first group holds 1 to 3 digits, every later one exactly 3.
            if (!shape.grouped) {
                if (digits > 3)
                    return {};
                shape.grouped = true;
            } else if (groupDigits != 3) {
                return {};
            }
            groupDigits = 0;
            ++i;
        } else {
            break;
        }
    }
    if (shape.grouped && groupDigits != 3)
        return {};
    const int whole = digits;
    if (i < n && t[i] == decimal) {
        ++i;
        while (i < n && isDigit(t[i])) {
            ++shape.decimals;
            ++i;
        }
    }
    // Rejects texts such as "-" or "." that have no digits. ".5" is still accepted, with whole 0
    // and decimals 1.
    if (whole == 0 && shape.decimals == 0)
        return {};
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        // An exponent is refused when thousands were grouped.
        if (shape.grouped)
            return {};
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        if (i >= n || !isDigit(t[i]))
            return {};
        while (i < n && isDigit(t[i]))
            ++i;
        shape.scientific = true;
    }
    // Any trailing character, such as a unit or a second decimal mark, makes the whole text a
    // non-number.
    if (i != n)
        return {};
    // A code such as "007" or "00" keeps its zeros: it is no number.
    if (whole > 1 && t[start] == QLatin1Char('0') && !shape.grouped)
        return {};
    shape.ok = true;
    return shape;
}

// Three fields of digits separated by the date separator.
bool HasDateShape(const QString& t, QChar separator)
{
    // Each field holds 1 to 4 digits, and a separator counts only after at least one digit.
    // "1/2/3" passes, while "1//2", "1/2/" and "1/2/3/4" fail.
    int fields = 1;
    int digits = 0;
    for (QChar c : t) {
        if (isDigit(c)) {
            if (++digits > 4)
                return false;
        } else if (c == separator && digits > 0) {
            ++fields;
            digits = 0;
        } else {
            return false;
        }
    }
    return fields == 3 && digits > 0;
}

} // namespace

// The original untrimmed text is kept in every case; only the copy t used for typing is trimmed. A
// blank text returns with its kind left at Empty.
Cell TypedCell(const QString& text)
{
    Cell cell;
    cell.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return cell;
    const RegionalSettings& regional = RegionalSettings::current();
    const NumberShape shape = ScanNumber(t, regional.decimalSeparator, regional.thousandSeparator);
    if (shape.ok) {
        QString plain = t;
        // Grouping separators are stripped before parsing. ScanNumber has already checked where
        // they stood, so removing them cannot join unrelated digits.
        if (shape.grouped)
            plain.remove(regional.thousandSeparator);
        if (const auto value = DecimalText::parse(plain)) {
            cell.kind = Cell::Number;
            cell.number = *value;
            // The recorded decimals are capped at 15 and feed NumberFormat later.
            cell.decimals = std::min(shape.decimals, 15);
            cell.grouped = shape.grouped;
            cell.scientific = shape.scientific;
            return cell;
        }
    }
    // The date test runs only when the number test or its parse fails, and both the shape and
    // DateText::parse must agree.
    if (HasDateShape(t, regional.dateSeparator)) {
        if (const auto date = DateText::parse(t)) {
            cell.kind = Cell::Date;
            cell.date = *date;
            return cell;
        }
    }
    cell.kind = Cell::Text;
    return cell;
}

Table FromRows(const std::vector<std::vector<QString>>& rows, const std::vector<int>& columns,
               const std::vector<int>& widths, const QString& title, const QStringList& totalsMarks)
{
    Table table;
    table.title = title;
    table.widths = widths;
    // A negative column or one past a short row's end reads as an empty text, which types as
    // Empty.
    auto cellOf = [&rows](size_t row, int col) -> QString {
        const auto& r = rows[row];
        return col >= 0 && size_t(col) < r.size() ? r[size_t(col)] : QString();
    };
    // Marks are trimmed and blank ones dropped. A match needs a Text cell whose trimmed text
    // equals a mark exactly.
    QStringList marks;
    for (const QString& m : totalsMarks)
        if (!m.trimmed().isEmpty())
            marks << m.trimmed();
    // Headings come from row 0 as plain texts, and data starts at row 1.
    if (!rows.empty())
        for (int c : columns)
            table.headings << cellOf(0, c);
    for (size_t r = 1; r < rows.size(); ++r) {
        std::vector<Cell> cells;
        cells.reserve(columns.size());
        bool any = false;
        bool totals = false;
        for (int c : columns) {
            Cell cell = TypedCell(cellOf(r, c));
            any = any || cell.kind != Cell::Empty;
            totals = totals || (cell.kind == Cell::Text && marks.contains(cell.text.trimmed()));
            cells.push_back(std::move(cell));
        }
        if (!any)
            continue;
        // rows and bold are appended together, so bold[i] always describes rows[i].
        table.rows.push_back(std::move(cells));
        table.bold.push_back(totals);
    }
    return table;
}

QChar ListSeparator(const RegionalSettings& regional)
{
    return regional.decimalSeparator == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
}

namespace {

// A field is returned unchanged unless it holds the separator, a quote, CR or LF. a"b becomes
// "a""b" with the whole field quoted.
QString CsvField(const QString& text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvValue(const Cell& cell)
{
    switch (cell.kind) {
    case Cell::Empty: return QString();
    // The number is written from its shown text, not from cell.number, so it keeps the local
    // decimal mark and the shown decimals. Only the grouping separators are removed.
    case Cell::Number: {
        QString t = cell.text.trimmed();
        if (cell.grouped)
            t.remove(RegionalSettings::current().thousandSeparator);
        return t;
    }
    case Cell::Date: return DateText::DateToStr(cell.date);
    case Cell::Text: return cell.text;
    }
    // Reached only for a kind value outside the enum.
    return cell.text;
}

} // namespace

QString CsvText(const Table& table, QChar separator)
{
    QString out;
    auto line = [&out, separator](const QStringList& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out += separator;
            out += CsvField(fields[i], separator);
        }
        // Every line ends with CR LF, the last line included.
        out += QStringLiteral("\r\n");
    };
    line(table.headings);
    for (const auto& row : table.rows) {
        QStringList fields;
        fields.reserve(qsizetype(row.size()));
        for (const Cell& cell : row)
            fields << CsvValue(cell);
        line(fields);
    }
    return out;
}

QByteArray CsvFileBytes(const Table& table, QChar separator)
{
    // The mark comes before the UTF-8 encoding of the whole CSV text.
    return QByteArray("\xEF\xBB\xBF") + CsvText(table, separator).toUtf8();
}

QString NumberFormat(const Cell& cell)
{
    if (cell.scientific)
        return QStringLiteral("General");
    // For example, decimals 2 with grouping gives "#,##0.00" and decimals 0 without grouping gives
    // "0". An exponent always gives "General".
    QString format = cell.grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (cell.decimals > 0)
        format += QLatin1Char('.') + QString(cell.decimals, QLatin1Char('0'));
    return format;
}

QString DateFormat(const RegionalSettings& regional)
{
    QString format;
    // M becomes m, d and y are kept, apostrophes are dropped, and every other character is
    // escaped. For example, "dd/MM/yyyy" gives dd\/mm\/yyyy.
    for (QChar c : regional.shortDatePattern) {
        if (c == QLatin1Char('M'))
            format += QLatin1Char('m');
        else if (c == QLatin1Char('d') || c == QLatin1Char('y'))
            format += c;
        else if (c != QLatin1Char('\''))
            format += QLatin1Char('\\') + QString(c); // a separator shown as it is
    }
    return format;
}

QString SheetName(const QString& title)
{
    QString name = title;
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char(' ');
    // Runs of spaces left by replaced characters collapse into one. For example, "Q1/Q2 [draft]"
    // becomes "Q1 Q2 draft".
    name = name.simplified().left(31).trimmed();
    // A sheet name may not begin or end with an apostrophe.
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("List") : name;
}

} // namespace Sheet
