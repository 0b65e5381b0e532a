// Corrections on a large company: the entries of one product listed under the entry screen's
// summary, an entry taken back (worked out, then written and the files put back), and the uses of a
// master-data name counted before its Delete question, for each kind of name.
//
//     bench_corrections [company folder] [--runs N]
//
// Without a folder, the large company is first written into a temporary folder by
// quorvale_make_bigdb (found beside this program, in ../tools/). Best and worst of N runs.

#include "BenchCompany.h"
#include "masterdata/core/MasterLinks.h"
#include "production/core/EntryCorrection.h"
#include "store/AccessPatterns.h"
#include "store/RegionalSettings.h"

#include <QElapsedTimer>
#include <QHash>

#include <cstdio>
#include <functional>

namespace {

// after: what puts the company back after a run, not timed.
void measure(const char* name, int runs, double targetMs, const std::function<QString()>& run,
             const std::function<void()>& after = {})
{
    // Best starts at 1e300 and worst at 0, so the first run sets both; note keeps only the last
    // run's text, which is the one printed.
    double best = 1e300, worst = 0;
    QString note;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        note = run();
        // The clock stops before after() runs, so putting the files back is never part of a
        // timing.
        const double ms = clock.nsecsElapsed() / 1e6;
        best = std::min(best, ms);
        worst = std::max(worst, ms);
        // Each run is followed by the restore, so every run starts from the same files as the
        // first.
        if (after)
            after();
    }
    // The target is judged on the worst run alone: one slow run out of five prints NOT MET even
    // when the best is far below.
    std::printf("%-40s best %8.1f ms  worst %8.1f ms  (target < %.0f ms: %s)  %s\n", name, best, worst, targetMs,
                worst < targetMs ? "met" : "NOT MET", qPrintable(note));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchCompany company;
    company.setUp("bench_corrections");
    const QString& folder = company.folder;
    RegionalSettings::setCurrent(RegionalSettings::pointLocale());
    const int runs = company.runs;

    // The product with the most entries.
    const auto entries = ReadAllRecords<HorasProducaoRecord>(folder + DataFile::HorasProducao);
    QHash<QString, int> perProduct;
    QString product, type;
    int most = 0;
    for (const HorasProducaoRecord& r : entries) {
        // Product and type are joined with a newline into one key, so "Tinta"/"Azul" and
        // "Tinta"/"Verde" count apart; the strict > keeps the first pair to reach the highest
        // count on ties, and with no entries product and type stay empty.
        const int n = ++perProduct[r.product.text() + '\n' + r.type.text()];
        if (n > most) {
            most = n;
            product = r.product.text();
            type = r.type.text();
        }
    }
    std::printf("%lld entries; '%s %s' has %d\n", qint64(entries.size()), qPrintable(product), qPrintable(type), most);

    // listed is filled by every run and read after measure, so it holds the last run's list.
    std::vector<Production::EntryListRow> listed;
    measure("entries of a product (read and list)", runs, 1500, [&] {
        listed = Production::EntriesOf(ReadAllRecords<HorasProducaoRecord>(folder + DataFile::HorasProducao), product, type);
        return QStringLiteral("%1 entries").arg(listed.size());
    });
    // front() needs the chosen product to have at least one entry; the same row is taken back in
    // every run.
    const Production::EntryListRow newest = listed.front();
    // A fixed date keeps the removal the same from run to run, whatever the machine's clock says.
    const QDate today(2026, 9, 10);
    // Only the plan is worked out here; nothing is written, so no restore is needed.
    measure("entry removal worked out", runs, 1500, [&] {
        const auto removal = Production::PlanEntryRemovalIn(folder, newest.index, newest.record, today);
        return removal.ok() ? QStringLiteral("%1 records to write").arg(removal.writes.size()) : removal.refusal;
    });
    // These are the files the written removal changes; their bytes are read once and put back
    // after each timed run.
    const QStringList changed{DataFile::HorasProducao, DataFile::StockProduto, DataFile::MovimProduto};
    QHash<QString, QByteArray> kept;
    for (const QString& f : changed)
        kept[f] = ReadFileContents(folder + f);
    // One session serves every run of the written removal.
    CompanySession session(folder);
    measure(
        "entry taken back (written)", runs, 1500,
        [&] {
            // An empty failure text means the entry was taken back.
            const QString failure = Production::RemoveProductionEntry(session, newest.index, newest.record, today,
                                                                      RegionalSettings::current());
            return failure.isEmpty() ? QStringLiteral("ok") : failure;
        },
        [&] {
            for (const QString& f : changed)
                PutBack(folder + f, kept[f]);
        });

    using MasterLinks::Kind;
    // Each kind of name is counted with its own line and a 1000 ms target; productType is only
    // filled for a product, whose name and type go together.
    auto count = [&](const char* name, Kind kind, const QString& text, const QString& productType = QString()) {
        MasterLinks::Subject subject;
        subject.kind = kind;
        subject.name = text;
        subject.type = productType;
        measure(name, runs, 1000, [&] {
            const MasterLinks::Usage u = MasterLinks::CountUsage(folder, subject);
            // Product and material lines are summed into one figure; active and archived orders
            // are shown as a sum of two.
            return QStringLiteral("'%1': %2 lines, %3 stock, %4+%5 orders, %6 movements, %7 entries")
                .arg(subject.name)
                .arg(u.productLines + u.materialLines)
                .arg(u.stockRecords)
                .arg(u.activeOrders)
                .arg(u.archivedOrders)
                .arg(u.movements)
                .arg(u.productionEntries);
        });
    };
    // Each count takes the first record of its file, so each of these files needs at least one
    // record.
    const auto materials = ReadAllRecords<MateriaPrimaRecord>(folder + DataFile::MateriasPrimas);
    const auto equipment = ReadAllRecords<EquipamentoRecord>(folder + DataFile::Equipamentos);
    const auto suppliers = ReadAllRecords<FornecedorRecord>(folder + DataFile::Fornecedores);
    const auto clients = ReadAllRecords<FornecedorRecord>(folder + DataFile::Clientes);
    count("uses of a raw material", Kind::RawMaterial, materials.front().MateriaPrima.text());
    // The product counted is the one with the most entries found above, with its type.
    count("uses of a product", Kind::Product, product, type);
    count("uses of a supplier", Kind::Supplier, suppliers.front().Nome.text());
    count("uses of a client", Kind::Client, clients.front().Nome.text());
    count("uses of an equipment", Kind::Equipment, equipment.front().Equipamento.text());
    return 0;
}
