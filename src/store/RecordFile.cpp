/*
 * Reads fixed-size records from data files. A RecordFileBase keeps a read-only handle, a record
 * count, a position and a read-ahead cache of whole records. Every open handle is listed under the
 * file's canonical path, so that after a write the writer can patch each handle's cache and count
 * (RecordWrittenTo) or reopen them all (ReopenHandlesOf). The free functions read a whole file at
 * once, in chunks of records, or as raw bytes, and each failure throws StoreError with the path
 * and the system's text.
 */
#include "store/RecordFile.h"

#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cstring>

namespace {

constexpr qint64 kReadAheadBytes = 256 * 1024;

QString canonicalKey(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so the absolute path stands in
    // for the key.
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

QMultiHash<QString, RecordFileBase*>& openHandles()
{
    // One path may hold several handles, hence a multi-hash; a handle takes itself out in
    // CloseRecordFile, which its destructor calls.
    static QMultiHash<QString, RecordFileBase*> handles;
    return handles;
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

RecordFileBase::RecordFileBase(int recordSize) : m_recordSize(recordSize) {}

RecordFileBase::~RecordFileBase() { CloseRecordFile(); }

bool RecordFileBase::IsOpen() const { return m_file && m_file->isOpen(); }

void RecordFileBase::fail(const QString& what) const
{
    throw StoreError(QStringLiteral("%1 \"%2\": %3")
                         .arg(what, nativePath(m_path), m_file ? m_file->errorString() : QString("not open")));
}

void RecordFileBase::OpenRecordFile(const QString& path)
{
    CloseRecordFile();
    m_path = path;
    // ExistingOnly: a missing file is an error with the system's text, never created here.
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly | QIODevice::Unbuffered | QIODevice::ExistingOnly)) {
        const QString error = m_file->errorString();
        m_file.reset();
        throw StoreError(QStringLiteral("Cannot open \"%1\": %2").arg(nativePath(path), error));
    }
    // A partial record at the end is not counted and cannot be read.
    m_count = m_file->size() / m_recordSize;
    m_position = 0;
    m_cacheRecords = 0;
    m_key = canonicalKey(path);
    // The key is kept so that closing removes this handle under the same key it was listed by.
    openHandles().insert(m_key, this);
}

void RecordFileBase::CloseRecordFile()
{
    if (m_file) {
        openHandles().remove(m_key, this);
        m_file->close();
        m_file.reset();
    }
    m_cacheRecords = 0;
    m_count = 0;
    m_position = 0;
}

void RecordFileBase::reopen()
{
    // Path and position are copied first because OpenRecordFile starts by closing, which resets
    // the position.
    const qint64 position = m_position;
    const QString path = m_path;
    OpenRecordFile(path);
    // A file that shrank puts the position at its new end, e.g. position 50 in a file now of 40
    // records becomes 40.
    m_position = position < m_count ? position : m_count;
}

void RecordFileBase::ReopenHandlesOf(const QString& path)
{
    // The values are copied before the loop because each reopen removes and re-inserts its handle
    // in the same hash.
    const auto handles = openHandles().values(canonicalKey(path));
    for (RecordFileBase* h : handles)
        h->reopen();
}

void RecordFileBase::RecordWrittenTo(const QString& path, qint64 index, const void* record)
{
    const auto handles = openHandles().values(canonicalKey(path));
    for (RecordFileBase* h : handles)
        h->recordWritten(index, record);
}

void RecordFileBase::SeekRecord(qint64 n)
{
    if (!IsOpen())
        throw StoreError(QStringLiteral("File not open: \"%1\"").arg(nativePath(m_path)));
    // n equal to the count is allowed: the position just after the last record, where a read
    // fails.
    if (n < 0 || n > m_count)
        throw StoreError(QStringLiteral("Seek to record %1 of %2 records in \"%3\": Invalid record number")
                             .arg(n).arg(m_count).arg(nativePath(m_path)));
    m_position = n;
}

void RecordFileBase::fillCache()
{
    // About 256 KiB of records and at least one: with 142-byte records, 262144 / 142 gives 1846
    // records per fill.
    const qint64 wanted = qMax<qint64>(1, kReadAheadBytes / m_recordSize);
    const qint64 records = qMin(wanted, m_count - m_position);
    const qint64 bytes = records * m_recordSize;
    if (m_cache.size() < bytes)
        m_cache.resize(bytes);
    // A single seek per fill; reads then run on until the cache is full or the file ends.
    if (!m_file->seek(m_position * m_recordSize))
        fail(QStringLiteral("Cannot seek in"));
    qint64 got = 0;
    while (got < bytes) {
        const qint64 r = m_file->read(m_cache.data() + got, bytes - got);
        if (r < 0)
            fail(QStringLiteral("Cannot read"));
        if (r == 0)
            break;
        got += r;
    }
    // The count can be larger than the file when it shrank outside this handle; less than one
    // whole record is treated as reading past the end.
    if (got < m_recordSize) {
        m_cacheRecords = 0;
        throw StoreError(QStringLiteral("Read beyond end of file \"%1\"").arg(nativePath(m_path)));
    }
    m_cacheFirst = m_position;
    m_cacheRecords = got / m_recordSize;
}

void RecordFileBase::readNextBytes(void* record)
{
    if (!IsOpen())
        throw StoreError(QStringLiteral("File not open: \"%1\"").arg(nativePath(m_path)));
    if (m_position >= m_count)
        throw StoreError(QStringLiteral("Read beyond end of file \"%1\"").arg(nativePath(m_path)));
    // The cache is filled again only when the position lies outside the records it holds.
    if (m_position < m_cacheFirst || m_position >= m_cacheFirst + m_cacheRecords)
        fillCache();
    std::memcpy(record, m_cache.constData() + (m_position - m_cacheFirst) * m_recordSize, size_t(m_recordSize));
    ++m_position;
}

void RecordFileBase::recordWritten(qint64 index, const void* record)
{
    // A written record inside the cached range replaces its cached copy, so later reads see it
    // without going to disk.
    if (index >= m_cacheFirst && index < m_cacheFirst + m_cacheRecords)
        std::memcpy(m_cache.data() + (index - m_cacheFirst) * m_recordSize, record, size_t(m_recordSize));
    // A write at or past the last counted record makes the count reach it, so a record just
    // appended can be read.
    if (index + 1 > m_count)
        m_count = index + 1;
}

qint64 ReadRecordsOfFile(const QString& path, qint64 recordSize, const std::function<char*(qint64)>& place,
                         QByteArray& tail)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Cannot open \"%1\": %2").arg(nativePath(path), f.errorString()));
    const qint64 n = f.size() / recordSize;
    // The caller gives room for the n whole records the size implies; the return value says how
    // many were actually read.
    char* into = place(n);
    const qint64 want = n * recordSize;
    qint64 got = 0;
    while (got < want) {
        const qint64 r = f.read(into + got, want - got);
        if (r <= 0)
            break;
        got += r;
    }
    if (f.error() != QFileDevice::NoError)
        throw StoreError(QStringLiteral("Cannot read \"%1\": %2").arg(nativePath(path), f.errorString()));
    // A file that shrank meanwhile: the bytes after its last whole record are its tail.
    const qint64 records = got / recordSize;
    // The bytes after the last whole record read, plus anything left in the file, form the tail,
    // e.g. a trailing partial record or data that appeared during the read.
    tail = QByteArray(into + records * recordSize, got - records * recordSize) + f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw StoreError(QStringLiteral("Cannot read \"%1\": %2").arg(nativePath(path), f.errorString()));
    return records;
}

void ReadRecordChunks(const QString& path, qint64 recordSize, qint64 recordsPerChunk,
                      const std::function<void(const QByteArray&, qint64)>& chunk)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Cannot open \"%1\": %2").arg(nativePath(path), f.errorString()));
    // The buffer is reused for every chunk; a caller that keeps a chunk must copy it.
    QByteArray buffer(recordsPerChunk * recordSize, Qt::Uninitialized);
    qint64 first = 0;
    while (true) {
        // Fill the buffer (a read may return less than asked), then hand on its whole records.
        qint64 got = 0;
        while (got < buffer.size()) {
            const qint64 r = f.read(buffer.data() + got, buffer.size() - got);
            if (r <= 0)
                break;
            got += r;
        }
        if (f.error() != QFileDevice::NoError)
            throw StoreError(QStringLiteral("Cannot read \"%1\": %2").arg(nativePath(path), f.errorString()));
        const qint64 records = got / recordSize;
        if (records > 0) {
            // A short last chunk is handed on as a view of its whole records without a copy; a
            // partial record at the end is dropped. The second argument is the index of the
            // chunk's first record.
            chunk(records == recordsPerChunk ? buffer : QByteArray::fromRawData(buffer.constData(), records * recordSize),
                  first);
            first += records;
        }
        // A short fill means the end of the file; a file of whole chunks ends on a last pass that
        // reads nothing.
        if (got < buffer.size())
            return;
    }
}

QByteArray ReadFileContents(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Cannot open \"%1\": %2").arg(nativePath(path), f.errorString()));
    // The whole file, with no record size applied; a read error after partial data still throws.
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw StoreError(QStringLiteral("Cannot read \"%1\": %2").arg(nativePath(path), f.errorString()));
    return bytes;
}
