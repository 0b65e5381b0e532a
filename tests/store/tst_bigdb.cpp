// The large benchmark company: the promised sizes, references that hold together, neutral numbers
// and dates, and the same bytes for the same seed.
#include "i18n/core/Language.h"
#include "store/AccessPatterns.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/Records.h"
#include "store/RegionalSettings.h"
#include "support/TestSupport.h"

#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTest>

using testsupport::TempFolder;

namespace {

// Runs the generator with the folder and seed; returns its exit code, or -1 when it does not
// finish within 120 s or does not end normally.
int runGenerator(const QString& folder, const QString& seed)
{
    QProcess p;
    p.start(QStringLiteral(QUORVALE_TOOLS_DIR "/quorvale_make_bigdb"), {folder, "--seed", seed});
    if (!p.waitForFinished(120000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Joins product and type with a space; orders, stock and hours records are matched to products
// through this key.
QString key(const QString& name, const QString& type) { return name + ' ' + type; }

} // namespace

// One company is generated with seed 3 in initTestCase and shared by every test; sameSeedSameBytes
// generates a second one beside it.
class TestBigDb : public QObject {
    Q_OBJECT
    TempFolder tmp;
    QString dir;

private Q_SLOTS:
    void initTestCase()
    {
        ResetLanguageTables();
        dir = tmp.path() + "big/";
        QCOMPARE(runGenerator(dir, "3"), 0);
    }

    void sizes()
    {
        // Record counts per file; a file missing from the table expects 0 bytes, since value()
        // returns 0 for unknown names.
        const QHash<QString, int> expected = {
            {DataFile::Produtos, 20000},      {DataFile::MateriasPrimas, 6000}, {DataFile::Fornecedores, 500},
            {DataFile::Clientes, 2000},       {DataFile::Equipamentos, 100},    {DataFile::StockMateria, 3000},
            {DataFile::StockProduto, 5000},   {DataFile::MovimMateria, 200000}, {DataFile::MovimProduto, 200000},
            {DataFile::EncomProduto, 50000},  {DataFile::EncomMateria, 20000},  {DataFile::HorasProducao, 100000}};
        for (int i = 0; i < DataFile::Count; ++i) {
            const auto& f = DataFile::all()[i];
            // Files hold fixed-size records, so the byte size is count times record size, for
            // example 500 suppliers times the supplier record size.
            QCOMPARE(QFileInfo(dir + f.name).size(), qint64(expected.value(f.name)) * f.recordSize);
        }
    }

    void referencesAndFormats()
    {
        // The numbers are parsed with a point decimal separator, so they must not depend on the
        // machine's regional settings.
        ScopedRegionalSettings point(RegionalSettings::pointLocale());
        const auto produtos = ReadAllRecords<ProdutoRecord>(dir + DataFile::Produtos);
        const auto materias = ReadAllRecords<MateriaPrimaRecord>(dir + DataFile::MateriasPrimas);
        QSet<QString> products, materials, suppliers, clients, equipments, pairs;
        for (const auto& p : produtos)
            products.insert(key(p.Produto, p.Tipo));
        for (const auto& m : materias) {
            materials.insert(m.MateriaPrima);
            pairs.insert(m.MateriaPrima.text() + '\t' + m.Fornecedor.text());
        }
        for (const auto& f : ReadAllRecords<FornecedorRecord>(dir + DataFile::Fornecedores))
            suppliers.insert(f.Nome);
        for (const auto& f : ReadAllRecords<FornecedorRecord>(dir + DataFile::Clientes))
            clients.insert(f.Nome);
        for (const auto& e : ReadAllRecords<EquipamentoRecord>(dir + DataFile::Equipamentos))
            equipments.insert(e.Equipamento);
        // The 20000 product records collapse to 5000 product and type keys; the 6000 material
        // records collapse to 3000 names, each name with more than one supplier pair.
        QCOMPARE(products.size(), 5000);
        QCOMPARE(materials.size(), 3000);

        for (const auto& p : produtos) {
            // A composite product names another product key in its material field; any other
            // product names a raw material.
            QVERIFY(p.Composto == 1 ? products.contains(p.MateriaPrima) : materials.contains(p.MateriaPrima));
            // QuantDia must equal Moldes × Quant × Ciclo × 24; for example, 2 moulds, quantity 1.5
            // and cycle 10 give 720.
            const double expected = DecimalText::StrToInt(p.Moldes) * DecimalText::StrToFloat(p.Quant)
                                  * DecimalText::StrToInt(p.Ciclo) * 24;
            QVERIFY(std::fabs(DecimalText::StrToFloat(p.QuantDia) - expected) < 0.001);
        }
        for (const auto& m : materias)
            QVERIFY(suppliers.contains(m.Fornecedor));

        QHash<QString, double> open;
        for (const auto& o : ReadAllRecords<EncomProdutoRecord>(dir + DataFile::EncomProduto)) {
            QVERIFY(products.contains(key(o.product, o.type)));
            QVERIFY(clients.contains(o.client) || o.client.equals(ProductionClient()));
            QVERIFY(DateText::StrToDate(o.date) <= DateText::StrToDate(o.secondDate));
            if (o.state == OrderActive)
                open[key(o.product, o.type)] += DecimalText::StrToFloat(o.quantity) - DecimalText::StrToFloat(o.delivered);
        }
        QSet<QString> stocked;
        for (const auto& s : ReadAllRecords<StockProdutoRecord>(dir + DataFile::StockProduto)) {
            stocked.insert(key(s.product, s.type));
            // Ordered stock must equal that sum, and available must be stock minus ordered; for
            // example, 10 in stock and 3 ordered give 7.
            QCOMPARE(DecimalText::StrToFloat(s.ordered), open.value(key(s.product, s.type)));
            QCOMPARE(DecimalText::StrToFloat(s.available), DecimalText::StrToFloat(s.stock) - DecimalText::StrToFloat(s.ordered));
        }
        // Every product key has stock, and stock exists for no other key.
        QCOMPARE(stocked, products);
        QSet<QString> stockedMaterials;
        for (const auto& s : ReadAllRecords<StockMateriaRecord>(dir + DataFile::StockMateria)) {
            stockedMaterials.insert(s.material);
            // The result is not compared; the field is only put through the number parser.
            DecimalText::StrToFloat(s.reserved);
        }
        QCOMPARE(stockedMaterials, materials);
        for (const auto& o : ReadAllRecords<EncomMateriaRecord>(dir + DataFile::EncomMateria)) {
            QVERIFY(pairs.contains(o.material.text() + '\t' + o.supplier.text()));
            DecimalText::StrToFloat(o.unitCost);
            // The second date of a material order may be empty and is parsed only when present.
            if (!o.secondDate.isEmpty())
                DateText::StrToDate(o.secondDate);
        }
        for (const auto& m : ReadAllRecords<MovimRecord>(dir + DataFile::MovimMateria)) {
            QVERIFY(materials.contains(m.item));
            DecimalText::StrToFloat(m.quantity);
        }
        for (const auto& m : ReadAllRecords<MovimRecord>(dir + DataFile::MovimProduto)) {
            QVERIFY(products.contains(m.item));
            QVERIFY(DateText::StrToDate(m.movementDate) <= DateText::StrToDate(m.realDate));
        }
        for (const auto& h : ReadAllRecords<HorasProducaoRecord>(dir + DataFile::HorasProducao)) {
            QVERIFY(products.contains(key(h.product, h.type)));
            QVERIFY(equipments.contains(h.equipment));
            double total = 0;
            // The six hour kinds of each record must add up to exactly 8.
            for (const QString& t : {h.productionHours.text(), h.setupHours.text(), h.breakdownHours.text(),
                                    h.materialHours.text(), h.personnelHours.text(), h.otherHours.text()})
                total += DecimalText::StrToFloat(t);
            QCOMPARE(total, 8.0);
            QVERIFY(DecimalText::StrToFloat(h.rejected) <= DecimalText::StrToFloat(h.entered));
        }
    }

    void sameSeedSameBytes()
    {
        const QString again = tmp.path() + "again/";
        // Same seed into a fresh folder; every file is then compared byte for byte and named on
        // failure.
        QCOMPARE(runGenerator(again, "3"), 0);
        for (int i = 0; i < DataFile::Count; ++i) {
            const QString name = DataFile::all()[i].name;
            QVERIFY2(testsupport::readFile(dir + name) == testsupport::readFile(again + name), qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestBigDb)
#include "tst_bigdb.moc"
