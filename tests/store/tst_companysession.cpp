// The company session: a plan written all or nothing, whatever stops the process. A child process
// (this program, started with --write-child) writes a plan and is killed at each of its write-like
// calls in turn; the company opened afterwards holds all of the plan or none of it, and no stray
// file. A committed journal replayed twice gives the same bytes, one with a bad checksum is thrown
// away, a write that fails after its journal is completed by the next one.
#include "store/CompanySession.h"
#include "store/DiskWrites.h"
#include "store/Journal.h"
#include "store/RecordFile.h"
#include "store/StoreError.h"
#include "support/KillPoints.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QTest>

using namespace testsupport;

namespace {

QByteArray records(char first, int count, int size)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray(size, char(first + i));
    return bytes;
}

// A small company: three stock records, two movements, five composition lines; no order file, no
// production hours.
Files before()
{
    return {{"StockMateria.DAT", records('a', 3, 85)},
            {"MovimMateria.DAT", records('k', 2, 77)},
            {"Produtos.DAT", records('p', 5, 142)},
            {"Clientes.DAT", records('c', 2, 266)}};
}

// The plan of the child: a record changed, two appended, two files replaced (two lines removed, a
// line added), one created empty and one created by its first record.
WritePlan thePlan()
{
    WritePlan plan(WritePlan::Operation::Booking, QStringLiteral("Resin A"));
    plan.PutBytes("StockMateria.DAT", 85, 1, QByteArray(85, 'B'));
    plan.PutBytes("MovimMateria.DAT", 77, 2, QByteArray(77, 'M'));
    plan.PutBytes("MovimMateria.DAT", 77, 3, QByteArray(77, 'N'));
    const QByteArray p = records('p', 5, 142);
    plan.Replace("Produtos.DAT", p.left(142) + p.mid(3 * 142));
    plan.Replace("Clientes.DAT", records('c', 3, 266));
    plan.Create("EncomMateria.DAT");
    plan.PutBytes("HorasProducao.DAT", 156, 0, QByteArray(156, 'H'));
    return plan;
}

Files after()
{
    Files f = before();
    f["StockMateria.DAT"].replace(85, 85, QByteArray(85, 'B'));
    f["MovimMateria.DAT"] += QByteArray(77, 'M') + QByteArray(77, 'N');
    const QByteArray p = records('p', 5, 142);
    f["Produtos.DAT"] = p.left(142) + p.mid(3 * 142);
    f["Clientes.DAT"] = records('c', 3, 266);
    f["EncomMateria.DAT"] = QByteArray();
    f["HorasProducao.DAT"] = QByteArray(156, 'H');
    return f;
}

// Runs this program as a child on the folder ("--write-child" or "--recover-child"), killed before
// its write-like call killAt (0: never). True when it was killed.
bool runChild(const char* mode, const QString& folder, qint64 killAt)
{
    return RunKilledAt(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), folder}, killAt)
           == ChildEnd::Killed;
}

// The first kill point of the child at which its journal is committed.
qint64 firstCommittedPoint()
{
    for (qint64 n = 1; n < 100; ++n) {
        TempFolder t;
        PutFiles(t.path(), before());
        if (runChild("--write-child", t.path(), n)
            && Journal::Decode(readFile(t.file(CompanySession::JournalName))).committed)
            return n;
    }
    qFatal("no committed journal");
}

} // namespace

class TestCompanySession : public QObject {
    Q_OBJECT

private slots:
    void writesThePlanAndLeavesNothingBehind()
    {
        TempFolder t;
        PutFiles(t.path(), before());
        RecordFile<MovimRecord> open(t.file("MovimMateria.DAT")); // a screen's open handle
        CompanySession session(t.path());
        QVERIFY(!session.recovery().happened());
        session.Write(thePlan());
        QVERIFY(FilesOf(t.path()) == after());
        QCOMPARE(open.RecordCount(), 4); // the handle sees the appended records
    }

    // Records are planned at the indices the files had when read: a file that lost a record in
    // between would get a gap, and nothing is written.
    void refusesAPlanThatWouldLeaveAGap()
    {
        TempFolder t;
        PutFiles(t.path(), before());
        CompanySession session(t.path());
        WritePlan plan;
        plan.PutBytes("StockMateria.DAT", 85, 0, QByteArray(85, 'x'));
        plan.PutBytes("MovimMateria.DAT", 77, 3, QByteArray(77, 'x'));
        QVERIFY_THROWS_EXCEPTION(StoreError, session.Write(plan));
        QVERIFY(FilesOf(t.path()) == before());
    }

    void killedAtEveryWritePointLeavesAllOrNothing()
    {
        int completed = 0, undone = 0;
        qint64 n = 1;
        for (;; ++n) {
            TempFolder t;
            PutFiles(t.path(), before());
            if (!runChild("--write-child", t.path(), n))
                break;
            const CompanySession::Recovery r = CompanySession(t.path()).recovery();
            const Files found = FilesOf(t.path());
            QVERIFY2(found == before() || found == after(), qPrintable(QStringLiteral("kill point %1").arg(n)));
            if (found == after() && r.outcome == CompanySession::Recovery::Nothing) {
                // Killed after the journal was removed: the write was complete.
            } else if (found == after()) {
                ++completed;
                QCOMPARE(r.outcome, CompanySession::Recovery::Completed);
                QCOMPARE(r.operation, WritePlan::Operation::Booking);
                QCOMPARE(r.text(), QStringLiteral("The last booking (Resin A) was interrupted and has been completed."));
            } else {
                ++undone;
                QVERIFY(r.outcome == CompanySession::Recovery::Undone || r.outcome == CompanySession::Recovery::Cleaned
                        || r.outcome == CompanySession::Recovery::Nothing);
            }
        }
        TempFolder t;
        PutFiles(t.path(), before());
        QVERIFY(!runChild("--write-child", t.path(), 0));
        QVERIFY(FilesOf(t.path()) == after());
        QVERIFY2(n > 15 && completed > 8 && undone > 4,
                 qPrintable(QStringLiteral("%1 points, %2 completed, %3 undone").arg(n - 1).arg(completed).arg(undone)));
    }

    // A committed journal written again, or its replay itself killed at each step and started over,
    // gives the same bytes.
    void replayingTwiceGivesTheSameBytes()
    {
        const qint64 committedAt = firstCommittedPoint();
        for (qint64 at : {committedAt, committedAt + 5}) {
            TempFolder t;
            PutFiles(t.path(), before());
            QVERIFY(runChild("--write-child", t.path(), at));
            const Files interrupted = FilesOf(t.path());
            const QByteArray journal = interrupted.at(CompanySession::JournalName);
            CompanySession::Recover(t.path());
            QVERIFY(FilesOf(t.path()) == after());
            writeFile(t.file(CompanySession::JournalName), journal);
            QCOMPARE(CompanySession::Recover(t.path()).outcome, CompanySession::Recovery::Completed);
            QVERIFY(FilesOf(t.path()) == after());

            for (qint64 k = 1;; ++k) {
                TempFolder again;
                PutFiles(again.path(), interrupted);
                if (!runChild("--recover-child", again.path(), k))
                    break;
                CompanySession::Recover(again.path());
                QVERIFY2(FilesOf(again.path()) == after(), qPrintable(QStringLiteral("replay killed at %1").arg(k)));
            }
        }
    }

    void journalWithABadChecksumIsThrownAway()
    {
        TempFolder t;
        PutFiles(t.path(), before());
        QVERIFY(runChild("--write-child", t.path(), firstCommittedPoint()));
        QVERIFY(QFileInfo::exists(t.file("Produtos.DAT.new")));
        QByteArray journal = readFile(t.file(CompanySession::JournalName));
        journal[journal.size() / 2] = char(journal[journal.size() / 2] ^ 0x20);
        writeFile(t.file(CompanySession::JournalName), journal);
        const CompanySession::Recovery r = CompanySession::Recover(t.path());
        QCOMPARE(r.outcome, CompanySession::Recovery::Undone);
        QCOMPARE(r.text(), QStringLiteral("The last booking (Resin A) was interrupted before it changed anything and "
                                          "has been undone."));
        QVERIFY(FilesOf(t.path()) == before());
        // A torn journal (its end missing) too.
        writeFile(t.file(CompanySession::JournalName), journal.left(20));
        QCOMPARE(CompanySession::Recover(t.path()).outcome, CompanySession::Recovery::Undone);
        QVERIFY(FilesOf(t.path()) == before());
    }

    void oldTemporaryFilesAreRemoved()
    {
        TempFolder t;
        PutFiles(t.path(), before());
        writeFile(t.file("MateriasPrimas.DAT.KGVMFF"), "x");
        writeFile(t.file("Produtos.DAT.new"), "x");
        writeFile(t.file("notes.txt"), "kept");
        writeFile(t.file("Clientes.DAT.bak"), "kept");
        const CompanySession::Recovery r = CompanySession::Recover(t.path());
        QCOMPARE(r.outcome, CompanySession::Recovery::Cleaned);
        QCOMPARE(r.removed, QStringList({"MateriasPrimas.DAT.KGVMFF", "Produtos.DAT.new"}));
        Files expected = before();
        expected["notes.txt"] = "kept";
        expected["Clientes.DAT.bak"] = "kept";
        QVERIFY(FilesOf(t.path()) == expected);
    }

    // A full disk: before the journal nothing changes; after it, the write waits in the journal and
    // the next write completes it first.
    void aFailedWriteSaysWhatBecameOfIt()
    {
        TempFolder t;
        PutFiles(t.path(), before());
        CompanySession session(t.path());
        {
            testsupport::FileSizeLimit limit(600);
            WritePlan big(WritePlan::Operation::Import);
            big.Replace("Produtos.DAT", QByteArray(700, 'x'));
            try {
                session.Write(big);
                QFAIL("written beyond the limit");
            } catch (const StoreError& e) {
                QVERIFY2(e.message().endsWith("\rNothing was changed."), qPrintable(e.message()));
            }
            QVERIFY(FilesOf(t.path()) == before());

            WritePlan append(WritePlan::Operation::Booking);
            append.PutBytes("Produtos.DAT", 142, 5, QByteArray(142, 'q')); // 852 bytes: beyond the limit
            try {
                session.Write(append);
                QFAIL("written beyond the limit");
            } catch (const StoreError& e) {
                QVERIFY2(e.message().startsWith("The booking was not completed: "), qPrintable(e.message()));
            }
            QVERIFY(Journal::Decode(readFile(t.file(CompanySession::JournalName))).committed);
        }
        WritePlan next;
        next.PutBytes("StockMateria.DAT", 85, 0, QByteArray(85, 'z'));
        session.Write(next);
        Files expected = before();
        expected["Produtos.DAT"] += QByteArray(142, 'q');
        expected["StockMateria.DAT"].replace(0, 85, QByteArray(85, 'z'));
        QVERIFY(FilesOf(t.path()) == expected);
    }

    void planMergesWritesToOneFile()
    {
        WritePlan plan;
        plan.Replace("Produtos.DAT", QByteArray(4, 'a'));
        plan.PutBytes("Produtos.DAT", 2, 1, "bb");
        plan.PutBytes("Produtos.DAT", 2, 2, "cc");
        QCOMPARE(plan.changes().size(), size_t(1));
        QCOMPARE(plan.changeOf("Produtos.DAT")->contents, QByteArray("aabbcc"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, plan.PutBytes("../x.DAT", 2, 0, "xx"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, plan.PutBytes("Produtos.DAT", 2, 4, "xx"));
        // A journal of a plan reads back as the plan.
        const Journal::Contents read = Journal::Decode(Journal::Encode(thePlan()));
        QVERIFY(read.committed);
        QCOMPARE(read.plan.detail(), QStringLiteral("Resin A"));
        QCOMPARE(read.plan.files(), thePlan().files());
        QCOMPARE(read.plan.changeOf("MovimMateria.DAT")->records, thePlan().changeOf("MovimMateria.DAT")->records);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--write-child") == 0) {
        CompanySession(QString::fromLocal8Bit(argv[2])).Write(thePlan());
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--recover-child") == 0) {
        CompanySession::Recover(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    TestCompanySession test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_companysession.moc"
