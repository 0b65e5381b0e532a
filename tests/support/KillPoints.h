#pragma once

#include "store/CompanyLock.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <map>

// Running a write in a child process that the store's fault-injection point stops with SIGKILL
// before its N-th write-like call (QUORVALE_KILL_AT_WRITE, see store/DiskWrites.h), and judging the
// folder it leaves.
namespace testsupport {

using Files = std::map<QString, QByteArray>; // every file of a folder and its bytes

// The company's files, but for the lock of the program that holds it (no data of the company).
inline Files FilesOf(const QString& folder)
{
    Files f;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name != CompanyLock::FileName)
            f[name] = readFile(QDir(folder).filePath(name));
    return f;
}

inline void PutFiles(const QString& folder, const Files& files)
{
    for (const auto& [name, bytes] : files)
        writeFile(QDir(folder).filePath(name), bytes);
}

enum class ChildEnd { Killed, Done };

// Runs program with the arguments, killed before its write-like call killAt (0: never), with the
// further environment variables env ("NAME=value"). A child that ends on its own with a status
// other than 0 stops the test program.
inline ChildEnd RunKilledAt(const QString& program, const QStringList& arguments, qint64 killAt,
                            const QStringList& env = QStringList())
{
    QProcess child;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("QUORVALE_KILL_AT_WRITE"));
    if (killAt > 0)
        e.insert(QStringLiteral("QUORVALE_KILL_AT_WRITE"), QString::number(killAt));
    for (const QString& v : env)
        e.insert(v.section('=', 0, 0), v.section('=', 1));
    child.setProcessEnvironment(e);
    child.start(program, arguments);
    if (!child.waitForFinished(60000))
        qFatal("%s did not end", qPrintable(program));
    if (child.exitStatus() == QProcess::CrashExit)
        return ChildEnd::Killed;
    if (child.exitCode() != 0)
        qFatal("%s %s failed (%d): %s", qPrintable(program), qPrintable(arguments.join(' ')), child.exitCode(),
               child.readAllStandardError().constData());
    return ChildEnd::Done;
}

} // namespace testsupport
