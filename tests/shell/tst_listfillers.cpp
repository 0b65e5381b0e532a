// The lists filled from the master files, the unit column, the open-order lists and the product
// lookup.
#include "i18n/core/Language.h"
#include "shell/Globals.h"
#include "shell/ListFillers.h"
#include "shell/StringGrid.h"
#include "store/AccessPatterns.h"
#include "store/RegionalSettings.h"
#include "support/RecordFixtures.h"
#include "support/ShellTestSupport.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>

using namespace testsupport;

namespace {

// Returns the texts of all items of a combo box in index order, so a whole list can be compared in
// one QCOMPARE.
QStringList items(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

// Builds an empty record with only the name set. The same record type is written to both the
// supplier file and the client file.
FornecedorRecord company(const QString& name)
{
    auto r = EmptyRecord<FornecedorRecord>();
    r.Nome = name;
    return r;
}

// Builds an empty record with a material name and its unit; the unit is what FillUnitColumn copies
// into the grid.
MateriaPrimaRecord material(const QString& name, const QString& unit)
{
    auto r = EmptyRecord<MateriaPrimaRecord>();
    r.MateriaPrima = name;
    r.Un = unit;
    return r;
}

// Builds an empty record with name, type and operation; these are the three fields the product and
// operation lists read.
ProdutoRecord product(const QString& name, const QString& type, const QString& operation)
{
    auto r = EmptyRecord<ProdutoRecord>();
    r.Produto = name;
    r.Tipo = type;
    r.Operacao = operation;
    return r;
}

EquipamentoRecord equipment(const QString& name, const QString& operation)
{
    auto r = EmptyRecord<EquipamentoRecord>();
    r.Equipamento = name;
    r.Operacao = operation;
    return r;
}

// Builds an empty record with the fields the open-order list reads; quantity and delivered are
// kept as text, as in the file.
EncomProdutoRecord productOrder(const QString& ref, const QString& name, const QString& type, const QString& qty,
                                const QString& delivered, OrderState state)
{
    auto r = EmptyRecord<EncomProdutoRecord>();
    r.reference = ref;
    r.product = name;
    r.type = type;
    r.quantity = qty;
    r.delivered = delivered;
    r.state = state;
    return r;
}

} // namespace

class TestListFillers : public QObject {
    Q_OBJECT
private:
    // Each test gets a new temporary folder, which init makes the data folder. Every list filler
    // therefore reads and creates its files there, with no file left over from an earlier test.
    std::unique_ptr<TempFolder> m_folder;
    QString file(const QString& name) const { return m_folder->file(name); }

private Q_SLOTS:
    // Qt runs init before each test function and cleanup after it.
    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        DatabaseFolder = m_folder->path();
    }
    void cleanup() { m_folder.reset(); }

    // AddUniqueItem compares case-insensitively and returns whether it added the text. It works on
    // both a combo box and a list widget.
    void uniqueItemsIgnoreCase()
    {
        QComboBox list;
        QVERIFY(AddUniqueItem(&list, "Parafuso"));
        QVERIFY(!AddUniqueItem(&list, "PARAFUSO"));
        QVERIFY(AddUniqueItem(&list, "Porca"));
        QCOMPARE(items(list), QStringList({"Parafuso", "Porca"}));
        QListWidget box;
        QVERIFY(AddUniqueItem(&box, "Ana"));
        QVERIFY(!AddUniqueItem(&box, "ana"));
        QCOMPARE(box.count(), 1);

        // A sorted list puts each item in its place.
        QComboBox sorted;
        // After SetListSorted, each added item goes to its sorted place. The expected order is
        // case-insensitive and compares text, not numbers: "10" comes before "9" because '1' sorts
        // before '9'.
        SetListSorted(&sorted);
        for (const QString t : {"c", "A", "b", "10", "9", "B2"})
            AddUniqueItem(&sorted, t);
        QCOMPARE(items(sorted), QStringList({"10", "9", "A", "b", "B2", "c"}));
    }

    void suppliersAndClients()
    {
        QComboBox list;
        // A missing supplier file is created empty, and the list stays empty.
        FillSupplierList(&list); // missing: created empty
        QVERIFY(QFileInfo::exists(file("Fornecedores.DAT")));
        QCOMPARE(list.count(), 0);
        // The fill keeps the file's order and its duplicates, unlike the material and product
        // fills below.
        WriteAllRecords<FornecedorRecord>(file("Fornecedores.DAT"), {company("Zeta"), company("Alfa"), company("Zeta")});
        FillSupplierList(&list);
        QCOMPARE(items(list), QStringList({"Zeta", "Alfa", "Zeta"})); // file order, duplicates kept
        QComboBox clients;
        WriteAllRecords<FornecedorRecord>(file("Clientes.DAT"), {company("Cliente A")});
        FillClientList(&clients);
        QCOMPARE(items(clients), QStringList({"Cliente A"}));
    }

    // FillRawMaterialList adds only names not already in the list, compared case-insensitively.
    // "aço" is dropped after "Aço", and "Tinta" is dropped because "TINTA" was already an item.
    void rawMaterialsAndProducts()
    {
        ScriptedMessages messages;
        WriteAllRecords<MateriaPrimaRecord>(file("MateriasPrimas.DAT"),
                                            {material("Aço", "kg"), material("aço", "kg"), material("Tinta", "l")});
        QComboBox materials;
        materials.addItem("TINTA"); // already there in other case
        FillRawMaterialList(&materials);
        QCOMPARE(items(materials), QStringList({"TINTA", "Aço"}));

        QComboBox names, types;
        // The first call finds no product file. It shows LangMsg[14] once and creates the file.
        FillProductLists(&names, &types);
        QCOMPARE(messages.texts(), QStringList({LangMsg[14]}));
        QVERIFY(QFileInfo::exists(file("Produtos.DAT")));
        WriteAllRecords<ProdutoRecord>(file("Produtos.DAT"), {product("Copo", "Azul", "Inj"), product("Copo", "Verde", "Inj"),
                                                              product("Prato", "azul", "Mont")});
        // Names and types are each kept unique without regard to case, so "azul" of "Prato" is
        // dropped after "Azul". An existing file adds no message, so the count stays at 1.
        FillProductLists(&names, &types);
        QCOMPARE(items(names), QStringList({"Copo", "Prato"}));
        QCOMPARE(items(types), QStringList({"Azul", "Verde"}));
        QCOMPARE(messages.count(), 1);

        messages.clear();
        // ProductExists matches "name type" joined by exactly one space, with exact case. Each
        // miss raises LangMsg[9].
        QVERIFY(ProductExists("Copo Verde"));
        QVERIFY(!ProductExists("Copo verde")); // exact
        QVERIFY(!ProductExists("Copo  Verde"));
        QCOMPARE(messages.texts(), QStringList({LangMsg[9], LangMsg[9]}));
    }

    void equipmentAndOperations()
    {
        // The fake shell records the calls the list code makes on the main window, in order.
        FakeShell shell;
        QComboBox list;
        // With no equipment file, the user is sent to the equipment screen through these two shell
        // calls, and no file is created, unlike the supplier fill.
        FillEquipmentList(&list); // none yet: the user is sent to define equipment
        QCOMPARE(shell.calls, QStringList({"ParkOverlayPanels", "RunMenuCommand menu_EditEquip"}));
        QCOMPARE(list.count(), 0);
        QVERIFY(!QFileInfo::exists(file("Equipamentos.DAT")));

        shell.calls.clear();
        WriteAllRecords<EquipamentoRecord>(file("Equipamentos.DAT"),
                                           {equipment("Prensa 2", "Inj"), equipment("Prensa 1", "Corte"), equipment("Prensa 2", "inj")});
        // The equipment list keeps file order and duplicates. The fake shell records no call once
        // the file exists.
        FillEquipmentList(&list);
        QCOMPARE(items(list), QStringList({"Prensa 2", "Prensa 1", "Prensa 2"}));
        QVERIFY(shell.calls.isEmpty());

        QComboBox operations;
        // Operations come first from the equipment and then from the products, kept unique without
        // regard to case. "inj" is dropped after "Inj", and with products present "CORTE" is
        // dropped after "Corte" while "Mont" is added.
        FillOperationList(&operations, "Prod"); // products missing: equipment only
        QCOMPARE(items(operations), QStringList({"Inj", "Corte"}));
        WriteAllRecords<ProdutoRecord>(file("Produtos.DAT"), {product("Copo", "Azul", "Mont"), product("Copo", "Verde", "CORTE")});
        // The list is emptied first so the comparison sees only what this fill added.
        operations.clear();
        FillOperationList(&operations, "Equip");
        QCOMPARE(items(operations), QStringList({"Inj", "Corte", "Mont"}));
    }

    // FillUnitColumn looks up the material named in column 0 of each row and writes its unit into
    // the given column. With no material file it shows LangMsg[13] and leaves the cells as they
    // were.
    void unitColumn()
    {
        ScriptedMessages messages;
        StringGrid grid;
        grid.setColCount(3);
        grid.setRowCount(4);
        grid.setRowTexts(1, {"Aço", "10", " "});
        grid.setRowTexts(2, {"Tinta", "3", " "});
        // "Cola" has no material record, so its unit cell stays empty.
        grid.setRowTexts(3, {"Cola"});
        FillUnitColumn(&grid, 2);
        QCOMPARE(messages.texts(), QStringList({LangMsg[13]}));
        QCOMPARE(grid.Cells(2, 1), QString(" "));

        WriteAllRecords<MateriaPrimaRecord>(file("MateriasPrimas.DAT"),
                                            {material("Aço", "kg"), material("Tinta", "l"), material("Aço", "t")});
        // The selected row is set before the fill. The check at the end shows the fill leaves the
        // selection where it was.
        grid.setRow(2);
        FillUnitColumn(&grid, 2);
        QCOMPARE(grid.Cells(2, 1), QString("t")); // the last record of a material decides
        QCOMPARE(grid.Cells(2, 2), QString("l"));
        QCOMPARE(grid.Cells(2, 3), QString());
        QCOMPARE(grid.Row(), 2);
    }

    // FillOpenProductOrders lists only active orders. Each line is reference, name padded or cut
    // to 21 characters, type padded to 20, open quantity and "un", all joined by tabs.
    void openOrders()
    {
        ScriptedMessages messages;
        ScopedRegionalSettings point(RegionalSettings::pointLocale());
        QComboBox list;
        // A missing order file gives LangMsg[19] and leaves the list without even its empty first
        // line.
        FillOpenProductOrders("EncomProduto.DAT", &list);
        QCOMPARE(messages.texts(), QStringList({LangMsg[19]}));
        QCOMPARE(list.count(), 0);

        WriteAllRecords<EncomProdutoRecord>(
            file("EncomProduto.DAT"),
            {productOrder("000001", "Copo", "Azul", "100", "25.5", OrderActive),
             productOrder("000002", "Prato", "Verde", "10", "0", OrderArchived),
             productOrder("A7", "Um nome de produto muito comprido", "tipo", "5", "0", OrderActive),
             productOrder("000004", "Copo", "Azul", "1", "0", OrderOnHold),
             productOrder("000005", "Copo", "Azul", "10", "12", OrderActive)}); // nothing open, not -2
        // The archived order 000002 and the on-hold order 000004 are left out. The open quantity
        // is quantity minus delivered, for example 100 - 25.5 = 74.5. The list opens with an empty
        // item.
        FillOpenProductOrders("EncomProduto.DAT", &list);
        QCOMPARE(items(list), QStringList({"",
                                           "000001\tCopo                 \tAzul                \t74.5\tun",
                                           "A7\tUm nome de produto mu\ttipo                \t5\tun",
                                           "000005\tCopo                 \tAzul                \t0\tun"}));
        // The name field starts at character 7: the six characters of "000001" plus the tab.
        QCOMPARE(list.itemText(1).mid(7, 21), QString("Copo").leftJustified(21));
        // ParseOpenOrderLine splits a line at the tabs. An empty line, like the list's first item,
        // gives an empty reference.
        const OpenOrderItem item = ParseOpenOrderLine(list.itemText(2));
        QCOMPARE(item.reference, QString("A7"));
        QCOMPARE(item.first, QString("Um nome de produto mu"));
        QCOMPARE(item.openQuantity, QString("5"));
        QCOMPARE(ParseOpenOrderLine("").reference, QString());

        // The material order has 12 ordered and 2.25 received, so its line shows 9.75 open. The
        // material is padded to 21 characters and its reference to 20.
        auto order = EmptyRecord<EncomMateriaRecord>();
        order.reference = "C00001";
        order.material = "Aço";
        order.materialReference = "REF-9";
        order.quantity = "12";
        order.received = "2.25";
        QComboBox materials;
        // Before the file exists the fill shows LangMsg[18]. The test reads the last message
        // because the product fill's message is still collected.
        FillOpenMaterialOrders("EncomMateria.DAT", &materials);
        QCOMPARE(messages.texts().last(), LangMsg[18]);
        WriteAllRecords<EncomMateriaRecord>(file("EncomMateria.DAT"), {order});
        FillOpenMaterialOrders("EncomMateria.DAT", &materials);
        QCOMPARE(items(materials), QStringList({"", "C00001\t" + PadOrCut("Aço", 21) + "\t" + PadOrCut("REF-9", 20) + "\t9.75\tun"}));
    }
};

QTEST_MAIN(TestListFillers)
#include "tst_listfillers.moc"
