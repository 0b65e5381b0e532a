#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One running program per user session: a lock file named after "QuorvaleSoftware" in the user's
// runtime folder, held from start to end, so that other users of the same computer run their own.
// A lock left behind by a run that crashed (its process no longer exists) is taken over; a lock
// held by a running program refuses the start.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath = DefaultLockPath());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this run now holds the lock (false: another instance holds it, or the lock file
    // cannot be created). The lock's folder is made (readable by the user alone) when missing.
    bool TryAcquire();
    bool IsHeld() const;
    void Release();

    // The lock of this process's user and session (LockPathFor with the environment's
    // XDG_RUNTIME_DIR, the temporary folder and the user's id).
    static QString DefaultLockPath();
    // The user's runtime folder when it is given as an existing absolute folder; otherwise a folder
    // of the user's own in the temporary folder, "quorvale-<user id>".
    static QString LockPathFor(const QString& runtimeFolder, const QString& tempFolder, unsigned userId);
    static QString AlreadyRunningText() { return QStringLiteral("      Already one instance running..      "); }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
};
