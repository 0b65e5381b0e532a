// Suppliers and clients: loading, Add and Edit on the right record, the duplicate-supplier question,
// refused names, Delete of the selected row, and what reaches the file.
#include "i18n/core/Language.h"
#include "support/RecordFixtures.h"
#include "masterdata/TForm_Cliente.h"
#include "masterdata/TForm_Fornecedor.h"
#include "masterdata/MasterTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;

namespace {

FornecedorRecord company(const QString& name, const QString& contact, const QString& fax)
{
    // Starting from EmptyRecord means any field not set below keeps that record's value.
    auto r = EmptyRecord<FornecedorRecord>();
    r.Nome = name;
    r.Contacto = contact;
    r.Telefone = "22 000 00 00";
    r.Fax = fax;
    r.Morada = "Rua " + name;
    r.Email = name.left(4).toLower() + "@mail.pt";
    return r;
}

} // namespace

// Each test runs against a program started afresh by init, whose suppliers file holds three
// records written in the order Resinas do Norte, Abreu Plasticos, Moldes Lda. The file indices are
// 0, 1 and 2, and the grid shows them as 1, 2 and 3.
class TestAddressBooks : public QObject {
    Q_OBJECT
private:
    // Recreated by init and destroyed by cleanup, so no screen, file or scripted answer carries
    // over between tests.
    std::unique_ptr<MasterScreens> m_app;
    // Full paths of the suppliers and clients files inside the company folder that MasterScreens
    // opened.
    QString m_suppliers, m_clients;

    QLineEdit* edit(QWidget* screen, const char* name) { return control<QLineEdit>(screen, name); }
    TForm_Fornecedor* openSuppliers() { return m_app->open<TForm_Fornecedor>("menu_EditFornecedor"); }
    TForm_Cliente* openClients() { return m_app->open<TForm_Cliente>("menu_EditCliente"); }
    // The scripted message boxes of the current program: tests set the next answer and read the
    // texts shown.
    ScriptedMessages& messages() { return m_app->messages; }

private Q_SLOTS:
    // The suppliers are written after the company is open but before any screen is opened, so
    // every screen loads exactly these three.
    void init()
    {
        m_app = std::make_unique<MasterScreens>();
        m_suppliers = m_app->path(DataFile::Fornecedores);
        m_clients = m_app->path(DataFile::Clientes);
        // Only Abreu Plasticos has a fax, so the others test how a blank field is shown and
        // stored.
        WriteAllRecords(m_suppliers, std::vector<FornecedorRecord>{company("Resinas do Norte", "Ana", ""),
                                                                   company("Abreu Plasticos", "Rui", "22 111"),
                                                                   company("Moldes Lda", "Rita", "")});
    }
    void cleanup() { m_app.reset(); }

    // The grid sorts by name. Hidden column 6 carries the record number of each row: Abreu 2,
    // Moldes 3, Resinas 1. Cell (3,3) is the empty fax of Resinas, shown as a single space.
    void loadsSortedWithBlanksForEmptyFields()
    {
        auto* screen = openSuppliers();
        auto* grid = control<StringGrid>(screen, "StringGrid2");
        QCOMPARE(columnTexts(grid, 0), QStringList({"Abreu Plasticos", "Moldes Lda", "Resinas do Norte"}));
        QCOMPARE(columnTexts(grid, 6), QStringList({"2", "3", "1"}));
        QCOMPARE(grid->Cells(3, 3), QString(" "));
        QCOMPARE(control<QLabel>(screen, "Label10")->text(), QString("3"));
        QCOMPARE(grid->Cells(0, 0), LangText("label_19", "Fornecedor"));
        QCOMPARE(grid->Cells(3, 0), QString("Fax"));
        QCOMPARE(grid->ColWidths(6), 0);
        QVERIFY(edit(screen, "Edit_Fornecedor")->hasFocus());
    }

    // A blank fax is shown as a blank cell, comes back empty to the input and is stored empty; the
    // edit lands on the record of the double-clicked row.
    void editReplacesTheDoubleClickedRecord()
    {
        auto* screen = openSuppliers();
        auto* grid = control<StringGrid>(screen, "StringGrid2");
        // Moldes Lda sorts to row 2. rowWith would give 0 if the name were missing.
        const int row = rowWith(grid, 0, "Moldes Lda");
        doubleClickCell(grid, 1, row);
        QCOMPARE(control<QAbstractButton>(screen, "Button_ForneceAdd")->text(), QString("Edit"));
        QVERIFY(!edit(screen, "Edit_Fornecedor")->isEnabled());
        QCOMPARE(edit(screen, "Edit_FornecedorFax")->text(), QString());
        QCOMPARE(edit(screen, "Edit_FornecedorContacto")->text(), QString("Rita"));
        QCOMPARE(control<QLabel>(screen, "Label10")->text(), QString::number(row));
        replaceText(edit(screen, "Edit_FornecedorContacto"), "Eng. Sousa");
        click(control<QAbstractButton>(screen, "Button_ForneceAdd"));

        QCOMPARE(messages().count(), 0);
        const auto records = recordsOf<FornecedorRecord>(m_suppliers);
        // Edit replaces in place: the count stays 3, and the change lands on index 2, the third
        // record written, while index 0 is untouched.
        QCOMPARE(records.size(), size_t(3));
        QCOMPARE(records[2].Contacto.text(), QString("Eng. Sousa"));
        QCOMPARE(records[2].Fax.length(), 0);
        QCOMPARE(records[2].Nome.text(), QString("Moldes Lda"));
        QCOMPARE(records[0].Contacto.text(), QString("Ana"));
        // Reloaded, back in Add mode with empty inputs.
        QCOMPARE(grid->Cells(1, rowWith(grid, 0, "Moldes Lda")), QString("Eng. Sousa"));
        QCOMPARE(control<QAbstractButton>(screen, "Button_ForneceAdd")->text(), QString("Add"));
        QVERIFY(edit(screen, "Edit_Fornecedor")->isEnabled());
        QCOMPARE(edit(screen, "Edit_FornecedorContacto")->text(), QString());
    }

    // Sorting by another column between the double click and Edit still edits the record shown.
    void editAfterSortingStillHitsTheRecordShown()
    {
        // Abreu Plasticos is file index 1 and starts on grid row 1. Sorting by contact moves it
        // (contact Rui) to row 3, and Label10 follows it, so the edit must still hit index 1.
        auto* screen = openSuppliers();
        auto* grid = control<StringGrid>(screen, "StringGrid2");
        doubleClickCell(grid, 0, rowWith(grid, 0, "Abreu Plasticos"));
        pressTitle(grid, 1); // by contact: Ana, Rita, Rui
        QCOMPARE(columnTexts(grid, 1), QStringList({"Ana", "Rita", "Rui"}));
        QCOMPARE(control<QLabel>(screen, "Label10")->text(), QString("3"));
        replaceText(edit(screen, "Edit_FornecedorTelefone"), "999");
        click(control<QAbstractButton>(screen, "Button_ForneceAdd"));
        const auto records = recordsOf<FornecedorRecord>(m_suppliers);
        QCOMPARE(records[1].Telefone.text(), QString("999"));
        QCOMPARE(records[0].Telefone.text(), QString("22 000 00 00"));
        QCOMPARE(records[2].Telefone.text(), QString("22 000 00 00"));
    }

    // Typing an existing supplier name asks first. Answering No leaves the file byte for byte as
    // it was, while Ok overwrites the Moldes Lda record with the inputs.
    void duplicateSupplierAsksBeforeReplacing()
    {
        auto* screen = openSuppliers();
        const QByteArray before = readFile(m_suppliers);
        typeInto(edit(screen, "Edit_Fornecedor"), "Moldes Lda");
        typeInto(edit(screen, "Edit_FornecedorContacto"), "Jorge");
        messages().answer(MessageBox::No);
        click(control<QAbstractButton>(screen, "Button_ForneceAdd"));
        // The text is the quoted name followed by LangMsg[51], offered with Ok and No buttons.
        QCOMPARE(messages().texts(), QStringList({"'Moldes Lda' " + LangMsg[51]}));
        QCOMPARE(MessageBox::shown().last().buttons, MessageBox::OkNo);
        QCOMPARE(readFile(m_suppliers), before);

        messages().answer(MessageBox::Ok);
        click(control<QAbstractButton>(screen, "Button_ForneceAdd"));
        const auto records = recordsOf<FornecedorRecord>(m_suppliers);
        QCOMPARE(records.size(), size_t(3));
        QCOMPARE(records[2].Contacto.text(), QString("Jorge"));
        // The email was not typed, so the stored record has none even though the old one did.
        QCOMPARE(records[2].Email.length(), 0); // the inputs replace every field
        QCOMPARE(control<StringGrid>(screen, "StringGrid2")->Cells(1, 2), QString("Jorge"));
    }

    // A client whose name exists is refused, naming the client there is; nothing is stored.
    void duplicateClientIsRefused()
    {
        // The clients file is written with FornecedorRecord, the same record type the helper
        // builds.
        WriteAllRecords(m_clients, std::vector<FornecedorRecord>{company("Drogaria Central", "Joao", "")});
        const QByteArray before = readFile(m_clients);
        auto* screen = openClients();
        // The trailing space is typed on purpose. The message quotes the name without it, so the
        // comparison is made on the trimmed name.
        typeInto(edit(screen, "Edit_Cliente"), "Drogaria Central ");
        typeInto(edit(screen, "Edit_ClienteMorada"), "Largo do Toural");
        click(control<QAbstractButton>(screen, "Button_ClienteAdd"));
        QCOMPARE(messages().count(), 1);
        // The refusal names the existing client as name and contact joined by " | ".
        QVERIFY2(messages().texts()[0].startsWith("'Drogaria Central' ") && messages().texts()[0].contains("Drogaria Central | Joao"),
                 qPrintable(messages().texts()[0]));
        QCOMPARE(readFile(m_clients), before);
        QCOMPARE(edit(screen, "Edit_ClienteMorada")->text(), QString("Largo do Toural")); // kept for a correction
    }

    // Two refusals are checked. An empty name gives LangMsg[1] followed by the heading label of
    // the name field. "A/B: Lda" gives exactly two LangMsg[50] boxes, and neither click writes to
    // the file.
    void badNamesStoreNothing()
    {
        auto* screen = openSuppliers();
        const QByteArray before = readFile(m_suppliers);
        typeInto(edit(screen, "Edit_FornecedorContacto"), "Ana");
        click(control<QAbstractButton>(screen, "Button_ForneceAdd"));
        QCOMPARE(messages().texts(), QStringList({LangMsg[1] + " :\r\r" + LangText("label_19", "Fornecedor")}));
        QVERIFY(edit(screen, "Edit_Fornecedor")->hasFocus());

        // Clearing here means the second check counts only the boxes raised by the second click.
        messages().clear();
        typeInto(edit(screen, "Edit_Fornecedor"), "A/B: Lda");
        click(control<QAbstractButton>(screen, "Button_ForneceAdd"));
        QCOMPARE(messages().texts(), QStringList({LangMsg[50], LangMsg[50]}));
        QCOMPARE(readFile(m_suppliers), before);
    }

    // Delete removes the record of the row in the label, and only while that row is current.
    void deleteRemovesTheSelectedRowOnly()
    {
        // Resinas do Norte sits on row 3. Double-clicking it and then making row 1 current makes
        // Delete refuse with LangMsg[22] and keep all three records. Deleting works only once row
        // 3 is current again.
        auto* screen = openSuppliers();
        auto* grid = control<StringGrid>(screen, "StringGrid2");
        auto* del = control<QAbstractButton>(screen, "Button_ForneceDelete");
        const int row = rowWith(grid, 0, "Resinas do Norte");
        doubleClickCell(grid, 0, row);
        clickCell(grid, 0, 1); // another row becomes current
        click(del);
        QCOMPARE(messages().texts(), QStringList({LangMsg[22]}));
        QCOMPARE(recordsOf<FornecedorRecord>(m_suppliers).size(), size_t(3));

        clickCell(grid, 0, row);
        click(del);
        const auto records = recordsOf<FornecedorRecord>(m_suppliers);
        QCOMPARE(records.size(), size_t(2));
        // The file is fixed-size records with nothing else, so two records mean exactly twice the
        // record size.
        QCOMPARE(QFileInfo(m_suppliers).size(), qint64(2 * sizeof(FornecedorRecord)));
        QCOMPARE(records[0].Nome.text(), QString("Abreu Plasticos"));
        // The remaining records keep their file order, and the grid renumbers them 1 and 2.
        QCOMPARE(records[1].Nome.text(), QString("Moldes Lda"));
        QCOMPARE(columnTexts(grid, 0), QStringList({"Abreu Plasticos", "Moldes Lda"}));
        QCOMPARE(columnTexts(grid, 6), QStringList({"1", "2"}));
        // The record on show is gone: back to Add.
        QCOMPARE(control<QAbstractButton>(screen, "Button_ForneceAdd")->text(), QString("Add"));
        QCOMPARE(edit(screen, "Edit_Fornecedor")->text(), QString());
    }
};

// Creates the application and runs the slots in declaration order, with init and cleanup around
// each.
QTEST_MAIN(TestAddressBooks)
#include "tst_addressbooks.moc"
