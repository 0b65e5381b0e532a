/*
 * Computes each product line's daily quantity and stores it. RecalculateDailyQuantities works on a
 * copy of the file image in memory. RewriteDailyQuantities reads Produtos.DAT through the session,
 * recalculates, and replaces the file only when some line's bytes differ.
 */
#include "masterdata/core/DailyQuantities.h"

#include "i18n/core/Language.h"
#include "store/CompanySession.h"
#include "store/DecimalText.h"

#include <cstring>

namespace DailyQuantities {

double LineDailyQuantity(double moulds, double quantity, double cycles, double hoursPerDay)
{
    // For example, 2 moulds x 0.5 per unit x 60 cycles x 8 hours = 480.
    return moulds * quantity * cycles * hoursPerDay;
}

std::optional<QString> DailyQuantityText(double perDay)
{
    return DecimalText::FloatToStrFitting(perDay, decltype(ProdutoRecord::QuantDia)::Capacity);
}

Recalculation RecalculateDailyQuantities(const RecordImage<ProdutoRecord>& products, int hoursPerDay)
{
    Recalculation out;
    out.products = products;
    // A blank field counts as 0. Any other text that does not parse gives no value.
    auto value = [](const QString& text) -> std::optional<double> {
        const QString t = text.trimmed();
        return t.isEmpty() ? std::optional<double>(0.0) : DecimalText::parse(t);
    };
    for (size_t i = 0; i < out.products.size(); ++i) {
        ProdutoRecord& r = out.products[i];
        const auto cycles = value(r.Ciclo.text());
        const auto quantity = value(r.Quant.text());
        const auto moulds = value(r.Moldes.text());
        // One unreadable field keeps the whole line unchanged and adds a message, so QuantDia is
        // never computed from only some of its fields.
        if (!cycles || !quantity || !moulds) {
            out.problems << LangText(QStringLiteral("msg_DailyQuantityKept"),
                                     QStringLiteral("'%1 %2': the daily quantity was left as it was (cycles '%3', "
                                                    "quantity '%4', moulds '%5')"))
                                .arg(r.Produto.text(), r.Tipo.text(), r.Ciclo.text(), r.Quant.text(), r.Moldes.text());
            continue;
        }
        const double perDay = LineDailyQuantity(*moulds, *quantity, *cycles, double(hoursPerDay));
        const auto text = DailyQuantityText(perDay);
        if (!text) {
            out.problems << LangText(QStringLiteral("msg_DailyQuantityTooLarge"),
                                     QStringLiteral("'%1 %2': the daily quantity was left as it was (%3 does not fit "
                                                    "its field)"))
                                .arg(r.Produto.text(), r.Tipo.text(), DecimalText::FloatToStr(perDay));
            continue;
        }
        r.QuantDia.setText(*text);
        // The whole record is compared byte for byte with its original. A line whose new text
        // equals the old one is not counted, so a file with nothing to change is not written.
        if (std::memcmp(&r, &products[i], sizeof(ProdutoRecord)) != 0)
            ++out.rewritten;
    }
    return out;
}

QStringList RewriteDailyQuantities(CompanySession& session, int hoursPerDay)
{
    const Recalculation out =
        RecalculateDailyQuantities(RecordImage<ProdutoRecord>::Read(session.path(DataFile::Produtos)), hoursPerDay);
    // Only a changed image is written. The problems are returned either way, also when nothing was
    // written.
    if (out.changed()) {
        WritePlan plan(WritePlan::Operation::DailyQuantities);
        plan.Replace(DataFile::Produtos, out.products);
        session.Write(plan);
    }
    return out.problems;
}

} // namespace DailyQuantities
