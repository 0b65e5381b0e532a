// The company lock beside the process tests of tests/app/tst_severalpcs: shared within a process
// and removed by its last user, a reused process id, a lock of another machine broken only with a
// reason, a read-only session (no recovery of the holder's journal, nothing written, calculations
// passed over), a Delete refused when its record changed on disk, and the shared settings file
// keeping the keys two processes write at once (this program, with --ini-writer, is the second).
#include "i18n/core/IniFile.h"
#include "store/CompanyLock.h"
#include "store/CompanySession.h"
#include "store/StoreError.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

using namespace testsupport;

namespace {

// A lock file as another program would have made it.
void writeLock(const QString& folder, const QString& machine, qint64 pid, const QString& program)
{
    CompanyLock::Holder h;
    h.user = QStringLiteral("maria");
    h.machine = machine;
    h.pid = pid;
    h.program = program;
    h.since = QDateTime(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC);
    h.token = QStringLiteral("other");
    writeFile(folder + CompanyLock::FileName, h.encode());
}

// A process of this machine that runs while the test needs it.
struct Sleeper {
    QProcess p;
    Sleeper()
    {
        p.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        p.waitForStarted();
    }
    ~Sleeper()
    {
        p.kill();
        p.waitForFinished();
    }
    qint64 pid() const { return p.processId(); }
};

const QByteArray kRecord(10, 'r');

} // namespace

class TestCompanyLock : public QObject {
    Q_OBJECT
private slots:
    void takenSharedAndReleased()
    {
        TempFolder dir;
        {
            CompanyLock first(dir.path());
            QCOMPARE(first.Acquire(), CompanyLock::Outcome::Taken);
            const CompanyLock::Holder h = CompanyLock::ReadHolder(dir.path());
            QCOMPARE(h.pid, QCoreApplication::applicationPid());
            QCOMPARE(h.machine, QSysInfo::machineHostName());
            QVERIFY(!h.user.isEmpty());
            QVERIFY(qAbs(h.since.secsTo(QDateTime::currentDateTimeUtc())) < 60);
            {
                // The same process opening the company again shares the lock.
                CompanyLock second(dir.path());
                QCOMPARE(second.Acquire(), CompanyLock::Outcome::Taken);
                QCOMPARE(CompanyLock::ReadHolder(dir.path()).token, h.token);
            }
            QVERIFY(QFileInfo::exists(dir.file(CompanyLock::FileName)));
        }
        QVERIFY(!QFileInfo::exists(dir.file(CompanyLock::FileName)));
    }

    // The process of the lock is gone, its id now runs another program: taken over.
    void aReusedProcessIdIsNoHolder()
    {
        TempFolder dir;
        Sleeper sleeper;
        writeLock(dir.path(), QSysInfo::machineHostName(), sleeper.pid(), QStringLiteral("quorvale"));
        CompanyLock lock(dir.path());
        QCOMPARE(lock.Acquire(), CompanyLock::Outcome::Taken);
        QCOMPARE(lock.previous().user, QStringLiteral("maria"));
        QVERIFY(CompanyLock::ReadHolder(dir.path()).tookOver.contains(QStringLiteral("maria")));
    }

    void anotherMachineBrokenOnlyWithAReason()
    {
        TempFolder dir;
        writeLock(dir.path(), QStringLiteral("PC-WAREHOUSE"), 1, QStringLiteral("quorvale"));
        {
            CompanyLock lock(dir.path());
            QCOMPARE(lock.Acquire(), CompanyLock::Outcome::Held);
            QCOMPARE(lock.holder().machine, QStringLiteral("PC-WAREHOUSE"));
        }
        QCOMPARE(CompanyLock::ReadHolder(dir.path()).machine, QStringLiteral("PC-WAREHOUSE"));
        CompanySession session(dir.path(), CompanySession::Access::Write, QStringLiteral("broken by joe after a question"));
        const CompanyLock::Holder now = CompanyLock::ReadHolder(dir.path());
        QCOMPARE(now.pid, QCoreApplication::applicationPid());
        QVERIFY(now.tookOver.contains(QStringLiteral("PC-WAREHOUSE")));
        QVERIFY(now.tookOver.contains(QStringLiteral("broken by joe after a question")));
        QCOMPARE(session.tookOver().machine, QStringLiteral("PC-WAREHOUSE"));
    }

    // Read-only: the holder's journal is its write in progress and stays; nothing is written; a
    // calculation's results are passed over, and the session says so.
    void readOnlySessionWritesNothing()
    {
        TempFolder dir;
        writeLock(dir.path(), QStringLiteral("PC-SALES"), 1, QStringLiteral("quorvale"));
        writeFile(dir.file(CompanySession::JournalName), "a write in progress");
        writeFile(dir.file("Clientes.DAT"), kRecord);
        CompanySession session(dir.path(), CompanySession::Access::ReadOnly);
        QVERIFY(session.readOnly());
        QCOMPARE(session.holder().machine, QStringLiteral("PC-SALES"));
        QCOMPARE(readFile(dir.file(CompanySession::JournalName)), QByteArray("a write in progress"));

        WritePlan store(WritePlan::Operation::Store);
        store.PutBytes("Clientes.DAT", kRecord.size(), 0, QByteArray(kRecord.size(), 'x'));
        QVERIFY_THROWS_EXCEPTION(StoreError, session.Write(store));
        QVERIFY(!session.calculationNotStored());
        WritePlan calc(WritePlan::Operation::OrderCalculation);
        calc.Replace("StockProduto.DAT", "new totals");
        session.Write(calc);
        QVERIFY(session.calculationNotStored());
        QCOMPARE(readFile(dir.file("Clientes.DAT")), kRecord);
        QVERIFY(!QFileInfo::exists(dir.file("StockProduto.DAT")));
        QCOMPARE(CompanyLock::ReadHolder(dir.path()).machine, QStringLiteral("PC-SALES"));
    }

    // A Delete relies on the record the screen showed: gone on disk, nothing is written.
    void aDeleteOfARecordChangedOnDiskWritesNothing()
    {
        TempFolder dir;
        writeFile(dir.file("Clientes.DAT"), kRecord + QByteArray(10, 's'));
        CompanySession session(dir.path());
        WritePlan removal(WritePlan::Operation::Delete);
        removal.Expect("Clientes.DAT", 2, kRecord); // the screen showed three records
        removal.Replace("Clientes.DAT", kRecord);
        QVERIFY_THROWS_EXCEPTION(RecordChangedError, session.Write(removal));
        QCOMPARE(readFile(dir.file("Clientes.DAT")), kRecord + QByteArray(10, 's'));
        WritePlan same(WritePlan::Operation::Delete);
        same.Expect("Clientes.DAT", 1, QByteArray(10, 's'));
        same.Replace("Clientes.DAT", kRecord);
        session.Write(same);
        QCOMPARE(readFile(dir.file("Clientes.DAT")), kRecord);
    }

    // Two processes writing different keys of one settings file at the same time keep them all.
    void settingsFileKeepsTheKeysOfTwoProcesses()
    {
        TempFolder dir;
        const QString ini = dir.file("Quorvale.ini");
        writeFile(ini, "[Supliers]\r\nNumber=1\r\nSup1=Acme\r\n");
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--ini-writer"), ini, QStringLiteral("B")});
        QVERIFY(other.waitForStarted());
        {
            IniFile file(ini);
            for (int i = 0; i < 40; ++i)
                file.WriteString(QStringLiteral("Acme"), QStringLiteral("A%1").arg(i), QString::number(i));
        }
        QVERIFY(other.waitForFinished(60000));
        QCOMPARE(other.exitCode(), 0);
        IniFile check(ini);
        QCOMPARE(check.ReadString(QStringLiteral("Supliers"), QStringLiteral("Sup1"), QString()), QStringLiteral("Acme"));
        for (int i = 0; i < 40; ++i) {
            QCOMPARE(check.ReadString(QStringLiteral("Acme"), QStringLiteral("A%1").arg(i), QString()), QString::number(i));
            QCOMPARE(check.ReadString(QStringLiteral("Acme"), QStringLiteral("B%1").arg(i), QString()), QString::number(i));
        }
        QVERIFY(!QFileInfo::exists(ini + QStringLiteral(".lock")));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--ini-writer") == 0) {
        IniFile file(QString::fromLocal8Bit(argv[2]));
        for (int i = 0; i < 40; ++i)
            file.WriteString(QStringLiteral("Acme"), QString::fromLocal8Bit(argv[3]) + QString::number(i), QString::number(i));
        return 0;
    }
    TestCompanyLock test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_companylock.moc"
