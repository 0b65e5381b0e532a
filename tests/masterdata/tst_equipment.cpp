// Equipment: the units bar and its wrap, Add and Edit on the right record, costs, refused inputs and
// Delete of the selected row, checked in the grid and in the file.
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "support/RecordFixtures.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/TForm_Equipamento.h"

#include <QComboBox>
#include "shell/ListFillers.h"
#include "shell/MenuTable.h"
#include "shell/ScreenForm.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

using namespace testsupport;

namespace {

// Builds an equipment record from an empty record, with the name, type, units, cost and operation
// given as text, so the fixtures differ only in these five fields.
EquipamentoRecord machine(const QString& name, const QString& kind, const QString& units, const QString& cost,
                          const QString& operation)
{
    auto r = EmptyRecord<EquipamentoRecord>();
    r.Equipamento = name;
    r.Tipo = kind;
    r.Quant = units;
    r.Custo = cost;
    r.Operacao = operation;
    return r;
}

// A screen that needs the equipment list, as the production screens do.
class NeedsEquipment : public ScreenForm {
public:
    // The list, grid and Close button are children of the screen. The base screen reaches the grid
    // and the Close button through the two overrides below, and the children go with the screen
    // when it is deleted.
    explicit NeedsEquipment(QWidget* parent) : ScreenForm(parent)
    {
        list = new QComboBox(this);
        grid = new StringGrid(this);
        close = new TRe2Buttn(QStringLiteral("Close"), this);
    }
    QAbstractButton* CloseButton() const override { return close; }
    StringGrid* MainGrid() const override { return grid; }
    // This is the only code of this screen that reads equipment data, so the redirect that
    // missingEquipmentOpensTheEquipmentScreen checks must come from this call.
    void FillLists() override { FillEquipmentList(list); }

    QComboBox* list;
    StringGrid* grid;
    TRe2Buttn* close;
};

} // namespace

// Each test starts from a new application and the same three-record file written by init. It
// checks both the grid and the records read back from m_file.
class TestEquipment : public QObject {
    Q_OBJECT
private:
    // Created in init and released in cleanup, so no screen or recorded message outlives a test.
    std::unique_ptr<MasterScreens> m_app;
    // Path of this company's equipment file; it is written in init and read back to see what a
    // click stored.
    QString m_file;

    TForm_Equipamento* openScreen() { return m_app->open<TForm_Equipamento>("menu_EditEquip"); }
    // The bar's value is the negated unit count (-1 for 1 unit), so each up-arrow step lowers the
    // value and adds one unit: two steps from 1 give 3.
    void stepUp(QScrollBar* bar, int times)
    {
        for (int i = 0; i < times; ++i)
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub); // the up arrow
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<MasterScreens>();
        m_file = m_app->path(DataFile::Equipamentos);
        // The file order (Krauss, Engel, Sopradora) differs from the name order the grid shows,
        // which lets the load test tell sorting from file order.
        WriteAllRecords(m_file, std::vector<EquipamentoRecord>{machine("Krauss 250", "Injectora", "2", "27.5", "Injeccao"),
                                                               machine("Engel 80T", "Injectora", "1", "18.5", "Injeccao"),
                                                               machine("Sopradora", "Sopro", "1", "22", "Sopro")});
    }
    void cleanup() { m_app.reset(); }

    void loadsSortedWithListsAndTitles()
    {
        auto* s = openScreen();
        QCOMPARE(columnTexts(s->StringGrid12, 0), QStringList({"Engel 80T", "Krauss 250", "Sopradora"}));
        // Column 5 is the hidden record column, holding the record number + 1. Engel is record 1
        // and shows 2, Krauss is record 0 and shows 1, Sopradora is record 2 and shows 3.
        QCOMPARE(columnTexts(s->StringGrid12, 5), QStringList({"2", "1", "3"}));
        QCOMPARE(s->StringGrid12->Cells(3, 0), LangText("label_33", "Qnt/un."));
        QCOMPARE(s->StringGrid12->Cells(2, 0), LangText("label_43", "Tipo"));
        // The three records hold two distinct types (Injectora, Sopro) and two distinct operations
        // (Injeccao, Sopro), so each list holds each name once.
        QCOMPARE(s->ComboBox_EquipTipo->count(), 2);
        QCOMPARE(s->ComboBox_EquipOperacao->count(), 2);
        // Before any row is chosen, the label shows the record count, 3, and the unit box starts
        // at 1.
        QCOMPARE(s->Label72->text(), QString("3"));
        QCOMPARE(s->Edit_EquipQuant->text(), QString("1"));
    }

    void unitsRunFromOneToNinetyEightAndWrap()
    {
        auto* s = openScreen();
        // 97 steps from 1 reach 98, the top of the range.
        stepUp(s->Scroll_EquipQuant, 97);
        QCOMPARE(s->Edit_EquipQuant->text(), QString("98"));
        // One more step wraps to 1 and resets the bar's value to -1, matching the text.
        stepUp(s->Scroll_EquipQuant, 1);
        QCOMPARE(s->Edit_EquipQuant->text(), QString("1"));
        QCOMPARE(s->Scroll_EquipQuant->value(), -1);
        stepUp(s->Scroll_EquipQuant, 1);
        QCOMPARE(s->Edit_EquipQuant->text(), QString("2"));
        // Down from 1 stays at 1.
        s->Scroll_EquipQuant->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        s->Scroll_EquipQuant->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(s->Edit_EquipQuant->text(), QString("1"));
    }

    void addWithoutCostStoresTheInputs()
    {
        auto* s = openScreen();
        typeInto(s->ComboBox_Equip, "Montagem 1");
        typeInto(s->ComboBox_EquipTipo, "Posto manual");
        // Two steps up from 1 store 3 units.
        stepUp(s->Scroll_EquipQuant, 2);
        typeInto(s->ComboBox_EquipOperacao, "Montagem");
        click(s->Button_EquipAdd);
        // No message, because an empty cost is accepted.
        QCOMPARE(m_app->messages.count(), 0);
        const auto records = recordsOf<EquipamentoRecord>(m_file);
        // The new record is appended as index 3, after the three from init, not placed in name
        // order.
        QCOMPARE(records.size(), size_t(4));
        QCOMPARE(records[3].Equipamento.text(), QString("Montagem 1"));
        QCOMPARE(records[3].Quant.text(), QString("3"));
        // The cost is stored with zero length rather than as a zero value.
        QCOMPARE(records[3].Custo.length(), 0);
        QCOMPARE(records[3].Operacao.text(), QString("Montagem"));
        // Reloaded and ready for the next one; the new names are offered.
        QCOMPARE(s->StringGrid12->Cells(0, rowWith(s->StringGrid12, 0, "Montagem 1")), QString("Montagem 1"));
        // After a successful Add, the unit box goes back to 1 and the name box to empty.
        QCOMPARE(s->Edit_EquipQuant->text(), QString("1"));
        QCOMPARE(s->ComboBox_Equip->currentText(), QString());
        QVERIFY(s->ComboBox_EquipOperacao->findText("Montagem") >= 0);
        QVERIFY(s->ComboBox_EquipTipo->findText("Posto manual") >= 0);
    }

    void editReplacesTheDoubleClickedRecord()
    {
        auto* s = openScreen();
        // The grid is sorted, so Krauss, the first record in the file, sits in a later row, and
        // Label72 must show that row number, not the record index.
        const int row = rowWith(s->StringGrid12, 0, "Krauss 250");
        doubleClickCell(s->StringGrid12, 0, row);
        // The double click turns Add into Edit and loads the record: 2 units, bar value -2, cost
        // 27.5.
        QCOMPARE(s->Button_EquipAdd->text(), QString("Edit"));
        QCOMPARE(s->Edit_EquipQuant->text(), QString("2"));
        QCOMPARE(s->Scroll_EquipQuant->value(), -2);
        QCOMPARE(s->Edit_EquipCusto->text(), QString("27.5"));
        QCOMPARE(s->Label72->text(), QString::number(row));
        // One step up gives 3 units; together with the cost of 30, both must land in record 0.
        stepUp(s->Scroll_EquipQuant, 1);
        replaceText(s->Edit_EquipCusto, "30");
        click(s->Button_EquipAdd);
        const auto records = recordsOf<EquipamentoRecord>(m_file);
        // Edit rewrites the record in place: still three records, Engel's cost unchanged, and the
        // button back to Add.
        QCOMPARE(records.size(), size_t(3));
        QCOMPARE(records[0].Quant.text(), QString("3"));
        QCOMPARE(records[0].Custo.text(), QString("30"));
        QCOMPARE(records[1].Custo.text(), QString("18.5"));
        QCOMPARE(s->Button_EquipAdd->text(), QString("Add"));
    }

    // A name longer than its box holds (10 of the field's 20 characters) and blanks after the
    // texts are written back as stored when only the cost is edited; a new name is trimmed.
    void editKeepsStoredNamesAndNewNamesAreTrimmed()
    {
        // Appended as record 3, with a trailing blank in both name and type. It is the only record
        // with cost 40, which is how its row is found in column 1.
        AppendOne(m_file, machine("Injectora Grande ", "Injectora ", "1", "40", "Injeccao"));
        auto* s = openScreen();
        doubleClickCell(s->StringGrid12, 0, rowWith(s->StringGrid12, 1, "40"));
        // The box shows only the first 10 characters, trailing blank included, of the stored
        // 17-character name.
        QCOMPARE(s->ComboBox_Equip->currentText(), QString("Injectora "));
        replaceText(s->Edit_EquipCusto, "45");
        click(s->Button_EquipAdd);
        QCOMPARE(m_app->messages.count(), 0);
        const auto records = recordsOf<EquipamentoRecord>(m_file);
        // Storing with the name box untouched keeps the full stored name and the type's trailing
        // blank, not the box text.
        QCOMPARE(records[3].Equipamento.text(), QString("Injectora Grande "));
        QCOMPARE(records[3].Tipo.text(), QString("Injectora "));
        QCOMPARE(records[3].Custo.text(), QString("45"));

        // The name is typed with a blank at each end; the last stored record must then read 'Torno
        // 1'.
        typeInto(s->ComboBox_Equip, " Torno 1 ");
        typeInto(s->ComboBox_EquipTipo, "Torno");
        typeInto(s->ComboBox_EquipOperacao, "Corte");
        click(s->Button_EquipAdd);
        QCOMPARE(recordsOf<EquipamentoRecord>(m_file).back().Equipamento.text(), QString("Torno 1"));
    }

    void refusedInputsStoreNothing()
    {
        auto* s = openScreen();
        // Byte snapshot for the end: none of the three refused attempts may change the file.
        const QByteArray before = readFile(m_file);
        typeInto(s->ComboBox_Equip, "Torno");
        click(s->Button_EquipAdd);
        // With only the name filled, the message is LangMsg[1] followed by the labels of name,
        // type and operation, separated by \r.
        QCOMPARE(m_app->messages.texts(), QStringList({LangMsg[1] + " :\r\r" + LangText("label_18", "Equipamento") + "\r" + LangText("label_43", "Tipo") + "\r" + LangText("label_87", QString::fromUtf8("Operação"))}));

        m_app->messages.clear();
        typeInto(s->ComboBox_EquipTipo, "CNC");
        // With every required field filled, an operation containing '|' is still refused, with
        // LangMsg[50].
        typeInto(s->ComboBox_EquipOperacao, "Corte|Furo");
        click(s->Button_EquipAdd);
        QCOMPARE(m_app->messages.texts(), QStringList({LangMsg[50]}));

        // A letter cannot be typed into the cost; a second point can, and is refused.
        m_app->messages.clear();
        replaceText(s->ComboBox_EquipOperacao, "Corte");
        typeInto(s->Edit_EquipCusto, "1a.2.3");
        // The letter was dropped while typing, but both points were kept.
        QCOMPARE(s->Edit_EquipCusto->text(), QString("1.2.3"));
        click(s->Button_EquipAdd);
        // The refusal quotes the cost text in single quotes, followed by LangMsg[4].
        QCOMPARE(m_app->messages.texts(), QStringList({"'1.2.3'" + LangMsg[4]}));
        QCOMPARE(readFile(m_file), before);
    }

    // A production entry holds the first 10 characters of an equipment's name: a new name that
    // begins as another equipment's does is asked about, and stored only once the user agrees.
    void newNameBeginningAsAnotherIsAsked()
    {
        // The fourth record, 'Prensa Grande', shares its first 10 characters with 'Prensa Gra',
        // the name typed next.
        auto records = recordsOf<EquipamentoRecord>(m_file);
        records.push_back(machine("Prensa Grande", "Prensa", "1", "5", "Prensagem"));
        WriteAllRecords(m_file, records);
        auto* s = openScreen();
        typeInto(s->ComboBox_Equip, "Prensa Gra");
        typeInto(s->ComboBox_EquipTipo, "Prensa");
        typeInto(s->ComboBox_EquipOperacao, "Prensagem");
        // Answering Cancel gives one message naming both names, and the file keeps its 4 records.
        m_app->messages.answer(MessageBox::Cancel);
        click(s->Button_EquipAdd);
        QCOMPARE(m_app->messages.count(), 1);
        QVERIFY(m_app->messages.texts()[0].contains("'Prensa Gra'") && m_app->messages.texts()[0].contains("'Prensa Grande'"));
        QCOMPARE(recordsOf<EquipamentoRecord>(m_file).size(), size_t(4));
        m_app->messages.clear();
        click(s->Button_EquipAdd); // OK
        QCOMPARE(m_app->messages.count(), 1);
        // After exactly one question, the record is now stored as the fifth.
        QCOMPARE(recordsOf<EquipamentoRecord>(m_file).size(), size_t(5));
        // Storing a record under its own name again asks nothing.
        doubleClickCell(s->StringGrid12, 0, rowWith(s->StringGrid12, 0, "Prensa Grande"));
        m_app->messages.clear();
        // 'Prensa Gra' now shares the first 10 characters too, yet editing 'Prensa Grande' without
        // renaming it asks nothing.
        click(s->Button_EquipAdd);
        QCOMPARE(m_app->messages.count(), 0);
    }

    void deleteRemovesTheSelectedRow()
    {
        auto* s = openScreen();
        const int row = rowWith(s->StringGrid12, 0, "Engel 80T");
        click(s->Button_EquipDelete); // the label holds the count, not the current row
        // LangMsg[22] is what Delete shows while no row has been chosen.
        QCOMPARE(m_app->messages.texts(), QStringList({LangMsg[22]}));
        // A single click chooses nothing here, not even on the last row, whose number the count is.
        clickCell(s->StringGrid12, 0, 3);
        QCOMPARE(s->Label72->text(), QString("3"));
        // Still nothing is chosen: a second LangMsg[22] appears and the file keeps three records.
        click(s->Button_EquipDelete);
        QCOMPARE(m_app->messages.texts(), QStringList({LangMsg[22], LangMsg[22]}));
        QCOMPARE(recordsOf<EquipamentoRecord>(m_file).size(), size_t(3));
        // The double click chooses the Engel row. Delete then removes record 1 and keeps the other
        // two in file order.
        doubleClickCell(s->StringGrid12, 0, row);
        click(s->Button_EquipDelete);
        const auto records = recordsOf<EquipamentoRecord>(m_file);
        QCOMPARE(records.size(), size_t(2));
        QCOMPARE(records[0].Equipamento.text(), QString("Krauss 250"));
        QCOMPARE(records[1].Equipamento.text(), QString("Sopradora"));
        QCOMPARE(columnTexts(s->StringGrid12, 0), QStringList({"Krauss 250", "Sopradora"}));
        // After the delete, the screen is back in Add mode.
        QCOMPARE(s->Button_EquipAdd->text(), QString("Add"));
    }

    // Without Equipamentos.DAT the equipment list sends the user to the equipment screen first.
    void missingEquipmentOpensTheEquipmentScreen()
    {
        // Without this file, opening a screen whose lists need equipment sends the user to the
        // equipment editor.
        QFile::remove(m_file);
        // The QPointer clears itself when the screen is deleted. It can show first that the screen
        // still exists but is closing and hidden, and then that it is gone.
        const QPointer<ScreenForm> asking =
            m_app->form->OpenScreen(NewScreen<NeedsEquipment>, QStringLiteral("Needs equipment"), 23);
        QVERIFY(asking && asking->IsClosing() && asking->isHidden()); // the screen that asked is closed
        // Runs the pending deferred deletes now; until then the closed screen still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!asking);
        // The equipment editor is now the current, visible screen, and its data file has been
        // created.
        auto* s = qobject_cast<TForm_Equipamento*>(m_app->form->CurrentScreen());
        QVERIFY(s);
        QVERIFY(s->isVisible());
        QVERIFY(QFileInfo::exists(m_file));
        // The grid of the newly created file has two rows.
        QCOMPARE(s->StringGrid12->RowCount(), 2);
        // The help context and the title are those of the equipment editor, 215 and LangTitle[4].
        QCOMPARE(m_app->form->HelpContext(), 215);
        QVERIFY(m_app->form->windowTitle().endsWith(LangTitle[4]));
    }
};

QTEST_MAIN(TestEquipment)
#include "tst_equipment.moc"
