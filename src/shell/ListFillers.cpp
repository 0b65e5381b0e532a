/*
 * Fills and maintains the screens' combo boxes from the data files. Whether a list is sorted is
 * kept as a dynamic property on the combo itself. A show-all item is recognised by a flag in its
 * item data at index 0. FirstListedItem gives the offset past that item, and sorting, ordered
 * insertion and the duplicate checks all start from it. The open-order lists start with an empty
 * line, and each order line stores the index of its record in the file as item data;
 * OpenOrderRecord reads that index back.
 */
#include "shell/ListFillers.h"

#include "i18n/core/Language.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/MessageBox.h"
#include "shell/ShellHost.h"
#include "shell/StringGrid.h"
#include "stock/core/MaterialReservation.h"
#include "store/AccessPatterns.h"
#include "store/DecimalText.h"

#include <QCollator>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QListWidget>
#include <QSet>

namespace {

// Stored with QObject::setProperty, so the sorted flag travels with the widget and needs no
// separate registry.
const char* const kSortedProperty = "quorvaleSortedList";

// Case folding is used only for the duplicate checks; the ordering itself comes from CompareText.
QString folded(const QString& text) { return text.toCaseFolded(); }

} // namespace

// The role that marks a list's show-all item.
constexpr int kShowAllRole = Qt::UserRole + 77;

// Turning sorting off only clears the flag; the items keep their present order.
void SetListSorted(QComboBox* list, bool sorted)
{
    list->setProperty(kSortedProperty, sorted);
    const int first = FirstListedItem(list);
    // With fewer than two listed items there is nothing to reorder.
    if (sorted && list->count() - first > 1) {
        QStringList items;
        for (int i = first; i < list->count(); ++i)
            items << list->itemText(i);
        const int current = list->currentIndex();
        const QString currentText = list->currentText();
        // A stable sort keeps items that CompareText ranks equal in their existing order.
        // AddListItem keeps the same rule by inserting after equals.
        std::stable_sort(items.begin(), items.end(),
                         [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
        // Blocking signals keeps the removals and re-insertions from emitting a change of the
        // current item for every step.
        const QSignalBlocker block(list);
        while (list->count() > first)
            list->removeItem(list->count() - 1);
        list->addItems(items);
        // A chosen show-all item is kept by its index. Any other choice is found again by its
        // exact text; if several items read the same, the first is chosen, and if none matches the
        // list ends with no choice.
        if (current >= 0 && current < first)
            list->setCurrentIndex(current);
        else
            list->setCurrentIndex(list->findText(currentText, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

bool IsListSorted(const QComboBox* list) { return list->property(kSortedProperty).toBool(); }

void AddListItem(QComboBox* list, const QString& text)
{
    if (!IsListSorted(list)) {
        list->addItem(text);
        return;
    }
    // After the last item that does not come after the text.
    int lo = FirstListedItem(list), hi = list->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (CompareText(list->itemText(mid), text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    list->insertItem(lo, text);
}

bool AddUniqueItem(QComboBox* list, const QString& text)
{
    const QString key = folded(text);
    // A linear scan on every call, starting past any show-all item; UniqueItems avoids this for
    // bulk fills.
    for (int i = FirstListedItem(list); i < list->count(); ++i)
        if (folded(list->itemText(i)) == key)
            return false;
    AddListItem(list, text);
    return true;
}

bool AddUniqueItem(QListWidget* list, const QString& text)
{
    const QString key = folded(text);
    // A QListWidget has no show-all item and no sorted flag, so the scan starts at 0 and the text
    // is always appended.
    for (int i = 0; i < list->count(); ++i)
        if (folded(list->item(i)->text()) == key)
            return false;
    list->addItem(text);
    return true;
}

UniqueItems::UniqueItems(QComboBox* list) : m_list(list)
{
    // A snapshot taken once: items put into the list by other means after construction are not
    // seen by add.
    for (int i = FirstListedItem(list); i < list->count(); ++i)
        m_folded.insert(folded(list->itemText(i)));
}

bool UniqueItems::add(const QString& text)
{
    const QString key = folded(text);
    if (m_folded.contains(key))
        return false;
    m_folded.insert(key);
    // Goes through AddListItem, so a sorted list stays in order.
    AddListItem(m_list, text);
    return true;
}

QString ShowAllText() { return LangText(QStringLiteral("label_108"), QStringLiteral("( show all )")); }

bool HasShowAllItem(const QComboBox* list) { return list->count() > 0 && list->itemData(0, kShowAllRole).toBool(); }

int FirstListedItem(const QComboBox* list) { return HasShowAllItem(list) ? 1 : 0; }

void AddShowAllItem(QComboBox* list, bool twoColumns)
{
    const QString text = ShowAllText() + (twoColumns ? QStringLiteral("\t") : QString());
    // An existing show-all item is retitled rather than a second one inserted; inserting at 0
    // shifts every other item down by one.
    if (HasShowAllItem(list))
        list->setItemText(0, text);
    else
        list->insertItem(0, text);
    list->setItemData(0, true, kShowAllRole);
    list->setCurrentIndex(0);
}

void TranslateShowAllItem(QComboBox* list)
{
    if (HasShowAllItem(list))
        list->setItemText(0, ShowAllText() + (list->itemText(0).endsWith(QLatin1Char('\t')) ? QStringLiteral("\t") : QString()));
}

// An index of -1 (nothing chosen) counts as showing all, as long as the list has a show-all item.
bool ShowsAll(const QComboBox* list) { return HasShowAllItem(list) && list->currentIndex() <= 0; }

// --- Fillers --------------------------------------------------------------------------------------

namespace {

// Suppliers and clients are both read with the FornecedorRecord layout. The file is created when
// missing before it is read.
void fillNames(const QString& fileName, QComboBox* list)
{
    const QString path = DataFilePath(fileName);
    EnsureDataFile(fileName);
    for (const FornecedorRecord& r : ReadAllRecords<FornecedorRecord>(path))
        AddListItem(list, r.Nome.text());
}

} // namespace

void FillSupplierList(QComboBox* list) { fillNames(DataFile::Fornecedores, list); }

void FillClientList(QComboBox* list) { fillNames(DataFile::Clientes, list); }

void FillRawMaterialList(QComboBox* list)
{
    const QString path = DataFilePath(DataFile::MateriasPrimas);
    EnsureDataFile(DataFile::MateriasPrimas);
    // Duplicates are skipped ignoring letter case, including those that match items already in the
    // list.
    UniqueItems items(list);
    for (const MateriaPrimaRecord& r : ReadAllRecords<MateriaPrimaRecord>(path))
        items.add(r.MateriaPrima.text());
}

void FillProductLists(QComboBox* names, QComboBox* types)
{
    const QString path = DataFilePath(DataFile::Produtos);
    // After the message the file is created, so the read below finds it and both lists are left as
    // they were.
    if (!QFileInfo::exists(path)) {
        MessageBox::information(LangMsg[14]);
        EnsureDataFile(DataFile::Produtos);
    }
    UniqueItems nameItems(names);
    UniqueItems typeItems(types);
    for (const ProdutoRecord& r : ReadAllRecords<ProdutoRecord>(path)) {
        nameItems.add(r.Produto.text());
        typeItems.add(r.Tipo.text());
    }
}

void FillEquipmentList(QComboBox* list)
{
    const QString path = DataFilePath(DataFile::Equipamentos);
    if (!QFileInfo::exists(path)) {
        // No equipment yet: the user defines it first.
        if (ShellHost* shell = Shell()) {
            shell->ParkOverlayPanels();
            shell->RunMenuCommand(QStringLiteral("menu_EditEquip"));
        }
        return;
    }
    for (const EquipamentoRecord& r : ReadAllRecords<EquipamentoRecord>(path))
        AddListItem(list, r.Equipamento.text());
}

void FillOperationList(QComboBox* list, const QString& callerKind)
{
    Q_UNUSED(callerKind); // both files are read in one pass each, whoever asks
    // Equipment operations are added before product operations, so when two spellings differ only
    // in case, the one from equipment is kept.
    UniqueItems items(list);
    for (const EquipamentoRecord& r : ReadAllRecordsIfExists<EquipamentoRecord>(DataFilePath(DataFile::Equipamentos)))
        items.add(r.Operacao.text());
    for (const ProdutoRecord& r : ReadAllRecordsIfExists<ProdutoRecord>(DataFilePath(DataFile::Produtos)))
        items.add(r.Operacao.text());
}

void FillUnitColumn(StringGrid* grid, int column)
{
    const QString path = DataFilePath(DataFile::MateriasPrimas);
    std::vector<MateriaPrimaRecord> records;
    try {
        records = ReadAllRecords<MateriaPrimaRecord>(path);
    } catch (const StoreError&) {
        MessageBox::information(LangMsg[13]);
        return;
    }
    // The last record of a material decides, as when every record is laid over the rows in turn.
    QHash<QString, QString> unitOf;
    unitOf.reserve(qsizetype(records.size()));
    // QHash::insert replaces earlier entries. Example: a material with records in "kg" and then
    // "t" maps to "t".
    for (const MateriaPrimaRecord& r : records)
        unitOf.insert(r.MateriaPrima.text(), r.Un.text());
    if (unitOf.isEmpty() || column < 0 || column >= grid->ColCount())
        return;
    auto& rows = grid->rows();
    // Row 0 is skipped. A row takes a unit only when its column-0 text matches a material name
    // exactly, including case.
    for (size_t r = 1; r < rows.size(); ++r) {
        auto& row = rows[r];
        if (row.empty())
            continue;
        const auto it = unitOf.constFind(row[0]);
        if (it == unitOf.constEnd())
            continue;
        // Short rows are widened so the unit column exists.
        if (row.size() <= size_t(column))
            row.resize(size_t(column) + 1);
        row[size_t(column)] = it.value();
    }
    // Reported once, after every row was written; the early return above reports nothing.
    grid->CellsChanged();
}

// Example: ("abc", 5) gives "abc  ", and ("abcdefg", 5) gives "abcde".
QString PadOrCut(const QString& text, int n) { return text.left(n).leftJustified(n, ' '); }

double OpenQuantityShown(const EncomProdutoRecord& order) { return Stock::OpenQuantityOf(order).open.value_or(0); }

double OpenQuantityShown(const EncomMateriaRecord& order) { return Stock::OpenQuantityOf(order).open.value_or(0); }

QString OpenOrderLine(const QString& reference, const QString& first, const QString& second, double openQuantity)
{
    return reference + '\t' + PadOrCut(first, 21) + '\t' + PadOrCut(second, 20) + '\t' +
           DecimalText::FloatToStr(openQuantity) + '\t' + QStringLiteral("un");
}

OpenOrderItem ParseOpenOrderLine(const QString& line)
{
    const QStringList parts = line.split('\t');
    OpenOrderItem item;
    // The line has five tab-separated fields; the fourth is the quantity text, and the trailing
    // "un" is not kept. The padding of the first and second fields stays in the parsed texts.
    if (parts.size() >= 4) {
        item.reference = parts[0];
        item.first = parts[1];
        item.second = parts[2];
        item.openQuantity = parts[3];
    }
    return item;
}

template <class R, class Line>
static void fillOpenOrders(const QString& fileName, QComboBox* list, const QString& failure, Line&& line)
{
    std::vector<R> records;
    try {
        records = ReadAllRecords<R>(DataFilePath(fileName));
    } catch (const StoreError&) {
        MessageBox::information(failure);
        return;
    }
    // The empty first line carries no item data. When the read fails nothing at all is added, not
    // even this line.
    list->addItem(QString());
    // i counts every record, inactive ones included, so the stored data is the record's position
    // in the file and not its position in the list.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].state == OrderActive)
            list->addItem(line(records[i]), QVariant::fromValue(qint64(i)));
}

void FillOpenProductOrders(const QString& fileName, QComboBox* list)
{
    fillOpenOrders<EncomProdutoRecord>(fileName, list, LangMsg[19], [](const EncomProdutoRecord& r) {
        return OpenOrderLine(r.reference.text(), r.product.text(), r.type.text(), OpenQuantityShown(r));
    });
}

void FillOpenMaterialOrders(const QString& fileName, QComboBox* list)
{
    fillOpenOrders<EncomMateriaRecord>(fileName, list, LangMsg[18], [](const EncomMateriaRecord& r) {
        return OpenOrderLine(r.reference.text(), r.material.text(), r.materialReference.text(), OpenQuantityShown(r));
    });
}

qint64 OpenOrderRecord(const QComboBox* list, int index)
{
    if (index < 0 || index >= list->count())
        return -1;
    const QVariant record = list->itemData(index);
    // The empty line has invalid data, which maps to -1.
    return record.isValid() ? record.toLongLong() : -1;
}

bool ProductExists(const QString& productReference)
{
    for (const ProdutoRecord& r : ReadAllRecordsIfExists<ProdutoRecord>(DataFilePath(DataFile::Produtos)))
        if (r.Produto.text() + ' ' + r.Tipo.text() == productReference)
            return true;
    MessageBox::information(LangMsg[9]);
    return false;
}
