/*
 * Defines the program state that the shell, settings and calculations share, plus helpers around
 * it. ComputeProgramFolder takes the folder from QUORVALE_HOME or from UserProgramFolder::Choose.
 * Session reopens the company session whenever DatabaseFolder has moved. EnsureDataFile creates
 * missing data files through that session.
 */
#include "i18n/core/ProgramState.h"

#include "i18n/core/IniFile.h"
#include "i18n/core/UserProgramFolder.h"
#include "store/CompanySession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramFolder;
QString DatabaseFolder;
QString PreviousDatabaseFolder;
QString CurrentCompany;

std::unique_ptr<CompanySession> CurrentSession;

std::unique_ptr<IniFile> ProgramIni;
std::unique_ptr<IniFile> DataIni;

QString WithTrailingSlash(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    if (!f.endsWith('/'))
        f += '/';
    return f;
}

QString ComputeProgramFolder()
{
    // A non-empty QUORVALE_HOME wins; a relative value is resolved against the current directory
    // by absolutePath.
    const QByteArray home = qgetenv("QUORVALE_HOME");
    if (!home.isEmpty())
        return WithTrailingSlash(QDir(QString::fromLocal8Bit(home)).absolutePath());
    // Installed where the user may not write: the user's own program folder, made from it.
    return WithTrailingSlash(UserProgramFolder::Choose(QCoreApplication::applicationDirPath(), UserProgramFolder::DefaultLocation()));
}

QString DataFilePath(const QString& fileName) { return DatabaseFolder + fileName; }

CompanySession& Session()
{
    // A session made for another folder is replaced; the new one is given the slashed,
    // '/'-separated form of DatabaseFolder.
    if (!CurrentSession || CurrentSession->folder() != WithTrailingSlash(DatabaseFolder))
        CurrentSession = std::make_unique<CompanySession>(WithTrailingSlash(DatabaseFolder));
    return *CurrentSession;
}

void EnsureDataFile(const QString& fileName)
{
    // An existing file is left untouched; only a missing one is created through the session's
    // write plan.
    if (QFileInfo::exists(DataFilePath(fileName)))
        return;
    WritePlan plan;
    plan.Create(fileName);
    Session().Write(plan);
}
