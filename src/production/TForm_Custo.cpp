/*
 * Builds a read-only screen that lists computed costs for each product and equipment pair.
 * FormShow reads the production entries, equipment, products and raw materials, computes m_costs,
 * fills the product pick list and lists every row. Choosing a product lists only its rows through
 * ListRows, and clicking or moving to a row shows that row's total in the unit-cost box. The grid
 * reads its cells on demand from CostRows, which holds a pointer to m_costs and the positions of
 * the listed rows. A hidden index column carries each row's position back to the click handler
 * whatever the sort order.
 */
#include "production/TForm_Custo.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/ProgramState.h"
#include "production/AnalysisScreens.h"
#include "shell/ConnectGuarded.h"
#include "shell/GridRoutines.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/ScreenControls.h"
#include "shell/StringGrid.h"
#include "store/AccessPatterns.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Production;

namespace {

// The computed rows listed, their texts written as the grid reads them.
class CostRows : public GridRows {
public:
    // Keeps a pointer to the screen's list rather than a copy; each value in m_rows is a position
    // in costs->rows.
    CostRows(const ProductCostList* costs, std::vector<int> rows) : m_costs(costs), m_rows(std::move(rows)) {}
    int count() const override { return int(m_rows.size()); }
    QString cell(int col, int row) const override
    {
        const size_t i = size_t(m_rows[size_t(row)]);
        // A position past the end of the list yields empty text instead of reading out of range.
        if (i >= m_costs->rows.size())
            return QString();
        const CostRow& r = m_costs->rows[i];
        switch (col) {
        case TForm_Custo::ColProduto: return r.product;
        case TForm_Custo::ColEquip: return r.equipment;
        // Holds the row's position in the computed list as text, for StringGrid17Click to read
        // back after sorting.
        case TForm_Custo::ColIndex: return QString::number(i);
        case TForm_Custo::ColumnCount: return QString();
        // The remaining columns come from CostRowTexts by column number; QStringList::value gives
        // empty text for a column it lacks.
        default: return CostRowTexts(r).value(col);
        }
    }

private:
    const ProductCostList* m_costs; // the screen's, listed again whenever it is computed
    std::vector<int> m_rows;
};

} // namespace

TForm_Custo::TForm_Custo(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_Custo"));
    StringGrid17 = Named(new StringGrid(this), "StringGrid17");
    StringGrid17->setColCount(ColumnCount);
    // Starts with the title row and one empty data row.
    StringGrid17->setRowCount(2);
    StringGrid17->setRowTexts(0, {QStringLiteral("Produto"), QStringLiteral("Equip."), QStringLiteral("Cycle"),
                                  QStringLiteral("Custo/mq."), QStringLiteral("usto/mP."), QStringLiteral("Total")});
    // A width of 0 hides the index column.
    StringGrid17->setColWidths(ColIndex, 0);
    for (int col = ColCycle; col <= ColTotal; ++col)
        StringGrid17->setColumnAlignment(col, Qt::AlignRight | Qt::AlignTop);
    // After every sort, rows showing the undefined text move below the others.
    KeepUndefinedRowsLast(StringGrid17);

    Label114 = NewLabel(this, "Label114", QStringLiteral("Produto"));
    ComboBox_CustoProduto = NewPickList(this, "ComboBox_CustoProduto");
    SetListSorted(ComboBox_CustoProduto);
    Label115 = NewLabel(this, "Label115", QStringLiteral("Custo Unit."));
    Edit_CustoProduto = NewEdit(this, "Edit_CustoProduto", 20);
    Edit_CustoProduto->setReadOnly(true);
    Edit_CustoProduto->setAlignment(Qt::AlignRight);
    Button_CustoClose = NewButton(this, "Button_CustoClose", Caption::Close());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 8);
    outer->setSpacing(6);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(10);
    top->setVerticalSpacing(1);
    top->addWidget(Label114, 0, 0);
    top->addWidget(ComboBox_CustoProduto, 1, 0);
    top->addWidget(Label115, 0, 1);
    top->addWidget(Edit_CustoProduto, 1, 1);
    top->addWidget(Button_CustoClose, 1, 3);
    top->setColumnStretch(0, 3);
    top->setColumnStretch(2, 1);
    ComboBox_CustoProduto->setMinimumWidth(260);
    Edit_CustoProduto->setFixedWidth(110);
    outer->addLayout(top);
    outer->addWidget(StringGrid17, 1);

    setColumnShares({0.42, 0.18, 0.08, 0.11, 0.11, 0.10});
    setInitialSortColumn(-1); // in order of first appearance
    setFirstInput(ComboBox_CustoProduto);

    // Both a click and a keyboard move to another row show that row's unit cost.
    ConnectGuarded(StringGrid17, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid17Click(row); });
    ConnectGuarded(StringGrid17, &StringGrid::currentCellChanged, this,
                   [this](int, int row) { StringGrid17Click(row); });
    ConnectGuarded(ComboBox_CustoProduto, &QComboBox::currentIndexChanged, this,
                   &TForm_Custo::ComboBox_CustoProdutoChange);
}

QAbstractButton* TForm_Custo::CloseButton() const { return Button_CustoClose; }

void TForm_Custo::ApplyFormLanguage()
{
    TranslateShowAllItem(ComboBox_CustoProduto);
    SetCaption(Label114, QStringLiteral("label_31"), QStringLiteral("Produto"));
    SetCaption(Label115, QStringLiteral("label_72"), QStringLiteral("Custo Unit."));
    // The product heading reuses the translated text of the product label.
    StringGrid17->setCells(ColProduto, 0, Label114->text());
    SetHeading(StringGrid17, ColEquip, QStringLiteral("label_equip"), QStringLiteral("Equip."));
    SetHeading(StringGrid17, ColCycle, QStringLiteral("label_2"), QStringLiteral("Cycle"));
    SetHeading(StringGrid17, ColMachine, QStringLiteral("label_9"), QStringLiteral("Custo/mq."));
    SetHeading(StringGrid17, ColMaterial, QStringLiteral("label_8"), QStringLiteral("usto/mP."));
    SetHeading(StringGrid17, ColTotal, QStringLiteral("label_total"), QStringLiteral("Total"));
}

void TForm_Custo::FormShow()
{
    Hourglass hourglass;
    ApplyFormLanguage();
    // Cuts the grid back to the title and one empty row before reading.
    StringGrid17->setRowCount(2);
    {
        // Blocked, adding the item does not fire ComboBox_CustoProdutoChange, which would list
        // rows from costs not yet computed.
        const QSignalBlocker block(ComboBox_CustoProduto);
        AddShowAllItem(ComboBox_CustoProduto);
    }
    // The entries a chunk at a time, by product and equipment number only: a million entries hold
    // no text each. The file must exist.
    ProductionEntries read = ReadProductionEntriesFile(DataFilePath(DataFile::HorasProducao),
                                                       ReadEntered | ReadProductionSetup | ReadNumberedOnly, nullptr, true);
    // With no records the screen stops here, after the message, with an empty grid.
    if (read.records == 0) {
        MessageBox::information(QStringLiteral("HorasProducao = 0\r") + LangMsg[48]);
        return;
    }
    // Each equipment by the name it stands for (an entry holds its first 10 characters).
    const auto equipment = ReadAllRecords<EquipamentoRecord>(DataFilePath(DataFile::Equipamentos));
    const EquipmentByEntry names(equipment);
    // Entry names are replaced in place before ProductCosts runs, so the cost rows carry the full
    // equipment names.
    for (QString& name : read.equipment)
        name = names.NameOf(name);
    m_costs = ProductCosts(read, equipment, ReadAllRecords<ProdutoRecord>(DataFilePath(DataFile::Produtos)),
                           ReadAllRecords<MateriaPrimaRecord>(DataFilePath(DataFile::MateriasPrimas)));
    // An empty product lists every row.
    ListRows(QString());
    {
        const QSignalBlocker block(ComboBox_CustoProduto);
        AddUniqueItems(ComboBox_CustoProduto, m_costs.products);
        // Signals stay blocked, so this selection does not list the rows a second time.
        ComboBox_CustoProduto->setCurrentIndex(0);
    }
    FormResize();
    if (FirstInput())
        FirstInput()->setFocus();
    // Texts that could not be read are reported only after the screen is filled and focused.
    if (!m_costs.bad.empty())
        MessageBox::warning(BadTextsMessage(m_costs.bad));
}

void TForm_Custo::ListRows(const QString& product)
{
    const bool all = product.isEmpty();
    // The rows that can be costed first, in order of first appearance, then the others; the grid
    // reads their texts from the screen's.
    std::vector<int> listed;
    // Every row is listed for all products, so the exact size is known; for one product, 64 is
    // only a starting capacity.
    listed.reserve(all ? m_costs.rows.size() : 64);
    // Two passes: the first takes rows that can be costed, the second the undefined ones. Example:
    // rows 0 (undefined), 1 and 2 are listed as 1, 2, 0.
    for (const bool undefined : {false, true})
        for (size_t i = 0; i < m_costs.rows.size(); ++i) {
            const CostRow& row = m_costs.rows[i];
            if (row.undefined() != undefined || (!all && row.product != product))
                continue;
            listed.push_back(int(i));
        }
    StringGrid17->setRowSource(std::make_shared<CostRows>(&m_costs, std::move(listed)));
    // No row is chosen in a new list, so the unit cost is cleared.
    Edit_CustoProduto->clear();
    StringGrid17->FitFirstColumn();
}

void TForm_Custo::ComboBox_CustoProdutoChange()
{
    Hourglass hourglass;
    // The show-all item maps to an empty product, which lists every row.
    ListRows(ShowsAll(ComboBox_CustoProduto) ? QString() : ComboBox_CustoProduto->currentText());
}

void TForm_Custo::StringGrid17Click(int row)
{
    // Row 0 is the title row.
    if (row < 1 || row >= StringGrid17->RowCount())
        return;
    bool ok = false;
    const int i = StringGrid17->Cells(ColIndex, row).toInt(&ok);
    // The empty placeholder row has no number, and a stale position may lie beyond the list; both
    // leave the box unchanged.
    if (!ok || i < 0 || size_t(i) >= m_costs.rows.size())
        return;
    Edit_CustoProduto->setText(CostText(m_costs.rows[size_t(i)].total));
}
