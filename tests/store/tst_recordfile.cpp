// The record-file reads, the access patterns, the plans of writes (records in place, appends,
// removal) through the company session, and damaged or unwritable files.
#include "store/AccessPatterns.h"
#include "store/CompanyLock.h"
#include "store/CompanySession.h"
#include "store/RecordFile.h"
#include "support/RecordFixtures.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTest>

using testsupport::field;
using testsupport::readFile;
using testsupport::TempFolder;
using testsupport::writeFile;

namespace {

// Builds the record form of what movimBytes writes by hand, with the same dates and type, so an
// appended movim("D", "4") can be compared byte for byte with movimBytes("D", "4").
MovimRecord movim(const QString& item, const QString& qty)
{
    MovimRecord r = EmptyRecord<MovimRecord>();
    r.item = item;
    r.quantity = qty;
    r.movementDate = "01/03/2026";
    r.realDate = "02/03/2026";
    r.type = "ES";
    return r;
}

// Writes one movement record straight as file bytes. The five fields come to the 77 bytes per
// record that the size checks below use. chunksHoldEveryWholeRecordOnce reads the first byte as
// the length of the item text that follows it.
QByteArray movimBytes(const QByteArray& item, const QByteArray& qty)
{
    return field(40, item) + field(10, qty) + field(10, "01/03/2026") + field(10, "02/03/2026") + field(2, "ES");
}

} // namespace

class TestRecordFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Create makes a missing file empty and leaves an existing one as it is. Writing the same plan
    // a second time keeps the one 77-byte record put there in between.
    void ensureCreatesOnlyWhenMissing()
    {
        TempFolder dir;
        CompanySession session(dir.path());
        WritePlan plan;
        plan.Create(DataFile::MovimMateria);
        session.Write(plan);
        const QString path = dir.file(DataFile::MovimMateria);
        QCOMPARE(QFileInfo(path).size(), 0);
        writeFile(path, movimBytes("A", "1"));
        session.Write(plan);
        QCOMPARE(QFileInfo(path).size(), 77);

        // An empty file loads nothing and counts 0.
        qint64 seen = LoadAll<MovimRecord>(path, [](qint64, const MovimRecord&) {});
        // LoadAll returns how many records it passed to the callback, here the single record
        // written above.
        QCOMPARE(seen, 1);
        writeFile(path, QByteArray());
        seen = LoadAll<MovimRecord>(path, [](qint64, const MovimRecord&) {});
        QCOMPARE(seen, 0);
    }

    // Positions are record numbers counted from 0, and each read advances the position by one.
    // Reading at the end, or seeking to 4 in a three-record file, throws StoreError instead of
    // giving back a record.
    void readWriteSeekAndAppend()
    {
        TempFolder dir;
        const QString path = dir.file(DataFile::MovimProduto);
        writeFile(path, movimBytes("A", "1") + movimBytes("B", "2") + movimBytes("C", "3"));
        RecordFile<MovimRecord> f(path);
        QCOMPARE(f.RecordCount(), 3);
        QCOMPARE(f.RecordPosition(), 0);
        MovimRecord r = f.ReadNextRecord();
        QCOMPARE(r.item.text(), QString("A"));
        QCOMPARE(f.RecordPosition(), 1);
        f.SeekRecord(2);
        r = f.ReadNextRecord();
        QCOMPARE(r.item.text(), QString("C"));
        // After reading record 2 of 3 the handle stands at the end, so the next read throws.
        QVERIFY(f.AtEndOfRecords());
        QVERIFY_THROWS_EXCEPTION(StoreError, f.ReadNextRecord());
        QVERIFY_THROWS_EXCEPTION(StoreError, f.SeekRecord(4));

        // Replace record 1 in place: the new shorter text keeps the old bytes behind it. The open
        // handle sees what the session wrote.
        f.SeekRecord(1);
        MovimRecord b = f.ReadNextRecord();
        b.item = "";
        CompanySession session(dir.path());
        WritePlan plan;
        // One plan holds both the in-place Put of record 1 and the append. Write applies them
        // together, and the handle f, opened before the session, counts 4 records afterwards
        // without being reopened.
        plan.Put(DataFile::MovimProduto, 1, b);
        // The appended record becomes record 3, starting at byte 231 (3 × 77), which is where the
        // check on bytes.mid(3 * 77, 77) reads it back.
        PlanAppend(plan, dir.path(), DataFile::MovimProduto, movim("D", "4"));
        session.Write(plan);
        QCOMPARE(f.RecordCount(), 4);
        f.SeekRecord(1);
        QCOMPARE(f.ReadNextRecord().item.text(), QString());
        f.CloseRecordFile();

        const QByteArray bytes = readFile(path);
        // Four records of 77 bytes make 308 bytes, with no gap and no tail.
        QCOMPARE(bytes.size(), 4 * 77);
        QCOMPARE(bytes.mid(77, 2), QByteArray("\0B", 2)); // length 0, the old "B" still there
        QCOMPARE(bytes.mid(3 * 77, 77), movimBytes("D", "4"));
        // ReadAllRecords gives the records in file order, so index 1 is the emptied item and index
        // 3 the appended one.
        const auto all = ReadAllRecords<MovimRecord>(path);
        QCOMPARE(all[1].item.text(), QString());
        QCOMPARE(all[3].quantity.text(), QString("4"));
    }

    // The tail here is 50 bytes, shorter than the 142-byte product record. Reads skip it, Put and
    // removal keep it, and an append writes over it.
    void damagedTailIsNeverReadButAppendOverwritesIt()
    {
        TempFolder dir;
        const QString path = dir.file(DataFile::Produtos);
        QByteArray three;
        // Each product record is a 30-wide name field followed by 111 filler bytes, which gives
        // the 142 bytes per record that the size checks below count.
        for (int i = 0; i < 3; ++i)
            three += field(30, "P" + QByteArray::number(i)) + QByteArray(111, 'x');
        writeFile(path, three + QByteArray(50, 'T'));
        QStringList seen;
        const qint64 k = LoadAll<ProdutoRecord>(path, [&](qint64, const ProdutoRecord& r) { seen << r.Produto.text(); });
        QCOMPARE(k, 3);
        QCOMPARE(seen, QStringList({"P0", "P1", "P2"}));

        // An in-place rewrite of record 2 leaves the tail alone.
        CompanySession session(dir.path());
        ProdutoRecord q = ReadAllRecords<ProdutoRecord>(path)[2];
        q.Produto = "Q2";
        WritePlan put;
        put.Put(DataFile::Produtos, 2, q);
        session.Write(put);
        QCOMPARE(readFile(path).right(50), QByteArray(50, 'T'));

        // Removal keeps the tail after the remaining records.
        WritePlan remove;
        PlanRemoveRecordAt<ProdutoRecord>(remove, dir.path(), DataFile::Produtos, 0);
        session.Write(remove);
        // Removing record 0 of 3 leaves two records and the tail: 2 × 142 + 50 = 334 bytes.
        QCOMPARE(readFile(path).size(), 2 * 142 + 50);
        QCOMPARE(readFile(path).right(50), QByteArray(50, 'T'));

        // An append writes at RecordCount x size, over the tail.
        ProdutoRecord p = EmptyRecord<ProdutoRecord>();
        p.Produto = "New";
        WritePlan append;
        // Traced: two records remain, so the append writes at 2 × 142 = 284 and covers bytes 284
        // to 425. The 50-byte tail at 284 to 333 lies wholly inside that range, and the file ends
        // at 3 × 142 = 426 bytes.
        PlanAppend(append, dir.path(), DataFile::Produtos, p);
        session.Write(append);
        const QByteArray after = readFile(path);
        QCOMPARE(after.size(), 3 * 142);
        QCOMPARE(ReadAllRecords<ProdutoRecord>(path)[2].Produto.text(), QString("New"));

        // The file's image holds its whole records and the tail, and gives both back as they were;
        // a missing file is an empty image.
        writeFile(path, after + QByteArray(50, 'T'));
        // Read gives three whole records plus the 50 leftover bytes. Replace then writes the
        // edited image as the whole file, tail included, which the next comparison checks.
        RecordImage<ProdutoRecord> image = RecordImage<ProdutoRecord>::Read(path);
        QCOMPARE(image.size(), size_t(3));
        QCOMPARE(image.tail, QByteArray(50, 'T'));
        QCOMPARE(image.Bytes(), readFile(path));
        image[0].Produto = "R1";
        WritePlan replace;
        replace.Replace(DataFile::Produtos, image);
        session.Write(replace);
        QCOMPARE(readFile(path), image.Bytes());
        QVERIFY(RecordImage<ProdutoRecord>::ReadIfExists(dir.file("none.DAT")).Bytes().isEmpty());
    }

    // A file read a chunk at a time: every whole record once, in order, numbered from 0 across the
    // chunks; the damaged tail left out, whatever the chunk size.
    void chunksHoldEveryWholeRecordOnce()
    {
        TempFolder dir;
        const QString path = dir.file(DataFile::MovimMateria);
        QByteArray bytes;
        for (int i = 0; i < 5; ++i)
            bytes += movimBytes("M" + QByteArray::number(i), QByteArray::number(i));
        // sizeof(MovimRecord) is passed as the record length in the file. The test therefore holds
        // only while the record type is exactly the 77 bytes that movimBytes writes.
        const qint64 size = qint64(sizeof(MovimRecord));
        // Each chunk size runs twice: once on the five records alone and once with 7 stray bytes
        // after them. The stray bytes must never reach the callback.
        for (const QByteArray& tail : {QByteArray(), QByteArray(7, 'T')}) {
            writeFile(path, bytes + tail);
            // Worked counts for 5 records: perChunk 2 gives chunks starting at 0, 2 and 4, three
            // in all. perChunk 1 gives five chunks. Both 5 and 9 give one chunk starting at 0, so
            // a chunk may hold fewer records than asked for.
            for (qint64 perChunk : {1, 2, 5, 9}) {
                QStringList items;
                QList<qint64> firsts;
                ReadRecordChunks(path, size, perChunk, [&](const QByteArray& chunk, qint64 first) {
                    QVERIFY(chunk.size() % size == 0 && chunk.size() <= perChunk * size);
                    firsts << first;
                    // The first byte of each record is the item's length, and the item text
                    // follows it.
                    for (qsizetype at = 0; at < chunk.size(); at += size)
                        items << QString::fromLatin1(chunk.mid(at + 1, chunk.at(at)));
                });
                QCOMPARE(items, QStringList({"M0", "M1", "M2", "M3", "M4"}));
                // This is the ceiling of 5 / perChunk in integer arithmetic, for example (5 + 2 -
                // 1) / 2 = 3.
                QCOMPARE(firsts.size(), int((5 + perChunk - 1) / perChunk));
                QCOMPARE(firsts.last(), (firsts.size() - 1) * perChunk);
            }
        }
        // A missing file throws instead of calling back with nothing.
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 ReadRecordChunks(dir.file("none.DAT"), size, 2, [](const QByteArray&, qint64) {}));
    }

    // NestedScan walks the whole file through the same handle f. The outer loop still reads A, B
    // and C in turn, so after each inner scan f is back at the position it had before it.
    void nestedScanReturnsToItsPlace()
    {
        TempFolder dir;
        const QString path = dir.file(DataFile::MovimMateria);
        writeFile(path, movimBytes("A", "1") + movimBytes("B", "2") + movimBytes("C", "3"));
        RecordFile<MovimRecord> f(path);
        QStringList order;
        while (!f.AtEndOfRecords()) {
            const MovimRecord outer = f.ReadNextRecord();
            int inner = 0;
            NestedScan(f, [&](const MovimRecord&) { ++inner; });
            QCOMPARE(inner, 3);
            order << outer.item.text();
        }
        QCOMPARE(order, QStringList({"A", "B", "C"}));
    }

    // Record 1 of 3 is removed, leaving A and C. The handle opened beforehand is never reopened by
    // the test, yet it reports two records and reads C as record 1.
    void removalRebindsOpenHandles()
    {
        TempFolder dir;
        const QString path = dir.file(DataFile::MovimMateria);
        writeFile(path, movimBytes("A", "1") + movimBytes("B", "2") + movimBytes("C", "3"));
        RecordFile<MovimRecord> open(path); // a screen's handle left open
        CompanySession session(dir.path());
        WritePlan plan;
        PlanRemoveRecordAt<MovimRecord>(plan, dir.path(), DataFile::MovimMateria, 1);
        // Index 3 is past the last of three records, so planning its removal throws. The removal
        // of index 1 already in the plan still takes effect, as the bytes checked below show.
        QVERIFY_THROWS_EXCEPTION(StoreError, PlanRemoveRecordAt<MovimRecord>(plan, dir.path(), DataFile::MovimMateria, 3));
        session.Write(plan);
        QCOMPARE(readFile(path), movimBytes("A", "1") + movimBytes("C", "3"));
        // No temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({DataFile::MovimMateria, CompanyLock::FileName}));
        // The open handle now reads the new file.
        QCOMPARE(open.RecordCount(), 2);
        open.SeekRecord(1);
        QCOMPARE(open.ReadNextRecord().item.text(), QString("C"));
    }

    // A failed open carries the operating system's text for the failure and the path. A failed
    // session write also ends its message with "Nothing was changed."
    void errorsCarryTheSystemText()
    {
        TempFolder dir;
        try {
            // The folder "missing/" does not exist, so the constructor itself throws, and QFAIL is
            // reached only if the open succeeds.
            RecordFile<MovimRecord> f(dir.path() + "missing/" + DataFile::MovimMateria);
            QFAIL("opened a missing file");
        } catch (const StoreError& e) {
            QVERIFY(e.message().contains("No such file or directory"));
            QVERIFY(e.message().contains("missing"));
        }
        try {
            WritePlan plan;
            plan.Create("x.DAT");
            // A temporary session on a folder that does not exist, where Create has to throw.
            CompanySession(dir.path() + "no/such/folder/").Write(plan);
            QFAIL("created in a missing folder");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains("No such file or directory") && e.message().endsWith("Nothing was changed."),
                     qPrintable(e.message()));
        }
    }

    void largeFileSequentialRead()
    {
        // Reading through the read-ahead buffer crosses its boundaries correctly.
        TempFolder dir;
        const QString path = dir.file(DataFile::MovimMateria);
        QByteArray bytes;
        // 10000 records of 77 bytes make 770000 bytes.
        const int n = 10000;
        for (int i = 0; i < n; ++i)
            bytes += movimBytes("M" + QByteArray::number(i), QByteArray::number(i));
        writeFile(path, bytes);
        qint64 sum = 0;
        // LoadAll numbers records from 1 in its callback, hence the item "M(k-1)". The lambda's k
        // is that record number, not the total being assigned to the outer k.
        const qint64 k = LoadAll<MovimRecord>(path, [&](qint64 k, const MovimRecord& r) {
            QCOMPARE(r.item.text(), QString("M%1").arg(k - 1));
            sum += r.quantity.text().toLongLong();
        });
        QCOMPARE(k, n);
        // The quantities 0 to 9999 sum to n × (n - 1) / 2 = 49995000.
        QCOMPARE(sum, qint64(n) * (n - 1) / 2);
        // A write in the middle of a buffered region is seen by the next read of that record, through
        // every handle on the file.
        RecordFile<MovimRecord> f(path);
        // f has read record 0 and other has read record 6 before the write, so the records changed
        // next lie right around where each handle has just read.
        f.ReadNextRecord();
        RecordFile<MovimRecord> other(path);
        other.SeekRecord(6);
        other.ReadNextRecord();
        CompanySession session(dir.path());
        WritePlan plan;
        plan.Put(DataFile::MovimMateria, 5, movim("changed", "0"));
        plan.Put(DataFile::MovimMateria, 6, movim("by other", "0"));
        PlanAppend(plan, dir.path(), DataFile::MovimMateria, movim("last", "0"));
        session.Write(plan);
        f.SeekRecord(5);
        QCOMPARE(f.ReadNextRecord().item.text(), QString("changed"));
        other.SeekRecord(6);
        QCOMPARE(other.ReadNextRecord().item.text(), QString("by other"));
        // The append in the same plan brings the count to 10001.
        QCOMPARE(f.RecordCount(), n + 1);
    }
};

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
