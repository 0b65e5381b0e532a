/*
 * Copies a company's data files to their backup copies or back again, and lists when backups were
 * taken. DataFilesOf maps each kind to its data files, and BackupFileName adds Prefix to give the
 * backup name. Copy reads every source first, collects the replacements in one WritePlan, and
 * passes it to the session's Write only when every read succeeded. BackupTimes groups the
 * modification times of the backup copies into separate backups.
 */
#include "i18n/core/Backup.h"

#include "i18n/core/Language.h"
#include "store/CompanySession.h"
#include "store/RecordFile.h"
#include "store/Records.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <algorithm>

namespace Backup {

namespace {

// BackupTimes takes any folder string, so the slash is added only when it is absent.
QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

// Movements covers two files. An unknown kind gives an empty list and so copies nothing.
QStringList DataFilesOf(int kind)
{
    switch (kind) {
    case ProductDefinitions: return {DataFile::Produtos};
    case MaterialDefinitions: return {DataFile::MateriasPrimas};
    case ClientDefinitions: return {DataFile::Clientes};
    case SupplierDefinitions: return {DataFile::Fornecedores};
    case MaterialStocks: return {DataFile::StockMateria};
    case ProductStocks: return {DataFile::StockProduto};
    case ProductionHours: return {DataFile::HorasProducao};
    case MaterialOrders: return {DataFile::EncomMateria};
    case ProductOrders: return {DataFile::EncomProduto};
    case Movements: return {DataFile::MovimMateria, DataFile::MovimProduto};
    }
    return {};
}

QString BackupFileName(const QString& dataFileName) { return Prefix + dataFileName; }

Outcome Copy(CompanySession& session, const QList<int>& kinds, Direction direction)
{
    const QString& folder = session.folder();
    Outcome outcome;
    WritePlan plan(direction == Save ? WritePlan::Operation::Backup : WritePlan::Operation::Revert);
    QStringList names;
    // Walking the kinds in their fixed order, rather than the given list, means a kind listed
    // twice is copied only once.
    for (int kind = 0; kind < KindCount; ++kind) {
        if (!kinds.contains(kind))
            continue;
        for (const QString& name : DataFilesOf(kind)) {
            const QString data = name;
            const QString backup = BackupFileName(name);
            const QString& from = direction == Save ? data : backup;
            const QString& to = direction == Save ? backup : data;
            // A source file that does not exist is skipped without a failure and is not counted in
            // copied.
            if (!QFileInfo::exists(folder + from))
                continue;
            try {
                plan.Replace(to, ReadFileContents(folder + from));
                names << name;
            } catch (const StoreError& e) {
                outcome.failures << e.message();
            }
        }
    }
    // One failed read leaves every file unwritten, and the note is appended after the read
    // messages.
    if (!outcome.failures.isEmpty()) {
        outcome.failures << LangText(QStringLiteral("msg_WriteNothingChanged"), QStringLiteral("Nothing was changed."));
        return outcome;
    }
    try {
        session.Write(plan);
    } catch (const StoreError& e) {
        outcome.failures << e.message();
        return outcome;
    }
    // copied counts data files, not kinds, so Movements alone can add 2.
    outcome.copied = int(names.size());
    outcome.copiedFiles = names;
    return outcome;
}

QList<QDateTime> BackupTimes(const QString& companyFolder, int kind)
{
    const QString folder = withSlash(companyFolder);
    QList<QDateTime> all;
    for (const QString& name : DataFilesOf(kind)) {
        const QFileInfo backup(folder + BackupFileName(name));
        if (backup.isFile())
            all << backup.lastModified();
    }
    std::sort(all.begin(), all.end());
    // Files copied by one backup, a moment apart, show as that backup's moment (its first file's).
    QList<QDateTime> times;
    // A time is kept only when it is more than 60 seconds after the last kept one. For example, t,
    // t+30 s and t+70 s give t and t+70 s.
    for (const QDateTime& t : all)
        if (times.isEmpty() || times.last().secsTo(t) > 60)
            times << t;
    return times;
}

} // namespace Backup
