#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One safety copy of chosen data files of a company, kept beside each data file as "_BaK_" + its
// name, and putting it back. There is one generation: a backup replaces the previous one. The files
// chosen are copied whole, byte for byte, in one write through the company session: all of them or
// none (a backup is a set that belongs together, and so is a revert).
class CompanySession;

namespace Backup {

inline const QString Prefix = QStringLiteral("_BaK_");

// The kinds of data a user chooses from, in the order of the backup panel's check boxes. The
// equipment file belongs to none of them.
enum Kind {
    ProductDefinitions,  // Produtos.DAT
    MaterialDefinitions, // MateriasPrimas.DAT
    ClientDefinitions,   // Clientes.DAT
    SupplierDefinitions, // Fornecedores.DAT
    MaterialStocks,      // StockMateria.DAT
    ProductStocks,       // StockProduto.DAT
    ProductionHours,     // HorasProducao.DAT
    MaterialOrders,      // EncomMateria.DAT
    ProductOrders,       // EncomProduto.DAT
    Movements,           // MovimMateria.DAT, MovimProduto.DAT
    KindCount
};

QStringList DataFilesOf(int kind);
QString BackupFileName(const QString& dataFileName);

enum Direction {
    Save,   // each data file to its backup file
    Revert, // each backup file over its data file
};

struct Outcome {
    int copied = 0;
    QStringList copiedFiles; // the data files whose copy was made
    QStringList failures;    // why nothing was copied: one line per source that could not be read, or
                             // the failure of the write (which says what became of it)
};

// Copies the files of the kinds, in the order of the kinds, all together: a file whose source (the
// data file, or for a revert its backup) does not exist is skipped; when a source cannot be read or
// the write fails, nothing is copied.
Outcome Copy(CompanySession& session, const QList<int>& kinds, Direction direction);

// When the backup files of a kind were made (their last change), oldest first; files made within a
// minute of each other count as one backup, given by its first file. Empty when there is no backup
// of the kind.
QList<QDateTime> BackupTimes(const QString& companyFolder, int kind);

} // namespace Backup
