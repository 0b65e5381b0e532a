/*
 * Converts the sample company's files from point decimals and dd?mm?yyyy dates to the current
 * regional formats. A table lists, for each converted file, its record size and the offset and
 * capacity of each number and date field; each field is a length byte followed by that many
 * Windows-1252 bytes. ConvertNeutralFile rewrites those fields record by record in a copy of the
 * bytes. ConvertNeutralFormat runs it on every listed file that exists, gathers the results into
 * one Replace plan and writes them through a CompanySession, guarded by an INI flag.
 */
#include "store/NeutralFormat.h"

#include "i18n/core/IniFile.h"
#include "store/CompanySession.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/RecordFile.h"
#include "store/Records.h"
#include "store/RegionalSettings.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace {

struct Field {
    int offset;
    int capacity;
};

struct ConvertedFile {
    const QString* name;
    int recordSize;
    std::vector<Field> numbers;
    std::vector<Field> dates;
};

const std::vector<ConvertedFile>& convertedFiles()
{
    // Each entry gives the file name, its record size, its number fields and its date fields, each
    // field as {offset of its length byte, largest text length}.
    static const std::vector<ConvertedFile> files = {
        {&DataFile::Produtos, 142, {{93, 10}, {110, 5}, {116, 10}}, {}},
        // The price of a raw material and the unit cost a purchase order copies from it are numbers
        // like the others: left with a point, a comma locale could not read them.
        {&DataFile::MateriasPrimas, 105, {{57, 10}}, {}},
        {&DataFile::StockMateria, 85, {{41, 10}, {52, 10}, {63, 10}}, {{74, 10}}},
        {&DataFile::StockProduto, 96, {{52, 10}, {63, 10}, {74, 10}}, {{85, 10}}},
        {&DataFile::EncomProduto, 135, {{83, 10}, {123, 10}}, {{94, 10}, {105, 10}}},
        {&DataFile::EncomMateria, 151, {{88, 10}, {128, 10}, {139, 10}}, {{99, 10}, {110, 10}}},
        {&DataFile::MovimProduto, 77, {{41, 10}}, {{52, 10}, {63, 10}}},
        {&DataFile::MovimMateria, 77, {{41, 10}}, {{52, 10}, {63, 10}}},
        {&DataFile::HorasProducao, 156,
         {{52, 10}, {63, 6}, {114, 6}, {121, 6}, {128, 6}, {135, 6}, {142, 6}, {149, 6}},
         {{70, 10}, {81, 10}}},
        {&DataFile::Equipamentos, 73, {{55, 5}}, {}},
    };
    return files;
}

QString readField(const char* record, const Field& f)
{
    // The stored length byte is capped at the field's capacity, so a damaged length never reads
    // past the field.
    int len = static_cast<unsigned char>(record[f.offset]);
    if (len > f.capacity)
        len = f.capacity;
    return Cp1252::decode(record + f.offset + 1, len);
}

void writeField(char* record, const Field& f, const QString& text)
{
    // The length byte becomes the count that encodeInto reports, at most the capacity, so a longer
    // text is cut to fit the field.
    record[f.offset] = char(Cp1252::encodeInto(text, record + f.offset + 1, f.capacity));
}

// True only when the count characters from position from are all ASCII digits; a string too short
// for them gives false.
bool digitsAt(const QString& s, int from, int count)
{
    if (s.size() < from + count)
        return false;
    for (int i = from; i < from + count; ++i)
        if (s[i].unicode() < '0' || s[i].unicode() > '9')
            return false;
    return true;
}

} // namespace

QByteArray ConvertNeutralFile(const QString& fileName, const QByteArray& contents, QStringList* problems)
{
    const ConvertedFile* converted = nullptr;
    for (const auto& f : convertedFiles())
        if (*f.name == fileName)
            converted = &f;
    // A file not in the table needs no conversion and its bytes come back unchanged.
    if (!converted)
        return contents;
    const QChar dec = RegionalSettings::current().decimalSeparator;
    QByteArray out = contents;
    // Only whole records are converted; bytes after the last whole record stay as they were in the
    // copy.
    const qsizetype n = out.size() / converted->recordSize;
    for (qsizetype k = 0; k < n; ++k) {
        char* record = out.data() + k * converted->recordSize;
        for (const Field& f : converted->numbers) {
            QString text = readField(record, f);
            // Only the last point is replaced: "12.50" becomes "12,50" with a comma decimal
            // separator; a field with no point is not rewritten.
            const qsizetype point = text.lastIndexOf('.');
            if (point >= 0) {
                text[point] = dec;
                writeField(record, f, text);
            }
        }
        for (const Field& f : converted->dates) {
            const QString text = readField(record, f);
            // A blank date needs nothing and is not reported.
            if (text.trimmed().isEmpty())
                continue;
            QDate date;
            // Day at 0-1, month at 3-4, year at 6-9; the characters at 2 and 5 may be any
            // separator. Day 31 with month 02 gives an invalid QDate and is reported below.
            if (digitsAt(text, 0, 2) && digitsAt(text, 3, 2) && digitsAt(text, 6, 4))
                date = QDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt());
            if (!date.isValid()) {
                // Records are counted from 1 in the message.
                if (problems)
                    problems->append(QStringLiteral("%1, record %2: '%3' is not a valid date")
                                         .arg(fileName).arg(k + 1).arg(text));
                continue;
            }
            // The date is written back in the form DateText::DateToStr gives for this machine, cut
            // to the field's capacity.
            writeField(record, f, DateText::DateToStr(date));
        }
    }
    return out;
}

NeutralConversion ConvertNeutralFormat(IniFile& programIni, const QString& sampleFolder)
{
    NeutralConversion result;
    // A flag already set means the conversion ran before: nothing is done and ran stays false.
    if (programIni.ReadBool("Options", "NeutralFormat", false))
        return result;
    result.ran = true;
    // The flag must be writable before anything is converted: files converted without the flag
    // would be converted a second time at the next start.
    programIni.WriteBool("Options", "NeutralFormat", false);
    const QString folder = sampleFolder.endsWith('/') ? sampleFolder : sampleFolder + '/';
    // The sample is a company: an interrupted write there is settled before it is read.
    CompanySession session(folder);
    result.recovery = session.recovery().text();
    // Everything is converted in memory, then written all together or not at all.
    WritePlan plan(WritePlan::Operation::Conversion);
    for (const auto& f : convertedFiles()) {
        const QString path = folder + *f.name;
        if (!QFileInfo::exists(path))
            continue;
        // A file that cannot be read throws StoreError before session.Write runs, so no file has
        // been changed yet.
        plan.Replace(*f.name, ConvertNeutralFile(*f.name, ReadFileContents(path), &result.problems));
    }
    session.Write(plan);
    // Set only after the write returned; a throw from Write leaves the flag false and the
    // conversion runs again at the next start.
    programIni.WriteBool("Options", "NeutralFormat", true);
    return result;
}
