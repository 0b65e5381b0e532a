/*
 * Carries out the raw-material reservation for one product quantity on in-memory records.
 * ReserveMaterialsIn reads Produtos.DAT and StockMateria.DAT through the session. ReserveMaterials
 * sets the regional settings and builds a CompositionIndex and a MaterialStock table.
 * ReserveForProduct walks the product's composition lines and calls MaterialStock::Reserve once
 * per material amount. Any RecordError stops the walk, and ReserveMaterials then returns the stock
 * image it was given, so nothing partial is written; RecordErrorText turns the error into the
 * user's message.
 */
#include "stock/core/MaterialReservation.h"

#include "i18n/core/Language.h"
#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/Cp1252.h"
#include "store/DecimalText.h"
#include "store/RecordFile.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace Stock {

namespace {

// Width of the number fields of StockMateria.DAT.
constexpr int kNumberWidth = 10;

// An empty list that outlives every call, so LinesOf can return a reference for a reference that
// has no lines.
const std::vector<qsizetype> kNoLines;

} // namespace

QString RecordErrorText(const RecordError& error)
{
    // Both message kinds take their placeholders in the order text, file, record, field.
    const QString text =
        error.kind == RecordError::BadNumber
            ? LangText(QStringLiteral("msg_RecordBadNumber"),
                       QStringLiteral("'%1' is not a valid number (%2, record %3, %4). No file was changed."))
            : LangText(QStringLiteral("msg_RecordTooLarge"),
                       QStringLiteral("%1 does not fit its field (%2, record %3, %4). No file was changed."));
    return text.arg(error.text, error.file, QString::number(error.record), error.field);
}

RecordError RecordErrorOf(RecordError::Kind kind, const QString& file, qint64 record, const char* field, const QString& text)
{
    return RecordError{kind, file, record, QLatin1String(field), text};
}

namespace {

// quantity - done, never below 0; `done` is the delivered or received quantity of the order.
template <class Order, int N>
OpenQuantity OpenOf(const Order& order, const FixedString<N>& done, const char* doneName)
{
    // Quantity is checked first, so when both fields are damaged the error names quantity.
    const auto quantity = NumberOf(order.quantity);
    if (!quantity)
        return {std::nullopt, "quantity", order.quantity.text()};
    const auto doneValue = NumberOf(done);
    if (!doneValue)
        return {std::nullopt, doneName, done.text()};
    // E.g. quantity 10 with 4 done leaves 6; with 12 done it leaves 0.
    return {OpenQuantityFrom(*quantity, *doneValue), nullptr, QString()};
}

} // namespace

OpenQuantity OpenQuantityOf(const EncomProdutoRecord& order) { return OpenOf(order, order.delivered, "delivered"); }

OpenQuantity OpenQuantityOf(const EncomMateriaRecord& order) { return OpenOf(order, order.received, "received"); }

QByteArray ProductReference(const QByteArray& product, const QByteArray& type)
{
    // Name plus space is cut to 31 bytes before the type is added, and the whole to 51: product
    // 'Cake' and type 'Big' give 'Cake Big', while a product of 31 bytes or more loses the space
    // and its tail.
    QByteArray reference = product + ' ';
    reference.truncate(31);
    reference += type;
    reference.truncate(51);
    return reference;
}

QByteArray ProductReference(const ProdutoRecord& line) { return ProductReference(line.Produto.bytes(), line.Tipo.bytes()); }

// --- CompositionIndex ----------------------------------------------------------------------------

CompositionIndex::CompositionIndex(const std::vector<ProdutoRecord>& products) : m_products(&products)
{
    // The reserve is only a capacity guess. Indexes are appended in ascending order, so each list
    // stays in file order.
    m_lines.reserve(qsizetype(products.size() / 2 + 1));
    for (size_t i = 0; i < products.size(); ++i)
        m_lines[ProductReference(products[i])].push_back(qsizetype(i));
}

const std::vector<qsizetype>& CompositionIndex::LinesOf(const QByteArray& reference) const
{
    const auto it = m_lines.constFind(reference);
    return it == m_lines.constEnd() ? kNoLines : it.value();
}

// --- MaterialStock -------------------------------------------------------------------------------

MaterialStock::MaterialStock(RecordImage<StockMateriaRecord> image)
    : m_image(std::move(image)), m_before(qint64(m_image.size()))
{
    m_first.reserve(qsizetype(m_image.size()));
    // Walking backwards lets an earlier index overwrite a later one in the hash, so the first
    // record of a repeated name is the one found.
    for (size_t i = m_image.size(); i-- > 0;) // the first record of a name wins
        m_first.insert(m_image[i].material.bytes(), qsizetype(i));
}

qsizetype MaterialStock::Find(const QByteArray& material) const { return m_first.value(material, -1); }

std::optional<RecordError> MaterialStock::Reserve(const QByteArray& material, double x, const QString& today)
{
    const qsizetype i = Find(material);
    double reserved = x;
    if (i >= 0) {
        // A damaged reserved field stops the call before anything is touched.
        const auto old = NumberOf(m_image[size_t(i)].reserved);
        if (!old)
            return RecordErrorOf(RecordError::BadNumber, DataFile::StockMateria, i + 1, "reserved",
                         m_image[size_t(i)].reserved.text());
        reserved += *old;
    }
    // The sum is written with up to three decimals. A non-finite result, or a text longer than the
    // 10-character field, is refused; for a new material the error names the record it would have
    // been, one past the last.
    const QString text = DecimalText::FormatFloat(QStringLiteral("0.###"), reserved);
    if (!std::isfinite(reserved) || text.size() > kNumberWidth)
        return RecordErrorOf(RecordError::TooLarge, DataFile::StockMateria, i >= 0 ? i + 1 : qint64(m_image.size()) + 1,
                     "reserved", text);
    if (i >= 0) {
        StockMateriaRecord& r = m_image[size_t(i)];
        r.reserved = text;
        r.date = today;
        return std::nullopt;
    }
    // A new record, from the bytes of the one before it (the reused record buffer).
    StockMateriaRecord r = m_image.empty() ? EmptyRecord<StockMateriaRecord>() : m_image.records.back();
    r.material.setBytes(material);
    r.stock = QStringLiteral("0");
    r.reserved = text;
    r.onOrder = QStringLiteral("0");
    r.date = today;
    // The new record is indexed at the position it is about to take, so a later addition for the
    // same material in this reservation updates it instead of appending again.
    m_first.insert(material, qsizetype(m_image.size()));
    m_image.records.push_back(r);
    return std::nullopt;
}

// --- The reservation -----------------------------------------------------------------------------

ReservationOutcome ReserveForProduct(MaterialStock& stock, const CompositionIndex& composition,
                                     const QByteArray& product, const QByteArray& type, double q,
                                     const QString& today)
{
    ReservationOutcome out;
    const std::vector<ProdutoRecord>& lines = composition.Records();
    // add stores the error in the outcome and returns false so the caller stops. Each success is
    // logged with its 1-based line and the composite line it came through.
    auto add = [&](const ProdutoRecord& line, qsizetype index, double amount, qint64 via) {
        const QByteArray material = line.MateriaPrima.bytes();
        if (auto e = stock.Reserve(material, amount, today)) {
            out.error = e;
            return false;
        }
        out.added.push_back({line.MateriaPrima.text(), amount, qint64(index) + 1, via});
        return true;
    };
    // Candidate lines are those indexed under the product's reference, in file order.
    for (const qsizetype i : composition.LinesOf(ProductReference(product, type))) {
        const ProdutoRecord& line = lines[size_t(i)];
        // The reference joins name and type; the product's own lines have both fields equal.
        if (!line.Produto.equals(product) || !line.Tipo.equals(type))
            continue;
        const auto perDay = NumberOf(line.QuantDia);
        if (!perDay) {
            out.error = RecordErrorOf(RecordError::BadNumber, DataFile::Produtos, i + 1, "QuantDia", line.QuantDia.text());
            return out;
        }
        // A non-positive per-day quantity reserves nothing for the line; so does NaN, which fails
        // the comparison.
        if (!(*perDay > 0))
            continue;
        const auto quant = NumberOf(line.Quant);
        if (!quant) {
            out.error = RecordErrorOf(RecordError::BadNumber, DataFile::Produtos, i + 1, "Quant", line.Quant.text());
            return out;
        }
        // A plain line reserves Quant × q, e.g. Quant 2 for q 3 gives 6.
        if (line.Composto != 1) {
            if (!add(line, i, *quant * q, 0))
                return out;
            continue;
        }
        // A composite line: the plain lines of the component it names.
        for (const qsizetype j : composition.LinesOf(line.MateriaPrima.bytes())) {
            const ProdutoRecord& part = lines[size_t(j)];
            if (part.Composto == 1)
                continue;
            const auto partQuant = NumberOf(part.Quant);
            if (!partQuant) {
                out.error = RecordErrorOf(RecordError::BadNumber, DataFile::Produtos, j + 1, "Quant", part.Quant.text());
                return out;
            }
            // Part quantity × composite quantity × q: 0.5 × 2 × 3 reserves 3, with via set to the
            // composite line's record number.
            if (!add(part, j, *partQuant * *quant * q, qint64(i) + 1))
                return out;
        }
    }
    // After an early return, the table and out.added may already hold earlier additions.
    return out;
}

MaterialReservation ReserveMaterials(const QString& product, const QString& type, double q,
                                     const std::vector<ProdutoRecord>& products,
                                     const RecordImage<StockMateriaRecord>& stock, const QString& today,
                                     const RegionalSettings& regional)
{
    // The regional settings stay in force for the whole call, so NumberOf and the formatting in
    // Reserve read and write with them.
    const ScopedRegionalSettings settings(regional);
    MaterialReservation out;
    const CompositionIndex composition(products);
    // The table is built from a copy of the const image, leaving the caller's records untouched.
    MaterialStock table(stock);
    ReservationOutcome r = ReserveForProduct(table, composition, Cp1252::encode(product), Cp1252::encode(type), q, today);
    out.stockRecordsBefore = table.RecordsBefore();
    // On error, the image as read is returned and no additions are reported, so writing out.stock
    // would change nothing.
    if (r.error) {
        out.error = r.error;
        out.stock = stock;
        return out;
    }
    out.added = std::move(r.added);
    out.appended = table.Appended();
    out.stock = table.Image();
    return out;
}

MaterialReservation ReserveMaterialsIn(CompanySession& session, const QString& product, const QString& type, double q,
                                       const QString& today, const RegionalSettings& regional)
{
    const QString& folder = session.folder();
    const MaterialReservation out =
        ReserveMaterials(product, type, q, ReadAllRecordsIfExists<ProdutoRecord>(folder + DataFile::Produtos),
                         RecordImage<StockMateriaRecord>::ReadIfExists(folder + DataFile::StockMateria), today, regional);
    WritePlan plan(WritePlan::Operation::Reactivation, product + QLatin1Char(' ') + type);
    // The whole file is replaced only when something was added without error; otherwise the plan
    // holds only a Create of StockMateria.DAT.
    if (out.changed())
        plan.Replace(DataFile::StockMateria, out.stock);
    else
        plan.Create(DataFile::StockMateria);
    // The plan is written even after an error, and the outcome with its error is returned for the
    // caller to report.
    session.Write(plan);
    return out;
}

} // namespace Stock
