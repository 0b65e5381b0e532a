#include "store/CompanySession.h"

#include "i18n/core/Language.h"
#include "store/DiskWrites.h"
#include "store/Journal.h"
#include "store/RecordFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <map>
#include <memory>

const QString CompanySession::JournalName = QStringLiteral("Quorvale.journal");
const QString CompanySession::TemporarySuffix = QStringLiteral(".new");

namespace {

using FileChange = WritePlan::FileChange;

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The temporary files of interrupted writes: ours under fixed names, and those that earlier
// versions made under random ones ("Produtos.DAT.KGVMFF").
QStringList strayTemporaryFiles(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.DAT\\.([A-Za-z0-9]{6}|%1)$")
                                                .arg(QRegularExpression::escape(CompanySession::TemporarySuffix.mid(1))),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (pattern.match(name).hasMatch())
            found << name;
    return found;
}

// Removes them, as far as the folder allows (what stays is harmless and tried again next time).
QStringList removeStrays(const QString& folder)
{
    QStringList removed;
    for (const QString& name : strayTemporaryFiles(folder)) {
        try {
            DiskWrites::Remove(folder + name);
            removed << name;
        } catch (const StoreError&) {
        }
    }
    return removed;
}

// The existing files a plan writes records into, opened for writing before anything is written:
// a file that may not be written (no permission, a folder in its place) then stops the write while
// nothing has changed.
using OpenFiles = std::map<QString, std::unique_ptr<DiskWrites::File>>;

OpenFiles openExisting(const QString& folder, const WritePlan& plan)
{
    OpenFiles open;
    for (const FileChange& c : plan.changes())
        if (c.kind == FileChange::Records && QFileInfo::exists(folder + c.file))
            open[c.file] = std::make_unique<DiskWrites::File>(folder + c.file, DiskWrites::File::Existing);
    return open;
}

// Writes the plan into the data files: records at their offsets, temporary files renamed over
// their files. When replaying a committed journal, a temporary file that is gone was renamed
// already (its file then holds the new contents); every other step is simply done again.
void apply(const QString& folder, const WritePlan& plan, bool replay, OpenFiles open = {})
{
    bool folderChanged = false;
    for (const FileChange& c : plan.changes()) {
        const QString path = folder + c.file;
        switch (c.kind) {
        case FileChange::Create: {
            DiskWrites::File f(path, DiskWrites::File::Create);
            folderChanged |= f.Created();
            break;
        }
        case FileChange::Records: {
            std::unique_ptr<DiskWrites::File>& opened = open[c.file];
            if (!opened)
                opened = std::make_unique<DiskWrites::File>(path, DiskWrites::File::Create);
            DiskWrites::File& f = *opened;
            folderChanged |= f.Created();
            for (const auto& [index, record] : c.records)
                f.WriteAt(index * c.recordSize, record);
            f.Sync();
            for (const auto& [index, record] : c.records)
                RecordFileBase::RecordWrittenTo(path, index, record.constData());
            break;
        }
        case FileChange::Replace: {
            const QString temporary = path + CompanySession::TemporarySuffix;
            if (QFileInfo::exists(temporary)) {
                if (replay) {
                    const QByteArray bytes = ReadFileContents(temporary);
                    if (bytes.size() != c.size || Journal::Digest(bytes) != c.digest)
                        throw StoreError(QStringLiteral("The new contents of \"%1\" in \"%2\" are damaged")
                                             .arg(native(path), native(temporary)));
                }
                DiskWrites::Rename(temporary, path);
                folderChanged = true;
                RecordFileBase::ReopenHandlesOf(path);
            } else if (!replay) {
                throw StoreError(QStringLiteral("Cannot rename to \"%1\": \"%2\" is gone").arg(native(path), native(temporary)));
            } else {
                // Renamed before the interruption: the file must hold the new contents.
                const QByteArray bytes = QFileInfo::exists(path) ? ReadFileContents(path) : QByteArray();
                if (bytes.size() != c.size || Journal::Digest(bytes) != c.digest)
                    throw StoreError(QStringLiteral("The new contents of \"%1\" are missing (\"%2\" is gone)")
                                         .arg(native(path), native(temporary)));
            }
            break;
        }
        }
    }
    if (folderChanged)
        DiskWrites::SyncFolder(folder);
}

// Before anything is written: every record of the plan lands inside its file or just after its
// end (an append), so that no file gets a gap. A file that changed since the plan was made (a
// record removed in between) is caught here.
void checkNoGap(const QString& folder, const WritePlan& plan)
{
    for (const FileChange& c : plan.changes()) {
        if (c.kind != FileChange::Records)
            continue;
        qint64 count = QFileInfo(folder + c.file).size() / c.recordSize;
        for (const auto& [index, record] : c.records) {
            if (index > count)
                throw StoreError(LangText(QStringLiteral("msg_WriteFileChanged"),
                                          QStringLiteral("\"%1\" changed since it was read: it holds %2 records, and "
                                                         "record %3 cannot be written after them."))
                                     .arg(native(folder + c.file))
                                     .arg(count)
                                     .arg(index + 1)
                                 + QLatin1Char('\r')
                                 + LangText(QStringLiteral("msg_WriteNothingChanged"), QStringLiteral("Nothing was changed.")));
            if (index == count)
                ++count;
        }
    }
}

// Before anything is written: every record the write relies on still holds what the screen
// loaded.
void checkExpected(const QString& folder, const WritePlan& plan)
{
    for (const WritePlan::Expectation& e : plan.expectations()) {
        QFile f(folder + e.file);
        QByteArray now;
        if (f.open(QIODevice::ReadOnly) && f.seek(e.index * e.bytes.size()))
            now = f.read(e.bytes.size());
        if (now != e.bytes)
            throw RecordChangedError(CompanySession::RecordChangedText(folder + e.file));
    }
}

} // namespace

QString CompanySession::OperationText(WritePlan::Operation operation, const QString& detail)
{
    static const QHash<WritePlan::Operation, const char*> builtIn = {
        {WritePlan::Operation::Write, "write"},
        {WritePlan::Operation::Booking, "booking"},
        {WritePlan::Operation::ProductionEntry, "production entry"},
        {WritePlan::Operation::Reactivation, "re-activation of an order"},
        {WritePlan::Operation::Store, "storing of a record"},
        {WritePlan::Operation::Delete, "deletion of a record"},
        {WritePlan::Operation::OrderCalculation, "order calculation"},
        {WritePlan::Operation::StockCalculation, "stock calculation"},
        {WritePlan::Operation::ProductCopy, "copy of a product"},
        {WritePlan::Operation::Rename, "renaming"},
        {WritePlan::Operation::Backup, "backup of data files"},
        {WritePlan::Operation::Revert, "revert of data files"},
        {WritePlan::Operation::Import, "import"},
        {WritePlan::Operation::Recalculation, "recalculation"},
        {WritePlan::Operation::Conversion, "conversion of the sample company"},
        {WritePlan::Operation::DailyQuantities, "update of the daily quantities"},
        {WritePlan::Operation::CompanyCopy, "copy of definition files"},
    };
    const QString name = LangText(QStringLiteral("journal_") + WritePlan::Code(operation),
                                  QString::fromLatin1(builtIn.value(operation, "write")));
    return detail.isEmpty() ? name : name + QStringLiteral(" (") + detail + QLatin1Char(')');
}

QString CompanySession::Recovery::text() const
{
    const QString what = OperationText(operation, detail);
    switch (outcome) {
    case Nothing:
        return QString();
    case Completed:
        return LangText(QStringLiteral("msg_JournalCompleted"),
                        QStringLiteral("The last %1 was interrupted and has been completed."))
            .arg(what);
    case Undone:
        return LangText(QStringLiteral("msg_JournalUndone"),
                        QStringLiteral("The last %1 was interrupted before it changed anything and has been undone."))
            .arg(what);
    case Cleaned:
        return LangText(QStringLiteral("msg_JournalLeftovers"),
                        QStringLiteral("Temporary files left by an interrupted write were removed: %1"))
            .arg(removed.join(QStringLiteral(", ")));
    }
    return QString();
}

CompanySession::Recovery CompanySession::Recover(const QString& folder)
{
    Recovery r;
    const QString journal = folder + JournalName;
    if (!QFileInfo::exists(journal)) {
        r.removed = removeStrays(folder);
        if (!r.removed.isEmpty())
            r.outcome = Recovery::Cleaned;
        return r;
    }
    const Journal::Contents contents = Journal::Decode(ReadFileContents(journal));
    r.operation = contents.plan.operation();
    r.detail = contents.plan.detail();
    if (contents.committed) {
        try {
            apply(folder, contents.plan, true);
            r.removed = removeStrays(folder);
            DiskWrites::Remove(journal);
            DiskWrites::SyncFolder(folder);
        } catch (const StoreError& e) {
            throw StoreError(LangText(QStringLiteral("msg_JournalNotCompleted"),
                                      QStringLiteral("The last %1 was interrupted and could not be completed: %2"))
                                 .arg(OperationText(r.operation, r.detail), e.message())
                             + QLatin1Char('\r')
                             + LangText(QStringLiteral("msg_JournalKept"),
                                        QStringLiteral("It stays in \"%1\" and is completed when the company is next opened."))
                                   .arg(native(journal)));
        }
        r.outcome = Recovery::Completed;
        return r;
    }
    // Not committed: no data file was touched yet.
    r.removed = removeStrays(folder);
    try {
        DiskWrites::Remove(journal);
        DiskWrites::SyncFolder(folder);
    } catch (const StoreError&) {
        // A folder that may not be written keeps it; the data files are as they were all the same.
    }
    r.outcome = Recovery::Undone;
    return r;
}

CompanyHeldError::CompanyHeldError(const CompanyLock::Holder& holder)
    : StoreError(LangText(QStringLiteral("msg_CompanyHeld"), QStringLiteral("The company is open in another program: %1."))
                     .arg(holder.text())),
      m_holder(holder)
{
}

QString CompanySession::ReadOnlyText()
{
    return LangText(QStringLiteral("msg_ReadOnlyRefused"),
                    QStringLiteral("The company is open read-only: nothing can be written while another program holds it."));
}

QString CompanySession::RecordChangedText(const QString& path)
{
    return LangText(QStringLiteral("msg_RecordChangedOnDisk"),
                    QStringLiteral("The data changed on disk since this screen read it (another program wrote \"%1\"): "
                                   "nothing was written, and the screen shows the data as it is now."))
        .arg(native(path));
}

CompanySession::CompanySession(const QString& folder, Access access, const QString& breakReason)
    : m_folder(folder), m_access(access)
{
    if (!m_folder.endsWith('/'))
        m_folder += '/';
    auto lock = std::make_unique<CompanyLock>(m_folder);
    switch (lock->Acquire(access == Access::Write ? breakReason : QString())) {
    case CompanyLock::Outcome::Taken:
        m_tookOver = lock->previous();
        m_recovery = Recover(m_folder);
        // Read-only, the lock was only needed for the recovery.
        if (access == Access::Write)
            m_lock = std::move(lock);
        break;
    case CompanyLock::Outcome::Held:
        if (access == Access::Write)
            throw CompanyHeldError(lock->holder());
        m_holder = lock->holder();
        break;
    case CompanyLock::Outcome::Failed:
        // A folder that may not be written: nobody writes it from here, and what an interrupted
        // write left is dealt with as far as it can be (writing, this fails as before).
        if (access == Access::Write)
            m_recovery = Recover(m_folder);
        break;
    }
}

CompanySession::~CompanySession() = default;

void CompanySession::Write(const WritePlan& plan)
{
    if (plan.empty())
        return;
    if (readOnly()) {
        switch (plan.operation()) {
        case WritePlan::Operation::OrderCalculation:
        case WritePlan::Operation::StockCalculation:
        case WritePlan::Operation::DailyQuantities:
            m_notStored = true;
            return;
        default:
            throw StoreError(ReadOnlyText());
        }
    }
    const QString nothingChanged =
        LangText(QStringLiteral("msg_WriteNothingChanged"), QStringLiteral("Nothing was changed."));
    if (m_pending) {
        try {
            Recover(m_folder);
        } catch (const StoreError& e) {
            throw StoreError(LangText(QStringLiteral("msg_WriteEarlierNotCompleted"),
                                      QStringLiteral("An earlier %1 is still not completed: %2"))
                                 .arg(OperationText(m_pendingOperation, m_pendingDetail), e.message())
                             + QLatin1Char('\r') + nothingChanged);
        }
        m_pending = false;
    }
    checkNoGap(m_folder, plan);
    checkExpected(m_folder, plan);

    // The files to write into, the temporary files and the journal. A failure here leaves every
    // data file as it was.
    const QString journal = m_folder + JournalName;
    QStringList temporaries;
    OpenFiles open;
    try {
        open = openExisting(m_folder, plan);
        for (const FileChange& c : plan.changes()) {
            if (c.kind != FileChange::Replace)
                continue;
            temporaries << m_folder + c.file + TemporarySuffix;
            DiskWrites::WriteWholeFile(temporaries.back(), c.contents);
        }
        DiskWrites::WriteWholeFile(journal, Journal::Encode(plan));
        DiskWrites::SyncFolder(m_folder);
    } catch (const StoreError& e) {
        for (const QString& t : temporaries)
            QFile::remove(t);
        QFile::remove(journal);
        throw StoreError(e.message() + QLatin1Char('\r') + nothingChanged);
    }

    // The data files. From here on the journal holds the whole write.
    try {
        apply(m_folder, plan, false, std::move(open));
    } catch (const StoreError& e) {
        m_pending = true;
        m_pendingOperation = plan.operation();
        m_pendingDetail = plan.detail();
        throw StoreError(LangText(QStringLiteral("msg_WriteNotCompleted"),
                                  QStringLiteral("The %1 was not completed: %2"))
                             .arg(OperationText(plan.operation(), plan.detail()), e.message())
                         + QLatin1Char('\r')
                         + LangText(QStringLiteral("msg_WriteInJournal"),
                                    QStringLiteral("It is kept in the company's journal and is completed by the next "
                                                   "write, or when the company is next opened.")));
    }
    try {
        DiskWrites::Remove(journal);
        DiskWrites::SyncFolder(m_folder);
    } catch (const StoreError&) {
        // The write is complete; the journal left behind is written again (to the same bytes)
        // before the next write or at the next open.
        m_pending = true;
        m_pendingOperation = plan.operation();
        m_pendingDetail = plan.detail();
    }
}
