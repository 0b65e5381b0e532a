#pragma once

#include "store/CompanySession.h"
#include "store/Records.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <map>
#include <memory>
#include <vector>

// Data files as a test sets them up: written directly, as another program or an earlier version may
// have left them. The program itself writes a company's files only through its company session.

// The file holds exactly these records, then the bytes of tail.
template <class R>
void WriteAllRecords(const QString& path, const std::vector<R>& records, const QByteArray& tail = QByteArray())
{
    QByteArray bytes(reinterpret_cast<const char*>(records.data()), qsizetype(records.size() * sizeof(R)));
    testsupport::writeFile(path, bytes + tail);
}

// The record after the file's last byte (the file is made when missing).
template <class R>
void AppendOne(const QString& path, const R& record)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Append), qPrintable(path));
    QCOMPARE(f.write(reinterpret_cast<const char*>(&record), qsizetype(sizeof(R))), qsizetype(sizeof(R)));
}

// The company session of a test's folder (ending in "/" or not), opened at the first call and kept
// while the test program runs.
inline CompanySession& SessionOf(const QString& folder)
{
    static std::map<QString, std::unique_ptr<CompanySession>> sessions;
    const QString key = folder.endsWith('/') ? folder : folder + '/';
    std::unique_ptr<CompanySession>& session = sessions[key];
    if (!session)
        session = std::make_unique<CompanySession>(key);
    return *session;
}
