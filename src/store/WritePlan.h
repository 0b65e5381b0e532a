#pragma once

#include "store/RecordImage.h"
#include "store/Records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// What one operation writes into a company's data files, worked out in full before anything is
// written, and handed to the company session (CompanySession::Write), which writes all of it or
// none of it. Per file (a name in the company folder, such as "StockMateria.DAT"), a plan holds
// either records to write at fixed indices (an append is a record at the index the file's end had
// when the plan was made) or the whole new contents of the file; or only that the file must exist.
class WritePlan {
public:
    // What the operation is, for the line that tells the user about an interrupted one.
    enum class Operation {
        Write, // anything else
        Booking,
        ProductionEntry,
        Reactivation,
        Store,
        Delete,
        OrderCalculation,
        StockCalculation,
        ProductCopy,
        Rename,
        Backup,
        Revert,
        Import,
        Recalculation,
        Conversion,
        DailyQuantities,
        CompanyCopy,
    };
    // The operation's name in the journal ("booking"), and the operation of such a name (Write for
    // one that is not known).
    static QString Code(Operation operation);
    static Operation FromCode(const QString& code);

    struct FileChange {
        enum Kind { Records, Replace, Create };
        Kind kind = Records;
        QString file;
        // Records: the record size and the records, in the order they are written (a later one at
        // the same index wins).
        int recordSize = 0;
        std::vector<std::pair<qint64, QByteArray>> records;
        // Replace: the new contents (in a plan read back from a journal only their size and digest
        // are known; the contents are in the temporary file).
        QByteArray contents;
        qint64 size = 0;
        QByteArray digest;
    };

    // detail: what the operation was about, for the user ("Resin A"); may be empty.
    explicit WritePlan(Operation operation = Operation::Write, const QString& detail = QString());

    Operation operation() const { return m_operation; }
    const QString& detail() const { return m_detail; }
    void setDetail(const QString& detail) { m_detail = detail; }

    // A record written whole at index (from 0) of the file; index = the file's record count when the
    // plan is made appends it (and the next append of the same plan comes at index + 1).
    template <class R>
    void Put(const QString& file, qint64 index, const R& record)
    {
        static_assert(IsRecord<R>, "a record is plain bytes");
        PutBytes(file, int(sizeof(R)), index, QByteArray(reinterpret_cast<const char*>(&record), qsizetype(sizeof(R))));
    }
    void PutBytes(const QString& file, int recordSize, qint64 index, const QByteArray& record);
    // The whole new contents of the file (which need not exist yet). Records put into the file
    // before are dropped; records put after change these contents.
    void Replace(const QString& file, const QByteArray& contents);
    template <class R>
    void Replace(const QString& file, const RecordImage<R>& image)
    {
        Replace(file, image.Bytes());
    }
    // Where the next append to the file goes: after its recordsOnDisk whole records (when the plan
    // was made), after its new contents, or after the records this plan appends to it already.
    qint64 AppendIndex(const QString& file, int recordSize, qint64 recordsOnDisk) const;
    // The file is made empty when it does not exist (an existing one is not touched).
    void Create(const QString& file);
    // Everything of another plan, after what this one holds.
    void Append(const WritePlan& other);

    // A record the write relies on: record index (from 0) of the file must still hold these bytes
    // (those a screen loaded and the user picked) when the plan is written, or nothing is written.
    // Checked by the company session; not part of the journal.
    struct Expectation {
        QString file;
        qint64 index = 0;
        QByteArray bytes;
    };
    void Expect(const QString& file, qint64 index, const QByteArray& bytes) { m_expected.push_back({file, index, bytes}); }
    const std::vector<Expectation>& expectations() const { return m_expected; }

    bool empty() const { return m_changes.empty(); }
    const std::vector<FileChange>& changes() const { return m_changes; }
    // The change of the file; null when the plan does not touch it.
    const FileChange* changeOf(const QString& file) const;
    QStringList files() const;

    // For a plan read back from a journal.
    void AddChange(FileChange change) { m_changes.push_back(std::move(change)); }

    // A file name a plan may hold: a plain name in the company folder (no folder part, not "." or
    // "..", not the journal's own or a temporary file's name).
    static bool IsPlainName(const QString& file);

private:
    FileChange& changeFor(const QString& file, FileChange::Kind kind);

    Operation m_operation;
    QString m_detail;
    std::vector<FileChange> m_changes;
    std::vector<Expectation> m_expected;
};
