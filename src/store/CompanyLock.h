#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

struct CompanyLockShared;

// The lock that lets one program at a time write a company: the file "Quorvale.lock" in the
// company's folder, made with an exclusive create (it exists or not; two programs, on this or
// another computer, cannot both make it), and holding who made it: user, machine, process id,
// program and time, and what it took over. It lives in the company folder itself, so it works for
// every program that reaches that folder, over a network share too.
//
// A lock whose process no longer runs on this machine (a crash, a kill) is taken over at once. A
// lock made on another machine cannot be judged from here: it is taken over only when the caller
// passes the user's reason for breaking it (after asking), and that reason is written in the new
// lock. A lock made by this very process is shared (a company opened again, or written beside its session).
class CompanyLock {
public:
    static const QString FileName; // "Quorvale.lock"

    struct Holder {
        QString user;
        QString machine;
        QString machineId; // the system's own id of the machine: two PCs of one host name differ
        qint64 pid = 0;
        QString program;
        QDateTime since;
        QString tookOver; // the holder it took over, and why (empty for a free company)
        QString token;    // tells this lock from any other made by the same process
        bool valid() const { return !machine.isEmpty(); }
        bool onThisMachine() const;
        // "bob on PC-WAREHOUSE (quorvale, process 4711) since 13/12/2026 15:52"
        QString text() const;
        QByteArray encode() const;
        static Holder decode(const QByteArray& bytes);
        static Holder ofThisProcess();
    };

    enum class Outcome {
        Taken,      // this object holds the lock
        Held,       // another program holds it (holder() says who); nothing changed
        Failed,     // the lock could not be made (a folder that may not be written): error()
    };

    explicit CompanyLock(const QString& folder);
    ~CompanyLock(); // releases
    CompanyLock(const CompanyLock&) = delete;
    CompanyLock& operator=(const CompanyLock&) = delete;

    // Takes the lock: free, or left by a process gone from this machine, or made by this process.
    // A lock of another machine is broken only with a non-empty breakReason.
    Outcome Acquire(const QString& breakReason = QString());
    bool IsHeld() const { return bool(m_shared); }
    // Removes the lock file when it is still the one this object made.
    void Release();

    // Who holds the company (after Held), or this object's own lock (after Taken).
    const Holder& holder() const { return m_holder; }
    const QString& error() const { return m_error; }
    // The lock that Acquire took over, when it took one over (process gone, or broken).
    const Holder& previous() const { return m_previous; }

    // Removes every lock file this process still holds, as their owners would on release: for a
    // program told to end (SIGTERM at a shutdown, SIGHUP when its session closes) that will not
    // run its destructors.
    static void ReleaseAllOfThisProcess();

    // The lock of the folder as it stands (invalid when there is none).
    static Holder ReadHolder(const QString& folder);
    // True when the holder's process is known to be gone: on this machine, and no process of that
    // id runs the holder's program.
    static bool IsStale(const Holder& holder);

private:
    QString m_folder;
    QString m_path;
    // The lock as this process holds it, shared by every CompanyLock of the process on the same
    // folder (a company opened again, a write made beside the open session): the file is removed
    // when the last of them lets go.
    std::shared_ptr<CompanyLockShared> m_shared;
    Holder m_holder;
    Holder m_previous;
    QString m_error;
};
