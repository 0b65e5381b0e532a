/*
 * Counts the records in the other data files that refer to a raw material, product, supplier,
 * client or equipment, and turns those counts into the delete question. A second group of
 * functions looks for another record with the same key, and DuplicateText words the refusal.
 * References are compared in their stored form, Cp1252 bytes cut to the field's width; the key
 * searches compare trimmed texts instead.
 */
#include "masterdata/core/MasterLinks.h"

#include "i18n/core/Language.h"
#include "store/AccessPatterns.h"
#include "store/Cp1252.h"

namespace MasterLinks {

namespace {

// A text as a field of width N holds it.
template <int N>
QByteArray key(const QString& text)
{
    // Cutting to N bytes gives the text as a field of that width keeps it, so a longer name is
    // compared by the bytes the field actually holds.
    return Cp1252::encode(text).left(N);
}

template <class R, class F>
void scan(const QString& folder, const QString& file, F&& onRecord)
{
    // Each call reads the whole file again; counting the use of a product reads five files.
    for (const R& r : ReadAllRecordsIfExists<R>(folder + file))
        onRecord(r);
}

template <class R>
void countOrder(Usage& u, const R& order)
{
    // Archived orders are counted apart so the question can name them separately.
    if (order.state == OrderArchived)
        ++u.archivedOrders;
    else
        ++u.activeOrders;
}

// "12 product lines", "1 product line", "its stock record" (from the language file).
QString part(qint64 n, const char* one, const char* oneText, const char* many, const char* manyText)
{
    // Only exactly 1 takes the singular text. A count of 0 never reaches here, because
    // DeleteQuestion asks only for nonzero counts.
    if (n == 1)
        return LangText(QString::fromLatin1(one), QString::fromLatin1(oneText)).arg(n);
    return LangText(QString::fromLatin1(many), QString::fromLatin1(manyText)).arg(n);
}

} // namespace

Usage CountUsage(const QString& folder, const Subject& s)
{
    Usage u;
    switch (s.kind) {
    case Kind::RawMaterial: {
        const QByteArray name = key<40>(s.name);
        const QByteArray supplier = key<30>(s.supplier);
        // Product lines, stock records and movements are counted only when the whole name goes.
        // Otherwise only the purchase orders of that material from s.supplier count.
        if (s.wholeName) {
            scan<ProdutoRecord>(folder, DataFile::Produtos, [&](const ProdutoRecord& r) {
                // Composite lines name a component product in MateriaPrima, not a material, so
                // they are skipped.
                if (r.Composto != 1 && r.MateriaPrima.equals(name))
                    ++u.productLines;
            });
            scan<StockMateriaRecord>(folder, DataFile::StockMateria, [&](const StockMateriaRecord& r) {
                if (r.material.equals(name))
                    ++u.stockRecords;
            });
            scan<MovimRecord>(folder, DataFile::MovimMateria, [&](const MovimRecord& r) {
                if (r.item.equals(name))
                    ++u.movements;
            });
        }
        scan<EncomMateriaRecord>(folder, DataFile::EncomMateria, [&](const EncomMateriaRecord& r) {
            if (r.material.equals(name) && (s.wholeName || r.supplier.equals(supplier)))
                countOrder(u, r);
        });
        break;
    }
    case Kind::Product: {
        const QByteArray name = key<30>(s.name);
        const QByteArray type = key<20>(s.type);
        // Composite lines and product movements name a product as "name type", cut to 40 bytes.
        // For example, product "Cup" of type "Red" is looked up as "Cup Red".
        const QByteArray reference = key<40>(s.name + QLatin1Char(' ') + s.type);
        scan<ProdutoRecord>(folder, DataFile::Produtos, [&](const ProdutoRecord& r) {
            if (r.Composto == 1 && r.MateriaPrima.equals(reference))
                ++u.productLines;
        });
        scan<StockProdutoRecord>(folder, DataFile::StockProduto, [&](const StockProdutoRecord& r) {
            // Stock, orders and production entries keep name and type in separate fields, compared
            // against the 30- and 20-byte cuts.
            if (r.product.equals(name) && r.type.equals(type))
                ++u.stockRecords;
        });
        scan<EncomProdutoRecord>(folder, DataFile::EncomProduto, [&](const EncomProdutoRecord& r) {
            if (r.product.equals(name) && r.type.equals(type))
                countOrder(u, r);
        });
        scan<MovimRecord>(folder, DataFile::MovimProduto, [&](const MovimRecord& r) {
            if (r.item.equals(reference))
                ++u.movements;
        });
        scan<HorasProducaoRecord>(folder, DataFile::HorasProducao, [&](const HorasProducaoRecord& r) {
            if (r.product.equals(name) && r.type.equals(type))
                ++u.productionEntries;
        });
        break;
    }
    case Kind::Supplier: {
        const QByteArray name = key<30>(s.name);
        scan<MateriaPrimaRecord>(folder, DataFile::MateriasPrimas, [&](const MateriaPrimaRecord& r) {
            if (r.Fornecedor.equals(name))
                ++u.materialLines;
        });
        scan<EncomMateriaRecord>(folder, DataFile::EncomMateria, [&](const EncomMateriaRecord& r) {
            if (r.supplier.equals(name))
                countOrder(u, r);
        });
        break;
    }
    case Kind::Client: {
        const QByteArray name = key<30>(s.name);
        scan<EncomProdutoRecord>(folder, DataFile::EncomProduto, [&](const EncomProdutoRecord& r) {
            if (r.client.equals(name))
                countOrder(u, r);
        });
        break;
    }
    case Kind::Equipment: {
        // An entry holds the first 10 characters of the name.
        const QByteArray name = key<10>(s.name);
        scan<HorasProducaoRecord>(folder, DataFile::HorasProducao, [&](const HorasProducaoRecord& r) {
            if (r.equipment.equals(name))
                ++u.productionEntries;
        });
        break;
    }
    }
    return u;
}

QString DeleteQuestion(const Subject& subject, const QString& shown, const Usage& u)
{
    // With no reference counted, the plain question is asked.
    if (!u.any())
        return LangText(QStringLiteral("msg_DeleteAsk"), QStringLiteral("Delete '%1'?")).arg(shown);
    // Raw materials and suppliers take the purchase-order wording; every other kind takes the
    // client-order wording.
    const bool purchase = subject.kind == Kind::RawMaterial || subject.kind == Kind::Supplier;
    QStringList parts;
    if (u.productLines)
        parts << part(u.productLines, "msg_UsedProductLine", "%1 product line", "msg_UsedProductLines",
                      "%1 product lines");
    if (u.materialLines)
        parts << part(u.materialLines, "msg_UsedMaterialLine", "%1 raw-material line", "msg_UsedMaterialLines",
                      "%1 raw-material lines");
    if (u.activeOrders)
        parts << (purchase ? part(u.activeOrders, "msg_UsedPurchaseOrder", "%1 purchase order",
                                  "msg_UsedPurchaseOrders", "%1 purchase orders")
                           : part(u.activeOrders, "msg_UsedClientOrder", "%1 client order", "msg_UsedClientOrders",
                                  "%1 client orders"));
    if (u.archivedOrders)
        parts << (purchase ? part(u.archivedOrders, "msg_UsedArchivedPurchaseOrder", "%1 archived purchase order",
                                  "msg_UsedArchivedPurchaseOrders", "%1 archived purchase orders")
                           : part(u.archivedOrders, "msg_UsedArchivedClientOrder", "%1 archived client order",
                                  "msg_UsedArchivedClientOrders", "%1 archived client orders"));
    if (u.movements)
        parts << part(u.movements, "msg_UsedMovement", "%1 movement", "msg_UsedMovements", "%1 movements");
    if (u.productionEntries)
        parts << part(u.productionEntries, "msg_UsedProductionEntry", "%1 production entry",
                      "msg_UsedProductionEntries", "%1 production entries");
    if (u.stockRecords)
        parts << part(u.stockRecords, "msg_UsedStockRecord", "its stock record", "msg_UsedStockRecords",
                      "%1 stock records");
    // The last part is joined with "and", the others with commas. For example, "2 product lines",
    // "1 purchase order" and "its stock record" give "2 product lines, 1 purchase order and its
    // stock record"; a single part stands alone.
    QString list = parts.takeLast();
    if (!parts.isEmpty())
        list = parts.join(QStringLiteral(", ")) + QLatin1Char(' ')
               + LangText(QStringLiteral("msg_UsedAnd"), QStringLiteral("and")) + QLatin1Char(' ') + list;
    return LangText(QStringLiteral("msg_DeleteUsed"), QStringLiteral("'%1' is used by %2. Delete anyway?"))
        .arg(shown, list);
}

// --- One key, one record -------------------------------------------------------------------------

namespace {

template <class R, class Same>
qint64 findOther(const std::vector<R>& records, qint64 skip, Same&& same)
{
    // Returns the first matching index other than skip, or -1 when there is none. Passing the
    // edited record's index as skip lets a record keep its own key.
    for (size_t i = 0; i < records.size(); ++i)
        if (qint64(i) != skip && same(records[i]))
            return qint64(i);
    return -1;
}

// Leading and trailing spaces are ignored on both sides, so a padded stored field matches the
// typed text; case still counts.
bool equalTrimmed(const QString& stored, const QString& typed) { return stored.trimmed() == typed.trimmed(); }

} // namespace

qint64 FindEquipment(const std::vector<EquipamentoRecord>& records, const QString& name, qint64 skip)
{
    return findOther(records, skip, [&](const EquipamentoRecord& r) { return equalTrimmed(r.Equipamento.text(), name); });
}

qint64 FindAddressee(const std::vector<FornecedorRecord>& records, const QString& name, qint64 skip)
{
    return findOther(records, skip, [&](const FornecedorRecord& r) { return equalTrimmed(r.Nome.text(), name); });
}

qint64 FindMaterialLine(const std::vector<MateriaPrimaRecord>& records, const QString& material,
                        const QString& supplier, qint64 skip)
{
    return findOther(records, skip, [&](const MateriaPrimaRecord& r) {
        return equalTrimmed(r.MateriaPrima.text(), material) && equalTrimmed(r.Fornecedor.text(), supplier);
    });
}

qint64 FindProductLine(const std::vector<ProdutoRecord>& records, const QString& product, const QString& type,
                       const QString& material, bool composite, qint64 skip)
{
    return findOther(records, skip, [&](const ProdutoRecord& r) {
        // The composite flag is part of the key, so a raw-material line and a composite line with
        // the same product, type and MateriaPrima text do not clash.
        return (r.Composto == 1) == composite && equalTrimmed(r.Produto.text(), product)
               && equalTrimmed(r.Tipo.text(), type) && equalTrimmed(r.MateriaPrima.text(), material);
    });
}

QString DuplicateText(const QString& keyText, const QStringList& existingRow)
{
    // Blank cells are dropped and the rest trimmed, so the message shows only the filled fields of
    // the existing row, separated by " | ".
    QStringList cells;
    for (const QString& c : existingRow)
        if (!c.trimmed().isEmpty())
            cells << c.trimmed();
    return LangText(QStringLiteral("msg_DuplicateKey"),
                    QStringLiteral("'%1' exists already, in the row: %2. Nothing was stored."))
        .arg(keyText.trimmed(), cells.join(QStringLiteral(" | ")));
}

} // namespace MasterLinks
