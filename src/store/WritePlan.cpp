/*
 * Turns operations into journal codes and back, and collects a plan's changes as one entry per
 * file, in the order files are first touched. PutBytes, Replace and Create all go through
 * changeFor, which checks the name and merges the new kind into that file's entry. AppendIndex
 * reads those entries to place the next append, and Append replays another plan through the same
 * calls, so its changes merge by the same rules.
 */
#include "store/WritePlan.h"

#include "store/CompanySession.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Pairs each operation with the code the journal stores for it; Code and FromCode search this
// table in both directions.
struct OperationName {
    WritePlan::Operation operation;
    const char* code;
};

constexpr OperationName kOperations[] = {
    {WritePlan::Operation::Write, "write"},
    {WritePlan::Operation::Booking, "booking"},
    {WritePlan::Operation::ProductionEntry, "production-entry"},
    {WritePlan::Operation::Reactivation, "reactivation"},
    {WritePlan::Operation::Store, "store"},
    {WritePlan::Operation::Delete, "delete"},
    {WritePlan::Operation::OrderCalculation, "order-calculation"},
    {WritePlan::Operation::StockCalculation, "stock-calculation"},
    {WritePlan::Operation::ProductCopy, "product-copy"},
    {WritePlan::Operation::Rename, "rename"},
    {WritePlan::Operation::Backup, "backup"},
    {WritePlan::Operation::Revert, "revert"},
    {WritePlan::Operation::Import, "import"},
    {WritePlan::Operation::Recalculation, "recalculation"},
    {WritePlan::Operation::Conversion, "conversion"},
    {WritePlan::Operation::DailyQuantities, "daily-quantities"},
    {WritePlan::Operation::CompanyCopy, "company-copy"},
};

} // namespace

QString WritePlan::Code(Operation operation)
{
    for (const OperationName& o : kOperations)
        if (o.operation == operation)
            return QString::fromLatin1(o.code);
    return QStringLiteral("write");
}

// The match is exact and case-sensitive; any code not in the table reads as Write.
WritePlan::Operation WritePlan::FromCode(const QString& code)
{
    for (const OperationName& o : kOperations)
        if (code == QLatin1String(o.code))
            return o.operation;
    return Operation::Write;
}

WritePlan::WritePlan(Operation operation, const QString& detail) : m_operation(operation), m_detail(detail) {}

// A plan name must be one entry of the company folder: no folder part or NUL, and never the
// journal's name or a name with the temporary suffix.
bool WritePlan::IsPlainName(const QString& file)
{
    return !file.isEmpty() && file != QLatin1String(".") && file != QLatin1String("..") && !file.contains('/')
           && !file.contains('\\') && !file.contains(QChar(0)) && file != CompanySession::JournalName
           && !file.endsWith(CompanySession::TemporarySuffix);
}

WritePlan::FileChange& WritePlan::changeFor(const QString& file, FileChange::Kind kind)
{
    if (!IsPlainName(file))
        throw std::invalid_argument("not a data file name: " + file.toStdString());
    // Names are compared case-sensitively. A Create never changes an existing entry, and Records
    // only upgrades a Create; on an existing Replace the kind stays Replace and PutBytes writes
    // into its contents.
    for (FileChange& c : m_changes) {
        if (c.file != file)
            continue;
        // A file is either written record by record or replaced; what comes later decides.
        if (kind == FileChange::Replace || (kind == FileChange::Records && c.kind == FileChange::Create))
            c.kind = kind;
        return c;
    }
    FileChange c;
    c.kind = kind;
    c.file = file;
    m_changes.push_back(std::move(c));
    return m_changes.back();
}

void WritePlan::PutBytes(const QString& file, int recordSize, qint64 index, const QByteArray& record)
{
    if (recordSize <= 0 || record.size() != recordSize || index < 0)
        throw std::invalid_argument("a record of the wrong size or at a negative index: " + file.toStdString());
    FileChange& c = changeFor(file, FileChange::Records);
    // Example with 85-byte records and 170 bytes of new contents: index 1 overwrites bytes 85 to
    // 169, index 2 grows the contents to 255 bytes, and index 3 (at 255) throws because it would
    // leave a gap.
    if (c.kind == FileChange::Replace) {
        // Into the new contents: in place, or as the next record of them.
        const qint64 at = index * recordSize;
        if (at > c.contents.size())
            throw std::invalid_argument("a record beyond the end of the new contents: " + file.toStdString());
        if (at + recordSize > c.contents.size())
            c.contents.resize(qsizetype(at + recordSize));
        std::memcpy(c.contents.data() + at, record.constData(), size_t(recordSize));
        c.size = c.contents.size();
        return;
    }
    // All records of one file share one size; the first PutBytes fixes it.
    if (c.recordSize != 0 && c.recordSize != recordSize)
        throw std::invalid_argument("records of two sizes in one file: " + file.toStdString());
    c.recordSize = recordSize;
    c.records.emplace_back(index, record);
}

void WritePlan::Replace(const QString& file, const QByteArray& contents)
{
    // Its temporary file is found by its name when an interrupted write is undone.
    if (!file.endsWith(QLatin1String(".DAT"), Qt::CaseInsensitive))
        throw std::invalid_argument("only a data file is replaced whole: " + file.toStdString());
    FileChange& c = changeFor(file, FileChange::Replace);
    // Earlier records of the file are dropped, since the new contents supersede them.
    c.records.clear();
    c.recordSize = 0;
    c.contents = contents;
    c.size = contents.size();
}

void WritePlan::Create(const QString& file) { changeFor(file, FileChange::Create); }

void WritePlan::Append(const WritePlan& other)
{
    // Expectations are concatenated; changes are replayed in order, so a Replace in the other plan
    // discards the records this plan put into the same file.
    m_expected.insert(m_expected.end(), other.m_expected.begin(), other.m_expected.end());
    for (const FileChange& c : other.m_changes) {
        switch (c.kind) {
        case FileChange::Create:
            Create(c.file);
            break;
        case FileChange::Replace:
            Replace(c.file, c.contents);
            break;
        case FileChange::Records:
            for (const auto& [index, bytes] : c.records)
                PutBytes(c.file, c.recordSize, index, bytes);
            break;
        }
    }
}

qint64 WritePlan::AppendIndex(const QString& file, int recordSize, qint64 recordsOnDisk) const
{
    const FileChange* c = changeOf(file);
    if (!c || c->kind == FileChange::Create)
        return recordsOnDisk;
    if (c->kind == FileChange::Replace)
        return c->contents.size() / recordSize;
    // Example: with 5 records on disk and puts at indices 2, 5 and 6, the next append goes to 7;
    // puts only at index 2 leave it at 5.
    qint64 next = recordsOnDisk;
    for (const auto& [index, record] : c->records)
        next = std::max(next, index + 1);
    return next;
}

const WritePlan::FileChange* WritePlan::changeOf(const QString& file) const
{
    for (const FileChange& c : m_changes)
        if (c.file == file)
            return &c;
    return nullptr;
}

QStringList WritePlan::files() const
{
    QStringList names;
    for (const FileChange& c : m_changes)
        names << c.file;
    return names;
}
