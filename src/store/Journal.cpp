/*
 * Turns a WritePlan into the journal layout described in the header and reads it back. Encode
 * writes the magic, the operation code and detail, each change, then a SHA-256 of all of that and
 * the commit mark. Decode checks the mark and the checksum before it trusts any part of the body.
 * A small Reader walks the bytes with a failure flag that stays set once raised, so a short or
 * malformed journal gives an uncommitted result rather than part of a plan. Even an uncommitted
 * journal still gives its operation and detail when its start reads.
 */
#include "store/Journal.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace Journal {

namespace {

const QByteArray kMagic = QByteArrayLiteral("QVJRNL01");
const QByteArray kCommit = QByteArrayLiteral("QVCOMMIT");
constexpr int kDigestSize = 32;

// Appends exactly sizeof(T) bytes, least significant first, whatever the host byte order; a
// quint32 of 1 becomes 01 00 00 00.
template <class T>
void put(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, qsizetype(sizeof(T)));
}

void putText(QByteArray& out, const QString& text)
{
    // The UTF-8 is cut to 65535 bytes so that its length fits the u16 written before it.
    const QByteArray utf8 = text.toUtf8().left(0xFFFF);
    put<quint16>(out, quint16(utf8.size()));
    out.append(utf8);
}

// Reads the journal's parts in order; once a part is missing every later read fails too.
class Reader {
public:
    // Holds a reference to the bytes, so they must outlive the Reader; end can stop reading before
    // the checksum and mark.
    Reader(const QByteArray& bytes, qsizetype end) : m_bytes(bytes), m_end(end) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_end; }

    template <class T>
    T get()
    {
        // After a failed take the value is 0, so a missing count or length makes the loops and
        // text reads that use it do nothing.
        if (!take(qsizetype(sizeof(T))))
            return T(0);
        // take has already moved m_at past the value, so it starts sizeof(T) bytes back.
        return qFromLittleEndian<T>(m_bytes.constData() + m_at - qsizetype(sizeof(T)));
    }
    QByteArray bytes(qint64 n)
    {
        // A negative count fails without moving, so the bytes() of a failed Reader are empty.
        if (n < 0 || !take(qsizetype(n)))
            return {};
        return m_bytes.mid(m_at - qsizetype(n), qsizetype(n));
    }
    // A u16 length, then that many UTF-8 bytes; on failure the length reads as 0 and the text is
    // empty.
    QString text() { return QString::fromUtf8(bytes(get<quint16>())); }

private:
    bool take(qsizetype n)
    {
        // Written as n > m_end - m_at rather than m_at + n > m_end, so a huge n cannot overflow
        // the sum.
        if (!m_ok || n > m_end - m_at) {
            m_ok = false;
            return false;
        }
        m_at += n;
        return true;
    }

    const QByteArray& m_bytes;
    qsizetype m_end;
    qsizetype m_at = 0;
    bool m_ok = true;
};

} // namespace

QByteArray Digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

QByteArray Encode(const WritePlan& plan)
{
    QByteArray out = kMagic;
    putText(out, WritePlan::Code(plan.operation()));
    putText(out, plan.detail());
    put<quint32>(out, quint32(plan.changes().size()));
    for (const WritePlan::FileChange& c : plan.changes()) {
        put<quint8>(out, quint8(c.kind));
        putText(out, c.file);
        switch (c.kind) {
        case WritePlan::FileChange::Records:
            put<quint32>(out, quint32(c.recordSize));
            put<quint32>(out, quint32(c.records.size()));
            for (const auto& [index, record] : c.records) {
                put<quint64>(out, quint64(index));
                out.append(record);
            }
            break;
        case WritePlan::FileChange::Replace:
            // (A plan read back from a journal knows only the size and digest of its contents.)
            put<quint64>(out, quint64(c.digest.isEmpty() ? c.contents.size() : c.size));
            out.append(c.digest.isEmpty() ? Digest(c.contents) : c.digest);
            break;
        case WritePlan::FileChange::Create:
            break;
        }
    }
    // The checksum covers everything from the magic to the last change, which is what Decode
    // checks before reading the body.
    out.append(Digest(out));
    out.append(kCommit);
    return out;
}

Contents Decode(const QByteArray& bytes)
{
    Contents result;
    // The operation, as far as the start of the journal reads (for the line telling what was undone).
    {
        // This first reading has no checksum behind it, only the magic; it gives the plan its
        // operation and detail even when the rest of the journal is damaged or missing.
        Reader head(bytes, bytes.size());
        if (head.bytes(kMagic.size()) == kMagic) {
            const QString code = head.text();
            const QString detail = head.text();
            if (head.ok())
                result.plan = WritePlan(WritePlan::FromCode(code), detail);
        }
    }
    const qsizetype bodyEnd = bytes.size() - kDigestSize - kCommit.size();
    // bodyEnd falls below the magic's size when the journal is too short to hold magic, checksum
    // and mark, which also covers a negative bodyEnd.
    if (bodyEnd < kMagic.size() || !bytes.endsWith(kCommit)
        || Digest(bytes.left(bodyEnd)) != bytes.mid(bodyEnd, kDigestSize))
        return result;

    Reader r(bytes, bodyEnd);
    r.bytes(kMagic.size());
    const QString code = r.text();
    const QString detail = r.text();
    WritePlan plan(WritePlan::FromCode(code), detail);
    const quint32 count = r.get<quint32>();
    // The loop stops once a read fails; the check after the loop then rejects the journal.
    for (quint32 i = 0; i < count && r.ok(); ++i) {
        WritePlan::FileChange c;
        const quint8 kind = r.get<quint8>();
        c.file = r.text();
        // A kind above Create or a file name that WritePlan::IsPlainName rejects ends the decode,
        // leaving it uncommitted.
        if (!r.ok() || kind > WritePlan::FileChange::Create || !WritePlan::IsPlainName(c.file))
            return result;
        c.kind = WritePlan::FileChange::Kind(kind);
        if (c.kind == WritePlan::FileChange::Records) {
            c.recordSize = int(r.get<quint32>());
            const quint32 n = r.get<quint32>();
            // A record size of 0, a negative one (a u32 above the int range) or one above 1 MiB is
            // rejected before any record is read.
            if (c.recordSize <= 0 || c.recordSize > (1 << 20))
                return result;
            for (quint32 k = 0; k < n && r.ok(); ++k) {
                const qint64 index = qint64(r.get<quint64>());
                // A short read fails the Reader and gives an empty record; the loop condition then
                // stops before it is used twice.
                QByteArray record = r.bytes(c.recordSize);
                if (index < 0)
                    return result;
                c.records.emplace_back(index, std::move(record));
            }
        } else if (c.kind == WritePlan::FileChange::Replace) {
            c.size = qint64(r.get<quint64>());
            c.digest = r.bytes(kDigestSize);
            if (c.size < 0)
                return result;
        }
        plan.AddChange(std::move(c));
    }
    // Every byte up to the checksum must be used: bytes left over mean the count or a length
    // disagrees with the body.
    if (!r.ok() || !r.atEnd())
        return result;
    result.committed = true;
    result.plan = std::move(plan);
    return result;
}

} // namespace Journal
