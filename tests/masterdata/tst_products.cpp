// Products and composition: the raw material per day, composite lines and self-composition, the
// questions for a new operation and a new raw material, Add/Edit/Delete on the record of the
// selected row, Duplicate, bad numbers, and the operations shared with the equipment screen.
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "support/RecordFixtures.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/TForm_Equipamento.h"
#include "masterdata/TForm_Produto.h"
#include "shell/DesktopServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace testsupport;

namespace {

// Builds one product line on an empty record with 2 moulds and 60 cycles. The stored per-day
// figure is "0" rather than a computed one. A composite line gets unit "un", flag 1 and operation
// "Montagem"; any other line gets "kg", 0 and "Injeccao".
ProdutoRecord line(const QString& name, const QString& type, const QString& material, const QString& qty,
                   bool composite = false)
{
    auto r = EmptyRecord<ProdutoRecord>();
    r.Produto = name;
    r.Tipo = type;
    r.MateriaPrima = material;
    r.Quant = qty;
    r.Un = composite ? "un" : "kg";
    r.Ciclo = "60";
    r.QuantDia = "0";
    r.Moldes = "2";
    r.Composto = composite ? 1 : 0;
    r.Operacao = composite ? "Montagem" : "Injeccao";
    return r;
}

// A raw material record with only its name and the unit "kg" set; every other field keeps the
// value EmptyRecord gives it.
MateriaPrimaRecord material(const QString& name)
{
    auto r = EmptyRecord<MateriaPrimaRecord>();
    r.MateriaPrima = name;
    r.Un = "kg";
    return r;
}

} // namespace

class TestProducts : public QObject {
    Q_OBJECT
private:
    // Built afresh in init and dropped in cleanup, so each test starts with newly seeded files,
    // new screens and an empty list of scripted messages.
    std::unique_ptr<MasterScreens> m_app;
    // Paths of the product file and the raw material file of the current m_app, taken in init
    // before the files are seeded.
    QString m_file, m_materials;

    // Opens the product screen through its menu action name, as a user would.
    TForm_Produto* openScreen() { return m_app->open<TForm_Produto>("menu_EditProduto"); }
    // Records the text of every message box shown and hands out the answers queued with answer(),
    // in order.
    ScriptedMessages& messages() { return m_app->messages; }
    // A plain line typed in full, with a known operation and raw material unless told otherwise.
    void typeLine(TForm_Produto* s, const QString& name, const QString& type, const QString& material,
                  const QString& qty, const QString& cycles, const QString& operation = "Injeccao")
    {
        typeInto(s->ComboBox_Produto, name);
        typeInto(s->ComboBox_ProdutoCor, type);
        typeInto(s->ComboBox_ProdutoMateria, material);
        // replaceText sets the whole text, while typeInto adds keystrokes to what is there. Typing
        // ".5" after "6" gives "6.5", as badNumbersStoreNothing relies on.
        replaceText(s->Edit_ProdutoQuant, qty);
        typeInto(s->ComboBox_ProdutoUn, "kg");
        replaceText(s->Edit_ProdutoCiclo, cycles);
        typeInto(s->ComboBox_ProdutoOperacao, operation);
    }

    // A composite line of "Kit Festa" typed in full, its component not chosen yet.
    void typeKitLine(TForm_Produto* s)
    {
        // The box is ticked first because ticking it enables the component list and disables the
        // raw material box, so no raw material is typed for this line.
        click(s->CheckBox_ProdutoComposto);
        typeInto(s->ComboBox_Produto, "Kit");
        typeInto(s->ComboBox_ProdutoCor, "Festa");
        replaceText(s->Edit_ProdutoQuant, "1");
        typeInto(s->ComboBox_ProdutoUn, "un");
        replaceText(s->Edit_ProdutoCiclo, "30");
        typeInto(s->ComboBox_ProdutoOperacao, "Montagem");
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<MasterScreens>();
        m_file = m_app->path(DataFile::Produtos);
        m_materials = m_app->path(DataFile::MateriasPrimas);
        // Copo Azul has two lines, separated in the file by Box Red. Kit Festa is composite and
        // names "Box Red" as its component. Tests that count records or read records[4] rely on
        // these four.
        WriteAllRecords(m_file, std::vector<ProdutoRecord>{line("Copo", "Azul", "Polipropileno", "0.01"),
                                                           line("Box", "Red", "Polietileno", "0.2"),
                                                           line("Copo", "Azul", "Masterbatch Azul", "0.001"),
                                                           line("Kit", "Festa", "Box Red", "2", true)});
        // Three known raw materials, so the raw material box starts with 3 entries and
        // "Polietileno Reciclado" counts as new.
        WriteAllRecords(m_materials, std::vector<MateriaPrimaRecord>{material("Polipropileno"), material("Polietileno"),
                                                                     material("Masterbatch Azul")});
        // Hours per day enter every per-day figure. With 24, a line of 0.5 x 2 moulds x 60 cycles
        // gives 1440.
        HoursPerDay = 24;
    }
    void cleanup() { m_app.reset(); }

    void loadsOrderedByProductAndType()
    {
        auto* s = openScreen();
        StringGrid* grid = s->StringGrid3;
        // Column 10 holds "name ¸ type" and the grid is sorted by it. Box Red comes first even
        // though Copo Azul is first in the file.
        QCOMPARE(columnTexts(grid, 10), QStringList({QString::fromUtf8("Box ¸ Red"), QString::fromUtf8("Copo ¸ Azul"),
                                                     QString::fromUtf8("Copo ¸ Azul"), QString::fromUtf8("Kit ¸ Festa")}));
        // Column 11 shows the composite flag as the words "False" or "True".
        QCOMPARE(columnTexts(grid, 11), QStringList({"False", "False", "False", "True"}));
        QCOMPARE(grid->Cells(0, 0), LangText("label_31", "Produto"));
        // With no row selected, Label16 holds the number of lines, here 4.
        QCOMPARE(s->Label16->text(), QString("4"));
        // The component list: every product once in file order, and an empty entry last.
        QCOMPARE(s->ComboBox_ProdutoComposto->count(), 4);
        QCOMPARE(s->ComboBox_ProdutoComposto->itemText(1), QString::fromUtf8("Box ¸ Red"));
        QCOMPARE(s->ComboBox_ProdutoComposto->itemText(3), QString());
        QVERIFY(!s->ComboBox_ProdutoComposto->isEnabled());
        QCOMPARE(s->ComboBox_ProdutoMateria->count(), 3);
        // Only the operations of the seeded lines, "Injeccao" and "Montagem", are offered, and
        // none is preselected.
        QCOMPARE(s->ComboBox_ProdutoOperacao->count(), 2);
        QCOMPARE(s->ComboBox_ProdutoOperacao->currentText(), QString());
        // The component of a composite line is red, a raw material is not.
        QCOMPARE(grid->StyleOf(2, 4).foreground, QColor(255, 0, 0));
        QVERIFY(grid->StyleOf(2, 1).foreground != QColor(255, 0, 0));
        QVERIFY(grid->StyleOf(1, 4).foreground != QColor(255, 0, 0));
    }

    // 0.5 x 2 moulds x 60 cycles x 24 hours = 1440, in the box and in the stored line.
    void rawMaterialPerDayIsStored()
    {
        auto* s = openScreen();
        typeLine(s, "Balde", "Verde", "Polipropileno", "0.5", "60");
        // Moulds start at 1, and a step down on the scroll bar raises them to 2. The bar runs
        // inverted: its value is -2 for 2 moulds in the edit test.
        s->Scroll_ProdutoMoldes->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(s->Edit_ProdutoMoldes->text(), QString("2"));
        QCOMPARE(s->Edit_ProdutoQuantDia->text(), QString("1440"));
        click(s->Button_ProdutoAdd);
        QCOMPARE(messages().count(), 0);
        const auto records = recordsOf<ProdutoRecord>(m_file);
        // A new line is appended as the fifth record, whatever its place in the sorted grid.
        QCOMPARE(records.size(), size_t(5));
        const ProdutoRecord& r = records[4];
        QCOMPARE(r.Produto.text(), QString("Balde"));
        QCOMPARE(r.Tipo.text(), QString("Verde"));
        QCOMPARE(r.MateriaPrima.text(), QString("Polipropileno"));
        QCOMPARE(r.Quant.text(), QString("0.5"));
        QCOMPARE(r.Un.text(), QString("kg"));
        QCOMPARE(r.Ciclo.text(), QString("60"));
        QCOMPARE(r.QuantDia.text(), QString("1440"));
        QCOMPARE(r.Moldes.text(), QString("2"));
        QCOMPARE(int(r.Composto), 0);
        QCOMPARE(r.Operacao.text(), QString("Injeccao"));
        QVERIFY(rowWith(s->StringGrid3, 10, QString::fromUtf8("Balde ¸ Verde")) > 0);
        // Ready for the next line.
        QCOMPARE(s->Button_ProdutoAdd->text(), QString("Add"));
        // After Add the form is cleared: moulds go back to 1 and the per-day figure to 0. The new
        // product name stays offered in the product list.
        QCOMPARE(s->Edit_ProdutoMoldes->text(), QString("1"));
        QCOMPARE(s->Edit_ProdutoQuantDia->text(), QString("0"));
        QCOMPARE(s->ComboBox_Produto->currentText(), QString());
        QVERIFY(s->ComboBox_Produto->findText("Balde") >= 0);
        // A figure longer than the box gets the digits it holds, not a text cut in its exponent.
        replaceText(s->Edit_ProdutoQuant, "9999999999");
        replaceText(s->Edit_ProdutoCiclo, "99999");
        QCOMPARE(s->Edit_ProdutoQuantDia->text(), QString("2.39998E16")); // of 2.39997599976E16
    }

    void mouldsStayBetweenOneAndNinetyNine()
    {
        auto* s = openScreen();
        // 120 steps pass both limits. Stepping down stops at 99 and stepping up stops at 1, the
        // inverse of the bar's usual direction.
        for (int i = 0; i < 120; ++i)
            s->Scroll_ProdutoMoldes->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(s->Edit_ProdutoMoldes->text(), QString("99"));
        for (int i = 0; i < 120; ++i)
            s->Scroll_ProdutoMoldes->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(s->Edit_ProdutoMoldes->text(), QString("1"));
    }

    // Bad numbers: a message, nothing stored, and the screen goes on working.
    void badNumbersStoreNothing()
    {
        auto* s = openScreen();
        const QByteArray before = readFile(m_file);
        // On a fresh screen moulds are 1: 0.5 x 1 x 6 x 24 = 72.
        typeLine(s, "Balde", "Verde", "Polipropileno", "0.5", "6");
        QCOMPARE(s->Edit_ProdutoQuantDia->text(), QString("72"));
        typeInto(s->Edit_ProdutoCiclo, ".5"); // "6.5" cycles
        // Each keystroke is checked as an integer, so the message quotes the partial text "6." as
        // it stood when the dot was typed.
        QVERIFY2(messages().texts().contains("'6.' is not a valid integer value"), qPrintable(messages().texts().join('|')));
        QCOMPARE(s->Edit_ProdutoQuantDia->text(), QString("72")); // the last figure stays
        messages().clear();
        click(s->Button_ProdutoAdd);
        // Add checks the whole text again and names it, then stops before writing.
        QCOMPARE(messages().texts(), QStringList({"'6.5' is not a valid integer value"}));
        QCOMPARE(readFile(m_file), before);

        messages().clear();
        replaceText(s->Edit_ProdutoCiclo, "60");
        replaceText(s->Edit_ProdutoQuant, "0.5.1");
        click(s->Button_ProdutoAdd);
        // The quantity is checked as a number too. The message is the quoted text followed by
        // LangMsg[4].
        QCOMPARE(messages().texts().last(), "'0.5.1'" + LangMsg[4]);
        QCOMPARE(readFile(m_file), before);

        // Corrected, the line goes in.
        messages().clear();
        replaceText(s->Edit_ProdutoQuant, "0.5");
        click(s->Button_ProdutoAdd);
        QCOMPARE(messages().count(), 0);
        QCOMPARE(recordsOf<ProdutoRecord>(m_file).size(), size_t(5));
        // 0.5 x 1 mould x 60 x 24 = 720, which shows the moulds stayed at 1 through the failed
        // attempts.
        QCOMPARE(recordsOf<ProdutoRecord>(m_file)[4].QuantDia.text(), QString("720"));
    }

    void missingInputsNameTheCaptions()
    {
        auto* s = openScreen();
        // Cycles of "0" count as missing input, though every other box is filled.
        typeLine(s, "Balde", "Verde", "Polipropileno", "0.5", "0");
        click(s->Button_ProdutoAdd);
        const QString captions = LangText("label_31", "Produto") + "\r" + LangText("label_6", "Tipo") + "\r" +
                                 LangText("label_23", QString::fromUtf8("Matéria Prima")) + "\r" +
                                 LangText("label_33", "Qnt/un.") + "\run.\r" + LangText("label_3", QString::fromUtf8("Peças/h")) +
                                 "\r" + LangText("label_87", QString::fromUtf8("Operação"));
        // The message does not single out the empty box: it lists every required caption, joined
        // by "\r", after LangMsg[1]. The unit caption is the literal "un." rather than a language
        // text.
        QCOMPARE(messages().texts(), QStringList({LangMsg[1] + " :\r\r" + captions}));
        QCOMPARE(recordsOf<ProdutoRecord>(m_file).size(), size_t(4));
    }

    // Ticking the box swaps the raw material for the component list; a product cannot be made of
    // itself; a composite line stores the component as "name type".
    void compositeLines()
    {
        auto* s = openScreen();
        typeKitLine(s);
        QVERIFY(s->ComboBox_ProdutoComposto->isEnabled());
        QVERIFY(!s->ComboBox_ProdutoMateria->isEnabled());
        // Without a component, the missing-input message names the composite box's caption in
        // place of the raw material caption.
        click(s->Button_ProdutoAdd); // no component chosen
        QCOMPARE(messages().count(), 1);
        QVERIFY(messages().texts()[0].contains(s->CheckBox_ProdutoComposto->text()));
        QVERIFY(!messages().texts()[0].contains(LangText("label_23", QString::fromUtf8("Matéria Prima"))));

        messages().clear();
        // Choosing the line's own "Kit ¸ Festa" as component is refused with LangMsg[2], and the
        // file keeps 4 records.
        s->ComboBox_ProdutoComposto->setCurrentIndex(
            s->ComboBox_ProdutoComposto->findText(QString::fromUtf8("Kit ¸ Festa")));
        click(s->Button_ProdutoAdd);
        QCOMPARE(messages().texts(), QStringList({LangMsg[2]}));
        QCOMPARE(recordsOf<ProdutoRecord>(m_file).size(), size_t(4));

        messages().clear();
        s->ComboBox_ProdutoComposto->setCurrentIndex(s->ComboBox_ProdutoComposto->findText(QString::fromUtf8("Copo ¸ Azul")));
        click(s->Button_ProdutoAdd);
        QCOMPARE(messages().count(), 0);
        const auto records = recordsOf<ProdutoRecord>(m_file);
        QCOMPARE(records.size(), size_t(5));
        // The list shows "Copo ¸ Azul", but the stored component joins name and type with a single
        // blank.
        QCOMPARE(records[4].MateriaPrima.text(), QString("Copo Azul"));
        QCOMPARE(int(records[4].Composto), 1);
        // After a composite Add the form goes back to plain-line entry: box unticked, raw material
        // box enabled.
        QVERIFY(!s->CheckBox_ProdutoComposto->isChecked());
        QVERIFY(s->ComboBox_ProdutoMateria->isEnabled());

        // Double-clicking the composite line brings the component back into the list.
        const int row = rowWith(s->StringGrid3, 2, "Copo Azul");
        QCOMPARE(s->StringGrid3->StyleOf(2, row).foreground, QColor(255, 0, 0));
        // The double-click loads the record, ticks the box, selects the "name ¸ type" entry of the
        // component, empties the raw material and switches Add to Edit.
        doubleClickCell(s->StringGrid3, 0, row);
        QVERIFY(s->CheckBox_ProdutoComposto->isChecked());
        QCOMPARE(s->ComboBox_ProdutoComposto->currentText(), QString::fromUtf8("Copo ¸ Azul"));
        QCOMPARE(s->ComboBox_ProdutoMateria->currentText(), QString());
        QCOMPARE(s->Button_ProdutoAdd->text(), QString("Edit"));
    }

    // A line names its component as "name type" in 40 characters: a component whose name and type
    // make 41 is refused, saying why, and nothing is stored.
    void componentLongerThanALineHolds()
    {
        auto records = recordsOf<ProdutoRecord>(m_file);
        // Name and type are 20 characters each, so "name type" is 20 + 1 + 20 = 41, one more than
        // a line's 40.
        records.push_back(line("Caixa Organizadora G", "Transparente Fosco 2", "Polipropileno", "0.3"));
        WriteAllRecords(m_file, records);
        const QByteArray before = readFile(m_file);
        auto* s = openScreen();
        typeKitLine(s);
        s->ComboBox_ProdutoComposto->setCurrentIndex(
            s->ComboBox_ProdutoComposto->findText(QString::fromUtf8("Caixa Organizadora G ¸ Transparente Fosco 2")));
        click(s->Button_ProdutoAdd);
        QCOMPARE(messages().count(), 1);
        // The refusal quotes the joined text and gives both its length and the limit.
        QVERIFY2(messages().texts()[0].contains("'Caixa Organizadora G Transparente Fosco 2'")
                     && messages().texts()[0].contains("41") && messages().texts()[0].contains("40"),
                 qPrintable(messages().texts()[0]));
        QCOMPARE(readFile(m_file), before);
    }

    // A new operation is asked first; then a new raw material; each becomes known when stored.
    void newOperationIsAskedFirst()
    {
        auto* s = openScreen();
        const QByteArray before = readFile(m_file);
        typeLine(s, "Balde", "Verde", "Polietileno Reciclado", "0.5", "60", "Sopro");
        // Cancel on the first question, LangMsg[57] for the new operation, ends the Add before the
        // raw material is asked about.
        messages().answer(MessageBox::Cancel);
        click(s->Button_ProdutoAdd);
        QCOMPARE(messages().texts(), QStringList({LangMsg[57]}));
        QCOMPARE(readFile(m_file), before);

        messages().clear();
        // Accepting the operation but refusing the raw material still stores nothing.
        messages().answer(MessageBox::Ok).answer(MessageBox::Cancel);
        click(s->Button_ProdutoAdd);
        QCOMPARE(messages().texts(), QStringList({LangMsg[57], LangMsg[34]}));
        QCOMPARE(readFile(m_file), before);

        messages().clear();
        click(s->Button_ProdutoAdd); // both accepted
        QCOMPARE(messages().texts(), QStringList({LangMsg[57], LangMsg[34]}));
        const auto records = recordsOf<ProdutoRecord>(m_file);
        QCOMPARE(records.size(), size_t(5));
        QCOMPARE(records[4].Operacao.text(), QString("Sopro"));
        const auto materials = recordsOf<MateriaPrimaRecord>(m_materials);
        // The new raw material is appended as the fourth record. It takes the line's unit "kg" and
        // a price of "0", with no supplier or reference.
        QCOMPARE(materials.size(), size_t(4));
        QCOMPARE(materials[3].MateriaPrima.text(), QString("Polietileno Reciclado"));
        QCOMPARE(materials[3].Un.text(), QString("kg"));
        QCOMPARE(materials[3].Preco.text(), QString("0"));
        QCOMPARE(materials[3].Fornecedor.length(), 0);
        QCOMPARE(materials[3].Referencia.length(), 0);
        // Both new names are offered at once, without reopening the screen.
        QVERIFY(s->ComboBox_ProdutoOperacao->findText("Sopro") >= 0);
        QVERIFY(s->ComboBox_ProdutoMateria->findText("Polietileno Reciclado") >= 0);

        // Known now, and so the same line again is refused, naming the line there is.
        messages().clear();
        const QByteArray stored = readFile(m_file);
        // A second Add with the screen as it now stands is refused as a duplicate. The message
        // starts with the quoted key "name type: material" and shows the existing line's fields
        // separated by " | ".
        click(s->Button_ProdutoAdd);
        QCOMPARE(messages().count(), 1);
        QVERIFY2(messages().texts()[0].startsWith("'Balde Verde: Polietileno Reciclado' ")
                     && messages().texts()[0].contains("Balde | Verde | Polietileno Reciclado | 0.5"),
                 qPrintable(messages().texts()[0]));
        QCOMPARE(readFile(m_file), stored);
    }

    // An operation is compared ignoring letter case: "INJECCAO" is not new.
    void knownOperationInOtherCaseIsNotAsked()
    {
        auto* s = openScreen();
        typeLine(s, "Balde", "Verde", "Polipropileno", "0.5", "60", "INJECCAO");
        click(s->Button_ProdutoAdd);
        QCOMPARE(messages().count(), 0);
        // The operation is stored as typed, in capitals; only the comparison ignores case.
        QCOMPARE(recordsOf<ProdutoRecord>(m_file)[4].Operacao.text(), QString("INJECCAO"));
    }

    void editAndDeleteActOnTheSelectedRecord()
    {
        auto* s = openScreen();
        StringGrid* grid = s->StringGrid3;
        const int row = rowWith(grid, 2, "Masterbatch Azul");
        // Double-clicking selects the record. Label16 then holds the selected grid row instead of
        // the line count.
        doubleClickCell(grid, 1, row);
        QCOMPARE(s->Label16->text(), QString::number(row));
        QCOMPARE(s->Edit_ProdutoMoldes->text(), QString("2"));
        // Two moulds show as -2 on the inverted scroll bar.
        QCOMPARE(s->Scroll_ProdutoMoldes->value(), -2);
        QCOMPARE(s->ComboBox_ProdutoMateria->currentText(), QString("Masterbatch Azul"));
        QCOMPARE(s->Edit_ProdutoQuantDia->text(), QString("2.88")); // 2 x 0.001 x 60 x 24
        replaceText(s->Edit_ProdutoQuant, "0.002");
        // In Edit mode Add overwrites the loaded record in its place: the count stays 4 and index
        // 2 changes. The new figure is 0.002 x 2 x 60 x 24 = 5.76.
        click(s->Button_ProdutoAdd);
        auto records = recordsOf<ProdutoRecord>(m_file);
        QCOMPARE(records.size(), size_t(4));
        QCOMPARE(records[2].Quant.text(), QString("0.002"));
        QCOMPARE(records[2].QuantDia.text(), QString("5.76"));
        // Records other than the edited one are left as they were.
        QCOMPARE(records[0].Quant.text(), QString("0.01"));

        // Delete needs the selected row to be the current one; in Edit mode a click does not move
        // the label.
        const int boxRow = rowWith(grid, 10, QString::fromUtf8("Box ¸ Red"));
        doubleClickCell(grid, 0, boxRow);
        clickCell(grid, 0, rowWith(grid, 10, QString::fromUtf8("Kit ¸ Festa")));
        QCOMPARE(s->Label16->text(), QString::number(boxRow));
        click(s->Button_ProdutoDelete);
        // The clicked row differs from the one in Label16, so Delete is refused with LangMsg[22].
        QCOMPARE(messages().texts(), QStringList({LangMsg[22]}));
        clickCell(grid, 0, boxRow);
        // Once the clicked row matches the label, Delete goes through and the screen returns to
        // Add mode.
        click(s->Button_ProdutoDelete);
        QCOMPARE(s->Button_ProdutoAdd->text(), QString("Add"));
        records = recordsOf<ProdutoRecord>(m_file);
        QCOMPARE(records.size(), size_t(3));
        // The file shrinks to exactly three records, so the removal leaves no gap or blank record.
        QCOMPARE(QFileInfo(m_file).size(), qint64(3 * sizeof(ProdutoRecord)));
        // Records after the removed one move down: Masterbatch Azul was at index 2.
        QCOMPARE(records[1].MateriaPrima.text(), QString("Masterbatch Azul"));
        // Row 0 is the header, so no data row shows Box Red any more.
        QCOMPARE(rowWith(grid, 10, QString::fromUtf8("Box ¸ Red")), 0);
        QStringList numbers = columnTexts(grid, 8);
        numbers.sort();
        QCOMPARE(numbers, QStringList({"1", "2", "3"})); // renumbered after the removal
        // A product named by a composite line may be deleted; the composite line stays as it was.
        QCOMPARE(records[2].MateriaPrima.text(), QString("Box Red"));
    }

    // A name and type stored with blanks keep them, byte for byte, when a line is edited; a name
    // typed anew is stored without blanks around it.
    void editKeepsStoredNamesAndNewNamesAreTrimmed()
    {
        // Appended as the fifth record, with a blank after both the name and the type.
        AppendOne(m_file, line("Prato ", "Raso ", "Polipropileno", "0.5"));
        auto* s = openScreen();
        // Column 3 holds the quantity, and only this line has "0.5".
        doubleClickCell(s->StringGrid3, 0, rowWith(s->StringGrid3, 3, "0.5"));
        replaceText(s->Edit_ProdutoQuant, "0.6");
        click(s->Button_ProdutoAdd);
        auto records = recordsOf<ProdutoRecord>(m_file);
        QCOMPARE(records[4].Produto.text(), QString("Prato "));
        QCOMPARE(records[4].Tipo.text(), QString("Raso "));
        QCOMPARE(records[4].Quant.text(), QString("0.6"));

        // Blanks before and after a newly typed name or type are removed when it is stored.
        typeLine(s, " Taca ", "Alta  ", "Polipropileno", "0.1", "30");
        click(s->Button_ProdutoAdd);
        QCOMPARE(messages().count(), 0);
        records = recordsOf<ProdutoRecord>(m_file);
        QCOMPARE(records.back().Produto.text(), QString("Taca"));
        QCOMPARE(records.back().Tipo.text(), QString("Alta"));
    }

    // Duplicate copies every line of the selected row's product under the typed name and type.
    void duplicateCopiesEveryLine()
    {
        auto* s = openScreen();
        StringGrid* grid = s->StringGrid3;
        // With nothing selected, Label16 holds the line count rather than a row, so Copy is
        // refused.
        click(s->Button_ProdutoCopy);
        QCOMPARE(messages().texts(), QStringList({LangMsg[22]})); // the label holds the count only

        messages().clear();
        doubleClickCell(grid, 0, rowWith(grid, 2, "Polipropileno"));
        const QByteArray before = readFile(m_file);
        // Copy takes the name and type in the boxes; the loaded ones already exist, so the copy is
        // refused and the file is untouched.
        click(s->Button_ProdutoCopy); // "Copo Azul" exists
        QCOMPARE(messages().texts(), QStringList({"'Copo Azul' already exists."}));
        QCOMPARE(readFile(m_file), before);

        messages().clear();
        replaceText(s->ComboBox_ProdutoCor, "Verde");
        // Both Copo Azul lines are copied, not only the selected one. They are appended in file
        // order, Polipropileno then Masterbatch Azul, each keeping its own quantity.
        click(s->Button_ProdutoCopy);
        QCOMPARE(messages().count(), 0);
        const auto records = recordsOf<ProdutoRecord>(m_file);
        QCOMPARE(records.size(), size_t(6));
        for (int i : {4, 5}) {
            QCOMPARE(records[size_t(i)].Produto.text(), QString("Copo"));
            QCOMPARE(records[size_t(i)].Tipo.text(), QString("Verde"));
        }
        QCOMPARE(records[4].MateriaPrima.text(), QString("Polipropileno"));
        QCOMPARE(records[5].MateriaPrima.text(), QString("Masterbatch Azul"));
        QCOMPARE(records[5].Quant.text(), QString("0.001"));
        QCOMPARE(columnTexts(grid, 10).count(QString::fromUtf8("Copo ¸ Verde")), 2);
        QCOMPARE(s->Button_ProdutoAdd->text(), QString("Add"));
    }

    void quantityBoxKeysAndCalculator()
    {
        ScopedRecordingDesktop desktop;
        auto* s = openScreen();
        // The quantity box drops the "x" and the ",", keeping only "125".
        replaceText(s->Edit_ProdutoQuant, "1x2,5");
        QCOMPARE(s->Edit_ProdutoQuant->text(), QString("125"));
        // A double-click on the box asks the desktop to start the calculator. The recording
        // desktop logs this as text instead of starting anything.
        QTest::mouseDClick(s->Edit_ProdutoQuant, Qt::LeftButton);
        QCOMPARE(desktop->calls, QStringList({"startTool Calculator"}));
    }

    // An operation stored with an equipment is offered on the product screen.
    void equipmentOperationsReachTheProductScreen()
    {
        auto* e = m_app->open<TForm_Equipamento>("menu_EditEquip");
        typeInto(e->ComboBox_Equip, "Pintora");
        typeInto(e->ComboBox_EquipTipo, "Cabine");
        typeInto(e->ComboBox_EquipOperacao, "Pintura");
        // Storing an equipment with the new operation "Pintura" is enough to make it known.
        click(e->Button_EquipAdd);
        auto* s = openScreen();
        QVERIFY(s->ComboBox_ProdutoOperacao->findText("Pintura") >= 0);
        // Three operations: the seeded "Injeccao" and "Montagem", plus the equipment's "Pintura".
        QCOMPARE(s->ComboBox_ProdutoOperacao->count(), 3);
    }
};

QTEST_MAIN(TestProducts)
#include "tst_products.moc"
