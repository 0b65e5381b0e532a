/*
 * Computes the raw-material side of the stock screen: what products in shortfall reserve, what
 * active purchase orders still bring, what is available, and the needs list. CalculateStock first
 * runs the order totals, then an internal Calculation builds one row per StockMateria record,
 * restores an earlier needs list, adds open purchase quantities, reserves materials for each
 * product stock record below zero and finally turns the running sums into record texts and needs
 * figures. Run-out dates are a separate pass over the needs list. PlanStockRecalculation turns the
 * outcome into a write plan and RecalculateStock reads the folder, plans and optionally writes it.
 */
#include "stock/core/StockCalculation.h"

#include "stock/core/MaterialReservation.h"
#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/Calendar.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/ProductKey.h"
#include "store/RecordFile.h"
#include "store/RegionalSettings.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>
#include <cstring>

namespace StockCalculation {

namespace {

// Width of the quantity fields of StockMateria.DAT.
constexpr int kQuantityWidth = 10;

CalcError Error(CalcError::Kind kind, const QString& file, qint64 record, const char* field, const QString& text)
{
    return CalcError::Make(kind, file, record, field, text);
}

// A running sum kept as the text the general conversion writes and read back from it, as a grid
// cell that is added to again and again.
struct Amount {
    double value = 0;
    QString text = QStringLiteral("0");
    // The sum is rounded through its own text after each addition, so the next addition starts
    // from the value the text shows; if that text does not parse back, the unrounded sum is kept.
    void add(double x)
    {
        value += x;
        text = DecimalText::FloatToStr(value);
        value = DecimalText::parse(text).value_or(value);
    }
};

// A negative zero compares equal to 0, so it is printed as plain zero and never with a sign.
QString NumberText(double value) { return DecimalText::FloatToStr(value == 0 ? 0.0 : value); }


// The composition lines of each product and type, in file order.
class CompositionLines {
public:
    // Indexes are pushed in increasing order, so each product and type lists its lines in file
    // order; the reserve size is only a starting capacity.
    explicit CompositionLines(const std::vector<ProdutoRecord>& products)
    {
        m_lines.reserve(qsizetype(products.size() / 2 + 1));
        for (size_t i = 0; i < products.size(); ++i)
            m_lines[PairKey(products[i].Produto, products[i].Tipo)].push_back(i);
    }
    // Null when the product and type have no composition line; the pointer stays valid because
    // m_lines is const once built.
    const std::vector<size_t>* Of(const StockProdutoRecord& stock) const
    {
        const auto found = m_lines.constFind(PairKey(stock.product, stock.type));
        return found == m_lines.constEnd() ? nullptr : &*found;
    }

private:
    QHash<TextKey, std::vector<size_t>> m_lines;
};

// The stock rows being calculated.
struct Row {
    MaterialRow shown;
    Amount reserved;
    Amount onOrder;
    qsizetype need = -1; // its row of the needs list once a reservation touched it
};

// The needs list being updated.
struct Need {
    NeedRow row;
    QSet<QString> counted; // products ("name type") counted for the material
    Amount perDay;
    qsizetype lastRow = -1; // the stock row of the last update
};

class Calculation {
public:
    // The date text is taken once, so every row added in one calculation carries the same date;
    // files, settings and out are held by reference and must outlive the object.
    Calculation(const StockFiles& files, const Settings& settings, StockOutcome& out)
        : m_files(files), m_settings(settings), m_out(out), m_today(DateText::DateToStr(settings.now.date())),
          m_lines(files.products.records)
    {
    }

    bool run(const std::vector<NeedRow>& previous);

private:
    // Stores the error and returns false so a caller can write `return fail(...)` and stop the
    // whole calculation.
    bool fail(const CalcError& e)
    {
        m_out.error = e;
        return false;
    }
    bool addOrders();
    bool addOpenQuantity(size_t order, Amount& onOrder);
    bool reserve(const StockProdutoRecord& s, qint64 stockNumber);
    bool reserveMaterial(const ProdutoRecord& line, double q, const QString& product, double perDay);
    void updateNeed(size_t row, const QString& product, double perDay);
    bool finish();
    std::optional<double> stockAfterConsumption(size_t row, double perDay);

    const StockFiles& m_files;
    const Settings& m_settings;
    StockOutcome& m_out;
    const QString m_today;
    const CompositionLines m_lines; // built once
    std::vector<Row> m_rows;
    QHash<QByteArray, std::vector<size_t>> m_rowsOf; // material -> its rows
    QHash<QByteArray, std::vector<size_t>> m_ordersOf; // material without a row yet -> its active
                                                       // purchase orders, in file order
    std::vector<Need> m_needs;
    QHash<QString, size_t> m_needOf; // material -> its (first) needs row
};

// The order is needed: the rows and their material index exist before addOrders looks them up, and
// the earlier needs list is loaded before any reservation so its counted products are not added
// again.
bool Calculation::run(const std::vector<NeedRow>& previous)
{
    // The stock rows, nothing reserved or on order yet.
    const auto& materials = m_files.materials;
    m_rows.resize(materials.size());
    m_rowsOf.reserve(qsizetype(materials.size()));
    for (size_t i = 0; i < materials.size(); ++i) {
        const StockMateriaRecord& r = materials[i];
        MaterialRow& shown = m_rows[i].shown;
        shown.material = r.material.text();
        shown.stock = r.stock.text();
        shown.date = r.date.text();
        // Record numbers start at 1; finish maps them back with number - 1.
        shown.record = qint64(i) + 1;
        m_rowsOf[r.material.bytes()].push_back(i);
    }

    // The list kept from an earlier calculation.
    for (const NeedRow& p : previous) {
        Need n;
        n.row = p;
        // Short restored rows are padded so every column can be indexed.
        n.row.cells.resize(NeedRow::ColumnCount);
        for (const QString& product : p.Products())
            n.counted.insert(product);
        const QString perDay = n.row.cells[NeedRow::ColPerDay];
        // The restored daily sum goes on from its old text; a text that is no number keeps its
        // text with value 0.
        if (!perDay.isEmpty()) {
            n.perDay.text = perDay;
            n.perDay.value = DecimalText::parse(perDay).value_or(0);
        }
        const QString material = n.row.cells[NeedRow::ColMaterial];
        // With the same material twice in the earlier list, only the first row is updated; later
        // ones keep lastRow -1 and pass through unchanged.
        if (!m_needOf.contains(material))
            m_needOf.insert(material, m_needs.size());
        m_needs.push_back(std::move(n));
    }

    if (!addOrders())
        return false;

    // Reservations for the products in shortfall.
    const auto& stock = m_out.totals.stock;
    for (size_t i = 0; i < stock.size(); ++i)
        if (!reserve(stock[i], qint64(i) + 1))
            return false;
    return finish();
}

bool Calculation::addOrders()
{
    // What every active purchase order still brings (its open quantity) goes to the rows of its
    // material; the orders of a material without a row wait for a reservation that adds one.
    const auto& purchases = m_files.purchases;
    for (size_t i = 0; i < purchases.size(); ++i) {
        const EncomMateriaRecord& o = purchases[i];
        // Only active orders count; orders in any other state add nothing anywhere.
        if (o.state != OrderActive)
            continue;
        const auto rows = m_rowsOf.constFind(o.material.bytes());
        if (rows == m_rowsOf.constEnd()) {
            // Queued by order index; reserveMaterial takes them when it adds a row for the
            // material, otherwise they are never counted.
            m_ordersOf[o.material.bytes()].push_back(i);
            continue;
        }
        // A material with several rows gets the full open quantity on each of them.
        for (size_t r : *rows)
            if (!addOpenQuantity(i, m_rows[r].onOrder))
                return false;
    }
    return true;
}

bool Calculation::addOpenQuantity(size_t order, Amount& onOrder)
{
    // When the open quantity cannot be computed, badField and badText name the offending field and
    // text of that purchase record.
    const Stock::OpenQuantity open = Stock::OpenQuantityOf(m_files.purchases[order]);
    if (!open.open)
        return fail(Error(CalcError::BadNumber, DataFile::EncomMateria, qint64(order) + 1, open.badField, open.badText));
    onOrder.add(*open.open);
    return true;
}

bool Calculation::reserve(const StockProdutoRecord& s, qint64 stockNumber)
{
    // Products without a composition line reserve nothing and are not an error.
    const std::vector<size_t>* lines = m_lines.Of(s);
    if (!lines)
        return true;
    const auto available = DecimalText::parse(s.available.text());
    if (!available)
        return fail(Error(CalcError::BadNumber, DataFile::StockProduto, stockNumber, "available", s.available.text()));
    // Written as a negated test so a NaN available is also treated as no shortfall.
    if (!(*available < 0))
        return true;
    // The product as the needs list counts it: name and type (two types of a name are two products).
    const QString product = s.product.text() + QLatin1Char(' ') + s.type.text();
    for (size_t k : *lines) {
        const ProdutoRecord& line = m_files.products[k];
        // Component lines are skipped here; only lines naming a raw material reserve.
        if (line.Composto == 1)
            continue; // names a component product, not a raw material
        const qint64 number = qint64(k) + 1;
        const auto perDay = DecimalText::parse(line.QuantDia.text());
        if (!perDay)
            return fail(Error(CalcError::BadNumber, DataFile::Produtos, number, "QuantDia", line.QuantDia.text()));
        // Zero, negative and NaN daily quantities all skip the line.
        if (!(*perDay > 0))
            continue;
        const auto quant = DecimalText::parse(line.Quant.text());
        if (!quant)
            return fail(Error(CalcError::BadNumber, DataFile::Produtos, number, "Quant", line.Quant.text()));
        const double exact = std::fabs(*available) * *quant;
        // Rounded to three decimals through the format text, for example available -4 and Quant
        // 0.12345 give 0.4938, formatted "0.494", so 0.494 is reserved; if that text does not
        // parse, the exact product is used.
        const double q = DecimalText::parse(DecimalText::FormatFloat(QStringLiteral("0.###"), exact)).value_or(exact);
        // A product of huge numbers can overflow to infinity, reported as too large against the
        // Quant field.
        if (!std::isfinite(q))
            return fail(Error(CalcError::TooLarge, DataFile::Produtos, number, "Quant", line.Quant.text()));
        if (!reserveMaterial(line, q, product, *perDay))
            return false;
    }
    return true;
}

bool Calculation::reserveMaterial(const ProdutoRecord& line, double q, const QString& product, double perDay)
{
    // Rows and queued orders are keyed by the field's raw bytes, so lookups match the record bytes
    // exactly.
    const QByteArray material = line.MateriaPrima.bytes();
    auto found = m_rowsOf.find(material);
    if (found == m_rowsOf.end()) {
        // A material without a stock record: a row of its own, appended to the file.
        Row row;
        row.shown.material = line.MateriaPrima.text();
        row.shown.stock = QStringLiteral("0");
        row.shown.date = m_today;
        // Added rows are numbered after the file's records in the order they are created; finish
        // relies on the added flag, not the number, to append them.
        row.shown.record = qint64(m_rows.size()) + 1;
        row.shown.added = true;
        // Its active purchase orders are on order from this calculation on.
        for (size_t order : m_ordersOf.take(material))
            if (!addOpenQuantity(order, row.onOrder))
                return false;
        m_rows.push_back(std::move(row));
        // The iterator now points at the new entry, so the loop below reserves on the row just
        // added.
        found = m_rowsOf.insert(material, {m_rows.size() - 1});
    }
    // Each row of the material receives the whole quantity; it is not split between them.
    for (size_t r : *found) {
        m_rows[r].reserved.add(q);
        updateNeed(r, product, perDay);
    }
    return true;
}

void Calculation::updateNeed(size_t row, const QString& product, double perDay)
{
    const QString& material = m_rows[row].shown.material;
    // Needs rows are keyed by the material text, not the bytes used for stock rows.
    auto found = m_needOf.constFind(material);
    size_t n;
    if (found == m_needOf.constEnd()) {
        n = m_needs.size();
        Need need;
        need.row.cells.resize(NeedRow::ColumnCount);
        need.row.cells[NeedRow::ColMaterial] = material;
        m_needs.push_back(std::move(need));
        m_needOf.insert(material, n);
    } else {
        n = *found;
    }
    Need& need = m_needs[n];
    // Each product (name and type) counts once for a material, compared whole, not as a part of
    // another.
    if (!need.counted.contains(product)) {
        need.counted.insert(product);
        need.perDay.add(perDay);
        need.row.cells[NeedRow::ColPerDay] = need.perDay.text;
        need.row.cells[NeedRow::ColProducts] += QLatin1Char(' ') + product + QLatin1Char('*');
    }
    // When a material has several rows, the last one looped over wins; finish takes the needs
    // figures from that row.
    need.lastRow = qsizetype(row);
    m_rows[row].need = qsizetype(n);
}

// Returns nullopt after recording the error; without StockAuto the stock is returned as it is and
// the date is not checked.
std::optional<double> Calculation::stockAfterConsumption(size_t row, double perDay)
{
    const MaterialRow& shown = m_rows[row].shown;
    const qint64 number = shown.record;
    const auto stock = DecimalText::parse(shown.stock);
    if (!stock) {
        fail(Error(CalcError::BadNumber, DataFile::StockMateria, number, "stock", shown.stock));
        return std::nullopt;
    }
    if (!m_settings.stockAuto)
        return *stock;
    const auto since = DateText::parse(shown.date);
    if (!since) {
        fail(Error(CalcError::BadDate, DataFile::StockMateria, number, "date", shown.date));
        return std::nullopt;
    }
    // Working days since the stock was booked; a date still to come has consumed nothing.
    const double elapsed = std::max(0.0, Calendar::DaysSince(*since, m_settings.now));
    // Elapsed days are scaled to working days and truncated, e.g. 10 days at 5 days a week give 10
    // / 7 x 5 = 7.14, so 7; stock 30 at 2 a day becomes 16.
    const double workingDays = std::trunc(elapsed / 7.0 * m_settings.daysPerWeek);
    return *stock - perDay * workingDays;
}

bool Calculation::finish()
{
    // What each row's record is to hold.
    const auto& materials = m_files.materials;
    m_out.materials = materials;
    m_out.materialsBefore = qint64(materials.size());
    m_out.materialsExisted = m_files.materialsExisted;
    for (Row& row : m_rows) {
        MaterialRow& shown = row.shown;
        const qint64 number = shown.record;
        // The text must fit the 10-character field; if it cannot, the error quotes the running
        // sum's text.
        const auto reserved = DecimalText::FloatToStrFitting(row.reserved.value, kQuantityWidth);
        if (!reserved)
            return fail(Error(CalcError::TooLarge, DataFile::StockMateria, number, "reserved", row.reserved.text));
        const auto onOrder = DecimalText::FloatToStrFitting(row.onOrder.value, kQuantityWidth);
        if (!onOrder)
            return fail(Error(CalcError::TooLarge, DataFile::StockMateria, number, "on order", row.onOrder.text));
        shown.reserved = *reserved;
        shown.onOrder = *onOrder;
        // The available figure is computed from the texts actually written, not from the unrounded
        // sums.
        const double reservedValue = DecimalText::parse(*reserved).value_or(row.reserved.value);
        const double onOrderValue = DecimalText::parse(*onOrder).value_or(row.onOrder.value);
        // Rows touched by a reservation use stock after consumption; others use the stored stock
        // as it is.
        if (row.need >= 0) {
            const auto s = stockAfterConsumption(size_t(&row - m_rows.data()), m_needs[size_t(row.need)].perDay.value);
            if (!s)
                return false;
            shown.available = NumberText(onOrderValue + *s - reservedValue);
        } else if (const auto stock = DecimalText::parse(shown.stock)) {
            shown.available = NumberText(onOrderValue + *stock - reservedValue);
        } else {
            // An untouched row whose stock is no number is not an error; only its shown available
            // is empty.
            shown.available.clear(); // shown only; the record keeps its text
        }

        if (!shown.added) {
            // Existing rows only change their reserved and on-order fields; everything else in the
            // record stays as read.
            StockMateriaRecord& r = m_out.materials[size_t(number - 1)];
            r.reserved.setText(shown.reserved);
            r.onOrder.setText(shown.onOrder);
        } else {
            // An appended record starts as a copy of the current last record, which after the
            // first append is the previous appended one, so fields not set here keep that record's
            // bytes; an empty file starts from an empty record.
            StockMateriaRecord r = m_out.materials.empty() ? EmptyRecord<StockMateriaRecord>() : m_out.materials.records.back();
            r.material.setText(shown.material);
            r.stock.setText(shown.stock);
            r.reserved.setText(shown.reserved);
            r.onOrder.setText(shown.onOrder);
            r.date.setText(shown.date);
            m_out.materials.records.push_back(r);
            ++m_out.appended;
        }
    }
    // Only the file's original records are compared, byte for byte; appended records are counted
    // separately.
    for (size_t i = 0; i < materials.size(); ++i)
        if (std::memcmp(&m_out.materials[i], &materials[i], sizeof(StockMateriaRecord)) != 0)
            ++m_out.rewritten;

    // The needs rows touched now take the figures of their material's last row.
    for (Need& need : m_needs) {
        // Restored rows that no reservation touched keep their old figures.
        if (need.lastRow < 0)
            continue;
        const Row& row = m_rows[size_t(need.lastRow)];
        const auto s = stockAfterConsumption(size_t(need.lastRow), need.perDay.value);
        if (!s)
            return false;
        const double reserved = DecimalText::parse(row.shown.reserved).value_or(0);
        const double onOrder = DecimalText::parse(row.shown.onOrder).value_or(0);
        QStringList& c = need.row.cells;
        c[NeedRow::ColMaterial] = row.shown.material;
        // The stock column never shows below 0, while the available figure below uses the
        // unclipped stock.
        c[NeedRow::ColStock] = NumberText(*s > 0 ? *s : 0);
        c[NeedRow::ColReserved] = row.shown.reserved;
        c[NeedRow::ColOnOrder] = row.shown.onOrder;
        c[NeedRow::ColAvailable] = DecimalText::FormatFloat(QStringLiteral("0.###"), onOrder + *s - reserved);
        // Run-out dates are cleared here and set again by ComputeRunOutDates.
        c[NeedRow::ColRunOut].clear();
        c[NeedRow::ColRunOutKey].clear();
        need.row.hasRunOut = false;
    }

    // Rows and needs are moved out, so the Calculation holds no usable data after finish.
    m_out.rows.reserve(m_rows.size());
    for (Row& row : m_rows)
        m_out.rows.push_back(std::move(row.shown));
    m_out.needs.reserve(m_needs.size());
    for (Need& need : m_needs)
        m_out.needs.push_back(std::move(need.row));
    return true;
}

} // namespace

// --- Rows ------------------------------------------------------------------------------------------

QStringList MaterialRow::Cells() const
{
    // The order follows MaterialRow::Column; the unit is a blank placeholder.
    return {material, stock, QStringLiteral(" "), reserved, available, onOrder, date, QString::number(record)};
}

QString AvailableText(const StockMateriaRecord& record)
{
    const auto stock = DecimalText::parse(record.stock.text());
    const auto reserved = DecimalText::parse(record.reserved.text());
    const auto onOrder = DecimalText::parse(record.onOrder.text());
    // Any of the three fields that is no number leaves the available text empty.
    if (!stock || !reserved || !onOrder)
        return QString();
    return NumberText(*onOrder + *stock - *reserved);
}

MaterialRow LoadedRow(const StockMateriaRecord& record, qint64 recordNumber)
{
    MaterialRow row;
    row.material = record.material.text();
    row.stock = record.stock.text();
    row.reserved = record.reserved.text();
    row.available = AvailableText(record);
    row.onOrder = record.onOrder.text();
    row.date = record.date.text();
    row.record = recordNumber;
    return row;
}

NeedRow NeedRow::FromCells(const QStringList& cells)
{
    NeedRow row;
    row.cells = cells;
    // Pads or truncates to exactly ColumnCount cells.
    row.cells.resize(ColumnCount);
    row.hasRunOut = !row.cells[ColRunOut].isEmpty();
    return row;
}

QStringList NeedRow::Products() const
{
    // " A* B*": every name stands between a blank and a "*" (a product name holds no "*").
    QStringList names;
    const QString list = cells.value(ColProducts);
    // Example: " A 1* B 2*" splits into " A 1" and " B 2", and the one leading blank is removed
    // from each, giving "A 1" and "B 2".
    for (QString name : list.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        if (name.startsWith(QLatin1Char(' ')))
            name.remove(0, 1);
        names << name;
    }
    return names;
}

// --- Calculation -----------------------------------------------------------------------------------

StockFiles ReadStockFiles(const QString& folder)
{
    StockFiles files;
    files.orders = OrderCalculation::ReadOrderFiles(folder);
    // Missing purchase and composition files read as empty; StockMateria.DAT is only read when it
    // exists, and that flag later makes the outcome count as changed so the file is created.
    files.purchases = ReadAllRecordsIfExists<EncomMateriaRecord>(folder + DataFile::EncomMateria);
    files.products = RecordImage<ProdutoRecord>::ReadIfExists(folder + DataFile::Produtos);
    const QString materials = folder + DataFile::StockMateria;
    files.materialsExisted = QFileInfo::exists(materials);
    if (files.materialsExisted)
        files.materials = RecordImage<StockMateriaRecord>::Read(materials);
    return files;
}

StockOutcome CalculateStock(const StockFiles& files, const std::vector<NeedRow>& previous, const Settings& settings)
{
    // Held for the whole calculation so every number and date text is parsed and formatted with
    // the given regional settings.
    const ScopedRegionalSettings regional(settings.regional);
    StockOutcome out;
    // Without product orders nothing is calculated and the outcome is not ok.
    if (files.orders.orders.empty()) {
        out.noProductOrders = true;
        return out;
    }
    OrderCalculation::TotalsOutcome totals = OrderCalculation::ComputeOrderTotals(files.orders, settings);
    if (!totals.ok()) {
        out.error = totals.error;
        return out;
    }
    out.totals = std::move(totals.totals);

    Calculation calculation(files, settings, out);
    // On failure a fresh outcome carrying only the error is returned, so no partly calculated
    // figures reach the caller.
    if (!calculation.run(previous)) {
        StockOutcome failed;
        failed.error = out.error;
        return failed;
    }
    return out;
}

void ComputeRunOutDates(std::vector<NeedRow>& needs, const Settings& settings)
{
    const ScopedRegionalSettings regional(settings.regional);
    // The fraction of today already past, added to the day count so the time of day can move the
    // date.
    const double fromMidnight = settings.now.time().msecsSinceStartOfDay() / 86400000.0;
    for (NeedRow& need : needs) {
        QStringList& c = need.cells;
        c.resize(NeedRow::ColumnCount);
        c[NeedRow::ColRunOut].clear();
        // Every row first gets the no-date key, so rows skipped below sort after all dated ones.
        c[NeedRow::ColRunOutKey] = NoRunOutSortKey;
        need.hasRunOut = false;
        const double stock = DecimalText::parse(c[NeedRow::ColStock]).value_or(0);
        const double perDay = DecimalText::parse(c[NeedRow::ColPerDay]).value_or(0);
        // Nothing used a day, or no working day: the stock never runs out.
        if (!(perDay > 0) || settings.daysPerWeek <= 0)
            continue;
        // Daily use is in working days; e.g. stock 20 at 2 a day with 5 days a week gives 10 x 7 /
        // 5 = 14 days, and at noon floor(0.5 + 14 - 1) = 13 days ahead before days off are
        // skipped.
        const double days = stock / perDay * 7.0 / settings.daysPerWeek;
        // An infinite or too distant day count gives no date.
        if (!std::isfinite(days) || days > Calendar::MaxDaysAhead)
            continue;
        QDate date = settings.now.date().addDays(qint64(std::floor(fromMidnight + days - 1.0)));
        date = Calendar::SkipDaysOff(date, settings.daysPerWeek);
        // Dates that are invalid or beyond year 9999 after skipping days off also give no date.
        if (!date.isValid() || date.year() > 9999)
            continue;
        c[NeedRow::ColRunOut] = DateText::DateToStr(date);
        c[NeedRow::ColRunOutKey] = DateText::SortKey(date);
        need.hasRunOut = true;
    }
}

Recalculation PlanStockRecalculation(const StockFiles& files, const Settings& settings,
                                     const std::vector<NeedRow>& previous)
{
    Recalculation result;
    result.outcome = CalculateStock(files, previous, settings);
    const StockOutcome& out = result.outcome;
    // A failed calculation returns with an empty change list and no file added to the plan.
    if (!out.ok())
        return result;
    // Each file is replaced only when its changed() flag is set; StockProduto.DAT is listed first.
    FileChange products{DataFile::StockProduto, out.totals.rewritten, out.totals.appended, out.totals.changed()};
    FileChange materials{DataFile::StockMateria, out.rewritten, out.appended, out.materialsChanged()};
    if (products.written)
        result.plan.Replace(DataFile::StockProduto, out.totals.stock);
    if (materials.written)
        result.plan.Replace(DataFile::StockMateria, out.materials);
    result.changes = {products, materials};
    return result;
}

Recalculation RecalculateStock(CompanySession& session, const Settings& settings, const std::vector<NeedRow>& previous,
                               bool write)
{
    Recalculation result = PlanStockRecalculation(ReadStockFiles(session.folder()), settings, previous);
    // With write false the plan is only returned; after a failed calculation no Replace was added
    // to it.
    if (write)
        session.Write(result.plan);
    return result;
}

} // namespace StockCalculation
