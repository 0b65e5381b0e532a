/*
 * Works out, from the product orders and the product stock file, how much of each product and type
 * is still on order, and from that a delivery-date estimate. ComputeOrderTotals runs
 * TotalsCalculation's passes in a fixed order (sum the open orders, fit the texts, update the
 * stock records, append missing records, count the changes) and stops at the first pass that
 * fails, leaving a CalcError in the outcome. The new stock file is built only as an in-memory
 * image; RecalculateOrderedQuantities hands it to WriteOrderTotals only when the outcome is ok.
 * ComputeDeliveryDates takes the WorkRows from that calculation together with the product file,
 * which it looks up through ProductIndex and RateOf, to project the stock and a finishing date.
 * Each computation runs under the regional settings captured in Settings.
 */
#include "orders/core/OrderCalculation.h"

#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "stock/core/MaterialReservation.h"
#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/Calendar.h"
#include "store/Clock.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/RecordFile.h"

#include <QFileInfo>
#include <QSet>
#include <cmath>
#include <cstring>

namespace OrderCalculation {

namespace {

// Width of the quantity fields of StockProduto.DAT.
constexpr int kQuantityWidth = 10;

// The key is built from the product and type fields, which orders and stock records both have, so
// that the two files can be matched.
template <class R>
TextKey PairKeyOf(const R& r)
{
    return PairKey(r.product, r.type);
}

using Stock::NumberOf;

// The 1e15 bound keeps the qint64 conversion exact and in range; NaN and the infinities fail the
// first test.
bool IsWhole(double value) { return std::fabs(value) < 1e15 && value == std::trunc(value); }

// The general number conversion, whole numbers written directly.
QString NumberText(double value)
{
    // 250.0 is written as "250", while 2.5 goes through FloatToStr.
    return IsWhole(value) ? QString::number(qint64(value)) : DecimalText::FloatToStr(value);
}

// The same in at most `width` characters (the nearest text that fits), none when no text fits.
std::optional<QString> NumberTextIn(double value, int width)
{
    // A whole number too long for the width (11 digits in a width of 10, for example) falls
    // through to FloatToStrFitting, which may give another form or nothing at all.
    if (IsWhole(value)) {
        QString text = QString::number(qint64(value));
        if (text.size() <= width)
            return text;
    }
    return DecimalText::FloatToStrFitting(value, width);
}

// A running sum kept as the text the general conversion writes reads back: the order screens add
// each open quantity to the text of the sum so far. Whole numbers below 10^15 stay as they are.
double AsWritten(double value)
{
    // Rounding the sum through its own text after each addition keeps it equal to a sum made text
    // by text; text that does not read back leaves the value as it was.
    if (IsWhole(value))
        return value;
    return DecimalText::parse(DecimalText::FloatToStr(value)).value_or(value);
}

CalcError Error(CalcError::Kind kind, const QString& file, qint64 record, const char* field, const QString& text)
{
    return CalcError::Make(kind, file, record, field, text);
}


} // namespace

// The clock is read once, so every pass and the delivery dates use the same moment and the same
// day.
Settings Settings::FromProgram()
{
    Settings s;
    s.hoursPerDay = ::HoursPerDay;
    s.daysPerWeek = ::DaysPerWeek;
    s.stockAuto = ::StockAuto;
    s.now = Clock::now();
    s.regional = RegionalSettings::current();
    return s;
}

QString ErrorText(const CalcError& error)
{
    QString text;
    // Each kind picks a translated template with a built-in fallback; all of them take the text,
    // the file, the record number and the field, in that order.
    switch (error.kind) {
    case CalcError::BadNumber:
        text = LangText(QStringLiteral("msg_CalcBadNumber"),
                        QStringLiteral("'%1' is not a valid number (%2, record %3, %4). No file was changed."));
        break;
    case CalcError::BadDate:
        text = LangText(QStringLiteral("msg_CalcBadDate"),
                        QStringLiteral("'%1' is not a valid date (%2, record %3, %4). No file was changed."));
        break;
    case CalcError::TooLarge:
        text = LangText(QStringLiteral("msg_CalcTooLarge"),
                        QStringLiteral("'%1' makes a quantity too large for its field (%2, record %3, %4). No file "
                                       "was changed."));
        break;
    }
    // The field in the user's words.
    static const struct {
        const char* name;
        const char* key;
        const char* builtIn;
    } fields[] = {{"quantity", "msg_FieldQuantity", "quantity"},     {"delivered", "msg_FieldDelivered", "delivered"},
                  {"stock", "msg_FieldStock", "stock"},              {"available", "msg_FieldAvailable", "available"},
                  {"date", "msg_FieldDate", "date"},                 {"ordered", "msg_FieldOrdered", "ordered"},
                  {"on order", "msg_FieldOnOrder", "on order"},      {"reserved", "msg_FieldReserved", "reserved"},
                  {"received", "msg_FieldReceived", "received"},     {"Quant", "msg_FieldQuant", "quantity per unit"},
                  {"QuantDia", "msg_FieldQuantDia", "daily quantity"}};
    QString field = error.field;
    for (const auto& f : fields)
        if (error.field == QLatin1String(f.name))
            field = LangText(QLatin1String(f.key), QLatin1String(f.builtIn));
    return text.arg(error.text, error.file, QString::number(error.record), field);
}

// --- First half ------------------------------------------------------------------------------

namespace {

// The first half, pass by pass. Each pass returns false when a text stops the calculation; the
// error is then in the outcome.
class TotalsCalculation {
public:
    // The members are bound to parts of the caller's outcome, so each pass writes its results
    // straight into it; today's text is fixed when the object is constructed.
    TotalsCalculation(const Settings& settings, TotalsOutcome& out)
        : m_settings(settings), m_out(out), m_totals(out.totals), m_rows(out.totals.rows),
          m_today(DateText::DateToStr(settings.now.date()))
    {
    }

    // 1. Open quantities of the active orders, one row per product and type.
    bool SumOpenOrders(const std::vector<EncomProdutoRecord>& orders);
    // What each row's record is to hold as ordered quantity.
    bool FitOrderedTexts();
    // 2 and 3. The stock records, in one pass.
    bool UpdateStockRecords(const RecordImage<StockProdutoRecord>& stock);
    // Products ordered that have no stock record yet: one is appended for each, with stock "0".
    void AppendMissingRecords();
    // How many of the old records change.
    void CountRewritten(const RecordImage<StockProdutoRecord>& stock);

private:
    // The error is stored in the outcome and false is returned, so a pass can stop with `return
    // fail(...)`.
    bool fail(CalcError::Kind kind, const QString& file, qint64 record, const char* field, const QString& text)
    {
        m_out.error = Error(kind, file, record, field, text);
        return false;
    }
    void addClient(qsizetype row, const EncomProdutoRecord& r);

    const Settings& m_settings;
    TotalsOutcome& m_out;
    OrderTotals& m_totals;
    std::vector<WorkRow>& m_rows;
    const QString m_today;
    QHash<TextKey, qsizetype> m_rowOf;
    // Lets an ordered text that is too long be reported against a real order record.
    std::vector<qint64> m_lastOrder; // record number of the last order added to each row
    QSet<TextKey> m_clientsSeen;     // row index and client, for the client lists
    // The ordered quantity of each row as it is to be stored, fitted to kQuantityWidth.
    std::vector<QString> m_orderedText;
    // The value read back from the fitted text, which is what available is computed from.
    std::vector<double> m_orderedValue;
    // Set by UpdateStockRecords and read by AppendMissingRecords, which has to run after it.
    std::vector<char> m_matched; // the row found its stock record
};

bool TotalsCalculation::SumOpenOrders(const std::vector<EncomProdutoRecord>& orders)
{
    for (size_t i = 0; i < orders.size(); ++i) {
        const EncomProdutoRecord& r = orders[i];
        // Only orders in the OrderActive state count; record numbers in errors are 1-based.
        if (r.state != OrderActive)
            continue;
        const qint64 k = qint64(i) + 1;
        // What the order still needs; one delivered beyond its quantity needs nothing.
        const Stock::OpenQuantity open = Stock::OpenQuantityOf(r);
        // An empty open value means one of the order's fields did not parse; the error names that
        // field and its text.
        if (!open.open)
            return fail(CalcError::BadNumber, DataFile::EncomProduto, k, open.badField, open.badText);
        const TextKey key = PairKeyOf(r);
        qsizetype row;
        auto found = m_rowOf.constFind(key);
        // The first order of a product and type creates its row, so rows follow the order in which
        // products first appear in the order file.
        if (found == m_rowOf.constEnd()) {
            row = qsizetype(m_rows.size());
            m_rowOf.insert(key, row);
            WorkRow w;
            w.product = r.product.text();
            w.type = r.type.text();
            w.productBytes = r.product.bytes();
            w.typeBytes = r.type.bytes();
            w.openValue = AsWritten(*open.open);
            m_rows.push_back(std::move(w));
            m_lastOrder.push_back(k);
        } else {
            row = *found;
            // Adding 5 and then 7.5 gives 12.5, and the sum is stored as written after each
            // addition.
            m_rows[size_t(row)].openValue = AsWritten(m_rows[size_t(row)].openValue + *open.open);
            m_lastOrder[size_t(row)] = k;
        }
        // An overflowing sum is reported against the order that was added last.
        if (!std::isfinite(m_rows[size_t(row)].openValue))
            return fail(CalcError::TooLarge, DataFile::EncomProduto, k, "quantity", r.quantity.text());
        addClient(row, r);
    }
    return true;
}

void TotalsCalculation::addClient(qsizetype row, const EncomProdutoRecord& r)
{
    // The 4 bytes of the row index are put in front of the client's bytes, so a client is listed
    // once per row but can appear under many rows; each list keeps the order in which the clients
    // were first seen.
    const qint32 row32 = qint32(row);
    const TextKey clientKey = PairKey(reinterpret_cast<const char*>(&row32), int(sizeof row32), r.client.data,
                                      r.client.length());
    if (!m_clientsSeen.contains(clientKey)) {
        m_clientsSeen.insert(clientKey);
        m_rows[size_t(row)].clients << r.client.text();
    }
}

bool TotalsCalculation::FitOrderedTexts()
{
    m_orderedText.resize(m_rows.size());
    m_orderedValue.resize(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        WorkRow& w = m_rows[i];
        // `open` keeps the full text for the delivery list, while the stored field gets the fitted
        // text.
        w.open = NumberText(w.openValue);
        const auto fitted = NumberTextIn(w.openValue, kQuantityWidth);
        if (!fitted)
            return fail(CalcError::TooLarge, DataFile::EncomProduto, m_lastOrder[i], "quantity", w.open);
        m_orderedText[i] = *fitted;
        // When fitting shortened the text, its read-back value can differ from openValue; a text
        // that does not read back uses openValue.
        m_orderedValue[i] = DecimalText::StrToFloatDef(*fitted, w.openValue);
    }
    return true;
}

bool TotalsCalculation::UpdateStockRecords(const RecordImage<StockProdutoRecord>& stock)
{
    RecordImage<StockProdutoRecord>& image = m_totals.stock;
    // The image starts as a copy of the stock records and is changed in place; the caller's
    // records are compared with it later in CountRewritten.
    image = stock;
    m_totals.stockRecordsBefore = qint64(stock.size());
    m_matched.assign(m_rows.size(), 0);
    for (size_t i = 0; i < image.size(); ++i) {
        StockProdutoRecord& s = image[i];
        const qint64 k = qint64(i) + 1;
        auto found = m_rowOf.constFind(PairKeyOf(s));
        // A later record of a product that has already been matched is left unchanged; records of
        // products without an active order are each processed.
        if (found != m_rowOf.constEnd() && m_matched[size_t(*found)])
            continue; // a second record of the product: the first one counts
        const QString stockText = s.stock.text();
        const auto stockValue = NumberOf(s.stock);
        // The stock has to be a number even for products that have no active order.
        if (!stockValue)
            return fail(CalcError::BadNumber, DataFile::StockProduto, k, "stock", stockText);
        // The available quantity is set to the stock, fitted to the field, and the date is left
        // untouched.
        if (found == m_rowOf.constEnd()) {
            // No active order of this product: nothing is ordered.
            const auto available = NumberTextIn(*stockValue, kQuantityWidth);
            if (!available)
                return fail(CalcError::TooLarge, DataFile::StockProduto, k, "stock", stockText);
            s.ordered.setText(QStringLiteral("0"));
            s.available.setText(*available);
            continue;
        }
        const size_t row = size_t(*found);
        m_matched[row] = 1;
        WorkRow& w = m_rows[row];
        w.stock = stockText;
        w.stockValue = *stockValue;
        w.date = s.date.text();
        w.stockRecord = qint64(i);
        // With automatic stock, the stock date has to parse, because ComputeDeliveryDates projects
        // the stock from it.
        if (m_settings.stockAuto && !DateText::parse(w.date)) {
            // The stock is projected from this date.
            return fail(CalcError::BadDate, DataFile::StockProduto, k, "date", w.date);
        }
        // A record is changed only when its ordered text differs: with stock 50 and a new ordered
        // text of "20", available becomes "30" and the date becomes today. Otherwise the stored
        // available is kept, but it has to parse.
        if (s.ordered.text() != m_orderedText[row]) {
            const double availableValue = *stockValue - m_orderedValue[row];
            const auto available = NumberTextIn(availableValue, kQuantityWidth);
            if (!available)
                return fail(CalcError::TooLarge, DataFile::StockProduto, k, "stock", stockText);
            s.ordered.setText(m_orderedText[row]);
            s.available.setText(*available);
            s.date.setText(m_today);
            w.available = *available;
            w.availableValue = DecimalText::StrToFloatDef(*available, availableValue);
        } else {
            w.available = s.available.text();
            const auto availableValue = NumberOf(s.available);
            if (!availableValue)
                return fail(CalcError::BadNumber, DataFile::StockProduto, k, "available", w.available);
            w.availableValue = *availableValue;
        }
    }
    return true;
}

void TotalsCalculation::AppendMissingRecords()
{
    RecordImage<StockProdutoRecord>& image = m_totals.stock;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (m_matched[row])
            continue;
        WorkRow& w = m_rows[row];
        // The new record starts as a copy of the last one (or an empty record), so fields not set
        // below keep those bytes.
        StockProdutoRecord s = image.empty() ? EmptyRecord<StockProdutoRecord>() : image.records.back();
        // With no stock, available is minus the amount ordered: 12 ordered gives "-12"; a value
        // that does not fit leaves the text empty.
        const double availableValue = 0 - m_orderedValue[row];
        const QString available = NumberTextIn(availableValue, kQuantityWidth).value_or(QString());
        s.product.setBytes(w.productBytes);
        s.type.setBytes(w.typeBytes);
        s.stock.setText(QStringLiteral("0"));
        s.ordered.setText(m_orderedText[row]);
        s.available.setText(available);
        s.date.setText(m_today);
        w.stock = QStringLiteral("0");
        w.stockValue = 0;
        w.date = m_today;
        w.available = available;
        w.availableValue = DecimalText::StrToFloatDef(available, availableValue);
        // The index the appended record will have in the image.
        w.stockRecord = qint64(image.size());
        image.records.push_back(s);
        ++m_totals.appended;
    }
}

void TotalsCalculation::CountRewritten(const RecordImage<StockProdutoRecord>& stock)
{
    // Only the records that existed before are compared, byte for byte; appended records are
    // counted in `appended` instead.
    for (size_t i = 0; i < stock.size(); ++i)
        if (std::memcmp(&m_totals.stock[i], &stock[i], sizeof(StockProdutoRecord)) != 0)
            ++m_totals.rewritten;
}

} // namespace

TotalsOutcome ComputeOrderTotals(const std::vector<EncomProdutoRecord>& orders,
                                 const RecordImage<StockProdutoRecord>& stock, const Settings& settings)
{
    // The number and date texts of the whole computation follow the captured regional settings.
    const ScopedRegionalSettings regional(settings.regional);
    TotalsOutcome out;
    TotalsCalculation calculation(settings, out);
    // The && chain stops at the first pass that fails, and the error is already in `out`; the last
    // two passes cannot fail.
    if (!calculation.SumOpenOrders(orders) || !calculation.FitOrderedTexts() || !calculation.UpdateStockRecords(stock))
        return out;
    calculation.AppendMissingRecords();
    calculation.CountRewritten(stock);
    return out;
}

// --- Products ----------------------------------------------------------------------------------

ProductIndex::ProductIndex(const std::vector<ProdutoRecord>& products) : m_products(products)
{
    m_first.reserve(qsizetype(products.size() / 2 + 1));
    // From the last line to the first, so that the first line of each product stays.
    for (size_t i = products.size(); i-- > 0;) {
        const ProdutoRecord& r = products[i];
        m_first.insert(ReferenceKey(r.Produto.data, r.Produto.length(), r.Tipo.data, r.Tipo.length()), qsizetype(i));
    }
}

const ProdutoRecord* ProductIndex::Find(const QByteArray& product, const QByteArray& type) const
{
    if (product.size() + type.size() > 60)
        return nullptr; // longer than any reference of the file
    const auto found = m_first.constFind(ReferenceKey(product.constData(), int(product.size()), type.constData(), int(type.size())));
    return found == m_first.constEnd() ? nullptr : &m_products[size_t(*found)];
}

const ProdutoRecord* ProductIndex::Find(const QString& product, const QString& type) const
{
    // The strings are encoded to Cp1252, so that the lookup compares the same bytes the file
    // holds.
    return Find(Cp1252::encode(product), Cp1252::encode(type));
}

qint64 ProductIndex::RecordNumber(const ProdutoRecord* line) const
{
    // The pointer difference plus one gives the 1-based record number, which requires a pointer
    // into m_products; null gives 0.
    return line ? qint64(line - m_products.data()) + 1 : 0;
}

ProductRate RateOf(const ProductIndex& products, const QByteArray& product, const QByteArray& type, int hoursPerDay)
{
    ProductRate rate;
    const ProdutoRecord* line = products.Find(product, type);
    if (!line) {
        rate.status = ProductRate::UnknownProduct;
        return rate;
    }
    // An empty box is stored as nothing: no cycles, no moulds.
    const QString cyclesText = line->Ciclo.text();
    // A blank cycles box counts as 0 rather than an error; text that is not a whole number is kept
    // for the message.
    const auto cycles = cyclesText.trimmed().isEmpty() ? std::optional<int>(0) : DecimalText::parseInt(cyclesText);
    if (!cycles) {
        rate.status = ProductRate::BadCycles;
        rate.text = cyclesText;
        return rate;
    }
    const QString mouldsText = line->Moldes.text();
    const auto moulds = mouldsText.trimmed().isEmpty() ? std::optional<int>(0) : DecimalText::parseInt(mouldsText);
    if (!moulds) {
        rate.status = ProductRate::BadMoulds;
        rate.text = mouldsText;
        return rate;
    }
    rate.cycles = *cycles;
    rate.moulds = *moulds;
    // Hours × cycles × moulds, worked out in 64 bits: 8 hours × 60 cycles × 2 moulds gives 960 a
    // day.
    rate.perDay = qint64(hoursPerDay) * *cycles * *moulds;
    return rate;
}

// --- Delivery dates ----------------------------------------------------------------------------

std::optional<RateProblem> RateProblemOf(const ProductRate& rate, int hoursPerDay, const QString& product,
                                         const QString& type)
{
    RateProblem p;
    p.product = product;
    p.type = type;
    // Parse failures come first; after them the checks run in order (hours, moulds, then cycles or
    // the daily rate), and there is no problem only when all of them are positive. NoDays and
    // TooFar are added by ComputeDeliveryDates.
    switch (rate.status) {
    case ProductRate::UnknownProduct: p.reason = RateProblem::UnknownProduct; return p;
    case ProductRate::BadCycles: p.reason = RateProblem::BadCycles; p.text = rate.text; return p;
    case ProductRate::BadMoulds: p.reason = RateProblem::BadMoulds; p.text = rate.text; return p;
    case ProductRate::Ok: break;
    }
    if (hoursPerDay <= 0)
        p.reason = RateProblem::NoHours;
    else if (rate.moulds <= 0)
        p.reason = RateProblem::NoMoulds;
    else if (rate.cycles <= 0 || rate.perDay <= 0)
        p.reason = RateProblem::NoCycles;
    else
        return std::nullopt;
    return p;
}

QString RateProblemsText(const std::vector<RateProblem>& problems)
{
    return RateProblemsText(problems, LangText(QStringLiteral("msg_NoDeliveryDate"),
                                               QStringLiteral("No delivery date can be estimated for:")));
}

QString RateProblemsText(const std::vector<RateProblem>& problems, const QString& headline)
{
    // An empty list gives an empty text; otherwise the headline is followed by a blank line and
    // one line per problem, joined by '\r'.
    if (problems.empty())
        return QString();
    QStringList lines;
    for (const RateProblem& p : problems) {
        QString why;
        switch (p.reason) {
        case RateProblem::UnknownProduct:
            why = LangText(QStringLiteral("msg_RateUnknownProduct"), QStringLiteral("not among the products"));
            break;
        case RateProblem::NoMoulds:
            why = LangText(QStringLiteral("msg_RateNoMoulds"), QStringLiteral("no moulds"));
            break;
        case RateProblem::NoCycles:
            why = LangText(QStringLiteral("msg_RateNoCycles"), QStringLiteral("no cycles per hour"));
            break;
        case RateProblem::BadCycles:
            why = LangText(QStringLiteral("msg_RateBadCycles"), QStringLiteral("cycles per hour '%1' is not a whole number"))
                      .arg(p.text);
            break;
        case RateProblem::BadMoulds:
            why = LangText(QStringLiteral("msg_RateBadMoulds"), QStringLiteral("moulds '%1' is not a whole number"))
                      .arg(p.text);
            break;
        case RateProblem::NoHours:
            why = LangText(QStringLiteral("msg_RateNoHours"), QStringLiteral("no working hours per day in the options"));
            break;
        case RateProblem::NoDays:
            why = LangText(QStringLiteral("msg_RateNoDays"), QStringLiteral("no working days per week in the options"));
            break;
        case RateProblem::TooFar:
            why = LangText(QStringLiteral("msg_RateTooFar"), QStringLiteral("the date would fall after the year 9999"));
            break;
        }
        lines << p.product + QLatin1Char(' ') + p.type + QStringLiteral(": ") + why;
    }
    return headline + QStringLiteral("\r\r") + lines.join(QLatin1Char('\r'));
}

DeliveryList ComputeDeliveryDates(const std::vector<WorkRow>& rows, const std::vector<ProdutoRecord>& products,
                                  const Settings& settings)
{
    const ScopedRegionalSettings regional(settings.regional);
    const ProductIndex index(products);
    DeliveryList list;
    list.rows.reserve(rows.size());
    // Dates repeat across rows, so each day's text and sort key are built once, keyed by Julian
    // day.
    QHash<qint64, std::pair<QString, QString>> dateTexts; // a date and its sort key, by day
    for (const WorkRow& w : rows) {
        DeliveryRow d;
        QStringList& c = d.cells;
        c.resize(DeliveryRow::ColumnCount);
        c[DeliveryRow::ColProduct] = w.product;
        c[DeliveryRow::ColType] = w.type;
        c[DeliveryRow::ColOpen] = w.open;
        // The clients cell holds a single space; the full list goes to ColClientList, with each
        // client followed by '\r'.
        c[DeliveryRow::ColClients] = QStringLiteral(" ");
        c[DeliveryRow::ColStockDate] = w.date;
        d.clients = w.clients;
        for (const QString& client : w.clients)
            c[DeliveryRow::ColClientList] += client + QLatin1Char('\r');

        const ProductRate rate = RateOf(index, w.productBytes, w.typeBytes, settings.hoursPerDay);
        const std::optional<RateProblem> rateProblem = RateProblemOf(rate, settings.hoursPerDay, w.product, w.type);
        const bool usable = !rateProblem;
        // The daily rate is shown whenever the product's fields parsed, even when it is 0.
        if (rate.status == ProductRate::Ok)
            c[DeliveryRow::ColPerDay] = QString::number(rate.perDay);

        // The stock, projected to now when production enters it by itself.
        double stock = w.stockValue;
        QString stockText = w.stock;
        // Only a usable rate and a stock date that parses project the stock. For example, a stock
        // of 100 dated 3.6 days ago counts 3 whole days, and at 960 a day it becomes 2980.
        if (settings.stockAuto && usable) {
            if (const auto since = DateText::parse(w.date)) {
                const double whole = std::trunc(Calendar::DaysSince(*since, settings.now));
                stock += whole * double(rate.perDay);
                stockText = NumberText(stock);
            }
        }
        if (stockText.isEmpty())
            stockText = QStringLiteral("0");
        c[DeliveryRow::ColStock] = stockText;

        const double available = stock - w.openValue;
        c[DeliveryRow::ColAvailable] = NumberText(available);

        auto problem = [&](RateProblem::Reason reason) {
            RateProblem p;
            p.product = w.product;
            p.type = w.type;
            p.reason = reason;
            list.problems.push_back(p);
        };

        double days = 0; // production days for the shortfall
        bool dated = true;
        // A surplus shows "0" days and an exact match shows "0.0"; a shortfall without a usable
        // rate records the rate problem and gets no date; otherwise a shortfall of 480 at 960 a
        // day gives "0.5".
        if (available > 0) {
            c[DeliveryRow::ColDays] = QStringLiteral("0");
        } else if (available == 0) {
            c[DeliveryRow::ColDays] = DecimalText::FormatFixed(0, 1);
        } else if (!usable) {
            dated = false;
            list.problems.push_back(*rateProblem);
        } else {
            days = -available / double(rate.perDay);
            c[DeliveryRow::ColDays] = DecimalText::FormatFixed(days, 1);
        }

        // Working days per week are needed only when there is production to wait for.
        if (dated && days > 0 && settings.daysPerWeek <= 0) {
            dated = false;
            problem(RateProblem::NoDays);
        }
        // Working days are converted to calendar days: 0.5 days at 5 days a week is 0.7.
        double calendarDays = days > 0 ? days * 7.0 / settings.daysPerWeek : 0;
        if (dated && calendarDays > Calendar::MaxDaysAhead) {
            dated = false;
            problem(RateProblem::TooFar);
        }
        if (dated) {
            // now + the calendar days; the time of day is dropped.
            const double fromMidnight = settings.now.time().msecsSinceStartOfDay() / 86400000.0 + calendarDays;
            QDate date = settings.now.date().addDays(qint64(std::floor(fromMidnight)));
            // Calendar::SkipDaysOff is given the date and the number of working days per week.
            date = Calendar::SkipDaysOff(date, settings.daysPerWeek);
            if (date.year() > 9999) {
                dated = false;
                problem(RateProblem::TooFar);
            } else {
                auto texts = dateTexts.constFind(date.toJulianDay());
                if (texts == dateTexts.constEnd())
                    texts = dateTexts.insert(date.toJulianDay(), {DateText::DateToStr(date), DateText::SortKey(date)});
                c[DeliveryRow::ColEndDate] = texts->first;
                c[DeliveryRow::ColEndDateKey] = texts->second;
            }
        }
        // An undated row gets NoDateSortKey in place of a date key.
        if (!dated)
            c[DeliveryRow::ColEndDateKey] = NoDateSortKey;
        d.hasDate = dated;
        list.rows.push_back(std::move(d));
    }
    return list;
}

// --- Files -------------------------------------------------------------------------------------

OrderFiles ReadOrderFiles(const QString& folder)
{
    OrderFiles files;
    files.orders = ReadAllRecordsIfExists<EncomProdutoRecord>(folder + DataFile::EncomProduto);
    const QString stockPath = folder + DataFile::StockProduto;
    // When the stock file does not exist, the stock image stays empty and the flag records that.
    files.stockFileExisted = QFileInfo::exists(stockPath);
    if (files.stockFileExisted)
        files.stock = RecordImage<StockProdutoRecord>::Read(stockPath);
    return files;
}

TotalsOutcome ComputeOrderTotals(const OrderFiles& files, const Settings& settings)
{
    TotalsOutcome out = ComputeOrderTotals(files.orders, files.stock, settings);
    out.totals.stockFileExisted = files.stockFileExisted;
    return out;
}

void PlanOrderTotals(WritePlan& plan, const OrderTotals& totals)
{
    // The stock file is planned for replacement only when the totals report a change.
    if (totals.changed())
        plan.Replace(DataFile::StockProduto, totals.stock);
}

void WriteOrderTotals(CompanySession& session, const OrderTotals& totals)
{
    WritePlan plan(WritePlan::Operation::OrderCalculation);
    PlanOrderTotals(plan, totals);
    session.Write(plan);
}

TotalsOutcome RecalculateOrderedQuantities(CompanySession& session, const Settings& settings)
{
    // The outcome is returned either way, carrying the error when the files were left unwritten.
    TotalsOutcome out = ComputeOrderTotals(ReadOrderFiles(session.folder()), settings);
    if (out.ok())
        WriteOrderTotals(session, out.totals);
    return out;
}

} // namespace OrderCalculation
