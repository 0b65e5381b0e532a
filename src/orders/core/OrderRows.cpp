/*
 * Builds the purchase-order list row and looks up material-supplier records in MateriasPrimas.DAT.
 * The lookups encode the texts to Windows-1252 once, then scan the records in file order and
 * return the first match, so later duplicates are never found.
 */
#include "orders/core/OrderRows.h"

#include "store/Cp1252.h"
#include "store/DateText.h"

namespace OrderRows {

QString StateText(std::uint8_t state) { return QString::number(state); }

QString DateSortKey(const QString& dateText)
{
    const auto date = DateText::parse(dateText);
    // An unparsable date gives an empty key rather than a partial one.
    return date ? DateText::SortKey(*date) : QString();
}

QStringList PurchaseOrderRow(const EncomMateriaRecord& order, qint64 k, const QString& today)
{
    const QString date = order.date.text();
    const QString secondDate = order.secondDate.text();
    const QString materialReference = order.materialReference.text();
    // The trailing empty text makes the row 14 cells long, matching PurchaseColumnCount, although
    // only 13 columns are named.
    return {order.material.text(),
            order.supplier.text(),
            order.quantity.text(),
            date,
            QStringLiteral(" "),
            secondDate.isEmpty() ? today : secondDate,
            QString::number(k),
            order.reference.text(),
            DateSortKey(date),
            StateText(order.state),
            order.received.text(),
            materialReference.isEmpty() ? QStringLiteral(" ") : materialReference,
            order.unitCost.text(),
            QString()};
}

} // namespace OrderRows

namespace OrderRows {

qsizetype FindMaterialPair(const std::vector<MateriaPrimaRecord>& materials, const QString& material,
                           const QString& supplier)
{
    // The material and supplier are encoded before the loop, so each record compares stored bytes
    // exactly and is not reconverted.
    const QByteArray m = Cp1252::encode(material);
    const QByteArray s = Cp1252::encode(supplier);
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i].MateriaPrima.equals(m) && materials[i].Fornecedor.equals(s))
            return qsizetype(i);
    return -1;
}

qsizetype FindPairToFill(const std::vector<MateriaPrimaRecord>& materials, const QString& material)
{
    const QByteArray m = Cp1252::encode(material);
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i].MateriaPrima.equals(m) && materials[i].Fornecedor.text().trimmed().isEmpty())
            return qsizetype(i);
    return -1;
}

MateriaPrimaRecord NewMaterialPair(const QString& material, const QString& supplier)
{
    // Fields not set here keep whatever EmptyRecord gives them.
    auto r = EmptyRecord<MateriaPrimaRecord>();
    r.MateriaPrima = material;
    r.Referencia = QStringLiteral(" ");
    r.Preco = QStringLiteral("0");
    r.Fornecedor = supplier;
    r.Un = QStringLiteral("un");
    return r;
}

} // namespace OrderRows
