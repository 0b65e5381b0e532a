#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// The system calls through which files are changed: creating and opening a file for writing,
// writing, syncing a file or a folder, renaming and removing. A company's files are changed only by
// the company session (CompanySession); WriteOutputFiles below writes the files that are no
// company's data. Every failure throws StoreError with the path and the system's text.
//
// FAULT-INJECTION POINT. Each of these calls first passes FaultPoint(). When the environment
// variable QUORVALE_KILL_AT_WRITE holds a number N (read once, at the first call), the process
// stops itself with SIGKILL just before its N-th write-like call, as a crash or a power cut would
// stop it there; the call is not made. It is off unless set, and meant for tests only: a test runs
// an operation in a child process with N = 1, 2, ... and then opens the company to find all of the
// operation or none of it. QUORVALE_KILL_AT_WRITE_LOG names a file that receives one line per
// write-like call ("N what path"), to tell the kill points apart.
namespace DiskWrites {

void FaultPoint(const char* what, const QString& path);
// The write-like calls made so far by this process.
qint64 CallsMade();

// A file open for writing; closed (without a sync) when destroyed.
class File {
public:
    enum Mode {
        Existing, // the file must exist
        Create,   // made empty when missing, kept as it is otherwise
        Truncate, // made empty, whether it existed or not
    };
    File(const QString& path, Mode mode);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Writes all of bytes at offset (a short write is continued; one that writes nothing fails).
    void WriteAt(qint64 offset, const QByteArray& bytes);
    void WriteAt(qint64 offset, const char* bytes, qint64 size);
    // Makes the written data and the file's size durable.
    void Sync();
    qint64 Size() const;
    // Whether the file was made by this open.
    bool Created() const { return m_created; }
    const QString& Path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_created = false;
};

// Writes a whole new file (made empty first) and syncs it.
void WriteWholeFile(const QString& path, const QByteArray& bytes);
// Renames from over to (atomically replacing it).
void Rename(const QString& from, const QString& to);
// Removes the file; one that does not exist is no failure.
void Remove(const QString& path);
// Makes the folder's entries (new, renamed and removed files) durable.
void SyncFolder(const QString& folder);

// Files that are no company's data (an export, a list saved as text), given by path: each is written
// in full to a temporary file beside it (its name + ".new") and synced; only when all are written
// are they renamed over their names, one after the other, and their folders synced. A failure while
// writing leaves every file as it was (the temporary files are removed); a failure or a crash while
// renaming may leave some of the files new and the others as they were.
void WriteOutputFiles(const std::vector<std::pair<QString, QByteArray>>& files);

} // namespace DiskWrites
