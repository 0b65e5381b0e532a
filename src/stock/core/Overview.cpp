#include "stock/core/Overview.h"

#include "production/core/ProductionEntries.h"
#include "stock/core/StockCalculation.h"
#include "stock/core/StockLists.h"
#include "store/AccessPatterns.h"
#include "store/Calendar.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/ProductKey.h"
#include "store/RegionalSettings.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace Overview {

namespace {

using GlobalView::Problem;

// A stored number; an empty field counts 0.
std::optional<double> Number(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return DecimalText::parse(text);
}

// Dates read once per distinct text: the files hold a few thousand dates among hundreds of
// thousands of records. A date field (its length and text, at most 15 bytes) is its own key.
struct DateKey {
    quint64 head = 0, tail = 0;
    bool operator==(const DateKey& o) const { return head == o.head && tail == o.tail; }
};
size_t qHash(const DateKey& key, size_t seed = 0) { return qHashMulti(seed, key.head, key.tail); }

class Dates {
public:
    template <int N>
    std::optional<QDate> read(const FixedString<N>& field)
    {
        static_assert(N + 1 <= int(sizeof(DateKey)), "a date field fits its key");
        DateKey key;
        unsigned char bytes[sizeof(DateKey)] = {};
        bytes[0] = static_cast<unsigned char>(field.length());
        std::memcpy(bytes + 1, field.data, size_t(field.length()));
        std::memcpy(&key, bytes, sizeof key);
        auto found = m_cache.constFind(key);
        if (found == m_cache.constEnd())
            found = m_cache.insert(key, DateText::parse(field.text()).value_or(QDate()));
        return found->isValid() ? std::optional<QDate>(*found) : std::nullopt;
    }

private:
    QHash<DateKey, QDate> m_cache;
};

class Computation {
public:
    Computation(const Files& files, const Settings& settings, Result& out)
        : m_files(files), m_settings(settings), m_out(out), m_today(settings.company.now.date())
    {
    }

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
        m_out.problems.push_back({file, qint64(index) + 1, what, text});
    }

    void lateOrders();
    void runningOut();
    void shortfall();
    void weeks();
    void newest();

    const Files& m_files;
    const Settings& m_settings;
    Result& m_out;
    const QDate m_today;
    Dates m_dates;
};

void Computation::lateOrders()
{
    struct Late {
        QDate date;
        size_t index;
        QStringList row;
    };
    std::vector<Late> late;
    const QByteArray production = Cp1252::encode(m_settings.productionClient);
    const auto& orders = m_files.orders;
    for (size_t i = 0; i < orders.size(); ++i) {
        // The state, the client and the date of every order; the whole record of a late one.
        if (orders.field<std::uint8_t>(i, offsetof(EncomProdutoRecord, state)) != OrderActive
            || orders.field<decltype(EncomProdutoRecord::client)>(i, offsetof(EncomProdutoRecord, client)).equals(production))
            continue;
        const auto dateField = orders.field<decltype(EncomProdutoRecord::date)>(i, offsetof(EncomProdutoRecord, date));
        const auto date = m_dates.read(dateField);
        if (date && !(*date < m_today))
            continue;
        const EncomProdutoRecord o = orders.at(i);
        const QString what = StockLists::ProductText(o.product, o.type);
        if (!date) {
            note(DataFile::EncomProduto, i, what, o.date.text());
            continue;
        }
        const auto quantity = Number(o.quantity.text());
        const auto delivered = Number(o.delivered.text());
        if (!quantity || !delivered) {
            note(DataFile::EncomProduto, i, what, quantity ? o.delivered.text() : o.quantity.text());
            continue;
        }
        const double open = *quantity - *delivered;
        if (!(open > 1e-9))
            continue;
        late.push_back({*date, i,
                        {o.client.text(), what, o.date.text(), DecimalText::FloatToStr(open),
                         QString::number(date->daysTo(m_today)), QString::number(i + 1), DateText::SortKey(*date)}});
    }
    // The longest late first; orders of one day in file order.
    std::stable_sort(late.begin(), late.end(), [](const Late& a, const Late& b) { return a.date < b.date; });
    m_out.late.reserve(late.size());
    for (Late& l : late)
        m_out.late.push_back(std::move(l.row));
}

void Computation::runningOut()
{
    // The plain composition lines of each product and type, in file order.
    QHash<TextKey, std::vector<size_t>> lines;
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
            const auto perDay = DecimalText::parse(line.QuantDia.text());
            if (!perDay) {
                if (!badLines.contains(k)) {
                    badLines.insert(k);
                    note(DataFile::Produtos, k, StockLists::ProductText(s.product, s.type), line.QuantDia.text());
                }
                continue;
            }
            if (!(*perDay > 0))
                continue;
            const QByteArray material = line.MateriaPrima.bytes();
            auto n = needOf.constFind(material);
            if (n == needOf.constEnd()) {
                n = needOf.insert(material, needs.size());
                needs.push_back({line.MateriaPrima.text(), 0, {}});
            }
            Need& need = needs[*n];
            if (!need.counted.contains(product)) {
                need.counted.insert(product);
                need.perDay += *perDay;
            }
        }
    }

    // The first stock record of each material.
    QHash<QByteArray, size_t> stockOf;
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
        QString reserved = QStringLiteral("0"), onOrder = QStringLiteral("0");
        double stock = 0;
        const auto found = stockOf.constFind(Cp1252::encode(need.material));
        if (found != stockOf.constEnd()) {
            const StockMateriaRecord& r = m_files.stockMaterials[*found];
            const auto value = Number(r.stock.text());
            if (!value) {
                note(DataFile::StockMateria, *found, need.material, r.stock.text());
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
                stock -= need.perDay * std::trunc(elapsed / 7.0 * company.daysPerWeek);
            }
        }
        const double left = std::max(stock, 0.0) / need.perDay;
        if (left > m_settings.runOutWorkingDays)
            continue;
        StockCalculation::NeedRow row;
        row.cells = QStringList(StockCalculation::NeedRow::ColumnCount, QString());
        row.cells[StockCalculation::NeedRow::ColMaterial] = need.material;
        row.cells[StockCalculation::NeedRow::ColStock] = DecimalText::FloatToStr(std::max(stock, 0.0));
        row.cells[StockCalculation::NeedRow::ColPerDay] = DecimalText::FloatToStr(need.perDay);
        rows.push_back(std::move(row));
        candidates.push_back({DecimalText::FloatToStr(stock == 0 ? 0.0 : stock), reserved, onOrder, left});
    }
    StockCalculation::ComputeRunOutDates(rows, company);

    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    using StockCalculation::NeedRow;
    std::stable_sort(order.begin(), order.end(), [&rows](size_t a, size_t b) {
        const QString& ka = rows[a].cells[NeedRow::ColRunOutKey];
        const QString& kb = rows[b].cells[NeedRow::ColRunOutKey];
        return ka != kb ? ka < kb : rows[a].cells[NeedRow::ColMaterial] < rows[b].cells[NeedRow::ColMaterial];
    });
    for (size_t i : order) {
        const QStringList& c = rows[i].cells;
        const Candidate& m = candidates[i];
        m_out.runOut.push_back({c[NeedRow::ColMaterial], m.stock, m.reserved, m.onOrder, c[NeedRow::ColPerDay],
                                c[NeedRow::ColRunOut], DecimalText::FormatFloat(QStringLiteral("0.#"), m.daysLeft),
                                c[NeedRow::ColRunOutKey]});
    }
}

void Computation::shortfall()
{
    std::vector<QStringList> rows = GlobalView::ShortfallProducts(m_files.stockProducts, &m_out.problems);
    // The shortest first.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        return DecimalText::parse(a[GlobalView::ProdAvailable]).value_or(0)
               < DecimalText::parse(b[GlobalView::ProdAvailable]).value_or(0);
    });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][GlobalView::ProdNumber] = QString::number(i + 1);
    m_out.shortfall = std::move(rows);
}

void Computation::weeks()
{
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
    for (const EquipamentoRecord& e : m_files.equipment)
        rowFor(e.Equipamento.text());
    const Production::EquipmentByEntry equipment(m_files.equipment);

    const auto& entries = m_files.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto date = m_dates.read(entries.field<decltype(HorasProducaoRecord::date)>(i, offsetof(HorasProducaoRecord, date)));
        if (date && (*date < m_out.lastWeek || *date > end))
            continue;
        const HorasProducaoRecord r = entries.at(i);
        if (!date) {
            note(DataFile::HorasProducao, i, StockLists::ProductText(r.product, r.type), r.date.text());
            continue;
        }
        const FixedString<6>* fields[] = {&r.productionHours, &r.setupHours, &r.breakdownHours,
                                          &r.materialHours, &r.personnelHours, &r.otherHours};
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
        const auto units = r.operationOnly == 1 ? std::optional<double>(0.0) : Number(r.entered.text());
        if (ok && !units)
            note(DataFile::HorasProducao, i, StockLists::ProductText(r.product, r.type), r.entered.text());
        if (!ok || !units)
            continue;
        Week& w = rowFor(equipment.NameOf(r.equipment.text())).week[*date >= m_out.thisWeek ? 0 : 1];
        w.hours += hours;
        w.production += production;
        w.units += *units;
    }

    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return QString::localeAwareCompare(a.name, b.name) < 0; });
    for (const Row& r : rows) {
        QStringList cells{r.name};
        for (const Week& w : r.week) {
            cells << DecimalText::FormatFloat(QStringLiteral("0.#"), w.hours) << DecimalText::FloatToStr(w.units)
                  << (w.hours > 0 ? DecimalText::FormatFloat(QStringLiteral("0.0"), w.production / w.hours * 100.0)
                                  : Production::UndefinedText());
        }
        m_out.weeks.push_back(cells);
    }
}

void Computation::newest()
{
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
    auto movements = [this, &fill](NewestKind kind, const RecordBytes<MovimRecord>& records, const QString& file) {
        QDate newest;
        size_t at = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            const auto field = records.field<decltype(MovimRecord::movementDate)>(i, offsetof(MovimRecord, movementDate));
            const auto date = m_dates.read(field);
            if (!date) {
                note(file, i, records.at(i).item.text(), field.text());
                continue;
            }
            // Of one date, the one recorded last.
            if (!newest.isValid() || *date >= newest) {
                newest = *date;
                at = i;
            }
        }
        fill(kind, newest, newest.isValid() ? records.at(at).item.text() : QString(), at);
    };
    movements(MaterialMovements, m_files.materialMovements, DataFile::MovimMateria);
    movements(ProductMovements, m_files.productMovements, DataFile::MovimProduto);

    QDate newest;
    size_t at = 0;
    const auto& entries = m_files.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        // A bad date is named by weeks().
        const auto date = m_dates.read(entries.field<decltype(HorasProducaoRecord::date)>(i, offsetof(HorasProducaoRecord, date)));
        if (date && (!newest.isValid() || *date >= newest)) {
            newest = *date;
            at = i;
        }
    }
    const QString entry = newest.isValid() ? StockLists::ProductText(entries.at(at).product, entries.at(at).type) : QString();
    fill(ProductionEntries, newest, entry, at);
}

} // namespace

QDate MondayOf(const QDate& date) { return date.addDays(1 - date.dayOfWeek()); }

Files ReadFiles(const QString& folder)
{
    Files f;
    auto bytesOf = [&folder](const QString& file) {
        const QString path = folder + file;
        return QFileInfo::exists(path) ? ReadFileContents(path) : QByteArray();
    };
    f.orders = RecordBytes<EncomProdutoRecord>::FromFile(bytesOf(DataFile::EncomProduto));
    f.stockProducts = ReadAllRecordsIfExists<StockProdutoRecord>(folder + DataFile::StockProduto);
    f.stockMaterials = ReadAllRecordsIfExists<StockMateriaRecord>(folder + DataFile::StockMateria);
    f.composition = ReadAllRecordsIfExists<ProdutoRecord>(folder + DataFile::Produtos);
    f.entries = RecordBytes<HorasProducaoRecord>::FromFile(bytesOf(DataFile::HorasProducao));
    f.equipment = ReadAllRecordsIfExists<EquipamentoRecord>(folder + DataFile::Equipamentos);
    f.materialMovements = RecordBytes<MovimRecord>::FromFile(bytesOf(DataFile::MovimMateria));
    f.productMovements = RecordBytes<MovimRecord>::FromFile(bytesOf(DataFile::MovimProduto));
    return f;
}

Result Compute(const Files& files, const Settings& settings)
{
    const ScopedRegionalSettings regional(settings.company.regional);
    Result out;
    Computation(files, settings, out).run();
    return out;
}

} // namespace Overview
