#pragma once

#include "store/CompanyLock.h"
#include "store/StoreError.h"
#include "store/WritePlan.h"

#include <QString>
#include <QStringList>
#include <memory>

// An open company: the one way its data files are written.
//
// Opening a company folder first completes or undoes a write that was interrupted there (a crash,
// a kill, a power cut), from the company's journal. Then every write is a plan (WritePlan) that is
// written all or nothing:
//   1. the new contents of every file replaced whole go to temporary files under fixed names
//      ("Produtos.DAT.new"), each synced;
//   2. the whole plan goes into the journal (Quorvale.journal in the company folder) with its
//      checksum and commit mark; the journal and the folder are synced;
//   3. the records are written at their fixed offsets and each file synced; the temporary files
//      are renamed over their files; the folder is synced;
//   4. the journal is removed, and the folder synced.
// Stopped anywhere before the end of step 2, nothing of the data files has changed: the next open
// throws the journal and the temporary files away. Stopped after it, the next open writes the
// whole plan again (writing a record at its offset and renaming a temporary file that is still
// there can be repeated), and every record of the plan is then on disk.
//
// A session that writes holds the company's lock (CompanyLock) from its opening to its end, and the
// recovery of an interrupted write is made only under that lock: a journal in the folder of a
// company that another program holds is that program's write in progress. A read-only session
// holds no lock and writes nothing: it reads what the holder writes.
//
// The next open also removes the temporary files that writes of earlier versions left behind
// under random names ("MateriasPrimas.DAT.KGVMFF").
// Opening for writing a company that another program holds.
class CompanyHeldError : public StoreError {
public:
    explicit CompanyHeldError(const CompanyLock::Holder& holder);
    const CompanyLock::Holder& holder() const { return m_holder; }

private:
    CompanyLock::Holder m_holder;
};

// A write relied on a record that no longer holds what the screen loaded (another program
// changed or removed it): nothing was written.
class RecordChangedError : public StoreError {
public:
    using StoreError::StoreError;
};

class CompanySession {
public:
    enum class Access { Write, ReadOnly };

    static const QString JournalName;     // "Quorvale.journal"
    static const QString TemporarySuffix; // ".new"

    // What opening found of an interrupted write, and did about it.
    struct Recovery {
        enum Outcome {
            Nothing,   // no trace of an interrupted write
            Completed, // a committed journal was written again: the operation is complete
            Undone,    // a journal without its commit: nothing had changed, it was thrown away
            Cleaned,   // only temporary files of an interrupted write, removed
        };
        Outcome outcome = Nothing;
        WritePlan::Operation operation = WritePlan::Operation::Write;
        QString detail;
        QStringList removed; // temporary files removed
        bool happened() const { return outcome != Nothing; }
        // One line for the user (from the language file); empty when nothing happened.
        QString text() const;
    };

    // Opens the company of the folder (ending in "/"), completing or undoing an interrupted write
    // first. Throws StoreError when an interrupted write could not be completed (the folder may not
    // be written, say): its text says so, and the journal is kept for the next open.
    // For writing, the company's lock is taken first (see CompanyLock; breakReason breaks a lock of
    // another machine and is written in the new one); a company held elsewhere throws
    // CompanyHeldError. A folder where no lock can be made (it may not be written) opens all the
    // same: nothing can be written there. Read-only, no lock is taken, and the interrupted write is
    // dealt with only when no program holds the company.
    explicit CompanySession(const QString& folder, Access access = Access::Write, const QString& breakReason = QString());
    ~CompanySession();
    CompanySession(const CompanySession&) = delete;
    CompanySession& operator=(const CompanySession&) = delete;

    const QString& folder() const { return m_folder; }
    bool readOnly() const { return m_access == Access::ReadOnly; }
    // Read-only: who held the company when it was opened (invalid when nobody did).
    const CompanyLock::Holder& holder() const { return m_holder; }
    // The lock taken over at the opening (a process gone, or a lock broken); invalid when none.
    const CompanyLock::Holder& tookOver() const { return m_tookOver; }
    // The text of every refused write of a read-only session ("... open read-only ...").
    static QString ReadOnlyText();
    // The text of RecordChangedError for the data file (its path).
    static QString RecordChangedText(const QString& path);
    // Read-only: the results of a calculation (order, stock, daily quantities) are not stored, and
    // the write is passed over; true when the last such write was.
    bool calculationNotStored() const { return m_notStored; }
    QString path(const QString& file) const { return m_folder + file; }
    const Recovery& recovery() const { return m_recovery; }

    // Writes the plan, all or nothing. Throws StoreError when it could not; its text says whether
    // nothing was changed, or the plan is in the journal and will be completed by the next write or
    // the next open. A plan whose records would leave a gap in a file (the file changed since it was
    // read) is refused before anything is written, and so is one whose expected records
    // (WritePlan::Expect) changed on disk: RecordChangedError.
    void Write(const WritePlan& plan);

    // The recovery alone, as opening does it (quorvale-data before any command reads a company).
    static Recovery Recover(const QString& folder);

    // The name of the operation for the user ("booking"; with its detail, "booking (Resin A)").
    static QString OperationText(WritePlan::Operation operation, const QString& detail = QString());

private:
    QString m_folder;
    Access m_access = Access::Write;
    std::unique_ptr<CompanyLock> m_lock;
    CompanyLock::Holder m_holder;
    CompanyLock::Holder m_tookOver;
    bool m_notStored = false;
    Recovery m_recovery;
    // A write failed after its journal was committed: it is completed before the next one.
    bool m_pending = false;
    WritePlan::Operation m_pendingOperation = WritePlan::Operation::Write;
    QString m_pendingDetail;
};
