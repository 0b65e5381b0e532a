/*
 * Builds a stock and production summary: customer orders that are late, raw materials about to run
 * out, products in shortfall, two weeks of hours and units per equipment, and the newest record of
 * each growing file. Both Compute overloads wrap the four growing files as chunk sources, either
 * buffers already in memory or 8 MB reads from a folder, and hand them with the small files to a
 * Computation whose run() fills a Result. Any field that cannot be read is pushed to problems with
 * its file and record number + 1, and that record is skipped. One Dates cache serves every step,
 * and weeks() must run before newest(), which reports the newest production entry that weeks()
 * found.
 */
#include "stock/core/Overview.h"

#include "production/core/ProductionEntries.h"
#include "stock/core/StockCalculation.h"
#include "stock/core/StockLists.h"
#include "store/AccessPatterns.h"
#include "store/Calendar.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/FieldNumbers.h"
#include "store/ProductKey.h"
#include "store/RecordFile.h"
#include "store/RegionalSettings.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

namespace Overview {

namespace {

using GlobalView::Problem;

// A stored number; an empty field counts 0.
std::optional<double> Number(const QString& text)
{
    // A blank field reads as 0 rather than failing; only text that DecimalText::parse rejects
    // gives nullopt, which callers report as a problem.
    if (text.trimmed().isEmpty())
        return 0.0;
    return DecimalText::parse(text);
}

// Dates read once per distinct text: the files hold a few thousand dates among millions of
// records (an invalid date: the text does not read).
class Dates {
public:
    // number: the number of the field's text.
    std::optional<QDate> read(const FixedString<10>& field, qint32* number = nullptr)
    {
        bool isNew = false;
        // FieldNumbers numbers each distinct field content in the order first seen, and a new
        // content's date is appended right away, so m_dates[n] always belongs to number n.
        const qint32 n = m_numbers.number(field, &isNew);
        if (isNew)
            m_dates.push_back(DateText::parse(field.text()).value_or(QDate()));
        if (number)
            *number = n;
        const QDate& date = m_dates[size_t(n)];
        // A text that does not parse is kept as an invalid QDate, so every later sight of it gives
        // nullopt without parsing it again.
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }

private:
    FieldNumbers<10> m_numbers;
    std::vector<QDate> m_dates;
};

// The records of a growing file, a chunk after another: each with the number of its first record.
template <class R>
using ChunkVisitor = std::function<void(const RecordBytes<R>&, size_t)>;
// The visitor gets each chunk with the file index of its first record, so first + k is a record's
// index in the whole file.
template <class R>
using RecordChunks = std::function<void(const ChunkVisitor<R>&)>;

// The four files that can be large, each scanned through a callback when a step needs it instead
// of being loaded before the computation.
struct GrowingFiles {
    RecordChunks<EncomProdutoRecord> orders;
    RecordChunks<HorasProducaoRecord> entries;
    RecordChunks<MovimRecord> materialMovements;
    RecordChunks<MovimRecord> productMovements;
};

// Records held whole, as one chunk.
template <class R>
RecordChunks<R> Whole(const RecordBytes<R>& records)
{
    // The lambda holds records by reference, so the buffer must outlive the returned function;
    // Compute keeps its Files alive for the whole run.
    return [&records](const ChunkVisitor<R>& visit) { visit(records, 0); };
}

// A file read a chunk of about 8 MB at a time; a missing file holds none.
template <class R>
RecordChunks<R> InChunks(const QString& path)
{
    // The path is copied into the lambda, and the file's existence is checked on each scan; a
    // missing file never calls the visitor.
    return [path](const ChunkVisitor<R>& visit) {
        if (!QFileInfo::exists(path))
            return;
        // Records per chunk are 8 MiB divided by the record size, at least 1: a 100-byte record
        // gives 8388608 / 100 = 83886 records per chunk.
        const qint64 perChunk = std::max<qint64>(1, (qint64(8) << 20) / qint64(sizeof(R)));
        ReadRecordChunks(path, qint64(sizeof(R)), perChunk, [&visit](const QByteArray& bytes, qint64 first) {
            visit(RecordBytes<R>::FromFile(bytes), size_t(first));
        });
    };
}

// Holds references to its inputs and to the output, so it is built and run once, inside the call
// that owns them.
class Computation {
public:
    // The small files from files, the growing ones from growing.
    Computation(const Files& files, const GrowingFiles& growing, const Settings& settings, Result& out)
        : m_files(files), m_growing(growing), m_settings(settings), m_out(out), m_today(settings.company.now.date())
    {
    }

    // The steps share m_dates; newest() must follow weeks(), because it reads m_newestEntry, which
    // weeks() fills.
    void run()
    {
        lateOrders();
        runningOut();
        shortfall();
        weeks();
        newest();
    }

private:
    void note(const QString& file, size_t index, const QString& what, const QString& text)
    {
        // Indices are counted from 0 and reported from 1, so index 0 becomes record 1.
        m_out.problems.push_back({file, qint64(index) + 1, what, text});
    }

    void lateOrders();
    void runningOut();
    void shortfall();
    void weeks();
    void newest();

    const Files& m_files;
    const GrowingFiles& m_growing;
    const Settings& m_settings;
    Result& m_out;
    const QDate m_today;
    // One cache for all files, so a date text seen in orders is not parsed again when it appears
    // in entries or movements.
    Dates m_dates;
    // The newest production entry, found while the weeks read the entries.
    struct {
        QDate date;
        size_t at = 0;
        FixedString<30> product;
        FixedString<20> type;
    } m_newestEntry;
};

void Computation::lateOrders()
{
    struct Late {
        QDate date;
        size_t index;
        QStringList row;
    };
    std::vector<Late> late;
    // The texts of a late order's client, product and date made once per distinct content: a
    // decade of orders may hold a hundred thousand late ones.
    FieldNumbers<30> clients;
    std::vector<QString> clientTexts;
    FieldNumbers<1 + 30 + 20> products;
    std::vector<QString> productTexts;
    struct DateTexts {
        QString text, daysLate, sortKey;
    };
    QHash<qint32, DateTexts> dateTexts;
    // The production client in the file's encoding, so it can be compared byte for byte; that
    // client's orders are never listed as late.
    const QByteArray production = Cp1252::encode(m_settings.productionClient);
    m_growing.orders([&](const RecordBytes<EncomProdutoRecord>& orders, size_t first) {
        for (size_t k = 0; k < orders.size(); ++k) {
            const size_t i = first + k;
            // The state, the client and the date of every order; the whole record of a late one.
            if (orders.field<std::uint8_t>(k, offsetof(EncomProdutoRecord, state)) != OrderActive
                || orders.field<decltype(EncomProdutoRecord::client)>(k, offsetof(EncomProdutoRecord, client)).equals(production))
                continue;
            const auto dateField = orders.field<decltype(EncomProdutoRecord::date)>(k, offsetof(EncomProdutoRecord, date));
            qint32 dateNumber = 0;
            const auto date = m_dates.read(dateField, &dateNumber);
            // An order dated today or later is not late; an unreadable date goes on, so that it is
            // reported below.
            if (date && !(*date < m_today))
                continue;
            const EncomProdutoRecord o = orders.at(k);
            // The key is the product's length byte, the product, then the type: the length keeps
            // product "AB" with type "C" apart from "A" with "BC".
            char key[1 + 30 + 20];
            key[0] = char(o.product.length());
            std::memcpy(key + 1, o.product.data, size_t(o.product.length()));
            std::memcpy(key + 1 + o.product.length(), o.type.data, size_t(o.type.length()));
            bool isNew = false;
            const qint32 product = products.number(key, 1 + o.product.length() + o.type.length(), &isNew);
            if (isNew)
                productTexts.push_back(StockLists::ProductText(o.product, o.type));
            const QString& what = productTexts[size_t(product)];
            // An order whose date does not read is named under its product text and left out of
            // the list.
            if (!date) {
                note(DataFile::EncomProduto, i, what, o.date.text());
                continue;
            }
            const auto quantity = Number(o.quantity.text());
            const auto delivered = Number(o.delivered.text());
            if (!quantity || !delivered) {
                // Names the field that failed: the quantity if it failed, otherwise the delivered
                // quantity.
                note(DataFile::EncomProduto, i, what, quantity ? o.delivered.text() : o.quantity.text());
                continue;
            }
            const double open = *quantity - *delivered;
            // Only a positive open quantity is late; orders fully or over delivered are skipped,
            // and so is a NaN difference.
            if (!(open > 1e-9))
                continue;
            const qint32 client = clients.number(o.client, &isNew);
            if (isNew)
                clientTexts.push_back(o.client.text());
            // Date texts are cached by date number, so the days late and the sort key are computed
            // once per distinct date.
            auto texts = dateTexts.constFind(dateNumber);
            if (texts == dateTexts.constEnd())
                texts = dateTexts.insert(dateNumber,
                                         {o.date.text(), QString::number(date->daysTo(m_today)), DateText::SortKey(*date)});
            // Row: client, product, date, open quantity, days late, record number + 1, date sort
            // key.
            late.push_back({*date,
                            i,
                            {clientTexts[size_t(client)], what, texts->text, DecimalText::FloatToStr(open), texts->daysLate,
                             QString::number(i + 1), texts->sortKey}});
        }
    });
    // The longest late first; orders of one day in file order.
    std::stable_sort(late.begin(), late.end(), [](const Late& a, const Late& b) { return a.date < b.date; });
    // The rows are moved out, leaving late's rows empty.
    m_out.late.reserve(late.size());
    for (Late& l : late)
        m_out.late.push_back(std::move(l.row));
}

void Computation::runningOut()
{
    // The plain composition lines of each product and type, in file order.
    QHash<TextKey, std::vector<size_t>> lines;
    // Only lines whose Composto is not 1 are kept, grouped by product and type, holding their
    // indices into composition.
    for (size_t i = 0; i < m_files.composition.size(); ++i) {
        const ProdutoRecord& p = m_files.composition[i];
        if (p.Composto != 1)
            lines[PairKey(p.Produto, p.Tipo)].push_back(i);
    }

    // The daily quantity of each material, as the stock calculation counts it.
    struct Need {
        QString material;
        double perDay = 0;
        QSet<TextKey> counted; // the products (name and type) counted
    };
    std::vector<Need> needs;
    QHash<QByteArray, size_t> needOf;
    QSet<size_t> badLines;
    // Only stock products with composition lines and available below 0 add their daily quantities
    // to the materials they use.
    for (size_t i = 0; i < m_files.stockProducts.size(); ++i) {
        const StockProdutoRecord& s = m_files.stockProducts[i];
        const TextKey product = PairKey(s.product, s.type);
        const auto found = lines.constFind(product);
        if (found == lines.constEnd())
            continue;
        const auto available = Number(s.available.text());
        if (!available || !(*available < 0))
            continue; // a text that is no number is named with the products in shortfall
        for (size_t k : *found) {
            const ProdutoRecord& line = m_files.composition[k];
            // Parsed directly rather than through Number, so an empty QuantDia is a problem here
            // instead of 0.
            const auto perDay = DecimalText::parse(line.QuantDia.text());
            if (!perDay) {
                // A bad line is named once even when several stock records share its product.
                if (!badLines.contains(k)) {
                    badLines.insert(k);
                    note(DataFile::Produtos, k, StockLists::ProductText(s.product, s.type), line.QuantDia.text());
                }
                continue;
            }
            // A zero or negative daily quantity adds nothing and creates no need, so every need's
            // perDay is above 0.
            if (!(*perDay > 0))
                continue;
            const QByteArray material = line.MateriaPrima.bytes();
            auto n = needOf.constFind(material);
            if (n == needOf.constEnd()) {
                n = needOf.insert(material, needs.size());
                needs.push_back({line.MateriaPrima.text(), 0, {}});
            }
            Need& need = needs[*n];
            // A product counts once per material: if P has lines for M with 2 and 3, or appears
            // twice in stock, M gets 2 a day from P.
            if (!need.counted.contains(product)) {
                need.counted.insert(product);
                need.perDay += *perDay;
            }
        }
    }

    // The first stock record of each material.
    QHash<QByteArray, size_t> stockOf;
    // The first stock record of a material wins; later ones for it are ignored.
    for (size_t i = 0; i < m_files.stockMaterials.size(); ++i)
        if (!stockOf.contains(m_files.stockMaterials[i].material.bytes()))
            stockOf.insert(m_files.stockMaterials[i].material.bytes(), i);

    const OrderCalculation::Settings& company = m_settings.company;
    struct Candidate {
        QString stock, reserved, onOrder;
        double daysLeft;
    };
    std::vector<StockCalculation::NeedRow> rows;
    std::vector<Candidate> candidates;
    for (const Need& need : needs) {
        // A material with no stock record counts 0 stock, with "0" reserved and on order.
        QString reserved = QStringLiteral("0"), onOrder = QStringLiteral("0");
        double stock = 0;
        // The material text is encoded back to bytes to match the keys stockOf was built with.
        const auto found = stockOf.constFind(Cp1252::encode(need.material));
        if (found != stockOf.constEnd()) {
            const StockMateriaRecord& r = m_files.stockMaterials[*found];
            const auto value = Number(r.stock.text());
            if (!value) {
                note(DataFile::StockMateria, *found, need.material, r.stock.text());
                // The material is named and left out of the list rather than counted with a
                // guessed stock.
                continue;
            }
            stock = *value;
            reserved = r.reserved.text();
            onOrder = r.onOrder.text();
            if (company.stockAuto) {
                const auto since = m_dates.read(r.date);
                if (!since) {
                    note(DataFile::StockMateria, *found, need.material, r.date.text());
                    continue;
                }
                // Whole working days since the stock was booked; a date still to come consumed nothing.
                const double elapsed = std::max(0.0, Calendar::DaysSince(*since, company.now));
                // Stock 100, 4 a day, booked 10 days ago, 5 days a week: trunc(10 / 7 × 5) = 7
                // days, so 100 − 28 = 72.
                stock -= need.perDay * std::trunc(elapsed / 7.0 * company.daysPerWeek);
            }
        }
        // Negative stock counts as 0 days left; with 72 and 4 a day, 18 days, listed only when
        // runOutWorkingDays is 18 or more.
        const double left = std::max(stock, 0.0) / need.perDay;
        if (left > m_settings.runOutWorkingDays)
            continue;
        StockCalculation::NeedRow row;
        // Every column starts empty and only material, stock and daily quantity are set; the
        // run-out date and key the sort reads are filled by ComputeRunOutDates.
        row.cells = QStringList(StockCalculation::NeedRow::ColumnCount, QString());
        row.cells[StockCalculation::NeedRow::ColMaterial] = need.material;
        row.cells[StockCalculation::NeedRow::ColStock] = DecimalText::FloatToStr(std::max(stock, 0.0));
        row.cells[StockCalculation::NeedRow::ColPerDay] = DecimalText::FloatToStr(need.perDay);
        rows.push_back(std::move(row));
        // Candidates stay parallel to rows by index; the test turns a negative zero into 0 before
        // it is written.
        candidates.push_back({DecimalText::FloatToStr(stock == 0 ? 0.0 : stock), reserved, onOrder, left});
    }
    StockCalculation::ComputeRunOutDates(rows, company);

    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    using StockCalculation::NeedRow;
    // Sorting indices keeps rows and candidates paired: by run-out key, then by material, equal
    // ones in their first order.
    std::stable_sort(order.begin(), order.end(), [&rows](size_t a, size_t b) {
        const QString& ka = rows[a].cells[NeedRow::ColRunOutKey];
        const QString& kb = rows[b].cells[NeedRow::ColRunOutKey];
        return ka != kb ? ka < kb : rows[a].cells[NeedRow::ColMaterial] < rows[b].cells[NeedRow::ColMaterial];
    });
    for (size_t i : order) {
        const QStringList& c = rows[i].cells;
        const Candidate& m = candidates[i];
        // Days left are written with at most one decimal.
        m_out.runOut.push_back({c[NeedRow::ColMaterial], m.stock, m.reserved, m.onOrder, c[NeedRow::ColPerDay],
                                c[NeedRow::ColRunOut], DecimalText::FormatFloat(QStringLiteral("0.#"), m.daysLeft),
                                c[NeedRow::ColRunOutKey]});
    }
}

void Computation::shortfall()
{
    // Unreadable stock values are added to problems by ShortfallProducts.
    std::vector<QStringList> rows = GlobalView::ShortfallProducts(m_files.stockProducts, &m_out.problems);
    // The shortest first.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        // An available text that does not parse sorts as 0.
        return DecimalText::parse(a[GlobalView::ProdAvailable]).value_or(0)
               < DecimalText::parse(b[GlobalView::ProdAvailable]).value_or(0);
    });
    // Rows are numbered from 1 after sorting, so the number follows the shown order.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][GlobalView::ProdNumber] = QString::number(i + 1);
    m_out.shortfall = std::move(rows);
}

void Computation::weeks()
{
    // Monday of this week; the entries counted run from last week's Monday to this week's Sunday,
    // 14 days.
    m_out.thisWeek = MondayOf(m_today);
    m_out.lastWeek = m_out.thisWeek.addDays(-7);
    const QDate end = m_out.thisWeek.addDays(6);

    struct Week {
        double hours = 0, production = 0, units = 0;
    };
    struct Row {
        QString name;
        Week week[2]; // 0 this week, 1 last week
    };
    std::vector<Row> rows;
    QHash<QString, size_t> rowOf;
    auto rowFor = [&rows, &rowOf](const QString& name) -> Row& {
        auto found = rowOf.constFind(name);
        if (found == rowOf.constEnd()) {
            found = rowOf.insert(name, rows.size());
            rows.push_back({name, {}});
        }
        return rows[*found];
    };
    // Every equipment gets a row, so equipment without entries still shows zero totals.
    for (const EquipamentoRecord& e : m_files.equipment)
        rowFor(e.Equipamento.text());
    const Production::EquipmentByEntry equipment(m_files.equipment);

    m_growing.entries([&](const RecordBytes<HorasProducaoRecord>& entries, size_t first) {
        for (size_t k = 0; k < entries.size(); ++k) {
            const size_t i = first + k;
            const auto date =
                m_dates.read(entries.field<decltype(HorasProducaoRecord::date)>(k, offsetof(HorasProducaoRecord, date)));
            // The newest entry (of one date, the one recorded last); a bad date is named below.
            if (date && (!m_newestEntry.date.isValid() || *date >= m_newestEntry.date)) {
                m_newestEntry.date = *date;
                m_newestEntry.at = i;
                m_newestEntry.product =
                    entries.field<decltype(HorasProducaoRecord::product)>(k, offsetof(HorasProducaoRecord, product));
                m_newestEntry.type =
                    entries.field<decltype(HorasProducaoRecord::type)>(k, offsetof(HorasProducaoRecord, type));
            }
            // The newest-entry check above runs first, so entries outside the two weeks still
            // count for it; an unreadable date goes on to be named.
            if (date && (*date < m_out.lastWeek || *date > end))
                continue;
            const HorasProducaoRecord r = entries.at(k);
            if (!date) {
                note(DataFile::HorasProducao, i, StockLists::ProductText(r.product, r.type), r.date.text());
                continue;
            }
            // The six hour fields add up to the hours; the production hours also count alone
            // toward production.
            const FixedString<6>* fields[] = {&r.productionHours, &r.setupHours,     &r.breakdownHours,
                                              &r.materialHours,   &r.personnelHours, &r.otherHours};
            double hours = 0, production = 0;
            bool ok = true;
            for (const FixedString<6>* f : fields) {
                const auto h = Number(f->text());
                if (!h) {
                    note(DataFile::HorasProducao, i, StockLists::ProductText(r.product, r.type), f->text());
                    ok = false;
                    break;
                }
                hours += *h;
                if (f == &r.productionHours)
                    production = *h;
            }
            // An operation-only entry counts 0 units without reading entered.
            const auto units = r.operationOnly == 1 ? std::optional<double>(0.0) : Number(r.entered.text());
            // A bad hours field is named in the loop, so a units problem is named only when the
            // hours read, giving one problem per record.
            if (ok && !units)
                note(DataFile::HorasProducao, i, StockLists::ProductText(r.product, r.type), r.entered.text());
            if (!ok || !units)
                continue;
            // An equipment name not among the equipment records gets a row of its own; index 0 is
            // this week, 1 last week.
            Week& w = rowFor(equipment.NameOf(r.equipment.text())).week[*date >= m_out.thisWeek ? 0 : 1];
            w.hours += hours;
            w.production += production;
            w.units += *units;
        }
    });

    // Rows are ordered by name with locale-aware comparison.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return QString::localeAwareCompare(a.name, b.name) < 0; });
    for (const Row& r : rows) {
        QStringList cells{r.name};
        for (const Week& w : r.week) {
            // Per week: hours, units and the production share of hours; 40 hours with 30 of
            // production give "75.0", no hours give the undefined text.
            cells << DecimalText::FormatFloat(QStringLiteral("0.#"), w.hours) << DecimalText::FloatToStr(w.units)
                  << (w.hours > 0 ? DecimalText::FormatFloat(QStringLiteral("0.0"), w.production / w.hours * 100.0)
                                  : Production::UndefinedText());
        }
        m_out.weeks.push_back(cells);
    }
}

void Computation::newest()
{
    // One row per kind, all columns empty; fill always sets the kind, and the other columns only
    // when a date was found.
    m_out.newest.assign(NewestKinds, QStringList(NewestColumns, QString()));
    auto fill = [this](NewestKind kind, const QDate& date, const QString& item, size_t index) {
        QStringList& row = m_out.newest[size_t(kind)];
        row[NewKind] = QString::number(int(kind));
        if (!date.isValid())
            return;
        row[NewDate] = DateText::DateToStr(date);
        row[NewDays] = QString::number(date.daysTo(m_today));
        row[NewItem] = item;
        row[NewRecord] = QString::number(index + 1);
    };
    auto movements = [this, &fill](NewestKind kind, const RecordChunks<MovimRecord>& chunks, const QString& file) {
        QDate newest;
        size_t at = 0;
        FixedString<40> item;
        // The whole file is scanned; a movement date that does not read is named and does not take
        // part.
        chunks([&](const RecordBytes<MovimRecord>& records, size_t first) {
            for (size_t k = 0; k < records.size(); ++k) {
                const auto field = records.field<decltype(MovimRecord::movementDate)>(k, offsetof(MovimRecord, movementDate));
                const auto date = m_dates.read(field);
                if (!date) {
                    note(file, first + k, records.at(k).item.text(), field.text());
                    continue;
                }
                // Of one date, the one recorded last.
                if (!newest.isValid() || *date >= newest) {
                    newest = *date;
                    at = first + k;
                    item = records.field<decltype(MovimRecord::item)>(k, offsetof(MovimRecord, item));
                }
            }
        });
        // The item and record are used only when some movement had a readable date.
        fill(kind, newest, newest.isValid() ? item.text() : QString(), at);
    };
    movements(MaterialMovements, m_growing.materialMovements, DataFile::MovimMateria);
    movements(ProductMovements, m_growing.productMovements, DataFile::MovimProduto);

    // Found by weeks(), which read the entries.
    const auto& e = m_newestEntry;
    // An entry read during weeks(), whatever its week; with no readable entry date the row keeps
    // only its kind.
    fill(ProductionEntries, e.date, e.date.isValid() ? StockLists::ProductText(e.product, e.type) : QString(), e.at);
}

} // namespace

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday (3) goes back 2 days.
QDate MondayOf(const QDate& date) { return date.addDays(1 - date.dayOfWeek()); }

Result Compute(const Files& files, const Settings& settings)
{
    // Kept alive until Compute returns, so all parsing and formatting in run() happens while it is
    // in force.
    const ScopedRegionalSettings regional(settings.company.regional);
    // Records in memory become one chunk each, starting at record 0; Whole keeps references into
    // files, which outlives the run.
    const GrowingFiles growing{Whole(files.orders), Whole(files.entries), Whole(files.materialMovements),
                               Whole(files.productMovements)};
    Result out;
    Computation(files, growing, settings, out).run();
    return out;
}

Result Compute(const QString& folder, const Settings& settings)
{
    const ScopedRegionalSettings regional(settings.company.regional);
    // The small files whole; the growing ones are read as they are scanned.
    Files small;
    small.stockProducts = ReadAllRecordsIfExists<StockProdutoRecord>(folder + DataFile::StockProduto);
    small.stockMaterials = ReadAllRecordsIfExists<StockMateriaRecord>(folder + DataFile::StockMateria);
    small.composition = ReadAllRecordsIfExists<ProdutoRecord>(folder + DataFile::Produtos);
    small.equipment = ReadAllRecordsIfExists<EquipamentoRecord>(folder + DataFile::Equipamentos);
    // Each growing file is read only when its step scans it, and a missing one yields no records.
    const GrowingFiles growing{InChunks<EncomProdutoRecord>(folder + DataFile::EncomProduto),
                               InChunks<HorasProducaoRecord>(folder + DataFile::HorasProducao),
                               InChunks<MovimRecord>(folder + DataFile::MovimMateria),
                               InChunks<MovimRecord>(folder + DataFile::MovimProduto)};
    Result out;
    Computation(small, growing, settings, out).run();
    return out;
}

} // namespace Overview
