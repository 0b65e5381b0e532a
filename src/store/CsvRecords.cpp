/*
 * Converts between CSV text and the fixed-size binary records of the company's data files, in both
 * directions. ReadRecords splits the CSV bytes into rows with CsvReader and checks the header row
 * against the layout's field names. It then has FieldChecker turn each value into Windows-1252
 * bytes and check its kind and length, and stores each value into a record buffer that is zeroed
 * for every row; a row with any problem is dropped and each problem is collected with its file and
 * line. WriteRecords goes the other way, turning each record back into UTF-8 CSV. ReadFolder reads
 * one CSV per layout file, and WriteDataFiles writes the records whole as an import plan through a
 * CompanySession.
 */
#include "store/CsvRecords.h"

#include "store/CompanySession.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/RecordFile.h"
#include "store/RegionalSettings.h"
#include "store/StoreError.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <array>
#include <cstring>

namespace CsvRecords {

using RecordLayout::Field;
using RecordLayout::Kind;

namespace {

QString located(const QString& shown, int line, const QString& text)
{
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(shown).arg(line).arg(text) : QStringLiteral("%1: %2").arg(shown, text);
}

// --- CSV rows ----------------------------------------------------------------------------------

// Splits CSV bytes into rows, one at a time: fields separated by commas, a field in double quotes
// may hold commas, line breaks and doubled quotes; CR LF, LF and CR end a row; blank lines are
// skipped. The fields are UTF-8 bytes (quotes, commas and line breaks are single bytes in UTF-8).
class CsvReader {
public:
    // Keeps references to shown and problems and pointers into bytes, so all three must outlive
    // the reader. A UTF-8 byte-order mark at the start is skipped so it does not become part of
    // the first header name.
    CsvReader(const QByteArray& bytes, const QString& shown, QStringList& problems)
        : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()), m_shown(shown), m_problems(problems)
    {
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
    }

    // The next row into fields (which keep their storage from row to row); false at the end.
    bool next(std::vector<QByteArray>& fields, int& count, int& rowLine)
    {
        // rowLine starts at the current line and moves on past blank lines, so a row's problems
        // name the line where the row begins even when quoted line breaks carry it further.
        count = 0;
        rowLine = m_line;
        bool rowHasData = false;
        bool quoted = false, wasQuoted = false;
        // The pointer is fetched again after each field ends, because take may resize the vector
        // and move its elements.
        QByteArray* field = &take(fields, count);
        auto endField = [&] {
            ++count;
            field = &take(fields, count);
            wasQuoted = false;
        };
        while (m_p < m_end) {
            const char c = *m_p++;
            if (quoted) {
                if (c == '"') {
                    // A doubled quote inside quotes is one literal quote; a single one closes the
                    // quoting.
                    if (m_p < m_end && *m_p == '"') {
                        field->append('"');
                        ++m_p;
                    } else {
                        quoted = false;
                        wasQuoted = true;
                    }
                } else {
                    // A line break inside quotes is kept in the field and still counted, so later
                    // rows report their real lines. A CR inside quotes is kept as well.
                    if (c == '\n')
                        ++m_line;
                    // The run of ordinary characters up to the next quote or line break at once.
                    const char* run = m_p;
                    while (m_p < m_end && *m_p != '"' && *m_p != '\n')
                        ++m_p;
                    field->append(c).append(run, m_p - run);
                }
                continue;
            }
            // The CR of a CR LF pair is dropped so that the pair ends one row, not two.
            if (c == '\r' && m_p < m_end && *m_p == '\n')
                continue;
            if (c == '\n' || c == '\r') {
                ++m_line;
                // A line with nothing on it is skipped. A line holding only "" or a lone comma
                // counts as data and returns a row.
                if (rowHasData || !field->isEmpty() || count > 0) {
                    // count includes the field being read: for "a,b" it is 1 after the comma and 2
                    // on return.
                    ++count;
                    return true;
                }
                rowLine = m_line;
                continue;
            }
            rowHasData = true;
            if (c == ',') {
                endField();
            } else if (c == '"' && field->isEmpty() && !wasQuoted) {
                quoted = true;
            } else {
                // Text after a closing quote, as in "a"b, is reported once for the field and still
                // appended, giving ab.
                if (wasQuoted) {
                    m_problems.append(located(m_shown, m_line, QStringLiteral("text after a closing quote")));
                    wasQuoted = false;
                }
                // The run of ordinary characters up to the next separator, quote or line break.
                const char* run = m_p;
                while (m_p < m_end && *m_p != ',' && *m_p != '"' && *m_p != '\n' && *m_p != '\r')
                    ++m_p;
                field->append(c).append(run, m_p - run);
            }
        }
        // An unclosed quote at the end of the data is reported, and the row is still returned with
        // what was read.
        if (quoted)
            m_problems.append(located(m_shown, rowLine, QStringLiteral("a quoted field is not closed")));
        if (rowHasData || !field->isEmpty() || count > 0) {
            ++count;
            return true;
        }
        return false;
    }

private:
    // Grows the vector as a row needs more fields and empties the slot in place, so the same
    // QByteArray objects serve every row.
    static QByteArray& take(std::vector<QByteArray>& fields, int index)
    {
        if (size_t(index) >= fields.size())
            fields.resize(size_t(index) + 1);
        fields[size_t(index)].resize(0);
        return fields[size_t(index)];
    }

    const char* m_p;
    const char* m_end;
    int m_line = 1;
    const QString& m_shown;
    QStringList& m_problems;
};

// --- Texts ---------------------------------------------------------------------------------------

// The code point of the UTF-8 sequence at p (advancing p), or -1 when the bytes are not UTF-8.
long nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    // ASCII bytes are their own code points. Note that p has already moved past the lead byte when
    // -1 is returned, so callers stop at the first fault.
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int more = 0;
    long cp = 0;
    long minimum = 0;
    if ((b & 0xE0) == 0xC0) {
        more = 1, cp = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        more = 2, cp = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        more = 3, cp = b & 0x07, minimum = 0x10000;
    } else {
        return -1;
    }
    // A sequence cut off by the end of the text is not UTF-8.
    if (end - p < more)
        return -1;
    for (int i = 0; i < more; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return -1;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += more;
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values above U+10FFFF
    // and surrogate halves.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    return cp;
}

// Pads to at least four lowercase hex digits: 0x7F gives "007f" and 0x1F600 gives "1f600".
QString hex4(long cp) { return QStringLiteral("%1").arg(qulonglong(cp), 4, 16, QChar('0')); }

// The Windows-1252 bytes of a UTF-8 text; on a fault, the problem (and false).
bool toCp1252(const QByteArray& utf8, bool refuseControls, QByteArray& out, QString& problem)
{
    // refuseControls (the neutral format) refuses bytes below 0x20 and 0x7F, so tabs and line
    // breaks inside quoted fields are refused too. Any such byte ends the ASCII scan, and the loop
    // below then reports it by its code.
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.constData());
    const auto* end = p + utf8.size();
    // Plain ASCII (most texts) is its own Windows-1252.
    bool ascii = true;
    for (const auto* q = p; q < end && ascii; ++q)
        ascii = *q < 0x80 && !(refuseControls && (*q < 0x20 || *q == 0x7F));
    if (ascii) {
        // Copied into the buffer's own storage: sharing the field's would cost a copy at its next use.
        out.resize(0);
        out.append(utf8);
        return true;
    }
    out.resize(0);
    while (p < end) {
        const long cp = nextCodePoint(p, end);
        if (cp < 0) {
            problem = QStringLiteral("the text is not valid UTF-8");
            return false;
        }
        if (refuseControls && (cp < 0x20 || cp == 0x7F)) {
            problem = QStringLiteral("control character U+%1 in the text").arg(hex4(cp));
            return false;
        }
        // A '?' from byteFor for any code point other than '?' itself is taken as "no Windows-1252
        // byte", so the value is refused.
        const char byte = Cp1252::byteFor(char32_t(cp));
        if (byte == '?' && cp != '?') {
            const char32_t c32 = char32_t(cp);
            const QString shown = QString::fromUcs4(&c32, 1);
            // A blank or an invisible character (a byte-order mark) by its code alone.
            const bool visible = QChar::isPrint(c32) && !QChar::isSpace(c32);
            problem = visible ? QStringLiteral("character '%1' (U+%2) cannot be written in Windows-1252").arg(shown, hex4(cp))
                              : QStringLiteral("character U+%1 cannot be written in Windows-1252").arg(hex4(cp));
            return false;
        }
        out.append(byte);
    }
    return true;
}

// The UTF-8 form of every Windows-1252 byte.
const std::array<QByteArray, 256>& utf8Of()
{
    // Built once, on the first call, by decoding every byte value. WriteRecords then only looks
    // bytes up.
    static const std::array<QByteArray, 256> table = [] {
        std::array<QByteArray, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            t[size_t(b)] = Cp1252::decode(&c, 1).toUtf8();
        }
        return t;
    }();
    return table;
}

// --- Values --------------------------------------------------------------------------------------

bool isNeutralNumber(const QByteArray& v)
{
    // -?[0-9]+(\.[0-9]+)?
    qsizetype i = 0;
    const qsizetype n = v.size();
    // Examples: "-12.5" and "0" pass; "12.", ".5", "+1", "1e3" and "1,5" fail.
    if (i < n && v[i] == '-')
        ++i;
    const qsizetype digitsFrom = i;
    while (i < n && v[i] >= '0' && v[i] <= '9')
        ++i;
    if (i == digitsFrom)
        return false;
    if (i < n && v[i] == '.') {
        const qsizetype decimalsFrom = ++i;
        while (i < n && v[i] >= '0' && v[i] <= '9')
            ++i;
        if (i == decimalsFrom)
            return false;
    }
    return i == n;
}

// Empty text is not digits, so an empty optional field has to be let through before this is
// called. A sign is refused.
bool allDigits(const QByteArray& v)
{
    if (v.isEmpty())
        return false;
    for (const char c : v)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The date of a text written dd/mm/yyyy.
QDate neutralDate(const QByteArray& v) { return QDate(v.mid(6, 4).toInt(), v.mid(3, 2).toInt(), v.left(2).toInt()); }

// The problem of a date written dd/mm/yyyy, or none.
QString neutralDateProblem(const QByteArray& v)
{
    // The shape is checked first so that neutralDate only ever sees digits. "1/2/2024" fails the
    // shape, and "31/02/2024" has the shape but is no valid date.
    const bool shape = v.size() == 10 && v[2] == '/' && v[5] == '/' && allDigits(v.left(2)) && allDigits(v.mid(3, 2))
                       && allDigits(v.mid(6, 4));
    if (!shape)
        return QStringLiteral("'%1' is not a date written dd/mm/yyyy").arg(QString::fromUtf8(v));
    if (!neutralDate(v).isValid())
        return QStringLiteral("'%1' is not a valid date").arg(QString::fromUtf8(v));
    return {};
}

// ReadRecords makes one checker per CSV, so its cache of regional dates lasts over all the rows of
// that file.
class FieldChecker {
public:
    explicit FieldChecker(Format format) : m_format(format) {}

    // The problem of the CSV value of field f, or none; the bytes to store go to `stored`.
    QString check(const Field& f, const QByteArray& value, QByteArray& stored)
    {
        QString problem;
        const bool neutral = m_format == Format::Neutral;
        // Every value is checked as the bytes it will be stored as: a character without a
        // Windows-1252 byte would be cut there (a number or date read back as another, or as none),
        // so it is refused in any field, never dropped.
        if (!toCp1252(value, neutral, stored, problem))
            return problem;
        // A text field needs no check of its value, only of its stored length.
        if (f.kind == Kind::Text)
            return lengthProblem(f, value, stored);
        // A null text means the stored bytes read back as something other than what was written;
        // the value is then refused.
        const QString text = storedText(value, stored);
        if (text.isNull())
            return QStringLiteral("'%1' would not be stored as written").arg(QString::fromUtf8(value));
        switch (f.kind) {
        case Kind::Text:
            break;
        case Kind::Number:
            // An empty optional field passes here and then goes on to the length check with no
            // bytes. Flag and State fields have no optional case, so an empty value is refused for
            // them.
            if (value.isEmpty() && f.optional)
                break;
            if (neutral && !isNeutralNumber(value)) {
                if (value.contains(','))
                    return QStringLiteral("'%1' is not a number written with a point (write 1.5, not 1,5)").arg(text);
                return QStringLiteral("'%1' is not a number (digits, an optional '-' and one '.')").arg(text);
            }
            if (!neutral && !DecimalText::parse(text))
                return QStringLiteral("'%1' is not a number in the company's format (decimal separator '%2')")
                    .arg(text, RegionalSettings::current().decimalSeparator);
            break;
        case Kind::Integer:
            if (value.isEmpty() && f.optional)
                break;
            // In the neutral format a whole number is digits only, so "-3" is refused there. The
            // company's format leaves this to DecimalText::parseInt.
            if (neutral ? !allDigits(value) : !DecimalText::parseInt(text))
                return QStringLiteral("'%1' is not a whole number").arg(text);
            break;
        case Kind::Date:
            if (value.isEmpty() && f.optional)
                break;
            if (neutral) {
                if (const QString p = neutralDateProblem(value); !p.isEmpty())
                    return p;
            } else if (!regionalDate(value, text).isValid()) {
                return QStringLiteral("'%1' is not a date in the company's format (%2)")
                    .arg(text, RegionalSettings::current().shortDatePattern);
            }
            // The year range is checked only after the date is known to be valid. In the neutral
            // format the date is read again from its bytes.
            if (const QDate d = neutral ? neutralDate(value) : regionalDate(value, text); !DateText::InYearRange(d))
                return QStringLiteral("'%1': the year %2 is outside %3 to %4")
                    .arg(text)
                    .arg(d.year())
                    .arg(DateText::FirstYear)
                    .arg(DateText::LastYear);
            break;
        case Kind::Flag:
            // Flags and states are single ASCII digits, so they return without the length check.
            if (value != "0" && value != "1")
                return QStringLiteral("'%1' is not a flag (0 or 1)").arg(text);
            return {};
        case Kind::State:
            if (value != "0" && value != "1" && value != "2")
                return QStringLiteral("'%1' is not an order state (0 active, 1 archived, 2 on hold)").arg(text);
            return {};
        }
        return lengthProblem(f, value, stored);
    }

private:
    // The text the stored bytes read back as; null when it is not the text given.
    static QString storedText(const QByteArray& value, const QByteArray& stored)
    {
        // Equal sizes mean every byte was ASCII: any character above U+007F takes at least two
        // UTF-8 bytes but one Windows-1252 byte.
        if (stored.size() == value.size())
            return QString::fromLatin1(stored); // plain ASCII: the same bytes
        const QString text = Cp1252::decode(stored);
        // Decodes the stored bytes and compares their UTF-8 form with the value, so any character
        // that byteFor maps to a different one is caught.
        return text.toUtf8() == value ? text : QString();
    }

    static QString lengthProblem(const Field& f, const QByteArray& value, const QByteArray& stored)
    {
        // Capacity counts stored bytes: "ção" takes 3 of them, although it is 5 bytes of UTF-8.
        if (stored.size() > f.capacity)
            return QStringLiteral("'%1' has %2 characters; the field holds at most %3")
                .arg(QString::fromUtf8(value)).arg(stored.size()).arg(f.capacity);
        return {};
    }

    // Dates repeat: each distinct text is read once (an invalid date: not a date).
    QDate regionalDate(const QByteArray& value, const QString& text)
    {
        // Keyed on the raw bytes. An unreadable date is cached as an invalid QDate, so it is
        // parsed only once as well.
        const auto it = m_dates.constFind(value);
        if (it != m_dates.cend())
            return *it;
        const QDate d = DateText::parse(text).value_or(QDate());
        m_dates.insert(value, d);
        return d;
    }

    Format m_format;
    QHash<QByteArray, QDate> m_dates;
};

// Only called after check found no problem. A byte field takes the value's integer in its single
// byte; any other field takes a length byte and then its bytes, which lengthProblem has kept
// within capacity.
void store(const Field& f, char* record, const QByteArray& stored)
{
    if (f.isByte()) {
        record[f.offset] = char(stored.toInt());
        return;
    }
    record[f.offset] = char(stored.size());
    std::memcpy(record + f.offset + 1, stored.constData(), size_t(stored.size()));
}

} // namespace

QByteArray ReadRecords(const RecordLayout::File& layout, const QByteArray& csv, const QString& shown, Format format,
                       QStringList& problems)
{
    // Returns the accepted records one after another with nothing between them; problems are
    // appended to the caller's list.
    QByteArray records;
    CsvReader reader(csv, shown, problems);
    std::vector<QByteArray> values;
    int count = 0, line = 0;
    QStringList expected;
    for (const Field& f : layout.fields)
        expected.append(f.name);
    // An empty CSV, or one holding only blank lines, has no header and gives no records.
    if (!reader.next(values, count, line)) {
        problems.append(located(shown, 1, QStringLiteral("no header row; expected: %1").arg(expected.join(','))));
        return records;
    }
    QStringList header;
    for (int i = 0; i < count; ++i)
        header.append(QString::fromUtf8(values[size_t(i)]));
    // The header must name every field in the layout's order, with no extra column. Otherwise
    // nothing is read, since columns could not be matched to fields.
    if (header != expected) {
        problems.append(located(shown, line, QStringLiteral("header is '%1'; expected '%2'").arg(header.join(','), expected.join(','))));
        return records;
    }
    const int columns = int(layout.fields.size());
    const qsizetype size = layout.recordSize;
    records.reserve(csv.count('\n') * size); // about one record a line
    FieldChecker checker(format);
    QByteArray stored;
    QByteArray record(size, '\0');
    while (reader.next(values, count, line)) {
        // A row with the wrong number of fields is skipped whole and reported with the expected
        // names.
        if (count != columns) {
            problems.append(located(shown, line, QStringLiteral("%1 fields, expected %2 (%3)")
                                                     .arg(count).arg(columns).arg(expected.join(QStringLiteral(", ")))));
            continue;
        }
        // Zeroed for every row, so the unused bytes of a text field are zero and nothing of the
        // previous row remains.
        std::memset(record.data(), 0, size_t(size));
        bool ok = true;
        // Every field is checked even after a failure, so one pass reports all of a row's
        // problems; the row is kept only when none failed.
        for (int i = 0; i < columns; ++i) {
            const Field& f = layout.fields[size_t(i)];
            const QString problem = checker.check(f, values[size_t(i)], stored);
            if (!problem.isEmpty()) {
                problems.append(located(shown, line, QStringLiteral("field %1: %2").arg(f.name, problem)));
                ok = false;
                continue;
            }
            store(f, record.data(), stored);
        }
        if (ok)
            records.append(record);
    }
    return records;
}

QByteArray WriteRecords(const RecordLayout::File& layout, const QByteArray& records)
{
    const auto& utf8 = utf8Of();
    // Integer division: a trailing partial record is not written.
    const qsizetype n = records.size() / layout.recordSize;
    QByteArray out;
    out.reserve(n * layout.recordSize + 256);
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append(layout.fields[i].name.toUtf8());
    }
    out.append('\n');
    for (qsizetype k = 0; k < n; ++k) {
        const char* record = records.constData() + k * layout.recordSize;
        for (size_t i = 0; i < layout.fields.size(); ++i) {
            const Field& f = layout.fields[i];
            if (i > 0)
                out.append(',');
            // A byte field is written as its decimal value, as ReadRecords expects it back.
            if (f.isByte()) {
                out.append(QByteArray::number(f.byteValue(record)));
                continue;
            }
            // The length byte is capped at the field's capacity, so a length too large for the
            // field never reads past it.
            const int length = std::min(f.storedLength(record), f.capacity);
            const char* text = record + f.offset + 1;
            bool quote = false;
            // Quoted only when the text holds a comma, a quote or a line break, so CsvReader reads
            // it back as one field.
            for (int j = 0; j < length && !quote; ++j)
                quote = text[j] == ',' || text[j] == '"' || text[j] == '\n' || text[j] == '\r';
            if (quote)
                out.append('"');
            for (int j = 0; j < length; ++j) {
                const unsigned char b = static_cast<unsigned char>(text[j]);
                // ASCII bytes are copied, with each quote doubled; bytes from 0x80 up become their
                // UTF-8 form from the table.
                if (b < 0x80) {
                    if (b == '"')
                        out.append('"');
                    out.append(char(b));
                } else {
                    out.append(utf8[b]);
                }
            }
            if (quote)
                out.append('"');
        }
        out.append('\n');
    }
    return out;
}

// A file that cannot be read is reported without a line and left out of files; the other files are
// still read. All files share one problem list.
FolderContents ReadFolder(const QString& folder, Format format)
{
    FolderContents contents;
    const QString base = folder.endsWith('/') ? folder : folder + '/';
    for (const RecordLayout::File& layout : RecordLayout::Files()) {
        const QString path = base + layout.csvName();
        const QString shown = QDir::toNativeSeparators(path);
        QFile f(path);
        QByteArray bytes;
        if (!f.open(QIODevice::ReadOnly) || (bytes = f.readAll(), f.error() != QFileDevice::NoError)) {
            contents.problems.append(located(shown, 0, QStringLiteral("cannot be read: %1").arg(f.errorString())));
            continue;
        }
        contents.files.emplace_back(layout.name, ReadRecords(layout, bytes, shown, format, contents.problems));
    }
    return contents;
}

// Each file is replaced whole under the Import operation, so the session writes it through a
// temporary file and the journal.
WritePlan DataFilesPlan(const std::vector<std::pair<QString, QByteArray>>& files)
{
    WritePlan plan(WritePlan::Operation::Import);
    for (const auto& [name, bytes] : files)
        plan.Replace(name, bytes);
    return plan;
}

// Creates the folder if it is missing, then opens a session for writing, which takes the company's
// lock and completes or undoes an interrupted write first. The session lives only for this
// statement, so the lock is released once the plan is written or a StoreError (CompanyHeldError
// among them) is thrown.
void WriteDataFiles(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files)
{
    const QString base = folder.endsWith('/') ? folder : folder + '/';
    if (!QDir().mkpath(base))
        throw StoreError(QStringLiteral("Cannot create \"%1\"").arg(QDir::toNativeSeparators(base)));
    CompanySession(base).Write(DataFilesPlan(files));
}

} // namespace CsvRecords
