// One running program per user session: the lock named after "QuorvaleSoftware".
#include "shell/core/SingleInstance.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using testsupport::TempFolder;
using testsupport::writeFile;

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theLockIsNamedAfterTheProgram()
    {
        QVERIFY(SingleInstance::DefaultLockPath().endsWith("/QuorvaleSoftware.lock"));
        QCOMPARE(SingleInstance::AlreadyRunningText(), QString("      Already one instance running..      "));
    }

    // Each user's session has its lock: in the user's runtime folder, else in a folder of the user's
    // own in the temporary folder. Two users run at once; a second run of one user is refused.
    void oneLockPerUserSession()
    {
        TempFolder dir;
        QVERIFY(QDir().mkpath(dir.file("run/1000")) && QDir().mkpath(dir.file("run/1001")));
        const QString ana = SingleInstance::LockPathFor(dir.file("run/1000"), dir.path(), 1000);
        const QString rui = SingleInstance::LockPathFor(dir.file("run/1001"), dir.path(), 1001);
        QCOMPARE(ana, dir.file("run/1000/QuorvaleSoftware.lock"));
        SingleInstance first(ana), second(rui), again(ana);
        QVERIFY(first.TryAcquire());
        QVERIFY(second.TryAcquire());
        QVERIFY(!again.TryAcquire());
        // Without a runtime folder (or with one that does not exist): a folder per user id.
        const QString anaTmp = SingleInstance::LockPathFor(QString(), dir.path(), 1000);
        QCOMPARE(anaTmp, dir.file("quorvale-1000/QuorvaleSoftware.lock"));
        QCOMPARE(SingleInstance::LockPathFor(dir.file("run/gone"), dir.path(), 1001), dir.file("quorvale-1001/QuorvaleSoftware.lock"));
        SingleInstance fallback(anaTmp);
        QVERIFY(fallback.TryAcquire());
        QCOMPARE(QFileInfo(dir.file("quorvale-1000")).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        // The session's runtime folder is the one the environment names.
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.file("run/1001")));
        QCOMPARE(SingleInstance::DefaultLockPath(), rui);
        if (saved.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", saved);
    }

    void aLiveLockRefusesASecondInstance()
    {
        TempFolder dir;
        const QString path = dir.file("QuorvaleSoftware.lock");
        SingleInstance first(path);
        QVERIFY(first.TryAcquire());
        SingleInstance second(path);
        QVERIFY(!second.TryAcquire());
        first.Release();
        QVERIFY(second.TryAcquire());
    }

    void aCrashedRunsLockIsTakenOver()
    {
        TempFolder dir;
        const QString path = dir.file("QuorvaleSoftware.lock");
        // A process that has ended leaves its lock behind, as a crash would.
        QProcess p;
        p.start("true");
        QVERIFY(p.waitForStarted());
        const qint64 deadPid = p.processId();
        QVERIFY(p.waitForFinished());
        writeFile(path, QByteArray::number(deadPid) + "\nquorvale\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n");
        SingleInstance again(path);
        QVERIFY(again.TryAcquire());
        QVERIFY(again.IsHeld());
    }

    void aLockThatCannotBeCreatedRefuses()
    {
        SingleInstance nowhere("/proc/no-such-folder/QuorvaleSoftware.lock");
        QVERIFY(!nowhere.TryAcquire());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
