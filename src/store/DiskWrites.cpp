/*
 * Writes files through POSIX calls, counting each open, write, sync, rename and removal so a test
 * can kill the process at a chosen call. FaultPoint runs before each such call. File wraps a
 * descriptor whose writes go to given offsets and resume after partial or interrupted writes.
 * WriteOutputFiles first writes every new content beside its target as a ".new" file, then renames
 * each over its target and syncs the folders involved. Failures of these calls are raised as
 * StoreError carrying the native path and the system's text for the error.
 */
#include "store/DiskWrites.h"

#include "i18n/core/Language.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DiskWrites {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The message reads as the action, the quoted native path, then the text of the error number, e.g.
// Cannot create "/data/a.dat": followed by that text.
[[noreturn]] void fail(const char* what, const QString& path, int error)
{
    throw StoreError(QStringLiteral("%1 \"%2\": %3").arg(QString::fromLatin1(what), native(path),
                                                           QString::fromLocal8Bit(std::strerror(error))));
}

struct Injection {
    qint64 killAt = 0; // 0: off
    int logFd = -1;
    qint64 calls = 0;
};

Injection& injection()
{
    // Built once, at the first call: a positive QUORVALE_KILL_AT_WRITE arms the kill; a named log
    // file is opened for appending, and if that open fails logFd stays -1 and nothing is logged.
    static Injection state = [] {
        Injection s;
        bool ok = false;
        const qint64 n = qEnvironmentVariable("QUORVALE_KILL_AT_WRITE").toLongLong(&ok);
        if (ok && n > 0)
            s.killAt = n;
        const QString log = qEnvironmentVariable("QUORVALE_KILL_AT_WRITE_LOG");
        if (!log.isEmpty())
            s.logFd = ::open(encoded(log).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        return s;
    }();
    return state;
}

} // namespace

void FaultPoint(const char* what, const QString& path)
{
    Injection& s = injection();
    // Calls count from 1, so with a kill count of 3 the third call logs its line and then raises
    // SIGKILL before its operation is done.
    ++s.calls;
    if (s.logFd >= 0) {
        const QByteArray line = QByteArray::number(s.calls) + ' ' + what + ' ' + encoded(path) + '\n';
        [[maybe_unused]] const ssize_t n = ::write(s.logFd, line.constData(), size_t(line.size()));
    }
    if (s.calls == s.killAt)
        ::raise(SIGKILL);
}

qint64 CallsMade() { return injection().calls; }

File::File(const QString& path, Mode mode) : m_path(path)
{
    const QByteArray name = encoded(path);
    int flags = O_WRONLY | O_CLOEXEC;
    if (mode == Create) {
        struct stat st;
        // With Create the file counts as created only when stat fails beforehand; Truncate always
        // counts as created; Existing adds no O_CREAT, so a missing file fails to open.
        m_created = ::stat(name.constData(), &st) != 0;
        flags |= O_CREAT;
    } else if (mode == Truncate) {
        m_created = true;
        flags |= O_CREAT | O_TRUNC;
    }
    FaultPoint(m_created ? "create" : "open", path);
    do
        m_fd = ::open(name.constData(), flags, 0666);
    while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        fail(mode == Existing ? "Cannot open" : "Cannot create", path, errno);
}

File::~File()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void File::WriteAt(qint64 offset, const QByteArray& bytes) { WriteAt(offset, bytes.constData(), bytes.size()); }

void File::WriteAt(qint64 offset, const char* bytes, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        FaultPoint("write", m_path);
        const ssize_t n = ::pwrite(m_fd, bytes + done, size_t(size - done), off_t(offset + done));
        // An interrupted pwrite is retried at the same position; a partial one advances by n
        // bytes. A zero-byte result is reported as no space, which keeps the loop from spinning.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail("Cannot write", m_path, errno);
        if (n == 0)
            fail("Cannot write", m_path, ENOSPC);
        done += n;
    }
}

void File::Sync()
{
    FaultPoint("sync", m_path);
    if (::fdatasync(m_fd) != 0)
        fail("Cannot write", m_path, errno);
}

qint64 File::Size() const
{
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        fail("Cannot read", m_path, errno);
    return st.st_size;
}

void WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    File f(path, File::Truncate);
    f.WriteAt(0, bytes);
    f.Sync();
}

void Rename(const QString& from, const QString& to)
{
    FaultPoint("rename", to);
    if (::rename(encoded(from).constData(), encoded(to).constData()) != 0)
        fail("Cannot rename to", to, errno);
}

void Remove(const QString& path)
{
    FaultPoint("remove", path);
    if (::unlink(encoded(path).constData()) != 0 && errno != ENOENT)
        fail("Cannot remove", path, errno);
}

void SyncFolder(const QString& folder)
{
    const QByteArray name = encoded(folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail("Cannot open", folder, errno);
    FaultPoint("sync", folder);
    const int r = ::fsync(fd);
    // errno is saved before close, which may change it.
    const int error = errno;
    ::close(fd);
    // A file system that cannot sync a folder (some network shares) says so; its entries are then
    // as durable as it makes them.
    if (r != 0 && error != EINVAL && error != ENOTSUP)
        fail("Cannot write", folder, error);
}

void WriteOutputFiles(const std::vector<std::pair<QString, QByteArray>>& files)
{
    QStringList written;
    try {
        for (const auto& [path, bytes] : files) {
            written << path + QStringLiteral(".new");
            WriteWholeFile(written.back(), bytes);
        }
    } catch (const StoreError& e) {
        // Removes every ".new" file begun so far, including the one that failed, so the targets
        // are untouched and the message adds that nothing was changed.
        for (const QString& t : written)
            QFile::remove(t);
        throw StoreError(e.message() + QLatin1Char('\r')
                         + LangText(QStringLiteral("msg_WriteNothingChanged"), QStringLiteral("Nothing was changed.")));
    }
    QStringList folders;
    size_t replaced = 0;
    // Renames start only after all ".new" files are written and synced. A failure here leaves the
    // first `replaced` targets already replaced, e.g. "1 of the 3 files were replaced". Each
    // folder is synced once so the renames reach the disk.
    try {
        for (const auto& [path, bytes] : files) {
            Rename(path + QStringLiteral(".new"), path);
            ++replaced;
            const QString folder = QFileInfo(path).absolutePath();
            if (!folders.contains(folder))
                folders << folder;
        }
        for (const QString& folder : folders)
            SyncFolder(folder);
    } catch (const StoreError& e) {
        throw StoreError(e.message() + QLatin1Char('\r')
                         + LangText(QStringLiteral("msg_OutputPartlyReplaced"), QStringLiteral("%1 of the %2 files were replaced."))
                               .arg(replaced)
                               .arg(files.size()));
    }
}

} // namespace DiskWrites
