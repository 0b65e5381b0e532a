#pragma once

// The links between the master data and the other files: records find one another by their name
// texts, byte for byte, so a raw material, a product, a supplier, a client or an equipment that is
// deleted leaves every record that names it without its counterpart. Before such a delete the
// editors count where the name is still used and say so in their question; nothing is deleted in
// any other file. And one key names one record: a second record with the key of an existing one is
// refused, naming the existing row.

#include "store/Records.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace MasterLinks {

enum class Kind { RawMaterial, Product, Supplier, Client, Equipment };

// Where a name is still used. Orders on hold count as active.
struct Usage {
    qint64 productLines = 0;   // composition lines naming the raw material, or the product as component
    qint64 materialLines = 0;  // raw-material lines of the supplier
    qint64 stockRecords = 0;
    qint64 activeOrders = 0;   // purchase orders (raw material, supplier) or client orders (product, client)
    qint64 archivedOrders = 0;
    qint64 movements = 0;
    qint64 productionEntries = 0;
    bool any() const
    {
        return productLines || materialLines || stockRecords || activeOrders || archivedOrders || movements
               || productionEntries;
    }
    bool operator==(const Usage&) const = default;
};

// What is counted: the name (and for a product its type). For a raw material, `supplier` names the
// line's supplier and wholeName says whether the line is the material's last: then every use of the
// name counts; otherwise only the purchase orders of the material from that supplier, which lose
// their line.
struct Subject {
    Kind kind = Kind::RawMaterial;
    QString name;
    QString type;     // product
    QString supplier; // raw-material line
    bool wholeName = true;
};

// Counts in the files of the company folder (ending in "/"), one scan per file; a missing file uses
// nothing. Throws StoreError.
Usage CountUsage(const QString& folder, const Subject& subject);

// The question before the delete, naming the record (`shown`, as the user knows it): "Delete
// 'shown'?", or with its uses "'shown' is used by 12 product lines, 3 purchase orders and its stock
// record. Delete anyway?" (from the language file).
QString DeleteQuestion(const Subject& subject, const QString& shown, const Usage& usage);

// --- One key, one record -------------------------------------------------------------------------

// The record (from 0) other than `skip` that holds the key (texts compared without blanks around
// them); -1 when none.
qint64 FindEquipment(const std::vector<EquipamentoRecord>& records, const QString& name, qint64 skip);
qint64 FindAddressee(const std::vector<FornecedorRecord>& records, const QString& name, qint64 skip);
qint64 FindMaterialLine(const std::vector<MateriaPrimaRecord>& records, const QString& material,
                        const QString& supplier, qint64 skip);
// material: the raw material, or on a composite line the component's "name type".
qint64 FindProductLine(const std::vector<ProdutoRecord>& records, const QString& product, const QString& type,
                       const QString& material, bool composite, qint64 skip);

// The refusal: the key and the existing row, its texts as the grid shows them.
QString DuplicateText(const QString& key, const QStringList& existingRow);

} // namespace MasterLinks
