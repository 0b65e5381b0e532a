#include "shell/core/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLockName = QStringLiteral("QuorvaleSoftware.lock");

// True when the path is a folder (not a link to one) that belongs to this user.
bool IsOwnFolder(const QString& path)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString& lockPath) : m_lock(std::make_unique<QLockFile>(lockPath)), m_path(lockPath)
{
    // A lock is never stale by age: only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() { Release(); }

QString SingleInstance::LockPathFor(const QString& runtimeFolder, const QString& tempFolder, unsigned userId)
{
    if (!runtimeFolder.isEmpty() && QDir::isAbsolutePath(runtimeFolder) && QFileInfo(runtimeFolder).isDir())
        return QDir(runtimeFolder).filePath(kLockName);
    return QDir(tempFolder).filePath(QStringLiteral("quorvale-%1/").arg(userId) + kLockName);
}

QString SingleInstance::DefaultLockPath()
{
    const QString path = LockPathFor(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(), ::getuid());
    const QString folder = QFileInfo(path).absolutePath();
    // A folder of that name made by somebody else would lock this user out: the user's own cache
    // folder holds the lock then.
    if (QFileInfo::exists(folder) && !IsOwnFolder(folder)) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (!cache.isEmpty())
            return QDir(cache).filePath(QStringLiteral("quorvale/") + kLockName);
    }
    return path;
}

bool SingleInstance::TryAcquire()
{
    if (m_lock->isLocked())
        return true;
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // tryLock takes over a lock whose process no longer runs on this machine.
    return m_lock->tryLock(0);
}

bool SingleInstance::IsHeld() const { return m_lock->isLocked(); }

void SingleInstance::Release()
{
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
}
