/*
 * Finds the other composition lines of a product, tells whether typed product fields differ from a
 * stored line, and builds changed copies of chosen lines with their daily quantity worked out
 * again. ApplySharedFields copies the records it changes and returns them with their indices, so
 * nothing is written here; the caller stores the result.
 */
#include "masterdata/core/ProductLines.h"

#include "masterdata/core/DailyQuantities.h"
#include "store/Cp1252.h"

namespace ProductLines {

std::vector<qint64> OtherLinesOf(const std::vector<ProdutoRecord>& lines, const QString& product, const QString& type,
                                 qint64 edited)
{
    // The typed names are encoded and cut to 30 and 20 bytes before the byte comparison, so a
    // longer typed name still matches the stored, cut one.
    const QByteArray p = Cp1252::encode(product).left(30);
    const QByteArray t = Cp1252::encode(type).left(20);
    std::vector<qint64> found;
    for (size_t i = 0; i < lines.size(); ++i)
        if (qint64(i) != edited && lines[i].Produto.equals(p) && lines[i].Tipo.equals(t))
            found.push_back(qint64(i));
    return found;
}

bool SharedFieldsChanged(const ProdutoRecord& stored, const SharedFields& typed)
{
    return stored.Moldes.text().trimmed() != typed.moulds.trimmed()
           || stored.Ciclo.text().trimmed() != typed.cycles.trimmed()
           || stored.Operacao.text().trimmed() != typed.operation.trimmed();
}

Applied ApplySharedFields(const std::vector<ProdutoRecord>& lines, const std::vector<qint64>& which,
                          const SharedFields& typed, int hoursPerDay)
{
    RecordImage<ProdutoRecord> changed;
    for (qint64 i : which) {
        ProdutoRecord r = lines[size_t(i)];
        r.Moldes = typed.moulds.trimmed();
        r.Ciclo = typed.cycles.trimmed();
        r.Operacao = typed.operation;
        changed.push_back(r);
    }
    // The results are paired with `which` by position, so this relies on daily.products coming
    // back in the order of `changed`: which[k] gets daily.products[k].
    DailyQuantities::Recalculation daily = DailyQuantities::RecalculateDailyQuantities(changed, hoursPerDay);
    Applied out;
    out.problems = daily.problems;
    for (size_t k = 0; k < which.size(); ++k)
        out.lines.emplace_back(which[k], daily.products[k]);
    return out;
}

} // namespace ProductLines
