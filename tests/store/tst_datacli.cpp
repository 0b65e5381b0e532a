// quorvale-data: the check on hand-made companies holding each kind of fault and on the sample, the
// export and import round trips, the import's refusals, the company's resolution and the program's
// command line and exit status.
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "store/AccessPatterns.h"
#include "store/CompanyCheck.h"
#include "store/CompanySession.h"
#include "store/Journal.h"
#include "store/DataCommands.h"
#include "store/NeutralFormat.h"
#include "store/RecordLayout.h"
#include "store/Records.h"
#include "store/RegionalSettings.h"
#include "support/RecordFixtures.h"
#include "support/ProgramHome.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QProcess>
#include <QTest>
#include <QTextStream>

using testsupport::readFile;
using testsupport::TempFolder;
using testsupport::writeFile;

namespace {

// Only read and copied from, never written: sampleCompanyIsClean copies its files into a program
// home, and the export round trip copies them into Acme.
const QString kSample = QStringLiteral(QUORVALE_SAMPLE_DIR "/Test_database/");

// The template size N lets one helper fill a fixed-size field of any capacity; the literal is
// decoded as UTF-8 first, so letters such as "ç" or "€" in this source reach setText as those
// characters.
template <int N>
void set(FixedString<N>& f, const char* text)
{
    f.setText(QString::fromUtf8(text));
}

// status stays -1 until DataCommands::Run returns; out and err hold the standard and error output
// split into lines.
struct Output {
    int status = -1;
    QStringList out, err;
};

// Runs quorvale-data in this process.
Output runCli(const QStringList& args)
{
    // Both streams write into strings, so a command runs inside this process and its texts can be
    // compared exactly.
    QString out, err;
    QTextStream o(&out), e(&err);
    Output r;
    // The tests here expect 0 for success, 1 for findings or a refused import source, and 2 when
    // the command cannot go on (unknown company, damaged file, failed write).
    r.status = DataCommands::Run(args, o, e);
    // QTextStream buffers its writes, so without these flushes the strings could still lack the
    // last lines when they are split.
    o.flush();
    e.flush();
    // SkipEmptyParts drops the empty piece after the final newline, so a command that prints
    // nothing gives an empty list; blank lines in the middle are dropped too.
    r.out = out.split('\n', Qt::SkipEmptyParts);
    r.err = err.split('\n', Qt::SkipEmptyParts);
    return r;
}

// A data root holding the companies Acme and Copy (listed in its settings) and a program folder;
// Acme is a small company without a fault, in neutral formats.
class Companies {
public:
    // The program home gets the options text; the data root's own settings are written below.
    Companies() : home("[Options]\r\nNeutralFormat=1\r\n")
    {
        // Copy is listed so that import may write into it; "Other" is not, which
        // unreadableCompaniesAreRefused relies on.
        writeFile(root.file("Quorvale.ini"), "[Supliers]\r\nNumber=2\r\nSup1=Acme\r\nSup2=Copy\r\n");
        // Both folders exist before anything is written; Copy stays without files until an import
        // fills it, which importWritesAllFilesOrNone checks with empty file lists.
        QDir().mkpath(acme());
        QDir().mkpath(copy());
        writeCleanCompany();
    }
    // The trailing slash lets file names be appended directly, as in acme() + DataFile::Produtos.
    QString acme() const { return root.path() + "Acme/"; }
    QString copy() const { return root.path() + "Copy/"; }

    // Runs quorvale-data with this data root and neutral formats.
    Output run(QStringList args, bool withRoot = true) const
    {
        // Options are appended after the caller's operands; calls that test a locale or how the
        // company is found pass false and give their own options.
        if (withRoot)
            args << "--data-root" << root.path() << "--locale" << "neutral";
        return runCli(args);
    }
    Output check() const { return run({"check", "Acme"}); }

    // Replaces the whole file in Acme with exactly these records.
    template <class R>
    void write(const QString& file, const std::vector<R>& records) const
    {
        WriteAllRecords(acme() + file, records);
    }
    // Reads every record, lets f change the one at index (counted from 0) and writes them all
    // back; findings count from 1, so index 1 of StockProduto is reported as "StockProduto.DAT:2".
    template <class R, class F>
    void change(const QString& file, int index, F&& f) const
    {
        auto records = ReadAllRecords<R>(acme() + file);
        f(records[size_t(index)]);
        write(file, records);
    }
    // The same read-modify-write as change, with the record added at the end; the new record's
    // number in findings is the old count plus one.
    template <class R>
    void append(const QString& file, const R& record) const
    {
        auto records = ReadAllRecords<R>(acme() + file);
        records.push_back(record);
        write(file, records);
    }
    // Each file's bytes are prefixed with its name, so two folders compare equal only when every
    // data file holds the same bytes under the same name.
    QByteArray bytesOf(const QString& folder) const
    {
        QByteArray all;
        for (int i = 0; i < DataFile::Count; ++i)
            all += DataFile::all()[i].name.toUtf8() + ':' + readFile(folder + DataFile::all()[i].name);
        return all;
    }

    // Members are built in declaration order, so home exists before root; the constructor body
    // then fills root.
    testsupport::ProgramHome home;
    TempFolder root;

private:
    // Writes 16 records over the 12 data files (2 products, 2 raw materials, 1 supplier, 1 client,
    // 1 equipment, 1 + 2 stock, 1 + 1 movements, 2 + 1 orders, 1 production entry), the counts
    // cleanCompanyHasNoFinding expects.
    void writeCleanCompany() const
    {
        // kit starts as a copy of the empty record, so both products begin with the same zeroed
        // bytes before their fields are set.
        ProdutoRecord balde = EmptyRecord<ProdutoRecord>(), kit = balde;
        // Kit is the composite product (flag 1) whose component is "Balde Azul", the name and type
        // of the first product joined by one space; compositeLinesNamingNoProduct changes this
        // line.
        for (auto [p, name, material, quant, un, ciclo, dia, composite, op] :
             {std::tuple{&balde, "Balde", "PP", "0.5", "kg", "60", "720", 0, "Injecção"},
              std::tuple{&kit, "Kit", "Balde Azul", "2", "un", "10", "480", 1, "Montagem"}}) {
            set(p->Produto, name), set(p->Tipo, "Azul"), set(p->MateriaPrima, material), set(p->Quant, quant);
            set(p->Un, un), set(p->Ciclo, ciclo), set(p->QuantDia, dia), set(p->Moldes, "1"), set(p->Operacao, op);
            // Composto is a byte flag rather than text; the check accepts only 0 and 1 in such
            // flags.
            p->Composto = std::uint8_t(composite);
        }
        write(DataFile::Produtos, std::vector{balde, kit});
        // PE has only a name and unit, which the check accepts, so missing prices and suppliers
        // raise no finding.
        MateriaPrimaRecord pp = EmptyRecord<MateriaPrimaRecord>(), pe = pp;
        set(pp.MateriaPrima, "PP"), set(pp.Referencia, "R1"), set(pp.Preco, "1.5"), set(pp.Fornecedor, "Plast"), set(pp.Un, "kg");
        set(pe.MateriaPrima, "PE"), set(pe.Un, "kg"); // no price and no supplier: allowed
        write(DataFile::MateriasPrimas, std::vector{pp, pe});
        // Suppliers and clients share one record type: Plast goes to Fornecedores.DAT and Loja
        // Central to Clientes.DAT, the names the raw material and the orders refer to.
        FornecedorRecord plast = EmptyRecord<FornecedorRecord>(), loja = plast;
        set(plast.Nome, "Plast"), set(loja.Nome, "Loja Central");
        write(DataFile::Fornecedores, std::vector{plast});
        write(DataFile::Clientes, std::vector{loja});
        // The equipment named by the production entry; namesTheMasterFilesDoNotHold changes the
        // entry's name to one this file does not hold.
        EquipamentoRecord injectora = EmptyRecord<EquipamentoRecord>();
        set(injectora.Equipamento, "Injectora 80T"), set(injectora.Quant, "1"), set(injectora.Custo, "18.5");
        write(DataFile::Equipamentos, std::vector{injectora});
        // One stock record for PP; twoStockRecordsForOneItem appends a copy of it to get a
        // duplicate.
        StockMateriaRecord sm = EmptyRecord<StockMateriaRecord>();
        set(sm.material, "PP"), set(sm.stock, "100"), set(sm.reserved, "10"), set(sm.onOrder, "0"), set(sm.date, "01/09/2026");
        write(DataFile::StockMateria, std::vector{sm});
        // Balde keeps available = stock - ordered (50 - 30 = 20), and its 30 ordered equals the
        // active order's 40 less 10 delivered; Kit's 1.0004 - 0, written with "0.###", is "1", so
        // its available of 1 passes.
        StockProdutoRecord sb = EmptyRecord<StockProdutoRecord>(), sk = sb;
        set(sb.product, "Balde"), set(sb.type, "Azul"), set(sb.stock, "50"), set(sb.available, "20"), set(sb.ordered, "30");
        set(sk.product, "Kit"), set(sk.type, "Azul"), set(sk.stock, "1.0004"), set(sk.available, "1"), set(sk.ordered, "0");
        set(sb.date, "01/09/2026"), set(sk.date, "02/09/2026");
        write(DataFile::StockProduto, std::vector{sb, sk});
        // The product movement names its item as product and type ("Balde Azul"); the raw-material
        // movement names the material alone.
        MovimRecord mm = EmptyRecord<MovimRecord>(), mp = mm;
        set(mm.item, "PP"), set(mp.item, "Balde Azul");
        // Both movements get the same quantity, dates and type, so they differ only in their item.
        for (MovimRecord* m : {&mm, &mp})
            set(m->quantity, "-5"), set(m->movementDate, "01/09/2026"), set(m->realDate, "02/09/2026"), set(m->type, "SS");
        write(DataFile::MovimMateria, std::vector{mm});
        write(DataFile::MovimProduto, std::vector{mp});
        // production is copied from the empty order here only to be declared; it is copied again
        // once order is filled.
        EncomProdutoRecord order = EmptyRecord<EncomProdutoRecord>(), production = order;
        set(order.product, "Balde"), set(order.type, "Azul"), set(order.client, "Loja Central"), set(order.quantity, "40");
        set(order.date, "01/09/2026"), set(order.reference, "E0001"), set(order.delivered, "10");
        // This second copy carries the product, quantity, dates and delivered count of the filled
        // order; the client, reference and state are then changed so this one is on hold.
        production = order;
        set(production.client, "Produção"), set(production.reference, "E0002"), production.state = OrderOnHold;
        write(DataFile::EncomProduto, std::vector{order, production});
        // The one purchase order: 100 of PP with 0 received, from supplier Plast, using the raw
        // material's reference R1.
        EncomMateriaRecord purchase = EmptyRecord<EncomMateriaRecord>();
        set(purchase.material, "PP"), set(purchase.materialReference, "R1"), set(purchase.supplier, "Plast");
        set(purchase.quantity, "100"), set(purchase.date, "01/09/2026"), set(purchase.secondDate, "15/09/2026");
        set(purchase.reference, "C0001"), set(purchase.received, "0"), set(purchase.unitCost, "1.5");
        write(DataFile::EncomMateria, std::vector{purchase});
        // The production entry names product and type separately, unlike the movements, and its
        // equipment must match Equipamentos.DAT.
        HorasProducaoRecord entry = EmptyRecord<HorasProducaoRecord>();
        set(entry.product, "Balde"), set(entry.type, "Azul"), set(entry.entered, "100"), set(entry.rejected, "2");
        set(entry.date, "01/09/2026"), set(entry.note, "J.Silva");
        set(entry.equipment, "Injectora 80T"); // kept as its first 10 characters
        // Every hour field gets "7.5" or "0"; otherHours is set after this loop, since setting it
        // before would leave it "0".
        for (auto* h : {&entry.productionHours, &entry.setupHours, &entry.breakdownHours, &entry.materialHours,
                        &entry.personnelHours, &entry.otherHours})
            set(*h, h == &entry.productionHours ? "7.5" : "0");
        set(entry.otherHours, "0.5");
        // With this write all 12 files hold records; nothing in Acme is left empty.
        write(DataFile::HorasProducao, std::vector{entry});
    }
};

// The records of the imported company are those of the original, field by field, with nothing
// after the texts (the original's old bytes there are not kept).
void compareRecords(const QString& original, const QString& imported)
{
    // For each file, the two copies must have the same size; each whole record is then compared
    // field by field.
    for (const RecordLayout::File& f : RecordLayout::Files()) {
        const QByteArray before = readFile(original + f.name), after = readFile(imported + f.name);
        QCOMPARE(after.size(), before.size());
        // Integer division skips a trailing partial record; the size comparison above already
        // covers such bytes.
        for (qsizetype k = 0; k < before.size() / f.recordSize; ++k)
            for (const RecordLayout::Field& field : f.fields) {
                // a points into the original's record k and b into the imported one's, at k times
                // the record size.
                const char* a = before.constData() + k * f.recordSize;
                const char* b = after.constData() + k * f.recordSize;
                QCOMPARE(field.bytes(b), field.bytes(a));
                QCOMPARE(field.byteValue(b), field.byteValue(a));
                // A text field is a length byte followed by capacity bytes, so its text starts at
                // offset + 1 and the bytes after it must be zero in the import.
                if (!field.isByte()) {
                    // Example: Telefone set to "22" in a field of capacity 15 leaves 13 bytes that
                    // must be zero in Copy, though Acme still holds the older text there.
                    const int unused = field.capacity - int(field.bytes(b).size());
                    QCOMPARE(QByteArray(b + field.offset + 1 + field.bytes(b).size(), unused), QByteArray(unused, '\0'));
                }
            }
    }
}

} // namespace

// Each test function builds its own Companies, so no test sees another's changes.
class TestDataCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test function, so all of them read messages from the
    // tables in the same reset state.
    void initTestCase() { ResetLanguageTables(); }

    // --- check: a clean company, then one kind of fault at a time ---------------------------------

    void cleanCompanyHasNoFinding()
    {
        // Findings go to the standard output, one per line; the summary goes to the error output.
        Companies c;
        const Output r = c.check();
        QCOMPARE(r.out, QStringList());
        QCOMPARE(r.status, 0);
        // The counts 16 and 12 are those written by writeCleanCompany.
        QVERIFY2(r.err.value(0).startsWith("quorvale-data check: Acme: 0 finding(s) in 16 records of 12 data files"),
                 qPrintable(r.err.join('\n')));
    }

    void fileOfPartRecords()
    {
        Companies c;
        // One 85-byte record plus 40 bytes makes 125; the finding is placed at record 2, where the
        // incomplete record would start.
        writeFile(c.acme() + DataFile::StockMateria, readFile(c.acme() + DataFile::StockMateria) + QByteArray(40, 'x'));
        const Output r = c.check();
        QCOMPARE(r.out, QStringList{"StockMateria.DAT:2: 40 bytes after the last whole record: 125 bytes are not a "
                                    "whole number of 85-byte records"});
        QCOMPARE(r.status, 1);
    }

    void lengthByteAboveCapacity()
    {
        Companies c;
        // len is the raw length byte, set past Un's capacity of 5 without changing the text bytes.
        c.change<ProdutoRecord>(DataFile::Produtos, 0, [](ProdutoRecord& p) { p.Un.len = 9; });
        const Output r = c.check();
        QCOMPARE(r.out, QStringList{"Produtos.DAT:1: Un: length byte 9 is above the field's capacity of 5"});
        QCOMPARE(r.status, 1);
    }

    void numbersThatDoNotRead()
    {
        Companies c;
        // With the point locale, "0,5" is no number, and "1." is refused where a whole number is
        // wanted.
        c.change<ProdutoRecord>(DataFile::Produtos, 0, [](ProdutoRecord& p) { set(p.Quant, "0,5"), set(p.Moldes, "1."); });
        // An empty cost raises nothing, while the empty movement quantity on the next line does.
        c.change<EquipamentoRecord>(DataFile::Equipamentos, 0, [](EquipamentoRecord& e) { e.Custo.clear(); }); // may be empty
        c.change<MovimRecord>(DataFile::MovimMateria, 0, [](MovimRecord& m) { m.quantity.clear(); });
        const Output r = c.check();
        // Findings come in the files' order (Produtos before MovimMateria) and, within a record,
        // in field order.
        QCOMPARE(r.out, QStringList({"Produtos.DAT:1: Quant: '0,5' is not a number",
                                     "Produtos.DAT:1: Moldes: '1.' is not a whole number",
                                     "MovimMateria.DAT:1: quantity: '' is not a number"}));
        QCOMPARE(r.status, 1);
        // The same text reads in a comma locale, where the point does not.
        const Output comma = c.run({"check", "Acme", "--data-root", c.root.path(), "--locale", "pt_PT"}, false);
        QVERIFY(!comma.out.contains("Produtos.DAT:1: Quant: '0,5' is not a number"));
        QVERIFY(comma.out.contains("MateriasPrimas.DAT:1: Preco: '1.5' is not a number"));
    }

    void datesThatDoNotRead()
    {
        Companies c;
        // 31 February does not exist; the other two dates fail for their year and for their
        // format.
        c.change<StockMateriaRecord>(DataFile::StockMateria, 0, [](StockMateriaRecord& s) { set(s.date, "31/02/2026"); });
        c.change<EncomProdutoRecord>(DataFile::EncomProduto, 0, [](EncomProdutoRecord& o) { set(o.secondDate, "2026-09-01"); });
        c.change<StockProdutoRecord>(DataFile::StockProduto, 1, [](StockProdutoRecord& s) { set(s.date, "01/01/0001"); });
        const Output r = c.check();
        // StockProduto record index 1 (Kit) is reported as record 2, and the files keep their
        // order, not the order of the changes.
        QCOMPARE(r.out, QStringList({"StockMateria.DAT:1: date: '31/02/2026' is not a date",
                                     "StockProduto.DAT:2: date: '01/01/0001': the year 1 is outside 1900 to 2099",
                                     "EncomProduto.DAT:1: secondDate: '2026-09-01' is not a date"}));
        QCOMPARE(r.status, 1);
    }

    void flagsOtherThanZeroAndOne()
    {
        Companies c;
        // operationOnly is a byte flag; 2 is neither value the check allows.
        c.change<HorasProducaoRecord>(DataFile::HorasProducao, 0, [](HorasProducaoRecord& h) { h.operationOnly = 2; });
        const Output r = c.check();
        QCOMPARE(r.out, QStringList{"HorasProducao.DAT:1: operationOnly: flag 2 is neither 0 nor 1"});
        QCOMPARE(r.status, 1);
    }

    void orderStatesOutOfRange()
    {
        Companies c;
        // The finding lists the three accepted states, so 3 is the first value out of range.
        c.change<EncomMateriaRecord>(DataFile::EncomMateria, 0, [](EncomMateriaRecord& o) { o.state = 3; });
        const Output r = c.check();
        QCOMPARE(r.out, QStringList{"EncomMateria.DAT:1: state: order state 3 is not 0 (active), 1 (archived) or 2 (on hold)"});
        QCOMPARE(r.status, 1);
    }

    void twoStockRecordsForOneItem()
    {
        Companies c;
        // A copy of the PP stock record makes record 2 a second stock record of the same material.
        c.append(DataFile::StockMateria, ReadAllRecords<StockMateriaRecord>(c.acme() + DataFile::StockMateria)[0]);
        auto kit = ReadAllRecords<StockProdutoRecord>(c.acme() + DataFile::StockProduto)[1];
        // Kit copied unchanged becomes StockProduto record 3, a duplicate of record 2.
        c.append(DataFile::StockProduto, kit);
        set(kit.type, "Azul "); // another type: another product (which Produtos.DAT lacks)
        // With a trailing space the type differs, so record 4 is no duplicate; it names a product
        // Produtos.DAT lacks instead.
        c.append(DataFile::StockProduto, kit);
        const Output r = c.check();
        QCOMPARE(r.out, QStringList({"StockMateria.DAT:2: material: a second stock record of 'PP' (the first is record 1)",
                                     "StockProduto.DAT:3: product: a second stock record of 'Kit Azul' (the first is record 2)",
                                     "StockProduto.DAT:4: product: no product 'Kit' of type 'Azul ' in Produtos.DAT"}));
        QCOMPARE(r.status, 1);
    }

    void availableThatIsNotStockMinusOrdered()
    {
        Companies c; // Kit: stock 1.0004, ordered 0 and available 1, as "0.###" writes it: no finding
        // Balde's available becomes 25 while stock 50 - ordered 30 still gives 20, which the
        // finding states.
        c.change<StockProdutoRecord>(DataFile::StockProduto, 0, [](StockProdutoRecord& s) { set(s.available, "25"); });
        const Output r = c.check();
        QCOMPARE(r.out, QStringList{"StockProduto.DAT:1: available: available 25 is not stock 50 - ordered 30 (20)"});
        QCOMPARE(r.status, 1);
    }

    void namesTheMasterFilesDoNotHold()
    {
        Companies c;
        // The names must match exactly: "pp" against "PP" and a doubled space in "Balde  Azul" are
        // findings too.
        c.change<ProdutoRecord>(DataFile::Produtos, 0, [](ProdutoRecord& p) { set(p.MateriaPrima, "PVC"); });
        c.change<MateriaPrimaRecord>(DataFile::MateriasPrimas, 1, [](MateriaPrimaRecord& m) { set(m.Fornecedor, "Nobody"); });
        c.change<StockMateriaRecord>(DataFile::StockMateria, 0, [](StockMateriaRecord& s) { set(s.material, "pp"); });
        c.change<MovimRecord>(DataFile::MovimProduto, 0, [](MovimRecord& m) { set(m.item, "Balde  Azul"); });
        c.change<EncomProdutoRecord>(DataFile::EncomProduto, 0, [](EncomProdutoRecord& o) { set(o.client, "Loja"); });
        c.change<EncomMateriaRecord>(DataFile::EncomMateria, 0, [](EncomMateriaRecord& o) { set(o.supplier, "Plastic"); });
        // Both fields of the one entry are wrong, so HorasProducao record 1 gives two findings,
        // product before equipment.
        c.change<HorasProducaoRecord>(DataFile::HorasProducao, 0, [](HorasProducaoRecord& h) {
            set(h.type, "Verde"), set(h.equipment, "Injectora");
        });
        const Output r = c.check();
        QCOMPARE(r.out, QStringList({"Produtos.DAT:1: MateriaPrima: no raw material 'PVC' in MateriasPrimas.DAT",
                                     "MateriasPrimas.DAT:2: Fornecedor: no supplier 'Nobody' in Fornecedores.DAT",
                                     "StockMateria.DAT:1: material: no raw material 'pp' in MateriasPrimas.DAT",
                                     "MovimProduto.DAT:1: item: no product 'Balde  Azul' in Produtos.DAT",
                                     "EncomProduto.DAT:1: client: no client 'Loja' in Clientes.DAT",
                                     "EncomMateria.DAT:1: supplier: no supplier 'Plastic' in Fornecedores.DAT",
                                     "HorasProducao.DAT:1: product: no product 'Balde' of type 'Verde' in Produtos.DAT",
                                     "HorasProducao.DAT:1: equipment: no equipment 'Injectora' in Equipamentos.DAT"}));
        QCOMPARE(r.status, 1);
    }

    void compositeLinesNamingNoProduct()
    {
        Companies c;
        // kit is read before the change below, so the copies appended later keep the original
        // fields apart from the component.
        auto kit = ReadAllRecords<ProdutoRecord>(c.acme() + DataFile::Produtos)[1];
        // No product "Balde" of type "Verde" exists, so Kit's component names no product.
        c.change<ProdutoRecord>(DataFile::Produtos, 1, [](ProdutoRecord& p) { set(p.MateriaPrima, "Balde Verde"); });
        set(kit.MateriaPrima, "Kit Azul");
        // The appended copy (record 3) names itself, "Kit Azul", as its component.
        c.append(DataFile::Produtos, kit);
        // A product whose "name type" takes 41 characters, and a line naming it cut at 40.
        auto longProduct = ReadAllRecords<ProdutoRecord>(c.acme() + DataFile::Produtos)[0];
        set(longProduct.Produto, "Caixa Organizadora G"), set(longProduct.Tipo, "Transparente Fosco 2");
        // "Caixa Organizadora G" and "Transparente Fosco 2" have 20 characters each; joined by a
        // space they make 41, one more than a component line holds.
        c.append(DataFile::Produtos, longProduct);
        set(kit.MateriaPrima, "Caixa Organizadora G Transparente Fosco ");
        c.append(DataFile::Produtos, kit);
        const Output r = c.check();
        QCOMPARE(r.out, QStringList({"Produtos.DAT:2: MateriaPrima: the component 'Balde Verde' is no product of Produtos.DAT",
                                     "Produtos.DAT:3: MateriaPrima: the component 'Kit Azul' is the product itself",
                                     "Produtos.DAT:5: MateriaPrima: the component 'Caixa Organizadora G Transparente Fosco ' "
                                     "is cut at the field's 40 characters and names no product of Produtos.DAT"}));
        QCOMPARE(r.status, 1);
    }

    void findingsAsJsonLines()
    {
        Companies c;
        // The item holds a quote and a backslash, which the JSON line must escape as \" and \\.
        c.change<MovimRecord>(DataFile::MovimMateria, 0, [](MovimRecord& m) { set(m.item, "P\"P\\"); });
        const Output r = c.run({"check", "--json", "Acme"});
        // --json writes one object per finding with file, record, field, kind and text.
        QCOMPARE(r.out, QStringList{R"({"file":"MovimMateria.DAT","record":1,"field":"item","kind":"reference",)"
                                    R"("text":"no raw material 'P\"P\\' in MateriasPrimas.DAT"})"});
        QCOMPARE(r.status, 1);
    }

    // The sample company as the build makes it, not yet converted: its neutral formats are taken.
    void sampleCompanyIsClean()
    {
        // The settings list Test_database, so runCli can find the company without --data-root.
        testsupport::ProgramHome home("[Supliers]\r\nNumber=1\r\nSup1=Test_database\r\n");
        for (int i = 0; i < DataFile::Count; ++i) {
            // QFile::copy does not overwrite an existing file, so each file is removed first.
            QFile::remove(home.file("Test_database/" + DataFile::all()[i].name));
            QVERIFY(QFile::copy(kSample + DataFile::all()[i].name, home.file("Test_database/" + DataFile::all()[i].name)));
        }
        const Output r = runCli({"check", "Test_database"});
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out.join('\n')));
        QCOMPARE(r.status, 0);
        // The error output notes that the sample still holds neutral formats.
        QVERIFY2(r.err.value(0).contains("neutral formats: the program has not converted the sample yet"), qPrintable(r.err.join('\n')));
        // Converted once into a comma locale, as the program does at its first start: still clean.
        ScopedRegionalSettings comma(RegionalSettings::commaLocale());
        IniFile settings(home.file("Quorvale.ini"));
        // The conversion works on the copy in the program home and must report no problem.
        QVERIFY(ConvertNeutralFormat(settings, home.file("Test_database")).problems.isEmpty());
        const CompanyCheck::Result converted = CompanyCheck::Check(home.file("Test_database"), false);
        QStringList lines;
        for (const CompanyCheck::Finding& f : converted.findings)
            lines << f.line();
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
    }

    // --- What cannot be read ----------------------------------------------------------------------

    void unreadableCompaniesAreRefused()
    {
        Companies c;
        // A name absent from the settings is refused with status 2 and the list of names the
        // settings do hold.
        Output r = c.run({"check", "Other"});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, QStringList{"quorvale-data check: 'Other' is not a company of " + QDir::toNativeSeparators(c.root.file("Quorvale.ini"))
                                    + " (it lists: Acme, Copy)"});
        // Copy is still listed but its folder is gone, so export refuses before creating its
        // output folder.
        QVERIFY(QDir(c.copy()).removeRecursively());
        r = c.run({"export", "Copy", c.root.file("out")});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.value(0).endsWith("of the company 'Copy' does not exist"));
        QVERIFY(!QFileInfo::exists(c.root.file("out")));
        // A data file that is a folder cannot be read.
        QVERIFY(QFile::remove(c.acme() + DataFile::Clientes));
        QVERIFY(QDir().mkpath(c.acme() + DataFile::Clientes));
        r = c.check();
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.value(0).contains("Clientes.DAT"), qPrintable(r.err.join('\n')));
    }

    // --- Export and import ------------------------------------------------------------------------

    void sampleExportsAsItsSourcesAndImportsBack()
    {
        TempFolder out;
        Companies c;
        for (int i = 0; i < DataFile::Count; ++i)
            writeFile(c.acme() + DataFile::all()[i].name, readFile(kSample + DataFile::all()[i].name));
        // Acme is named by its folder's path here, not by its name.
        Output r = c.run({"export", c.acme(), out.path()}); // by the folder's path
        QCOMPARE(r.status, 0);
        // Export prints one line per data file.
        QCOMPARE(r.out.size(), DataFile::Count);
        for (const RecordLayout::File& f : RecordLayout::Files())
            QVERIFY2(readFile(out.file(f.csvName())) == readFile(QUORVALE_SOURCE_DIR "/data/sample/" + f.csvName()),
                     qPrintable(f.csvName()));
        // The company for the import is given by --company here; later imports give it as an
        // operand.
        r = c.run({"import", out.path(), "--company", "Copy"});
        QCOMPARE(r.status, 0);
        // The import must give back the same bytes in every data file.
        QCOMPARE(c.bytesOf(c.copy()), c.bytesOf(c.acme()));
    }

    // Texts with letters of Windows-1252, quotes, commas and line breaks, and old bytes after them:
    // the same records come back, without the old bytes.
    void windows1252RoundTrip()
    {
        Companies c;
        // The address holds a comma, quotes and a line break, which CSV must quote; the contact
        // holds letters that Windows-1252 has.
        c.change<FornecedorRecord>(DataFile::Clientes, 0, [](FornecedorRecord& f) {
            set(f.Morada, "Rua da Alegria, 12 \"B\"\r\n4000-001 Porto – 3º Esq.");
            set(f.Contacto, "Œuvre €"), set(f.Fax, " "), set(f.Email, "x@y.pt");
            set(f.Telefone, "22 123 456 789"); // 14 of 15
            // setText("22") after a 14-character text leaves the rest of the old bytes behind the
            // length byte; export must not carry them over.
            f.Telefone.setText("22"); // the rest of the old text stays behind the length
        });
        c.change<ProdutoRecord>(DataFile::Produtos, 1, [](ProdutoRecord& p) {
            // A byte past the end of Un's text, so only Acme keeps it; compareRecords wants zero
            // there in Copy.
            p.Un.data[4] = char(0x81);
            // The literal is split because "\x81agem" would read "\x81a" as a single hex escape;
            // 0x81 has no character in Windows-1252 yet must round-trip.
            p.Operacao.setBytes("Mont\x81" "agem"); // a byte Windows-1252 leaves undefined
        });
        TempFolder out;
        QCOMPARE(c.run({"export", "Acme", out.path()}).status, 0);
        // The whole field is quoted and each quote doubled, and the line break stays inside the
        // quotes.
        QVERIFY(readFile(out.file("Clientes.csv")).contains("\"Rua da Alegria, 12 \"\"B\"\"\r\n4000-001 Porto – 3º Esq.\""));
        QCOMPARE(c.run({"import", out.path(), "Copy"}).status, 0);
        compareRecords(c.acme(), c.copy());
        // The contact must come back as the same letters, not only as the same bytes.
        QCOMPARE(ReadAllRecords<FornecedorRecord>(c.copy() + DataFile::Clientes)[0].Contacto.text(), QString("Œuvre €"));
    }

    // A fault anywhere: every fault named with file, line and field, and not a byte written.
    void importRefusesFaultySources_data()
    {
        // Each row replaces the first occurrence of "from" with "to" in one exported CSV;
        // "expected" is the first error line, after the CSV's path.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("too long") << "Fornecedores.csv" << "Plast" << "Plastiquímica e Filhos Limitada"
                                  << "Fornecedores.csv:2: field Nome: 'Plastiquímica e Filhos Limitada' has 31 "
                                     "characters; the field holds at most 30";
        // The commas around 100 pick the stock column of StockMateria.csv.
        QTest::newRow("number") << "StockMateria.csv" << ",100," << ",1e,"
                                << "StockMateria.csv:2: field stock: '1e' is not a number in the company's format "
                                   "(decimal separator '.')";
        QTest::newRow("date") << "EncomMateria.csv" << "15/09/2026" << "15.09.2026"
                              << "EncomMateria.csv:2: field secondDate: '15.09.2026' is not a date in the company's "
                                 "format (dd/MM/yyyy)";
        // A character the stored bytes cannot hold is refused in a number or a date too: it would be
        // stored cut there ("" for the number, "15/09" for the date, read as this year's).
        QTest::newRow("byte-order mark in a number")
            << "StockMateria.csv" << ",100," << QString::fromUtf8(",\xEF\xBB\xBF-100,")
            << "StockMateria.csv:2: field stock: character U+feff cannot be written in Windows-1252";
        QTest::newRow("ideographic blank in a date")
            << "EncomMateria.csv" << "15/09/2026" << QString::fromUtf8("15/09\xE3\x80\x80/2026")
            << "EncomMateria.csv:2: field secondDate: character U+3000 cannot be written in Windows-1252";
        // The format is right but the year 26 falls outside 1900 to 2099.
        QTest::newRow("year") << "EncomMateria.csv" << "15/09/2026" << "15/09/0026"
                              << "EncomMateria.csv:2: field secondDate: '15/09/0026': the year 26 is outside 1900 to 2099";
        QTest::newRow("flag") << "Produtos.csv" << ",0,Inj" << ",2,Inj" << "Produtos.csv:2: field Composto: '2' is not a flag";
        QTest::newRow("state") << "EncomProduto.csv" << ",2\n" << ",x\n" << "EncomProduto.csv:3: field state: 'x' is not an order state";
        QTest::newRow("Windows-1252") << "Clientes.csv" << "Loja" << "Loja ✓"
                                      << "Clientes.csv:2: field Nome: character '✓' (U+2713) cannot be written in Windows-1252";
        // One field more than the record's 5 gives a field-count error.
        QTest::newRow("fields") << "MovimMateria.csv" << ",SS" << ",SS,x" << "MovimMateria.csv:2: 6 fields, expected 5";
        // An opening quote with no closing quote leaves the field open.
        QTest::newRow("quote") << "Equipamentos.csv" << "Injectora" << "\"Injectora" << "Equipamentos.csv:2: a quoted field is not closed";
    }
    void importRefusesFaultySources()
    {
        QFETCH(QString, file);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        Companies c;
        TempFolder csv;
        // Export and a first import give Copy a baseline; the second import must leave it as it
        // is.
        QCOMPARE(c.run({"export", "Acme", csv.path()}).status, 0);
        QCOMPARE(c.run({"import", csv.path(), "Copy"}).status, 0);
        const QByteArray before = c.bytesOf(c.copy());
        QString text = QString::fromUtf8(readFile(csv.file(file)));
        QVERIFY2(text.contains(from), qPrintable(text));
        // Only the first occurrence is replaced, at the index found by indexOf.
        writeFile(csv.file(file), text.replace(text.indexOf(from), from.size(), to).toUtf8());
        const Output r = c.run({"import", csv.path(), "Copy"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.value(0).startsWith("quorvale-data import: " + QDir::toNativeSeparators(csv.file(expected))),
                 qPrintable(r.err.join('\n')));
        // The first line names the fault and the last says no file was written.
        QVERIFY(r.err.last().endsWith("nothing written"));
        QCOMPARE(c.bytesOf(c.copy()), before);
        // The file count also shows that no temporary file was left beside the data files.
        QCOMPARE(QDir(c.copy()).entryList(QDir::Files).size(), DataFile::Count); // no temporary file left
    }

    void importWritesAllFilesOrNone()
    {
        Companies c;
        TempFolder csv;
        QCOMPARE(c.run({"export", "Acme", csv.path()}).status, 0);
        // Without one source file the import writes no file at all into the empty Copy.
        QVERIFY(QFile::remove(csv.file("HorasProducao.csv")));
        Output r = c.run({"import", csv.path(), "Copy"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.value(0).contains("HorasProducao.csv: cannot be read"));
        QCOMPARE(QDir(c.copy()).entryList(QDir::Files), QStringList());
        // The export is repeated to restore the removed CSV before the dry run.
        QCOMPARE(c.run({"export", "Acme", csv.path()}).status, 0);
        // --dry-run succeeds but leaves Copy without files.
        QCOMPARE(c.run({"import", "--dry-run", csv.path(), "Copy"}).status, 0);
        QCOMPARE(QDir(c.copy()).entryList(QDir::Files), QStringList());
        {
            // Writes stop at 200 bytes inside this block only, so the import after it runs without
            // the limit.
            testsupport::FileSizeLimit limit(200); // a temporary file cannot be written in full
            r = c.run({"import", csv.path(), "Copy"});
        }
        QCOMPARE(r.status, 2);
        // The error carries the system's message for a file past the size limit, and again no file
        // is left in Copy.
        QVERIFY2(r.err.value(0).contains("File too large"), qPrintable(r.err.join('\n')));
        QCOMPARE(QDir(c.copy()).entryList(QDir::Files), QStringList());
        QCOMPARE(c.run({"import", csv.path(), "Copy"}).status, 0);
        compareRecords(c.acme(), c.copy());
    }

    // Every command first completes or undoes a write that was interrupted in the company, and
    // says so on the error output; one that cannot be completed stops it before anything is read.
    void anInterruptedWriteIsSettledBeforeTheCommand()
    {
        Companies c;
        // The booking puts PP's stock record back with stock 90, encoded as a journal in the
        // company folder as if a booking had stopped midway.
        StockMateriaRecord pp = ReadAllRecords<StockMateriaRecord>(c.acme() + DataFile::StockMateria)[0];
        set(pp.stock, "90");
        WritePlan booking(WritePlan::Operation::Booking, "PP");
        booking.Put(DataFile::StockMateria, 0, pp);
        writeFile(c.acme() + CompanySession::JournalName, Journal::Encode(booking));
        // A stray file beside the data files; after the check it must be gone as well.
        writeFile(c.acme() + "Produtos.DAT.KGVMFF", "left by an old version");
        Output r = c.check();
        QCOMPARE(r.status, 0);
        // The check completes the booking, says so on the error output, and still exits 0.
        QCOMPARE(r.err.value(0), QString("quorvale-data check: The last booking (PP) was interrupted and has been completed."));
        QCOMPARE(ReadAllRecords<StockMateriaRecord>(c.acme() + DataFile::StockMateria)[0].stock.text(), QString("90"));
        // The count shows that the journal and the stray file are gone after the booking was
        // completed.
        QCOMPARE(QDir(c.acme()).entryList(QDir::Files).size(), DataFile::Count);

        // The journal names new contents for Produtos.DAT but no temporary file holds them, so the
        // import cannot be completed.
        WritePlan import(WritePlan::Operation::Import);
        import.Replace(DataFile::Produtos, "new contents whose temporary file is lost");
        writeFile(c.acme() + CompanySession::JournalName, Journal::Encode(import));
        const QByteArray before = c.bytesOf(c.acme());
        r = c.run({"export", "Acme", c.root.file("csv")});
        // The export stops with status 2, leaves every data file unchanged and creates no output
        // folder.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.value(0).startsWith("quorvale-data export: The last import was interrupted and could not be "
                                           "completed: The new contents of "),
                 qPrintable(r.err.join('\n')));
        QCOMPARE(c.bytesOf(c.acme()), before);
        QVERIFY(!QFileInfo::exists(c.root.file("csv")));
    }

    void exportRefusesDamagedFiles()
    {
        Companies c;
        // The same length-byte fault that check reports as a finding makes export refuse with
        // status 2.
        c.change<ProdutoRecord>(DataFile::Produtos, 0, [](ProdutoRecord& p) { p.Un.len = 9; });
        TempFolder out;
        const Output r = c.run({"export", "Acme", out.file("csv")});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, QStringList({"quorvale-data export: Produtos.DAT:1: Un: length byte 9 is above the field's capacity of 5",
                                     "quorvale-data export: 1 damaged field(s) or file(s); nothing written"}));
        // The output folder is not created when export refuses.
        QVERIFY(!QFileInfo::exists(out.file("csv")));
    }

    // --- The command line -------------------------------------------------------------------------

    void commandLine()
    {
        Companies c;
        Output r = c.run({"--help"}, false);
        QCOMPARE(r.status, 0);
        // The general help lists each command with its operands, indented by two spaces.
        QVERIFY(r.out.contains("  check COMPANY"));
        QVERIFY(r.out.contains("  import CSVDIR COMPANY"));
        // Each command's help starts with its usage line, and "help NAME" prints the same text.
        for (const DataCommands::Command& command : DataCommands::Commands()) {
            r = c.run({command.name, "--help"}, false);
            QCOMPARE(r.status, 0);
            QCOMPARE(r.out.value(0), "Usage: " + command.usage());
            QCOMPARE(c.run({"help", command.name}, false).out, r.out);
        }
        // No command at all is a usage error, status 2.
        QCOMPARE(c.run({}, false).status, 2);
        r = c.run({"frobnicate"});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err.value(0), QString("quorvale-data: unknown command 'frobnicate'"));
        // An option of another command is unknown to export.
        r = c.run({"export", "Acme", "--json", "out"});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err.value(0), QString("quorvale-data export: unknown option '--json'"));
        QCOMPARE(c.run({"export", "Acme"}).err.value(0), QString("quorvale-data export: expects COMPANY OUTDIR, got 1 operand(s)"));
        QCOMPARE(c.run({"check", "Acme", "--data-root", c.root.path(), "--locale", "xx_YY"}, false).err.value(0),
                 QString("quorvale-data check: unknown locale 'xx_YY'"));
        // By --company, by the folder's path (any letter case of the name), and from the program
        // settings' data root.
        QCOMPARE(c.run({"check", "--company", "acme"}).status, 0);
        QCOMPARE(c.run({"check", c.acme()}).status, 0);
        // With DataPath in the program settings, --data-root can be left out.
        writeFile(c.home.file("Quorvale.ini"), "[Options]\r\nDataPath=" + c.root.path().toUtf8() + "\r\n");
        QCOMPARE(c.run({"check", "Acme", "--locale", "neutral"}, false).status, 0);
        // Test_database is not listed in the data root now named, so recalculate refuses it.
        QCOMPARE(c.run({"recalculate", c.home.path() + "Test_database"}, false).status, 2); // not listed
    }

    // A folder that no settings list (a copy on a stick, a backup) is checked and exported with the
    // default company settings, which one line says; recalculate and import want a listed company.
    void checkAndExportReadAnUnlistedFolder()
    {
        Companies c;
        TempFolder stick;
        const QString copy = stick.file("Acme copy/");
        QVERIFY(QDir().mkpath(copy));
        for (int i = 0; i < DataFile::Count; ++i)
            QVERIFY(QFile::copy(c.acme() + DataFile::all()[i].name, copy + DataFile::all()[i].name));
        // Run without --data-root; the settings are looked for beside the folder, where none list
        // it.
        Output r = runCli({"check", copy, "--locale", "neutral"});
        QCOMPARE(r.status, 0);
        // The first line says the folder is unlisted and that the default company settings are
        // used.
        QCOMPARE(r.err.value(0), "quorvale-data check: " + QDir::toNativeSeparators(copy) + " is not a company listed in "
                                     + QDir::toNativeSeparators(stick.file("Quorvale.ini")) + ": read with the default company settings");
        QVERIFY2(r.err.value(1).startsWith("quorvale-data check: Acme copy: 0 finding(s)"), qPrintable(r.err.join('\n')));
        // Beside the listed companies, or outside the data root named: the same.
        QVERIFY(QDir().rename(copy, c.root.file("Acme copy")));
        // Moved beside the listed companies, the folder is still unlisted and is read the same
        // way.
        QCOMPARE(c.run({"check", c.root.file("Acme copy")}).status, 0);
        QCOMPARE(c.run({"export", c.root.file("Acme copy"), stick.file("csv")}).status, 0);
        // Three line ends: a header line and Acme's 2 products.
        QCOMPARE(readFile(stick.file("csv/Produtos.csv")).count('\n'), 3);
        // recalculate wants a listed company, so the unlisted folder is refused with status 2.
        r = c.run({"recalculate", c.root.file("Acme copy")});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.value(0).contains("'Acme copy' is not a company of"), qPrintable(r.err.join('\n')));
        // A listed company read by its path says nothing more.
        QCOMPARE(c.run({"check", c.acme()}).err.size(), 1);
    }

    // recalculate brings the daily quantities up to date first (moulds x quantity x cycles x
    // hours), prints what changes per file and, with --dry-run, writes nothing; a second run finds
    // nothing to change; a text that is no number stops it before any file is written.
    void recalculate()
    {
        Companies c;
        // onOrder 7 differs from the 100 that recalculate writes back.
        c.change<StockMateriaRecord>(DataFile::StockMateria, 0, [](auto& r) { set(r.onOrder, "7"); });
        // The daily quantity is kept before being set to 1, so the run must bring back this value.
        const QString perDay = ReadAllRecords<ProdutoRecord>(c.acme() + DataFile::Produtos)[1].QuantDia.text();
        c.change<ProdutoRecord>(DataFile::Produtos, 1, [](auto& p) { set(p.QuantDia, "1"); });
        const QByteArray before = c.bytesOf(c.acme());
        // The dry run reports one change per file and writes no byte.
        Output r = c.run({"recalculate", "Acme", "--dry-run"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringList({"Produtos.DAT: 1 daily quantities to rewrite (24 hours per day)",
                                     "StockProduto.DAT: 1 records to rewrite, 0 appended",
                                     "StockMateria.DAT: 1 records to rewrite, 0 appended", "dry run: nothing written"}));
        QCOMPARE(c.bytesOf(c.acme()), before);
        r = c.run({"recalculate", "Acme"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringList({"Produtos.DAT: 1 daily quantities rewritten (24 hours per day)",
                                     "StockProduto.DAT: 1 records rewritten, 0 appended",
                                     "StockMateria.DAT: 1 records rewritten, 0 appended"}));
        // onOrder becomes 100, the quantity of the one purchase order.
        QCOMPARE(ReadAllRecords<StockMateriaRecord>(c.acme() + DataFile::StockMateria)[0].onOrder.text(), QString("100"));
        QCOMPARE(ReadAllRecords<ProdutoRecord>(c.acme() + DataFile::Produtos)[1].QuantDia.text(), perDay);
        // A second run finds every file already up to date.
        QCOMPARE(c.run({"recalculate", "Acme"}).out,
                 QStringList({"Produtos.DAT: daily quantities unchanged (24 hours per day)", "StockProduto.DAT: unchanged",
                              "StockMateria.DAT: unchanged"}));

        // "4x" is no number, so recalculate stops with status 2 before writing any file.
        c.change<EncomProdutoRecord>(DataFile::EncomProduto, 0, [](auto& o) { set(o.quantity, "4x"); });
        const QByteArray damaged = c.bytesOf(c.acme());
        r = c.run({"recalculate", "Acme"});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, QStringList({"quorvale-data recalculate: '4x' is not a valid number (EncomProduto.DAT, record 1, "
                                     "quantity). No file was changed."}));
        QCOMPARE(c.bytesOf(c.acme()), damaged);
    }

    // The program itself: its exit status and its output.
    void executable()
    {
        Companies c;
        c.change<EncomMateriaRecord>(DataFile::EncomMateria, 0, [](EncomMateriaRecord& o) { o.state = 7; });
        // The built program, not DataCommands::Run, so the process's exit code and its output are
        // checked.
        QProcess p;
        p.start(QStringLiteral(QUORVALE_PROGRAM_DIR "/quorvale-data"),
                {"check", "Acme", "--data-root", c.root.path(), "--locale", "neutral"});
        // Each run is given 30000 ms to finish.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        // The finding reaches the standard output with its newline; the exit code 1 marks
        // findings.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
                 QString("EncomMateria.DAT:1: state: order state 7 is not 0 (active), 1 (archived) or 2 (on hold)\n"));
        // An unknown company gives exit code 2.
        p.start(QStringLiteral(QUORVALE_PROGRAM_DIR "/quorvale-data"), {"check", "Nobody", "--data-root", c.root.path()});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
    }

    // Every byte of every record belongs to one field of the table, in the files' order.
    void layoutCoversEveryRecord()
    {
        // The layout table has one entry per data file, in the same order as DataFile::all().
        QCOMPARE(int(RecordLayout::Files().size()), DataFile::Count);
        for (int i = 0; i < DataFile::Count; ++i) {
            const RecordLayout::File& f = RecordLayout::Files()[size_t(i)];
            QCOMPARE(f.name, DataFile::all()[i].name);
            QCOMPARE(f.recordSize, DataFile::all()[i].recordSize);
            int next = 0;
            for (const RecordLayout::Field& field : f.fields) {
                // Fields must follow one another without gaps or overlaps.
                QCOMPARE(field.offset, next);
                // A byte field takes 1 byte; a text field takes its length byte plus its capacity.
                next += field.isByte() ? 1 : field.capacity + 1;
            }
            // The fields together must fill each record exactly.
            QCOMPARE(next, f.recordSize);
        }
    }
};

// Runs the test functions with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDataCli)
#include "tst_datacli.moc"
