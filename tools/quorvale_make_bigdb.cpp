// Writes a large company folder for benchmarks: the twelve data files, each with many thousands of
// records whose references hold together (orders name existing products, clients, materials and
// suppliers; stock records cover every product and material; movements and production entries
// name existing items and equipment). The contents follow from the seed alone.
//
//     quorvale_make_bigdb <folder> [--seed N] [--scale N]
//
// --scale N makes the files that only grow (movements, production entries, product and purchase
// orders) N times as large and spreads their dates over more years: three years at scale 1, ten at
// scale 10 (about 550 movements of each kind a working day), always ending 31/12/2026.

#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/Records.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kProducts = 5000;          // distinct products (name and type), 4 composition lines each
constexpr int kLinesPerProduct = 4;      // 20,000 Produtos.DAT records
constexpr int kMaterials = 3000;         // distinct raw materials, sold by 2 suppliers each
constexpr int kSuppliersPerMaterial = 2; // 6,000 MateriasPrimas.DAT records
constexpr int kSuppliers = 500;
constexpr int kClients = 2000;
constexpr int kEquipments = 100;
constexpr int kOperations = 20;
// The files that grow with the years, at scale 1; --scale multiplies them.
constexpr int kBaseProductOrders = 50000;
constexpr int kBasePurchaseOrders = 20000;
constexpr int kBaseMovements = 200000; // of each kind
constexpr int kBaseProductionEntries = 100000;
constexpr int kMaxScale = 100;

int kProductOrders = kBaseProductOrders;
int kPurchaseOrders = kBasePurchaseOrders;
int kMovements = kBaseMovements;
int kProductionEntries = kBaseProductionEntries;
int kDays = 3 * 365; // dates spread over three years ending 31/12/2026 at scale 1

// Scale N: the growing files N times as large, over 3 + 7 (N - 1) / 9 years (ten years at scale 10).
void setScale(int scale)
{
    // Called once from main before generate, because makeNames and every loop in generate size
    // their work from these globals. Integer division comes last, so scale 2 gives 1095 + 2555 / 9
    // = 1378 days, scale 10 gives 1095 + 2555 = 3650, and scale 100 gives 1095 + 28105 = 29200.
    kProductOrders = kBaseProductOrders * scale;
    kPurchaseOrders = kBasePurchaseOrders * scale;
    kMovements = kBaseMovements * scale;
    kProductionEntries = kBaseProductionEntries * scale;
    kDays = 3 * 365 + (scale - 1) * 7 * 365 / 9;
}

// A small generator whose sequence depends on the seed only (not on the standard library).
class Random {
public:
    // The same seed always yields the same sequence. Only unsigned 64-bit arithmetic is used, and
    // it wraps the same way on every platform.
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        // Each call advances the state by a fixed odd step, then scrambles that value with
        // xor-shifts and multiplies.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // n must be positive, since zero would divide by zero. The result lies in 0..n-1.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // Inclusive at both ends: between(20, 400) can return any of 381 values.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    std::uint64_t m_state;
};

// Texts are composed as Windows-1252 bytes and copied straight into the fields.
template <int N>
void put(FixedString<N>& f, const char* text)
{
    const size_t n = std::strlen(text);
    // Text longer than N bytes is cut to N bytes. No terminator is written; len alone marks the
    // end.
    f.len = std::uint8_t(n < size_t(N) ? n : size_t(N));
    std::memcpy(f.data, text, f.len);
}

template <int N, class... Args>
void putf(FixedString<N>& f, const char* format, Args... args)
{
    // Output longer than 255 bytes is truncated by snprintf before put applies the field's own
    // limit.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    put(f, buffer);
}

// A number with a point and at most three decimals, without trailing zeros (std::to_chars, as
// printf would write it in the C locale whatever the session's locale).
template <int N>
void putNumber(FixedString<N>& f, double value)
{
    // Fixed notation of a large double can run to hundreds of digits. One byte is kept back for
    // the terminator, which to_chars does not write.
    char buffer[400];
    char* end = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, 3).ptr;
    *end = '\0';
    // Trailing zeros go, then a bare point. For example 1.500 becomes 1.5, 24.000 becomes 24, and
    // -0.0001 gives -0.000, then -0, then 0.
    while (end > buffer && end[-1] == '0')
        *--end = '\0';
    if (end > buffer && end[-1] == '.')
        *--end = '\0';
    if (std::strcmp(buffer, "-0") == 0)
        std::strcpy(buffer, "0");
    put(f, buffer);
}

const char* const kTypes[] = {"Branco", "Azul", "Vermelho", "Preto", "Verde", "Amarelo", "Cinzento", "Natural",
                              "Transparente", "Laranja"};
// The literal is split after each escape. Otherwise the following hex letter 'a' or 'c' would be
// read as part of the \x escape.
const char* const kKinds[] = {"Tampa", "Frasco", "Balde", "Caixa", "Cabide", "Pe\xe7" "a T\xe9" "cnica", "Suporte",
                              "Tubo", "Conector", "Bandeja"};
const char* const kPolymers[] = {"Polipropileno", "Polietileno", "Poliestireno", "ABS", "Poliamida",
                                 "Masterbatch", "Policarbonato", "Aditivo UV"};
const char* const kUnits[] = {"kg", "un", "m", "l"};
const char* const kMovementTypes[] = {"SS", "ES", "AS", "SP", "EP", "RP", "HP", "SE", "EE"};

struct Names {
    std::vector<QByteArray> productName, productType, material, supplier, client, equipment, operation;
    // kDays entries: index 0 is the oldest day and the last index is 31/12/2026.
    std::vector<QByteArray> dates; // dd/mm/yyyy, oldest first
};

Names makeNames()
{
    Names n;
    char b[128];
    for (int i = 0; i < kProducts; ++i) {
        // Product i is kind i % 10 with number i / 10 + 1, so every name is distinct. For example,
        // i = 23 gives "Caixa 00003". Every three consecutive products share a colour type.
        std::snprintf(b, sizeof b, "%s %05d", kKinds[i % 10], i / 10 + 1);
        n.productName.emplace_back(b);
        n.productType.emplace_back(kTypes[(i / 3) % 10]);
    }
    for (int i = 0; i < kMaterials; ++i) {
        std::snprintf(b, sizeof b, "%s Grau %04d", kPolymers[i % 8], i + 1);
        n.material.emplace_back(b);
    }
    for (int i = 0; i < kSuppliers; ++i) {
        std::snprintf(b, sizeof b, "Fornecedor %03d Lda", i + 1);
        n.supplier.emplace_back(b);
    }
    for (int i = 0; i < kClients; ++i) {
        std::snprintf(b, sizeof b, "Cliente %04d Com\xe9rcio SA", i + 1);
        n.client.emplace_back(b);
    }
    for (int i = 0; i < kEquipments; ++i) {
        std::snprintf(b, sizeof b, "MAQ-%03d", i + 1);
        n.equipment.emplace_back(b);
    }
    for (int i = 0; i < kOperations; ++i) {
        std::snprintf(b, sizeof b, i % 2 ? "Injec\xe7\xe3o%02d" : "Sopro %02d", i + 1);
        n.operation.emplace_back(b);
    }
    const QDate last(2026, 12, 31);
    // Counting i down from kDays - 1 to 0 makes addDays(-i) run from the oldest date to the last
    // one.
    for (int i = kDays - 1; i >= 0; --i)
        n.dates.push_back(last.addDays(-i).toString("dd/MM/yyyy").toLatin1());
    return n;
}

struct Writer {
    QString folder;
    void operator()(const QString& name, const auto& records, QElapsedTimer& t) const
    {
        WritePlan plan(WritePlan::Operation::Import);
        using R = typename std::decay_t<decltype(records)>::value_type;
        plan.Replace(name, RecordImage<R>(records));
        CompanySession(folder).Write(plan);
        // t.restart() runs after Write returns. Each line therefore shows the time since the
        // previous file was written, which includes building this file's records.
        std::printf("  %-20s %8zu records  %6lld ms\n", qPrintable(name), records.size(), (long long)t.restart());
    }
};

int generate(const QString& folder, std::uint64_t seed)
{
    // Every value below comes from this one generator, in a fixed order of calls. Adding, removing
    // or reordering any draw changes all later records for the same seed.
    Random rnd(seed);
    const Names n = makeNames();
    const Writer write{folder};
    QElapsedTimer all, t;
    all.start();
    t.start();
    // Picks a day between index from and the last day. date(kDays - 60) falls within the final 60
    // days; kDays is never below 1095.
    auto date = [&](int from = 0) { return n.dates[size_t(rnd.between(from, kDays - 1))].constData(); };

    // Products: every tenth product is composite (4 components among the plain products).
    std::vector<ProdutoRecord> produtos(size_t(kProducts * kLinesPerProduct), EmptyRecord<ProdutoRecord>());
    for (int p = 0; p < kProducts; ++p) {
        const bool composite = p % 10 == 9;
        // Drawn once per product, so all four lines of a product share the cycle, mould count and
        // operation.
        const int ciclo = rnd.between(20, 400);
        const int moldes = rnd.between(1, 16);
        const char* op = n.operation[size_t(rnd.below(kOperations))].constData();
        for (int k = 0; k < kLinesPerProduct; ++k) {
            ProdutoRecord& r = produtos[size_t(p * kLinesPerProduct + k)];
            put(r.Produto, n.productName[size_t(p)].constData());
            put(r.Tipo, n.productType[size_t(p)].constData());
            double quant;
            if (composite) {
                int c = rnd.below(kProducts);
                // Products with p % 10 == 9 are the composite ones. Stepping back one index makes
                // every component a plain product, and c is at least 9 here, so c - 1 stays in
                // range.
                if (c % 10 == 9)
                    --c;
                // The component is named as "name type", the same form that product movements use
                // for their item.
                putf(r.MateriaPrima, "%s %s", n.productName[size_t(c)].constData(), n.productType[size_t(c)].constData());
                quant = rnd.between(1, 4);
                put(r.Un, "un");
            } else {
                put(r.MateriaPrima, n.material[size_t(rnd.below(kMaterials))].constData());
                quant = rnd.between(1, 5000) / 1000.0;
                put(r.Un, kUnits[rnd.below(4)]);
            }
            putNumber(r.Quant, quant);
            putf(r.Ciclo, "%d", ciclo);
            // Derived from the line's own numbers. For example 4 moulds, quant 0.5 and ciclo 100
            // give 4 * 0.5 * 100 * 24 = 4800.
            putNumber(r.QuantDia, moldes * quant * ciclo * 24);
            putf(r.Moldes, "%d", moldes);
            r.Composto = composite ? 1 : 0;
            put(r.Operacao, op);
        }
    }
    write(DataFile::Produtos, produtos, t);

    std::vector<MateriaPrimaRecord> materias(size_t(kMaterials * kSuppliersPerMaterial), EmptyRecord<MateriaPrimaRecord>());
    for (size_t i = 0; i < materias.size(); ++i) {
        MateriaPrimaRecord& r = materias[i];
        const size_t m = i / kSuppliersPerMaterial;
        put(r.MateriaPrima, n.material[m].constData());
        putf(r.Referencia, "REF-%05zu-%zu", m + 1, i % kSuppliersPerMaterial + 1);
        putNumber(r.Preco, rnd.between(50, 9000) / 100.0);
        // The two lines of material m use suppliers (7m) % 500 and (7m + 131) % 500; for m = 0
        // those are suppliers 0 and 131. Since 131 is not a multiple of 500, the two always
        // differ.
        put(r.Fornecedor, n.supplier[(m * 7 + i % kSuppliersPerMaterial * 131) % kSuppliers].constData());
        // m % 8 == 5 is the material whose name uses kPolymers[5]; it gets kg instead of
        // kUnits[1].
        put(r.Un, m % 8 == 5 ? "kg" : kUnits[m % 4]);
    }
    write(DataFile::MateriasPrimas, materias, t);

    auto people = [&](const std::vector<QByteArray>& names, const char* domain) {
        std::vector<FornecedorRecord> v(names.size(), EmptyRecord<FornecedorRecord>());
        for (size_t i = 0; i < v.size(); ++i) {
            put(v[i].Nome, names[i].constData());
            putf(v[i].Contacto, "Contacto %zu", i + 1);
            putf(v[i].Telefone, "2%02d %03d %03d", rnd.below(100), rnd.below(1000), rnd.below(1000));
            // Only indexes not divisible by three get a fax, so entries 0, 3, 6 and so on have
            // none. This skip changes the number of draws, but the same way every run.
            if (i % 3)
                putf(v[i].Fax, "2%02d %03d %03d", rnd.below(100), rnd.below(1000), rnd.below(1000));
            putf(v[i].Morada, "Rua da Ind\xfastria, %d, Zona Industrial, %04d-%03d Vila Nova de Famalic\xe3o",
                 rnd.between(1, 400), rnd.between(1000, 9999), rnd.below(1000));
            putf(v[i].Email, "geral%zu@%s.pt", i + 1, domain);
        }
        return v;
    };
    // Suppliers and clients are both built as FornecedorRecord; only the names and the email
    // domain differ.
    write(DataFile::Fornecedores, people(n.supplier, "fornecedor"), t);
    write(DataFile::Clientes, people(n.client, "cliente"), t);

    std::vector<EquipamentoRecord> equipamentos(size_t(kEquipments), EmptyRecord<EquipamentoRecord>());
    for (int i = 0; i < kEquipments; ++i) {
        EquipamentoRecord& r = equipamentos[size_t(i)];
        put(r.Equipamento, n.equipment[size_t(i)].constData());
        putf(r.Tipo, "Injectora %d toneladas", rnd.between(5, 50) * 10);
        putf(r.Quant, "%d", rnd.between(1, 4));
        putNumber(r.Custo, rnd.between(80, 600) / 10.0);
        put(r.Operacao, n.operation[size_t(i % kOperations)].constData());
    }
    write(DataFile::Equipamentos, equipamentos, t);

    std::vector<StockMateriaRecord> stockMateria(size_t(kMaterials), EmptyRecord<StockMateriaRecord>());
    for (int i = 0; i < kMaterials; ++i) {
        StockMateriaRecord& r = stockMateria[size_t(i)];
        put(r.material, n.material[size_t(i)].constData());
        putNumber(r.stock, rnd.between(0, 2000000) / 100.0);
        putNumber(r.reserved, rnd.between(0, 500000) / 100.0);
        // Three in four materials have nothing on order.
        putNumber(r.onOrder, rnd.below(4) ? 0 : rnd.between(100, 20000));
        put(r.date, date(kDays - 60));
    }
    write(DataFile::StockMateria, stockMateria, t);

    // Product orders first, so that the stock records carry what is ordered.
    std::vector<EncomProdutoRecord> encomProduto(size_t(kProductOrders), EmptyRecord<EncomProdutoRecord>());
    // Open quantity per product from active orders only. It is filled here and read when the
    // product stock records are built below.
    std::vector<double> ordered(size_t(kProducts), 0.0);
    for (int i = 0; i < kProductOrders; ++i) {
        EncomProdutoRecord& r = encomProduto[size_t(i)];
        const int p = rnd.below(kProducts);
        put(r.product, n.productName[size_t(p)].constData());
        put(r.type, n.productType[size_t(p)].constData());
        if (rnd.below(20) == 0)
            put(r.client, "Produ\xe7\xe3o");
        else
            put(r.client, n.client[size_t(rnd.below(kClients))].constData());
        const int quantity = rnd.between(1, 200) * 50;
        // 60% archived; of the rest, four in five are active and one in five on hold. The second
        // draw happens only when the first is 6 or more.
        const int state = rnd.below(10) < 6 ? OrderArchived : (rnd.below(5) ? OrderActive : OrderOnHold);
        // An unfinished order has none, a quarter or half delivered, truncated. For example,
        // quantity 50 with a quarter gives 50 / 4 = 12.
        const int delivered = state == OrderArchived ? quantity : rnd.below(3) * quantity / 4;
        putf(r.quantity, "%d", quantity);
        // The draw stops 30 days short of the end, so d + 30 is always a valid index.
        const int d = rnd.below(kDays - 30);
        put(r.date, n.dates[size_t(d)].constData());
        put(r.secondDate, n.dates[size_t(d + 30)].constData());
        // References wrap after 100000 orders, so at scale 2 and above they repeat.
        putf(r.reference, "E%05d", i % 100000);
        putf(r.delivered, "%d", delivered);
        r.state = std::uint8_t(state);
        if (state == OrderActive)
            ordered[size_t(p)] += quantity - delivered;
    }

    std::vector<StockProdutoRecord> stockProduto(size_t(kProducts), EmptyRecord<StockProdutoRecord>());
    for (int p = 0; p < kProducts; ++p) {
        StockProdutoRecord& r = stockProduto[size_t(p)];
        put(r.product, n.productName[size_t(p)].constData());
        put(r.type, n.productType[size_t(p)].constData());
        const double stock = rnd.between(0, 5000) * 10;
        putNumber(r.stock, stock);
        // Can go negative when the open orders exceed the drawn stock.
        putNumber(r.available, stock - ordered[size_t(p)]);
        putNumber(r.ordered, ordered[size_t(p)]);
        put(r.date, date(kDays - 60));
    }
    write(DataFile::StockProduto, stockProduto, t);

    // Called once for materials and then for products. That fixed order keeps the draws, and so
    // the files, the same for a seed.
    auto movements = [&](bool ofProducts) {
        std::vector<MovimRecord> v(size_t(kMovements), EmptyRecord<MovimRecord>());
        for (int i = 0; i < kMovements; ++i) {
            MovimRecord& r = v[size_t(i)];
            if (ofProducts) {
                const int p = rnd.below(kProducts);
                putf(r.item, "%s %s", n.productName[size_t(p)].constData(), n.productType[size_t(p)].constData());
            } else {
                put(r.item, n.material[size_t(rnd.below(kMaterials))].constData());
            }
            static const int materialTypes[] = {0, 1, 2, 3, 8}; // SS ES AS SP EE
            const char* type = kMovementTypes[ofProducts ? rnd.below(9) : materialTypes[rnd.below(5)]];
            // S and R types always take stock out. An A type goes either way on a coin draw.
            const bool exit = type[0] == 'S' || type[0] == 'R' || (type[0] == 'A' && rnd.below(2));
            // The integer product is formed first, then divided by 10.0. For example, an exit
            // drawing 123 gives -12.3.
            putNumber(r.quantity, (exit ? -1 : 1) * rnd.between(1, 100000) / 10.0);
            // Recorded in date order, a movement now and then dated a few days back.
            const int day = std::min(kDays - 1, int(qint64(i) * kDays / kMovements));
            const int back = rnd.below(8) == 0 ? rnd.between(1, 5) : 0;
            // One movement in eight is dated 1 to 5 days before it was recorded, never before the
            // first day.
            put(r.movementDate, n.dates[size_t(std::max(0, day - back))].constData());
            put(r.realDate, n.dates[size_t(day)].constData());
            put(r.type, type);
        }
        return v;
    };
    write(DataFile::MovimMateria, movements(false), t);
    write(DataFile::MovimProduto, movements(true), t);
    write(DataFile::EncomProduto, encomProduto, t);

    std::vector<EncomMateriaRecord> encomMateria(size_t(kPurchaseOrders), EmptyRecord<EncomMateriaRecord>());
    for (int i = 0; i < kPurchaseOrders; ++i) {
        EncomMateriaRecord& r = encomMateria[size_t(i)];
        // Copying the fields of an existing raw-material line keeps material, reference, supplier
        // and price consistent with MateriasPrimas.DAT.
        const MateriaPrimaRecord& m = materias[size_t(rnd.below(int(materias.size())))];
        r.material = m.MateriaPrima;
        r.materialReference = m.Referencia;
        r.supplier = m.Fornecedor;
        r.unitCost = m.Preco;
        const int quantity = rnd.between(1, 100) * 25;
        const int state = rnd.below(10) < 7 ? OrderArchived : (rnd.below(5) ? OrderActive : OrderOnHold);
        putf(r.quantity, "%d", quantity);
        const int d = rnd.below(kDays - 14);
        put(r.date, n.dates[size_t(d)].constData());
        // Every seventh order, starting with the first, has no second date.
        if (i % 7)
            put(r.secondDate, n.dates[size_t(d + 14)].constData());
        putf(r.reference, "C%05d", i % 100000);
        putf(r.received, "%d", state == OrderArchived ? quantity : 0);
        r.state = std::uint8_t(state);
    }
    write(DataFile::EncomMateria, encomMateria, t);

    std::vector<HorasProducaoRecord> horas(size_t(kProductionEntries), EmptyRecord<HorasProducaoRecord>());
    for (int i = 0; i < kProductionEntries; ++i) {
        HorasProducaoRecord& r = horas[size_t(i)];
        const int p = rnd.below(kProducts);
        put(r.product, n.productName[size_t(p)].constData());
        put(r.type, n.productType[size_t(p)].constData());
        const int day = std::min(kDays - 1, int(qint64(i) * kDays / kProductionEntries));
        put(r.date, n.dates[size_t(day)].constData());
        put(r.secondDate, n.dates[size_t(day)].constData());
        putf(r.note, "Op.%03d", rnd.below(200));
        r.operationOnly = rnd.below(25) == 0 ? 1 : 0;
        put(r.equipment, n.equipment[size_t(rnd.below(kEquipments))].constData());
        // An 8-hour shift: production and the stops, in half hours.
        int halves = 16;
        int stops[5];
        for (int& s : stops) {
            // Each of the five stops occurs with a one-in-six chance and lasts 1 to 3 half hours.
            // At most 15 half hours can be removed, so production keeps at least half an hour. For
            // example, stops of 2 and 3 leave 11 halves, which is 5.5 production hours.
            s = rnd.below(6) == 0 ? std::min(halves - 1, rnd.between(1, 3)) : 0;
            halves -= s;
        }
        putNumber(r.productionHours, halves / 2.0);
        putNumber(r.setupHours, stops[0] / 2.0);
        putNumber(r.breakdownHours, stops[1] / 2.0);
        putNumber(r.materialHours, stops[2] / 2.0);
        putNumber(r.personnelHours, stops[3] / 2.0);
        putNumber(r.otherHours, stops[4] / 2.0);
        const int entered = rnd.between(50, 20000);
        putf(r.entered, "%d", entered);
        // Two in three entries reject nothing. The rest reject at most one fiftieth of what was
        // entered: entered 1000 allows 0 to 20.
        putf(r.rejected, "%d", rnd.below(3) ? 0 : rnd.below(entered / 50 + 1));
    }
    write(DataFile::HorasProducao, horas, t);
    std::printf("  written in %lld ms\n", (long long)all.elapsed());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    std::uint64_t seed = 1;
    int scale = 1;
    QString folder;
    // Any unknown option, a second folder, an option without a value or a value that does not
    // parse clears ok and leads to the usage text.
    bool ok = true;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            // Help wins even after a folder was given; the exit code then comes from args.contains
            // below.
            folder.clear();
            ok = false;
            break;
        }
        if (args[i] == "--seed" && i + 1 < args.size()) {
            seed = args[++i].toULongLong(&ok);
            if (!ok)
                break;
        } else if (args[i] == "--scale" && i + 1 < args.size()) {
            scale = args[++i].toInt(&ok);
            // Outside 1..kMaxScale is refused. At 100 the largest count, 20,000,000 movements of
            // each kind, still fits in an int.
            if (!ok || scale < 1 || scale > kMaxScale) {
                ok = false;
                break;
            }
        } else if (folder.isEmpty() && !args[i].startsWith("--")) {
            folder = args[i];
        } else {
            ok = false;
        }
    }
    if (!ok || folder.isEmpty()) {
        std::printf(
            "Usage: quorvale_make_bigdb <folder> [--seed N] [--scale N]\n"
            "Writes a large company into <folder> for benchmarks: 20,000 product lines (5,000\n"
            "products), 6,000 raw-material lines (3,000 materials), 500 suppliers, 2,000 clients,\n"
            "100 equipments, 5,000 product and 3,000 material stock records, 50,000 product orders,\n"
            "20,000 purchase orders, 200,000 movements of raw materials and 200,000 of products and\n"
            "100,000 production entries. The same seed (default 1) gives the same files.\n"
            "--scale N (1 to 100) makes the movements, production entries and product and\n"
            "purchase orders N times as many, dated over 3 + 7 (N - 1) / 9 years to 31/12/2026\n"
            "(ten years at scale 10).\n"
            "The files are in the neutral format, not the machine's: numbers with a point and dates\n"
            "dd/mm/yyyy; read them with point-decimal regional settings.\n");
        // Exit 0 when help was asked for, 2 for any other usage error. A store failure below exits
        // 1.
        return args.contains("--help") || args.contains("-h") ? 0 : 2;
    }
    try {
        // Absolute, and with a trailing '/', which is the folder form the company session is
        // created with in Writer.
        const QString path = QDir(folder).absolutePath() + '/';
        if (!QDir().mkpath(path))
            throw StoreError(QStringLiteral("Cannot create \"%1\"").arg(QDir::toNativeSeparators(path)));
        // Must come before generate, because makeNames reads kDays and the loops read the record
        // counts.
        setScale(scale);
        std::printf("Writing the large company (seed %llu, scale %d) into %s\n", (unsigned long long)seed, scale,
                    qPrintable(QDir::toNativeSeparators(path)));
        return generate(path, seed);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "quorvale_make_bigdb: %s\n", qPrintable(e.message()));
        return 1;
    }
}
