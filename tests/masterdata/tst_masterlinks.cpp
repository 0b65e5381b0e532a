// The master-data editors keep the links between the files whole: Delete asks first, naming the
// record and counting where its name is still used, with Cancel the default, and removes nothing
// else; a second record with an existing key is refused naming the existing row; moulds, cycles and
// operation changed on one line of a product go to all its lines when the user agrees.
#include "masterdata/MasterTestSupport.h"
#include "masterdata/TForm_Produto.h"
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Settings.h"
#include "shell/MessageBox.h"
#include "support/RecordFixtures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

using namespace testsupport;

namespace {

// A record from zero bytes, filled by the function.
template <class R, class F>
R make(F&& fill)
{
    // The lambda sets only the fields a case needs; every other field keeps the bytes of
    // EmptyRecord.
    R r = EmptyRecord<R>();
    fill(r);
    return r;
}

// One product line with fixed kg units, cycle 60, 1 mould, daily quantity 0 and operation
// Injeccao. A composite line names another product as its material, as Kit Festa does with 'Copo
// Azul'.
ProdutoRecord line(const QString& product, const QString& type, const QString& material, const QString& quant = "1",
                   bool composite = false)
{
    return make<ProdutoRecord>([&](ProdutoRecord& r) {
        r.Produto = product, r.Tipo = type, r.MateriaPrima = material, r.Quant = quant, r.Un = "kg";
        r.Ciclo = "60", r.Moldes = "1", r.QuantDia = "0", r.Composto = composite ? 1 : 0, r.Operacao = "Injeccao";
    });
}
// A raw-material line is keyed by material and supplier, and one material may have several lines.
MateriaPrimaRecord material(const QString& name, const QString& supplier)
{
    return make<MateriaPrimaRecord>([&](auto& r) { r.MateriaPrima = name, r.Fornecedor = supplier, r.Un = "kg", r.Preco = "2"; });
}
// Suppliers and clients share this record type; only the name is set.
FornecedorRecord addressee(const QString& name)
{
    return make<FornecedorRecord>([&](auto& r) { r.Nome = name; });
}
EquipamentoRecord machine(const QString& name)
{
    return make<EquipamentoRecord>([&](auto& r) { r.Equipamento = name, r.Tipo = "Injectora", r.Quant = "1", r.Operacao = "Injeccao"; });
}
// A purchase order of a material from one supplier in the given state; archived orders are counted
// apart in the delete questions.
EncomMateriaRecord purchase(const QString& name, const QString& supplier, OrderState state)
{
    return make<EncomMateriaRecord>([&](auto& r) { r.material = name, r.supplier = supplier, r.quantity = "10", r.state = state; });
}
// Splits 'Copo Azul' at the first blank into product 'Copo' and type 'Azul', the two fields the
// order keeps.
EncomProdutoRecord clientOrder(const QString& product, const QString& client, OrderState state)
{
    return make<EncomProdutoRecord>([&](auto& r) {
        r.product = product.section(' ', 0, 0), r.type = product.section(' ', 1), r.client = client, r.state = state;
    });
}
// A stock movement names its item by full text: a material name, or product and type together.
MovimRecord movement(const QString& item)
{
    return make<MovimRecord>([&](auto& r) { r.item = item, r.quantity = "1", r.type = "ES"; });
}
// Splits the product text the same way as clientOrder and adds the equipment name.
HorasProducaoRecord entry(const QString& product, const QString& equipment)
{
    return make<HorasProducaoRecord>([&](auto& r) {
        r.product = product.section(' ', 0, 0), r.type = product.section(' ', 1), r.equipment = equipment, r.entered = "10";
    });
}

} // namespace

// Every test gets data written by init across the data files. This lets the counts quoted in each
// delete question be traced back to known fixtures.
class TestMasterLinks : public QObject {
    Q_OBJECT
    std::unique_ptr<MasterScreens> m_app;

    QString path(const QString& file) const { return m_app->path(file); }
    // The bytes of every data file of the company.
    QMap<QString, QByteArray> files() const
    {
        // Used before and after an action to prove that Cancel, No or a refusal leaves every file
        // byte-identical.
        QMap<QString, QByteArray> all;
        for (int i = 0; i < DataFile::Count; ++i)
            all[DataFile::all()[i].name] = readFile(path(DataFile::all()[i].name));
        return all;
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<MasterScreens>();
        // Polipropileno has two supplier lines (Resinas, Plastiquimica); Masterbatch has an empty
        // supplier.
        WriteAllRecords(path(DataFile::MateriasPrimas),
                        std::vector<MateriaPrimaRecord>{material("Polipropileno", "Resinas"), material("Polipropileno", "Plastiquimica"),
                                                        material("Polietileno", "Resinas"), material("Masterbatch", "")});
        // No material uses Vazio, which is kept for the known-supplier question.
        WriteAllRecords(path(DataFile::Fornecedores),
                        std::vector<FornecedorRecord>{addressee("Resinas"), addressee("Plastiquimica"), addressee("Vazio")});
        WriteAllRecords(path(DataFile::Clientes), std::vector<FornecedorRecord>{addressee("Drogaria"), addressee("Loja")});
        WriteAllRecords(path(DataFile::Equipamentos), std::vector<EquipamentoRecord>{machine("Engel"), machine("Krauss")});
        // Balde Verde has two lines (Masterbatch, Polietileno). Kit Festa is composite and uses
        // 'Copo Azul' as its material, which counts as a product line of Copo Azul.
        WriteAllRecords(path(DataFile::Produtos),
                        std::vector<ProdutoRecord>{line("Copo", "Azul", "Polipropileno"), line("Balde", "Verde", "Masterbatch"),
                                                   line("Mesa", "Pinho", "Polipropileno"), line("Kit", "Festa", "Copo Azul", "2", true),
                                                   line("Balde", "Verde", "Polietileno")});
        // This stock record gives Polipropileno a stock entry. The two product stock records give
        // Copo Azul the 'its stock record' named in its delete question.
        auto materialStock = EmptyRecord<StockMateriaRecord>();
        materialStock.material = "Polipropileno";
        WriteAllRecords(path(DataFile::StockMateria), std::vector<StockMateriaRecord>{materialStock});
        auto copo = EmptyRecord<StockProdutoRecord>(), mesa = copo;
        copo.product = "Copo";
        copo.type = "Azul";
        mesa.product = "Mesa";
        mesa.type = "Pinho";
        WriteAllRecords(path(DataFile::StockProduto), std::vector<StockProdutoRecord>{copo, mesa});
        // Resinas has two live orders and one archived order; Plastiquimica's order is on hold and
        // counts as a plain purchase order.
        WriteAllRecords(path(DataFile::EncomMateria),
                        std::vector<EncomMateriaRecord>{purchase("Polipropileno", "Resinas", OrderActive),
                                                        purchase("Polipropileno", "Resinas", OrderArchived),
                                                        purchase("Polipropileno", "Plastiquimica", OrderOnHold),
                                                        purchase("Polietileno", "Resinas", OrderActive)});
        // Drogaria has one live and one archived order of Copo Azul, and Loja one live order of
        // Mesa Pinho.
        WriteAllRecords(path(DataFile::EncomProduto),
                        std::vector<EncomProdutoRecord>{clientOrder("Copo Azul", "Drogaria", OrderActive),
                                                        clientOrder("Copo Azul", "Drogaria", OrderArchived),
                                                        clientOrder("Mesa Pinho", "Loja", OrderActive)});
        WriteAllRecords(path(DataFile::MovimMateria),
                        std::vector<MovimRecord>{movement("Polipropileno"), movement("Polipropileno"), movement("Polietileno")});
        WriteAllRecords(path(DataFile::MovimProduto),
                        std::vector<MovimRecord>{movement("Copo Azul"), movement("Copo Azul"), movement("Copo Azul")});
        // Both production entries use Engel and Copo Azul, so each of the two gets '2 production
        // entries' in its question.
        WriteAllRecords(path(DataFile::HorasProducao),
                        std::vector<HorasProducaoRecord>{entry("Copo Azul", "Engel"), entry("Copo Azul", "Engel")});
        // A global setting, set in each init so every test starts with the same hours per day.
        HoursPerDay = 24;
    }
    void cleanup() { m_app.reset(); }

    // Each editor asks before it deletes, naming the record and what still uses it, Cancel the
    // default; Cancel writes nothing, OK removes that one record and nothing in any other file.
    void deleteAsksFirst_data()
    {
        // keyColumn and key find the row to double-click; file is the one data file that must lose
        // one record on OK.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("keyColumn");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("question");
        // From init: Polietileno is in one product line (Balde Verde), one live Resinas order and
        // one movement.
        QTest::newRow("raw material") << "menu_EditMateriaPrima" << "StringGrid1" << "Button_MateriaDelete" << 0 << "Polietileno"
                                      << DataFile::MateriasPrimas
                                      << "'Polietileno' is used by 1 product line, 1 purchase order and 1 movement. Delete anyway?";
        // Resinas has two raw-material lines and the live Polipropileno and Polietileno orders,
        // plus one archived order counted apart.
        QTest::newRow("supplier with archived orders") << "menu_EditFornecedor" << "StringGrid2" << "Button_ForneceDelete" << 0
                                                       << "Resinas" << DataFile::Fornecedores
                                                       << "'Resinas' is used by 2 raw-material lines, 2 purchase orders and "
                                                          "1 archived purchase order. Delete anyway?";
        // Found by supplier in column 4 because Polipropileno has two lines. Only the on-hold
        // order uses this line, and no product line is counted, although two products use
        // Polipropileno.
        QTest::newRow("raw-material line") << "menu_EditMateriaPrima" << "StringGrid1" << "Button_MateriaDelete" << 4
                                           << "Plastiquimica" << DataFile::MateriasPrimas
                                           << "'Polipropileno / Plastiquimica' is used by 1 purchase order. Delete anyway?";
        // Copo Azul: Kit Festa's line, one live and one archived Drogaria order, three movements,
        // both production entries and its stock record.
        QTest::newRow("product") << "menu_EditProduto" << "StringGrid3" << "Button_ProdutoDelete" << 0 << "Copo"
                                 << DataFile::Produtos
                                 << "'Copo Azul' is used by 1 product line, 1 client order, 1 archived client order, 3 movements, "
                                    "2 production entries and its stock record. Delete anyway?";
        // Found by material in column 2; this line of a two-line product is used by nothing, so
        // the question only names it.
        QTest::newRow("product line") << "menu_EditProduto" << "StringGrid3" << "Button_ProdutoDelete" << 2 << "Masterbatch"
                                      << DataFile::Produtos << "Delete 'Balde Verde: Masterbatch'?";
        QTest::newRow("supplier") << "menu_EditFornecedor" << "StringGrid2" << "Button_ForneceDelete" << 0 << "Plastiquimica"
                                  << DataFile::Fornecedores
                                  << "'Plastiquimica' is used by 1 raw-material line and 1 purchase order. Delete anyway?";
        QTest::newRow("client") << "menu_EditCliente" << "StringGrid8" << "Button_ClienteDelete" << 0 << "Drogaria"
                                << DataFile::Clientes
                                << "'Drogaria' is used by 1 client order and 1 archived client order. Delete anyway?";
        QTest::newRow("equipment") << "menu_EditEquip" << "StringGrid12" << "Button_EquipDelete" << 0 << "Engel"
                                   << DataFile::Equipamentos << "'Engel' is used by 2 production entries. Delete anyway?";
        // Krauss is in no production entry, so the question names it alone.
        QTest::newRow("unused equipment") << "menu_EditEquip" << "StringGrid12" << "Button_EquipDelete" << 0 << "Krauss"
                                          << DataFile::Equipamentos << "Delete 'Krauss'?";
    }
    void deleteAsksFirst()
    {
        QFETCH(QString, menu);
        QFETCH(QString, grid);
        QFETCH(QString, button);
        QFETCH(int, keyColumn);
        QFETCH(QString, key);
        QFETCH(QString, file);
        QFETCH(QString, question);
        // The screen is opened through its menu command, and its grid and button are then found by
        // object name.
        auto* screen = m_app->open<ScreenForm>(menu.toLatin1().constData());
        QVERIFY(screen);
        auto* g = control<StringGrid>(screen, grid);
        const int row = rowWith(g, keyColumn, key);
        // Row 0 is the title row, so a found record sits in row 1 or higher; the check after OK
        // expects 0 once the key is gone.
        QVERIFY(row > 0);
        doubleClickCell(g, 0, row);
        const auto before = files();
        m_app->messages.clear();
        // On the first click, the question must match exactly and offer OK and Cancel with Cancel
        // as default. The Cancel answer must change no file.
        m_app->messages.answer(MessageBox::Cancel);
        click(control<QAbstractButton>(screen, button));
        QCOMPARE(m_app->messages.texts(), QStringList({question}));
        QVERIFY(MessageBox::shown().first().rejectDefault);
        QCOMPARE(MessageBox::shown().first().buttons, MessageBox::OkCancel);
        QCOMPARE(files(), before);

        click(control<QAbstractButton>(screen, button)); // OK
        auto after = files();
        // OK shrinks the chosen file by exactly one record's size, and the key leaves the grid.
        QCOMPARE(after[file].size(), before[file].size() - DataFile::recordSizeOf(file));
        QCOMPARE(rowWith(g, keyColumn, key), 0);
        // Every other file must keep its bytes from before, so no linked record is removed along
        // with it.
        after.remove(file);
        auto others = before;
        others.remove(file);
        QCOMPARE(after, others);
    }

    // A second record with the key of one there is, refused naming the row there is; the supplier
    // screen keeps its question about a known supplier.
    void duplicateKeysRefused()
    {
        // Snapshot across all three screens below, compared at the end.
        const auto before = files();
        auto* equipment = m_app->open<ScreenForm>("menu_EditEquip");
        typeInto(control<QComboBox>(equipment, "ComboBox_Equip"), "Krauss");
        typeInto(control<QComboBox>(equipment, "ComboBox_EquipTipo"), "Prensa");
        typeInto(control<QComboBox>(equipment, "ComboBox_EquipOperacao"), "Injeccao");
        m_app->messages.clear();
        click(control<QAbstractButton>(equipment, "Button_EquipAdd"));
        // The refusal quotes the existing row's columns joined by ' | '.
        QCOMPARE(m_app->messages.texts(), QStringList({"'Krauss' exists already, in the row: Krauss | Injectora | 1 | Injeccao. "
                                                       "Nothing was stored."}));

        auto* materials = m_app->open<ScreenForm>("menu_EditMateriaPrima");
        typeInto(control<QComboBox>(materials, "ComboBox_MateriaPrima"), "Polietileno");
        typeInto(control<QComboBox>(materials, "ComboBox_MateriaUn"), "kg");
        typeInto(control<QComboBox>(materials, "ComboBox_MateriaFornecedor"), "Resinas");
        m_app->messages.clear();
        click(control<QAbstractButton>(materials, "Button_MateriaAdd"));
        // Material and supplier together form the key, and Polietileno from Resinas exists
        // already.
        QCOMPARE(m_app->messages.texts(), QStringList({"'Polietileno / Resinas' exists already, in the row: Polietileno | 2 | kg | "
                                                       "Resinas. Nothing was stored."}));
        // An edited line given the supplier of another line of its material.
        auto* g = control<StringGrid>(materials, "StringGrid1");
        // The Plastiquimica line of Polipropileno, switched to Resinas, would repeat the existing
        // Polipropileno / Resinas key.
        doubleClickCell(g, 0, rowWith(g, 4, "Plastiquimica"));
        replaceText(control<QComboBox>(materials, "ComboBox_MateriaFornecedor"), "Resinas");
        m_app->messages.clear();
        click(control<QAbstractButton>(materials, "Button_MateriaAdd"));
        QCOMPARE(m_app->messages.count(), 1);
        QVERIFY(m_app->messages.texts()[0].startsWith("'Polipropileno / Resinas' exists already"));

        auto* suppliers = m_app->open<ScreenForm>("menu_EditFornecedor");
        typeInto(control<QLineEdit>(suppliers, "Edit_Fornecedor"), "Vazio");
        m_app->messages.clear();
        // After a No to the question about the known supplier Vazio, nothing is stored.
        m_app->messages.answer(MessageBox::No);
        click(control<QAbstractButton>(suppliers, "Button_ForneceAdd"));
        QCOMPARE(m_app->messages.texts(), QStringList({"'Vazio' " + LangMsg[51]}));
        QCOMPARE(files(), before);
    }

    // Moulds and cycles changed on one of three lines of a product: Yes gives all three lines the
    // new values, each its daily quantity from its own quantity; No changes the one line.
    void mouldsAppliedToEveryLine()
    {
        // Balde Verde gets three lines (indices 0, 2, 3) with quantities 0.5, 0.25 and 2, and Copo
        // Azul sits between them as record 1.
        WriteAllRecords(path(DataFile::Produtos),
                        std::vector<ProdutoRecord>{line("Balde", "Verde", "Polietileno", "0.5"), line("Copo", "Azul", "Polipropileno"),
                                                   line("Balde", "Verde", "Masterbatch", "0.25"),
                                                   line("Balde", "Verde", "Polipropileno", "2")});
        // The slice at offset 142, length 142, kept as copo, is compared after the edit, so the
        // Copo line must not change.
        const QByteArray copo = readFile(path(DataFile::Produtos)).mid(142, 142);
        auto* s = m_app->open<TForm_Produto>("menu_EditProduto");
        // Double-clicks the line with the given material, sets the moulds through the bar (its
        // value is the negated count), types the cycle and stores.
        auto edit = [&](const QString& material, int moulds, const QString& cycles) {
            doubleClickCell(s->StringGrid3, 0, rowWith(s->StringGrid3, 2, material));
            s->Scroll_ProdutoMoldes->setValue(-moulds);
            replaceText(s->Edit_ProdutoCiclo, cycles);
            m_app->messages.clear();
            click(s->Button_ProdutoAdd);
        };
        // Reads one field from every line in file order; any name other than moulds or cycles
        // reads the daily quantity.
        auto field = [&](const char* what) {
            QStringList texts;
            for (const ProdutoRecord& r : recordsOf<ProdutoRecord>(path(DataFile::Produtos)))
                texts << (QByteArray(what) == "moulds" ? r.Moldes.text() : QByteArray(what) == "cycles" ? r.Ciclo.text() : r.QuantDia.text());
            return texts;
        };
        // With no answer set, the Yes/No question is taken as Yes, as the values below show.
        edit("Masterbatch", 2, "30");
        QCOMPARE(m_app->messages.count(), 1);
        QCOMPARE(MessageBox::shown().first().buttons, MessageBox::YesNo);
        QVERIFY(m_app->messages.texts()[0].contains("all 3 lines of 'Balde Verde'"));
        QCOMPARE(field("moulds"), QStringList({"2", "1", "2", "2"}));
        QCOMPARE(field("cycles"), QStringList({"30", "60", "30", "30"}));
        // Each line's daily quantity follows its own quantity: 0.5 gives 720, 0.25 gives 360 and 2
        // gives 2880, that is 1440 per unit at 2 moulds and cycle 30. Copo keeps 0.
        QCOMPARE(field("daily"), QStringList({"720", "0", "360", "2880"}));
        QCOMPARE(readFile(path(DataFile::Produtos)).mid(142, 142), copo);

        // With No, only the Polietileno line takes 3 moulds, and its daily quantity becomes 1080,
        // which is 720 × 3/2; the other lines keep theirs.
        m_app->messages.answer(MessageBox::No);
        edit("Polietileno", 3, "30");
        QCOMPARE(field("moulds"), QStringList({"3", "1", "2", "2"}));
        QCOMPARE(field("daily"), QStringList({"1080", "0", "360", "2880"}));
    }
};

QTEST_MAIN(TestMasterLinks)
#include "tst_masterlinks.moc"
