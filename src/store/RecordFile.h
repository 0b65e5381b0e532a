#pragma once

#include "store/Records.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A data file of fixed-size records with no header, addressed by record number from 0, open for
// reading. Record k starts at byte k x record size. Bytes after the last whole record (a damaged
// tail) are never read or counted. Files are written only through the company session
// (CompanySession), which tells the open handles what it wrote.
//
// Every failure of the file system throws StoreError with the path and the system's text.
// Sequential reads go through a read-ahead buffer, so loading a whole file costs little more
// than reading its bytes.
class RecordFileBase {
public:
    explicit RecordFileBase(int recordSize);
    virtual ~RecordFileBase();
    RecordFileBase(const RecordFileBase&) = delete;
    RecordFileBase& operator=(const RecordFileBase&) = delete;

    // Binds the handle to an existing file and opens it at record 0.
    void OpenRecordFile(const QString& path);
    void CloseRecordFile();

    bool IsOpen() const;
    QString Path() const { return m_path; }

    bool AtEndOfRecords() const { return m_position >= m_count; }
    qint64 RecordCount() const { return m_count; }
    qint64 RecordPosition() const { return m_position; }
    // Record n becomes the current one (n = RecordCount: past the last record).
    void SeekRecord(qint64 n);

    // Reopens every handle bound to the path, keeping its position (after a whole-file replace).
    static void ReopenHandlesOf(const QString& path);
    // Record index of the file at path was written with these bytes (by the company session):
    // every handle on it sees the record as written.
    static void RecordWrittenTo(const QString& path, qint64 index, const void* record);

protected:
    void readNextBytes(void* record);

private:
    void reopen();
    void fillCache();
    // Another handle (or this one) wrote record index: keep the count and the read-ahead true.
    void recordWritten(qint64 index, const void* record);
    [[noreturn]] void fail(const QString& what) const;

    int m_recordSize;
    QString m_path;
    QString m_key; // canonical path under which the handle is registered
    std::unique_ptr<QFile> m_file;
    qint64 m_count = 0;
    qint64 m_position = 0;
    // Read-ahead: records [m_cacheFirst, m_cacheFirst + m_cacheRecords) are in m_cache.
    QByteArray m_cache;
    qint64 m_cacheFirst = 0;
    qint64 m_cacheRecords = 0;
};

template <class R>
class RecordFile : public RecordFileBase {
    static_assert(IsRecord<R>, "a record is plain bytes");

public:
    RecordFile() : RecordFileBase(int(sizeof(R))) {}
    explicit RecordFile(const QString& path) : RecordFile() { OpenRecordFile(path); }

    // Reads the current record into the buffer and advances by one.
    void ReadNextRecord(R& buffer) { readNextBytes(&buffer); }
    R ReadNextRecord()
    {
        R r = EmptyRecord<R>();
        readNextBytes(&r);
        return r;
    }
};

QByteArray ReadFileContents(const QString& path); // throws StoreError

// Reads a whole file of records straight into the caller's memory (no copy of the file's bytes):
// place(n) returns room for the n whole records the file holds; the bytes after them go to tail.
// Returns the records read (fewer than n only when the file shrank meanwhile). Throws StoreError
// as ReadFileContents does.
qint64 ReadRecordsOfFile(const QString& path, qint64 recordSize, const std::function<char*(qint64)>& place,
                         QByteArray& tail);

// Reads a file of records a chunk at a time, so that a file of hundreds of megabytes is never held
// whole: chunk(bytes, first) receives the whole records from record number first on, at most
// recordsPerChunk of them; the bytes after the last whole record are left out. Throws StoreError
// as ReadFileContents does.
void ReadRecordChunks(const QString& path, qint64 recordSize, qint64 recordsPerChunk,
                      const std::function<void(const QByteArray&, qint64)>& chunk);
