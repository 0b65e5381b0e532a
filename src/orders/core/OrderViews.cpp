/*
 * Builds the orders view's list from either order file, filters and totals it, and plans and
 * writes the re-activation of an archived order. BuildList gives each distinct field text a number
 * once, so each Order holds numbers into OrderList::texts; cell and textIds turn those numbers
 * back into text for display and grouping. SelectOrders picks rows by state or by filter entry and
 * calls SumActive; TotalText formats the resulting total and BadQuantitiesMessage names the
 * quantities that were left out. PlanReactivation computes new stock file contents from images
 * held in memory and writes nothing. Reactivate reads the files, makes the plan, and only then
 * hands the order record and the stock files to the session in one write.
 */
#include "orders/core/OrderViews.h"

#include "i18n/core/Language.h"
#include "orders/core/OrderRows.h"
#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/DecimalText.h"
#include "store/FieldNumbers.h"
#include "store/RecordFile.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>

namespace OrderViews {

using Stock::NumberOf;
using Stock::RecordErrorOf;

namespace {

// Width of the number fields of the stock files.
constexpr int kNumberWidth = 10;
// At most this many bad quantities are named in a message.
constexpr int kMaxNamed = 20;

// The shortest text of the number in a number field; none when no text of the width holds it.
std::optional<QString> NumberText(double value) { return DecimalText::FloatToStrFitting(value, kNumberWidth); }

// Numbers the contents of one field of every order; each distinct content is decoded once.
template <int N>
struct FieldColumn {
    // The numbers handed out so far; of() relies on them running 0, 1, 2 in order of first
    // appearance, so a number is also an index into the column's texts.
    FieldNumbers<N> numbers;
    // Returns the content's number and appends its decoded text the first time the content is
    // seen, so texts[n] is always the text of number n.
    qint32 of(const FixedString<N>& f, std::vector<QString>& texts)
    {
        bool isNew = false;
        const qint32 n = numbers.number(f, &isNew);
        if (isNew)
            texts.push_back(f.text());
        return n;
    }
};

// The list of either file: the item is its name and second part (type, or material reference);
// the party is the client or the supplier, done the quantity delivered or received.
template <class R, int NI, int NS, int NP>
OrderList BuildList(Kind kind, const std::vector<R>& records, FixedString<NI> R::*itemName, FixedString<NS> R::*second,
                    FixedString<NP> R::*party, FixedString<10> R::*done)
{
    OrderList list;
    list.kind = kind;
    // Sized up front so that order i stays record i; the loop fills each slot in place.
    list.orders.resize(records.size());
    auto& texts = list.texts;
    // The item: its two fields' bytes as one key (the first one's length first).
    FieldNumbers<1 + NI + NS> items;
    // For each item number, its filter entry number. entryOf keeps each entry text once in
    // list.entries, even when two item keys decode to the same texts.
    std::vector<qint32> entryOfItem;
    QHash<QString, qint32> entryOf;
    FieldColumn<NP> parties;
    FieldColumn<10> quantities, dates, secondDates, dones;
    FieldColumn<6> references;
    // The parsed value of each distinct quantity text, indexed like texts[ColQuantity], so each
    // text is parsed only once.
    std::vector<std::optional<double>> quantityValues;
    for (size_t i = 0; i < records.size(); ++i) {
        const R& r = records[i];
        Order& o = list.orders[i];
        o.state = r.state;
        const FixedString<NI>& name = r.*itemName;
        const FixedString<NS>& part = r.*second;
        char key[1 + NI + NS];
        key[0] = char(name.length());
        std::memcpy(key + 1, name.data, size_t(name.length()));
        std::memcpy(key + 1 + name.length(), part.data, size_t(part.length()));
        bool isNew = false;
        // The item number doubles as the index into texts[ColItem] and entryOfItem, both of which
        // grow only for a new item.
        o.text[ColItem] = items.number(key, 1 + name.length() + part.length(), &isNew);
        if (isNew) {
            const QString first = name.text(), rest = part.text();
            texts[ColItem].push_back(first + QLatin1Char(' ') + rest);
            const QString entry = first + QLatin1Char('\t') + rest;
            auto found = entryOf.constFind(entry);
            if (found == entryOf.constEnd()) {
                found = entryOf.insert(entry, qint32(list.entries.size()));
                list.entries << entry;
            }
            entryOfItem.push_back(found.value());
        }
        // entryOfItem gains one element for each new item, so every item number read here already
        // has its entry.
        o.entry = entryOfItem[size_t(o.text[ColItem])];
        o.text[ColParty] = parties.of(r.*party, texts[ColParty]);
        // FieldColumn::of does not report whether the text was new, so the size before and after
        // the call shows whether a value has to be parsed.
        const size_t quantitiesBefore = texts[ColQuantity].size();
        o.text[ColQuantity] = quantities.of(r.quantity, texts[ColQuantity]);
        if (texts[ColQuantity].size() > quantitiesBefore)
            quantityValues.push_back(DecimalText::parse(texts[ColQuantity].back()));
        // A value is pushed for every new quantity text, so this index is always within
        // quantityValues; it holds none when the text is not a number.
        o.quantity = quantityValues[size_t(o.text[ColQuantity])];
        const size_t datesBefore = texts[ColDate].size();
        // ColDate and ColDateKey share one number. texts[ColDateKey] grows in step with
        // texts[ColDate], so number n gives both the date and its sort key.
        o.text[ColDate] = o.text[ColDateKey] = dates.of(r.date, texts[ColDate]);
        if (texts[ColDate].size() > datesBefore)
            texts[ColDateKey].push_back(OrderRows::DateSortKey(texts[ColDate].back()));
        o.text[ColSecondDate] = secondDates.of(r.secondDate, texts[ColSecondDate]);
        o.text[ColReference] = references.of(r.reference, texts[ColReference]);
        o.text[ColDone] = dones.of(r.*done, texts[ColDone]);
    }
    return list;
}

} // namespace

QString OrderViewMode(Kind kind) { return kind == Kind::ProductOrders ? QStringLiteral("Produto") : QStringLiteral("MatPrima"); }

QString OrderFileName(Kind kind) { return kind == Kind::ProductOrders ? DataFile::EncomProduto : DataFile::EncomMateria; }

OrderList BuildOrderList(const std::vector<EncomProdutoRecord>& orders)
{
    // For product orders the product and type form the item, the client is the party and delivered
    // is the done quantity.
    return BuildList(Kind::ProductOrders, orders, &EncomProdutoRecord::product, &EncomProdutoRecord::type,
                     &EncomProdutoRecord::client, &EncomProdutoRecord::delivered);
}

OrderList BuildOrderList(const std::vector<EncomMateriaRecord>& orders)
{
    // For purchase orders the material and material reference form the item, the supplier is the
    // party and received is the done quantity.
    return BuildList(Kind::MaterialOrders, orders, &EncomMateriaRecord::material, &EncomMateriaRecord::materialReference,
                     &EncomMateriaRecord::supplier, &EncomMateriaRecord::received);
}

// An out-of-range row or column gives an empty string. The state and record columns are made from
// the order itself (order 0 shows record "1"); every other column is looked up through its stored
// number.
QString OrderList::cell(size_t i, int col) const
{
    if (i >= orders.size() || col < 0 || col >= ColumnCount)
        return QString();
    const Order& o = orders[i];
    if (col == ColState)
        return OrderRows::StateText(o.state);
    if (col == ColRecord)
        return QString::number(i + 1);
    return texts[col][size_t(o.text[col])];
}

std::vector<QString> OrderList::cells(size_t i) const
{
    std::vector<QString> row;
    row.reserve(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        row.push_back(cell(i, c));
    return row;
}

// The rows are not range-checked. For ColState the ids are made here among the given rows only:
// states 2, 0, 2 give ids 0, 1, 0 and distinct [StateText(2), StateText(0)]. For other columns the
// ids are the stored numbers, and distinct is the whole column's text list, which may include
// texts that none of the rows use.
bool OrderList::textIds(int col, const std::vector<int>& rows, std::vector<int>& ids, std::vector<QString>& distinct) const
{
    if (col < 0 || col >= ColumnCount || col == ColRecord)
        return false;
    ids.resize(rows.size());
    distinct.clear();
    if (col == ColState) {
        int idOf[256];
        std::fill(std::begin(idOf), std::end(idOf), -1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::uint8_t state = orders[size_t(rows[i])].state;
            if (idOf[state] < 0) {
                idOf[state] = int(distinct.size());
                distinct.push_back(OrderRows::StateText(state));
            }
            ids[i] = idOf[state];
        }
        return true;
    }
    for (size_t i = 0; i < rows.size(); ++i)
        ids[i] = orders[size_t(rows[i])].text[col];
    distinct = texts[col];
    return true;
}

// --- Filter and total --------------------------------------------------------------------------

QStringList FixedEntries()
{
    // Each fixed entry ends with a tab, like an item entry ("item", tab, second part), so both
    // kinds share one form in the filter list.
    const QChar tab('\t');
    return {LangText(QStringLiteral("label_108"), QStringLiteral("( show all )")) + tab,
            LangText(QStringLiteral("label_archivedonly"), QStringLiteral("(archived only)")) + tab,
            LangText(QStringLiteral("label_activeonly"), QStringLiteral("(active only)")) + tab,
            LangText(QStringLiteral("label_onholdonly"), QStringLiteral("(on hold only)")) + tab};
}

// A non-negative index below Item maps straight onto All through OnHoldOnly, because the enum
// follows the order of FixedEntries: index 2 gives ActiveOnly. Any index from 4 up is an item
// entry, whose text is kept as is.
OrderFilter OrderFilter::OfEntry(int index, const QString& text)
{
    OrderFilter f;
    if (index < 0)
        return f; // nothing chosen: every order
    if (index < OrderFilter::Item) {
        f.kind = Kind(index);
        return f;
    }
    f.kind = Item;
    f.item = text;
    return f;
}

Selection SelectOrders(const OrderList& list, const OrderFilter& filter)
{
    const bool all = filter.kind == OrderFilter::All;
    // -1 matches no order, because a state is a byte read as 0 to 255; it stays -1 for All and
    // Item.
    int state = -1;
    if (filter.kind == OrderFilter::ArchivedOnly)
        state = OrderArchived;
    else if (filter.kind == OrderFilter::ActiveOnly)
        state = OrderActive;
    else if (filter.kind == OrderFilter::OnHoldOnly)
        state = OrderOnHold;
    const bool byItem = filter.kind == OrderFilter::Item;
    // Entry numbers start at 0, so the -1 returned for an entry that is not in the list selects
    // nothing.
    const qint32 item = byItem ? qint32(list.entries.indexOf(filter.item)) : -1; // -1: no order has it
    Selection s;
    s.orders.reserve(all ? list.orders.size() : 256);
    for (size_t i = 0; i < list.orders.size(); ++i) {
        const Order& o = list.orders[i];
        if (all || int(o.state) == state || (byItem && o.entry == item))
            s.orders.push_back(qsizetype(i));
    }
    // The total always covers exactly the rows just selected.
    SumActive(list, s);
    return s;
}

namespace {

// Decimals a total may show at most (a quantity field holds 10 characters).
constexpr int kMaxDecimals = 6;

// The decimals a quantity has: none for 12 or 12.0, one for 12.5.
int DecimalsOf(double value)
{
    // Multiplies by 10 until the value lies within a relative 1e-9 of a whole number. For 12.5,
    // d=0 tests 12.5 (no) and d=1 tests 125 (yes), giving 1. The tolerance lets values that are
    // inexact in binary, such as 0.1, still count as one decimal. When no d below kMaxDecimals
    // fits, kMaxDecimals is returned.
    double scaled = value;
    for (int d = 0; d < kMaxDecimals; ++d, scaled *= 10)
        if (std::fabs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, std::fabs(scaled)))
            return d;
    return kMaxDecimals;
}

} // namespace

void SumActive(const OrderList& list, Selection& selection)
{
    // Reset first, so that calling this again on the same selection does not add to an old total.
    selection.total = 0;
    selection.decimals = 0;
    selection.bad.clear();
    for (const qsizetype i : selection.orders) {
        const Order& o = list.orders[size_t(i)];
        // Archived and on-hold orders stay listed but are not summed, and their quantities are
        // never reported as bad.
        if (o.state != OrderActive)
            continue;
        if (o.quantity) {
            selection.total += *o.quantity;
            selection.decimals = std::max(selection.decimals, DecimalsOf(*o.quantity));
        } else {
            // The record number counts from 1, and the text is the quantity exactly as the list
            // shows it.
            selection.bad.push_back({qint64(i) + 1, list.cell(size_t(i), ColQuantity)});
        }
    }
}

QString TotalText(double total, int decimals)
{
    // Rounded to the quantities' decimals, so that sums of decimal fractions show no stray digits.
    const int shown = std::clamp(decimals, 0, kMaxDecimals);
    // Builds a pattern with one '#' for each decimal: decimals 2 give "0.##", and 0 gives "0". The
    // clamp keeps a negative or too-large count within 0 to 6.
    return DecimalText::FormatFloat(shown > 0 ? QStringLiteral("0.") + QString(shown, QLatin1Char('#')) : QStringLiteral("0"),
                                    total);
}

QString BadQuantitiesMessage(Kind kind, const std::vector<BadQuantity>& bad)
{
    if (bad.empty())
        return QString();
    QString text = LangText(QStringLiteral("msg_TotalLeavesOut"),
                            QStringLiteral("These quantities are not numbers and are left out of the total:"));
    const QString line = LangText(QStringLiteral("msg_BadRecordText"), QStringLiteral("%1, record %2, %3: '%4'"));
    const QString field = QStringLiteral("quantity");
    // Names at most kMaxNamed quantities, each on its own '\r'-separated line. With 25 bad
    // quantities, 20 are named and the rest appear as "... and 5 more".
    for (size_t i = 0; i < bad.size() && i < size_t(kMaxNamed); ++i)
        text += QLatin1Char('\r') + line.arg(OrderFileName(kind), QString::number(bad[i].record), field, bad[i].text);
    if (bad.size() > size_t(kMaxNamed))
        text += QLatin1Char('\r')
                + LangText(QStringLiteral("msg_BadRecordMore"), QStringLiteral("... and %1 more")).arg(bad.size() - kMaxNamed);
    return text;
}

// --- Re-activation -----------------------------------------------------------------------------

namespace {

// open := quantity - done, both read from the order; an error names the field that is no number.
template <class R, int N>
std::optional<RecordError> OpenQuantity(const R& order, const FixedString<N>& done, const char* doneName,
                                        const QString& file, qint64 record, double& open)
{
    // The quantity is checked before the done field, so when both are bad the error names the
    // quantity. open is written only on success: quantity 100 with 30 delivered gives 70.
    const auto quantity = NumberOf(order.quantity);
    if (!quantity)
        return RecordErrorOf(RecordError::BadNumber, file, record, "quantity", order.quantity.text());
    const auto delivered = NumberOf(done);
    if (!delivered)
        return RecordErrorOf(RecordError::BadNumber, file, record, doneName, done.text());
    open = *quantity - *delivered;
    return std::nullopt;
}

} // namespace

ReactivationPlan PlanReactivation(const EncomProdutoRecord& order, qint64 record, const StockFiles& files,
                                  const QString& today, const RegionalSettings& regional)
{
    // Scoped, so every number read and written during the plan uses the given regional settings.
    const ScopedRegionalSettings settings(regional);
    ReactivationPlan plan;
    if (auto e = OpenQuantity(order, order.delivered, "delivered", DataFile::EncomProduto, record, plan.open)) {
        plan.error = e;
        return plan;
    }
    // A negative open (more delivered than ordered), or one that is not a number, returns without
    // an error and with updatesStock false; only the order's state is then written.
    if (!(plan.open >= 0))
        return plan;
    plan.updatesStock = true;

    // The product's stock record: ordered and available.
    RecordImage<StockProdutoRecord> stock = files.productStock;
    size_t found = stock.size();
    for (size_t i = 0; i < stock.size(); ++i)
        if (stock[i].product == order.product && stock[i].type == order.type) {
            found = i;
            break;
        }
    // The record number counts from 1. When no record matches, found equals size(), so this is the
    // number the appended record will get.
    const qint64 number = qint64(found) + 1;
    if (found < stock.size()) {
        StockProdutoRecord& r = stock[found];
        const auto ordered = NumberOf(r.ordered);
        if (!ordered) {
            plan.error = RecordErrorOf(RecordError::BadNumber, DataFile::StockProduto, number, "ordered", r.ordered.text());
            return plan;
        }
        const auto inStock = NumberOf(r.stock);
        if (!inStock) {
            plan.error = RecordErrorOf(RecordError::BadNumber, DataFile::StockProduto, number, "stock", r.stock.text());
            return plan;
        }
        // With ordered 50, open 70 and stock 100, ordered becomes 120 and available becomes -20.
        const double newOrdered = *ordered + plan.open;
        const auto orderedText = NumberText(newOrdered);
        const auto availableText = NumberText(*inStock - newOrdered);
        if (!orderedText || !availableText) {
            // When the ordered text fits, it was the available text that did not fit the field.
            plan.error = RecordErrorOf(RecordError::TooLarge, DataFile::StockProduto, number, orderedText ? "available" : "ordered",
                               DecimalText::FloatToStr(orderedText ? *inStock - newOrdered : newOrdered));
            return plan;
        }
        r.ordered = *orderedText;
        r.available = *availableText;
    } else {
        // A new record has stock 0, so available is -open.
        const auto orderedText = NumberText(plan.open);
        const auto availableText = NumberText(-plan.open);
        if (!orderedText || !availableText) {
            plan.error = RecordErrorOf(RecordError::TooLarge, DataFile::StockProduto, number, "ordered",
                               DecimalText::FloatToStr(plan.open));
            return plan;
        }
        // A new record, from the bytes of the one before it (the reused record buffer).
        StockProdutoRecord r = stock.empty() ? EmptyRecord<StockProdutoRecord>() : stock.records.back();
        r.product.setBytes(order.product.bytes());
        r.type.setBytes(order.type.bytes());
        r.date = today;
        r.stock = QStringLiteral("0");
        r.ordered = *orderedText;
        r.available = *availableText;
        stock.records.push_back(r);
        plan.stockRecordAppended = true;
    }

    // The materials of the product, reserved for the open quantity.
    const Stock::CompositionIndex composition(files.products);
    // The reservation works on its own copy of the material stock; materials.Image() below gives
    // the records it produced.
    Stock::MaterialStock materials(files.materialStock);
    Stock::ReservationOutcome reservation =
        Stock::ReserveForProduct(materials, composition, order.product.bytes(), order.type.bytes(), plan.open, today);
    // A reservation error ends the plan before any file contents are added to it.
    if (reservation.error) {
        plan.error = reservation.error;
        return plan;
    }
    plan.reserved = std::move(reservation.added);

    // A material the reservation appended is on order with what its active purchase orders still
    // bring, as the stock calculation has it.
    RecordImage<StockMateriaRecord> materialRecords = materials.Image();
    QHash<QByteArray, size_t> appended;
    // Records from RecordsBefore() onward were appended by the reservation; each is keyed by its
    // material bytes.
    for (size_t i = size_t(materials.RecordsBefore()); i < materialRecords.size(); ++i)
        appended.insert(materialRecords[i].material.bytes(), i);
    std::map<size_t, double> onOrder;
    // Stops at once when nothing was appended. Only active purchase orders of appended materials
    // add to a row, and a bad open quantity fails the plan, naming that purchase order's record.
    for (size_t k = 0; k < files.purchases.size() && !appended.isEmpty(); ++k) {
        const EncomMateriaRecord& o = files.purchases[k];
        const auto row = appended.constFind(o.material.bytes());
        if (o.state != OrderActive || row == appended.constEnd())
            continue;
        const Stock::OpenQuantity open = Stock::OpenQuantityOf(o);
        if (!open.open) {
            plan.error = RecordErrorOf(RecordError::BadNumber, DataFile::EncomMateria, qint64(k) + 1, open.badField,
                                       open.badText);
            return plan;
        }
        onOrder[*row] += *open.open;
    }
    // The map visits rows in index order, so when several amounts do not fit, the error names the
    // lowest row.
    for (const auto& [row, amount] : onOrder) {
        const auto text = NumberText(amount);
        if (!text) {
            plan.error = RecordErrorOf(RecordError::TooLarge, DataFile::StockMateria, qint64(row) + 1, "onOrder",
                                       DecimalText::FloatToStr(amount));
            return plan;
        }
        materialRecords[row].onOrder = *text;
    }

    plan.stockFiles.emplace_back(DataFile::StockProduto, stock.Bytes());
    // StockMateria.DAT is written only when the reservation added something, or when the file was
    // missing and must be created.
    if (!plan.reserved.empty() || !files.materialStockExists)
        plan.stockFiles.emplace_back(DataFile::StockMateria, materialRecords.Bytes());
    return plan;
}

ReactivationPlan PlanReactivation(const EncomMateriaRecord& order, qint64 record, const StockFiles& files,
                                  const QString& today, const RegionalSettings& regional)
{
    const ScopedRegionalSettings settings(regional);
    ReactivationPlan plan;
    if (auto e = OpenQuantity(order, order.received, "received", DataFile::EncomMateria, record, plan.open)) {
        plan.error = e;
        return plan;
    }
    if (!(plan.open >= 0))
        return plan;
    plan.updatesStock = true;

    // Works the same way as the product version, on the material stock copy alone, with no
    // reservation.
    RecordImage<StockMateriaRecord> stock = files.materialStock;
    size_t found = stock.size();
    for (size_t i = 0; i < stock.size(); ++i)
        if (stock[i].material == order.material) {
            found = i;
            break;
        }
    const qint64 number = qint64(found) + 1;
    if (found < stock.size()) {
        StockMateriaRecord& r = stock[found];
        const auto onOrder = NumberOf(r.onOrder);
        if (!onOrder) {
            plan.error = RecordErrorOf(RecordError::BadNumber, DataFile::StockMateria, number, "onOrder", r.onOrder.text());
            return plan;
        }
        // With on order 30 and open 70, on order becomes 100.
        const auto text = NumberText(*onOrder + plan.open);
        if (!text) {
            plan.error = RecordErrorOf(RecordError::TooLarge, DataFile::StockMateria, number, "onOrder",
                               DecimalText::FloatToStr(*onOrder + plan.open));
            return plan;
        }
        r.onOrder = *text;
    } else {
        const auto text = NumberText(plan.open);
        if (!text) {
            plan.error = RecordErrorOf(RecordError::TooLarge, DataFile::StockMateria, number, "onOrder",
                               DecimalText::FloatToStr(plan.open));
            return plan;
        }
        // As with products, the new record takes the bytes of the last record, or of an empty
        // record when the file is empty.
        StockMateriaRecord r = stock.empty() ? EmptyRecord<StockMateriaRecord>() : stock.records.back();
        r.material.setBytes(order.material.bytes());
        r.stock = QStringLiteral("0");
        r.reserved = QStringLiteral("0");
        r.onOrder = *text;
        r.date = today;
        stock.records.push_back(r);
        plan.stockRecordAppended = true;
    }
    plan.stockFiles.emplace_back(DataFile::StockMateria, stock.Bytes());
    return plan;
}

QString ReactivationOutcome::Message() const
{
    // A plan error takes precedence over a failure to write.
    if (error)
        return Stock::RecordErrorText(*error);
    if (!orderFailure.isEmpty())
        return LangText(QStringLiteral("msg_ReactivateOrderFailed"), QStringLiteral("The order was not re-activated:"))
               + QLatin1Char('\r') + orderFailure;
    return QString();
}

namespace {

// The reading phase sits inside a try, so any StoreError there returns with nothing written.
template <class R>
ReactivationOutcome Reactivate(CompanySession& session, Kind kind, qint64 index, const QString& today,
                               const RegionalSettings& regional)
{
    const QString& folder = session.folder();
    ReactivationOutcome out;
    const QString path = folder + OrderFileName(kind);
    R order = EmptyRecord<R>();
    StockFiles files;
    try {
        const std::vector<R> orders = ReadAllRecordsIfExists<R>(path);
        // Guards the index before the record is copied out.
        if (index < 0 || index >= qint64(orders.size()))
            throw StoreError(QStringLiteral("No record %1 in \"%2\" (%3 records)").arg(index + 1).arg(path).arg(orders.size()));
        order = orders[size_t(index)];
        // Only an archived order can be re-activated; any other state is reported as an
        // orderFailure and no plan is made.
        if (order.state != OrderArchived) {
            out.orderFailure = LangText(QStringLiteral("msg_ReactivateNotArchived"),
                                        QStringLiteral("Record %1 of %2 is not an archived order.")).arg(index + 1).arg(OrderFileName(kind));
            return out;
        }
        // Existence is checked apart from the read, because ReadIfExists cannot tell a missing
        // file from an empty one; the plan then writes the material file so that it exists.
        files.materialStockExists = QFileInfo::exists(folder + DataFile::StockMateria);
        files.materialStock = RecordImage<StockMateriaRecord>::ReadIfExists(folder + DataFile::StockMateria);
        // Product stock, products and purchase orders are read only for product orders, because
        // only that plan reserves materials.
        if (kind == Kind::ProductOrders) {
            files.productStock = RecordImage<StockProdutoRecord>::ReadIfExists(folder + DataFile::StockProduto);
            files.products = ReadAllRecordsIfExists<ProdutoRecord>(folder + DataFile::Produtos);
            files.purchases = ReadAllRecordsIfExists<EncomMateriaRecord>(folder + DataFile::EncomMateria);
        }
    } catch (const StoreError& e) {
        out.orderFailure = e.message() + QLatin1Char('\r')
                           + LangText(QStringLiteral("msg_WriteNothingChanged"), QStringLiteral("Nothing was changed."));
        return out;
    }
    // The plan takes record numbers that count from 1.
    out.plan = PlanReactivation(order, index + 1, files, today, regional);
    if (out.plan.error) {
        out.error = out.plan.error;
        return out;
    }
    // The order in place (only its state changes) and the stock files whole, in one write.
    WritePlan write(WritePlan::Operation::Reactivation, order.reference.text().trimmed());
    order.state = OrderActive;
    // Put writes only this record, at its index. The stock files are replaced whole, and only when
    // the plan updates stock.
    write.Put(OrderFileName(kind), index, order);
    if (out.plan.updatesStock)
        for (const auto& [name, bytes] : out.plan.stockFiles)
            write.Replace(name, bytes);
    try {
        // A failed write leaves orderFailure set; out.plan still holds the plan that was computed.
        session.Write(write);
    } catch (const StoreError& e) {
        out.orderFailure = e.message();
    }
    return out;
}

} // namespace

ReactivationOutcome ReactivateOrder(CompanySession& session, Kind kind, qint64 recordIndex, const QString& today,
                                    const RegionalSettings& regional)
{
    // Picks the record type of the chosen order file; every other step is shared through
    // Reactivate.
    if (kind == Kind::ProductOrders)
        return Reactivate<EncomProdutoRecord>(session, kind, recordIndex, today, regional);
    return Reactivate<EncomMateriaRecord>(session, kind, recordIndex, today, regional);
}

} // namespace OrderViews
