#include "store/CompanyLock.h"

#include "i18n/core/Language.h"
#include "store/DateText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>
#include <QThread>
#include <QUuid>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

const QString CompanyLock::FileName = QStringLiteral("Quorvale.lock");

namespace {

const QByteArray kFirstLine = "Quorvale company lock";
const QByteArray kLastLine = "end";

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The name the system gives a running program (Linux: /proc/PID/comm, 15 characters at most).
QString processName(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/comm").arg(pid));
    if (f.open(QIODevice::ReadOnly))
        return QString::fromUtf8(f.readAll()).trimmed();
    return QString();
}

QString ownProgram()
{
    const QString name = processName(QCoreApplication::applicationPid());
    if (!name.isEmpty())
        return name;
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15);
}

QString ownUser()
{
    for (const char* name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString user = qEnvironmentVariable(name);
        if (!user.isEmpty())
            return user;
    }
    if (const passwd* pw = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("%1").arg(::getuid());
}

QString thisMachine() { return QSysInfo::machineHostName(); }
QString thisMachineId() { return QString::fromLatin1(QSysInfo::machineUniqueId()); }

// Reads the lock file; a lock being made (created, its text not yet written) reads as incomplete
// for a moment, so it is read again a few times before it counts as what it says.
CompanyLock::Holder readLockFile(const QString& path, bool* exists)
{
    for (int attempt = 0;; ++attempt) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *exists = QFileInfo::exists(path);
            return {};
        }
        *exists = true;
        const QByteArray bytes = f.readAll();
        const CompanyLock::Holder h = CompanyLock::Holder::decode(bytes);
        if (h.valid() || attempt >= 10)
            return h;
        QThread::msleep(50);
    }
}

// Makes the lock file with the holder's text; false (and no file) when one exists.
bool createExclusive(const QString& path, const QByteArray& text, QString* error)
{
    const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno != EEXIST)
            *error = QStringLiteral("Cannot create \"%1\": %2").arg(QDir::toNativeSeparators(path),
                                                                  QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    qint64 done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n <= 0) {
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path),
                                                                 QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            ::unlink(encoded(path).constData());
            return false;
        }
        done += n;
    }
    ::fsync(fd);
    ::close(fd);
    return true;
}

} // namespace

struct CompanyLockShared {
    using Holder = CompanyLock::Holder;
    QString path;
    Holder holder;
    ~CompanyLockShared() { RemoveFile(); }
    void RemoveFile() const
    {
        // Only the lock this process made: one broken from another machine since stays.
        bool exists = false;
        const Holder current = readLockFile(path, &exists);
        if (exists && current.token == holder.token)
            QFile::remove(path);
    }
};

namespace {

QHash<QString, std::weak_ptr<CompanyLockShared>>& heldLocks()
{
    static QHash<QString, std::weak_ptr<CompanyLockShared>> held;
    return held;
}

QString registryKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

bool CompanyLock::Holder::onThisMachine() const
{
    const QString id = thisMachineId();
    if (!machineId.isEmpty() && !id.isEmpty())
        return machineId == id;
    return machine.compare(thisMachine(), Qt::CaseInsensitive) == 0;
}

QString CompanyLock::Holder::text() const
{
    const QDateTime local = since.toLocalTime();
    return LangText(QStringLiteral("lock_Holder"), QStringLiteral("%1 on %2 (%3, process %4) since %5"))
        .arg(user, machine, program, QString::number(pid),
             DateText::DateToStr(local.date()) + QLatin1Char(' ') + local.time().toString(QStringLiteral("HH:mm")));
}

QByteArray CompanyLock::Holder::encode() const
{
    QByteArray b = kFirstLine + '\n';
    const auto line = [&](const char* key, const QString& value) {
        QString v = value;
        v.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        b += QByteArray(key) + '=' + v.toUtf8() + '\n';
    };
    line("user", user);
    line("machine", machine);
    if (!machineId.isEmpty())
        line("machine-id", machineId);
    line("pid", QString::number(pid));
    line("program", program);
    line("since", since.toUTC().toString(Qt::ISODate));
    line("token", token);
    if (!tookOver.isEmpty())
        line("took-over", tookOver);
    b += kLastLine + '\n';
    return b;
}

CompanyLock::Holder CompanyLock::Holder::decode(const QByteArray& bytes)
{
    Holder h;
    const QList<QByteArray> lines = bytes.split('\n');
    // A complete lock: its first line, and its last line written.
    if (lines.size() < 3 || lines.first().trimmed() != kFirstLine || !lines.contains(kLastLine))
        return h;
    for (const QByteArray& l : lines) {
        const qsizetype eq = l.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = l.left(eq);
        const QString value = QString::fromUtf8(l.mid(eq + 1)).trimmed();
        if (key == "user")
            h.user = value;
        else if (key == "machine")
            h.machine = value;
        else if (key == "machine-id")
            h.machineId = value;
        else if (key == "pid")
            h.pid = value.toLongLong();
        else if (key == "program")
            h.program = value;
        else if (key == "since")
            h.since = QDateTime::fromString(value, Qt::ISODate);
        else if (key == "token")
            h.token = value;
        else if (key == "took-over")
            h.tookOver = value;
    }
    if (h.machine.isEmpty())
        h.machine = QStringLiteral("?");
    return h;
}

CompanyLock::Holder CompanyLock::Holder::ofThisProcess()
{
    Holder h;
    h.user = ownUser();
    h.machine = thisMachine();
    h.machineId = thisMachineId();
    h.pid = QCoreApplication::applicationPid();
    h.program = ownProgram();
    h.since = QDateTime::currentDateTimeUtc();
    h.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return h;
}

bool CompanyLock::IsStale(const Holder& holder)
{
    if (!holder.valid() || !holder.onThisMachine() || holder.pid <= 0)
        return false;
    if (::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH)
        return true;
    // A process of that id runs: it is the holder only when it runs the holder's program and has
    // not ended (a process that ended but was not yet waited for is a zombie).
    QFile stat(QStringLiteral("/proc/%1/stat").arg(holder.pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false; // no /proc: the process is taken to run
    const QByteArray s = stat.readAll();
    const qsizetype close = s.lastIndexOf(')');
    if (close > 0 && close + 2 < s.size() && s.at(close + 2) == 'Z')
        return true;
    const QString name = processName(holder.pid);
    return !holder.program.isEmpty() && !name.isEmpty() && name != holder.program.left(15);
}

CompanyLock::Holder CompanyLock::ReadHolder(const QString& folder)
{
    bool exists = false;
    QString f = folder;
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return readLockFile(f + FileName, &exists);
}

CompanyLock::CompanyLock(const QString& folder) : m_folder(folder)
{
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
    m_path = m_folder + FileName;
}

CompanyLock::~CompanyLock() { Release(); }

CompanyLock::Outcome CompanyLock::Acquire(const QString& breakReason)
{
    if (m_shared)
        return Outcome::Taken;
    m_error.clear();
    m_previous = Holder();
    const QString key = registryKey(m_path);
    if (std::shared_ptr<CompanyLockShared> held = heldLocks().value(key).lock()) {
        bool exists = false;
        if (readLockFile(m_path, &exists).token == held->holder.token) {
            m_shared = held;
            m_holder = held->holder;
            return Outcome::Taken;
        }
    }
    Holder own = Holder::ofThisProcess();
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (createExclusive(m_path, own.encode(), &m_error)) {
            m_shared = std::make_shared<CompanyLockShared>();
            m_shared->path = m_path;
            m_shared->holder = own;
            heldLocks().insert(key, m_shared);
            m_holder = own;
            return Outcome::Taken;
        }
        if (!m_error.isEmpty())
            return Outcome::Failed;
        bool exists = false;
        const Holder current = readLockFile(m_path, &exists);
        if (!exists)
            continue; // released in between: try again
        const bool ownProcess = current.onThisMachine() && current.pid == own.pid && current.program == own.program;
        const bool stale = IsStale(current);
        // An unreadable lock (damaged, or of another program) counts as held on another machine.
        if (!ownProcess && !stale && breakReason.isEmpty()) {
            m_holder = current.valid() ? current : Holder{QStringLiteral("?"), QStringLiteral("?"), {}, 0, QString(), {}, {}, {}};
            return Outcome::Held;
        }
        // Taken over: moved aside under a name of this process's own (one rename, which only one
        // program can make), and checked to be the lock that was judged; a lock made in between
        // by another program is put back.
        const QString aside = m_path + QLatin1Char('.') + own.token;
        if (::rename(encoded(m_path).constData(), encoded(aside).constData()) != 0)
            continue;
        bool asideExists = false;
        const Holder moved = readLockFile(aside, &asideExists);
        if (moved.token != current.token || moved.pid != current.pid) {
            // A hard link puts it back only where no lock is; a share without hard links gets it back
            // by a rename.
            if (::link(encoded(aside).constData(), encoded(m_path).constData()) == 0)
                ::unlink(encoded(aside).constData());
            else if (!QFileInfo::exists(m_path))
                ::rename(encoded(aside).constData(), encoded(m_path).constData());
            continue;
        }
        ::unlink(encoded(aside).constData());
        m_previous = current;
        if (!ownProcess) {
            const QString reason = stale ? LangText(QStringLiteral("lock_TookOverStale"), QStringLiteral("its process had ended"))
                                         : breakReason;
            own.tookOver = current.text() + QStringLiteral(": ") + reason;
        }
    }
    m_error = QStringLiteral("Cannot take \"%1\"").arg(QDir::toNativeSeparators(m_path));
    return Outcome::Failed;
}

void CompanyLock::Release() { m_shared.reset(); }

void CompanyLock::ReleaseAllOfThisProcess()
{
    for (const std::weak_ptr<CompanyLockShared>& held : std::as_const(heldLocks()))
        if (const std::shared_ptr<CompanyLockShared> lock = held.lock())
            lock->RemoveFile();
}
