/*
 * Shows every order of one kind (product or raw-material orders, read from the kind's order file
 * into m_list) under a filter drop-down, with the total of the selected orders and the details of
 * the clicked row. FormShow applies the texts, then LoadOrders reads the file and rebuilds the
 * drop-down, and ListOrders selects the orders under the current entry and hands them to the grid
 * through an OrderRows source that reads m_list directly. Every order is sorted by its date key
 * once and that order is cached in m_sorted; filtered lists reuse it until m_sorted is cleared. A
 * click records the row in m_chosen, and the re-activation and delete buttons act on that row;
 * re-activation patches m_list in place, while removal reloads the file.
 */
#include "orders/TForm_EncomendaView.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "orders/OrderColours.h"
#include "shell/ConnectGuarded.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/MessageBox.h"
#include "shell/RecordEditing.h"
#include "shell/ScreenControls.h"
#include "shell/StringGrid.h"
#include "store/AccessPatterns.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QHash>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <numeric>

using namespace OrderViews;

namespace {

// The orders listed, read from the screen's list of orders as the grid draws them.
class OrderRows : public GridRows {
public:
    // Holds a pointer to the screen's list, not a copy, and the list's order indexes in display
    // order; LoadOrders reassigns m_list only just before ListOrders installs a new source.
    OrderRows(const OrderList* list, std::vector<int> orders) : m_list(list), m_orders(std::move(orders)) {}
    int count() const override { return int(m_orders.size()); }
    // The row is a position in m_orders, which gives the index of the order in the list whose text
    // the list returns for the column.
    QString cell(int col, int row) const override { return m_list->cell(size_t(m_orders[size_t(row)]), col); }
    // Sorting ranks the list's numbered texts.
    bool textIds(int col, const std::vector<int>& rows, std::vector<int>& ids, std::vector<QString>& distinct) const override
    {
        // Grid rows are translated into list indexes first; an index past the list's orders makes
        // the whole ranking return false instead of calling the list.
        std::vector<int> orders(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            orders[i] = m_orders[size_t(rows[i])];
            if (size_t(orders[i]) >= m_list->orders.size())
                return false;
        }
        return m_list->textIds(col, orders, ids, distinct);
    }

private:
    const OrderList* m_list; // the screen's, which lists its orders again whenever it reads them
    // Indexes into m_list->orders, one per grid row, in the order the rows are shown.
    std::vector<int> m_orders;
};

// Where the second column of a filter item starts: past a product name, or past a material name.
constexpr int kProductOffset = 100;
constexpr int kMaterialOffset = 175;
// The width of a button whose caption is short.
constexpr int kButtonWidth = 80;

// Today's date in the program's date text, shown in the date box and passed as the date of a
// re-activation.
QString Today() { return DateText::DateToStr(Clock::today()); }

} // namespace

TForm_EncomendaView::TForm_EncomendaView(QWidget* parent, Kind kind) : ScreenForm(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("TForm_EncomendaView"));
    StringGrid15 = Named(new StringGrid(this), "StringGrid15");
    // The column count and each Col value come from OrderViews, so the grid's columns line up with
    // the cells the list produces.
    StringGrid15->setColCount(ColumnCount);
    StringGrid15->setRowCount(2);
    // Every column from ColState on has width 0: state, record number, reference, date key and
    // delivered quantity stay in the grid for the styler and the handlers but are not shown.
    for (int c = ColState; c < ColumnCount; ++c)
        StringGrid15->setColWidths(c, 0);
    StringGrid15->setTitleSortColumn(ColDate, ColDateKey); // the date sorts by its key

    Label102 = NewLabel(this, "Label102", QStringLiteral("Produto"));
    ComboBox_EncomendaView = NewPickList(this, "ComboBox_EncomendaView");
    ComboBox_EncomendaView->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox_EncomendaView->setMinimumContentsLength(24);
    // m_itemDelegate is still null here, so FilterOffset gives kProductOffset; LoadOrders widens
    // the offset once it has measured the items.
    m_itemDelegate = SetTwoColumnItems(ComboBox_EncomendaView, FilterOffset());
    Label120 = NewLabel(this, "Label120", QStringLiteral("Total reservado"));
    Edit_EncomendaViewQuant = NewEdit(this, "Edit_EncomendaViewQuant", 32);
    Edit_EncomendaViewQuant->setReadOnly(true);
    Edit_EncomendaViewQuant->setAlignment(Qt::AlignRight);
    Label103 = NewLabel(this, "Label103", QStringLiteral("Data Encom."));
    Edit_EncomendaViewDate = NewEdit(this, "Edit_EncomendaViewDate", 10);
    Edit_EncomendaViewDate->setReadOnly(true);
    Label104 = NewLabel(this, "Label104", QString::fromUtf8("Refª. Encom."));
    Edit_EncomendaViewRef = NewEdit(this, "Edit_EncomendaViewRef", 6);
    Edit_EncomendaViewRef->setReadOnly(true);
    Label106 = NewLabel(this, "Label106", QStringLiteral("Quant. Exec."));
    Edit_EncomendaViewQuantExec = NewEdit(this, "Edit_EncomendaViewQuantExec", 10);
    Edit_EncomendaViewQuantExec->setReadOnly(true);
    Button_EncomendaViewUndone = NewButton(this, "Button_EncomendaViewUndone", QStringLiteral("Reactivar Encomenda"));
    Button_EncomendaViewUndone->setEnabled(false);
    Button_EncomendaViewDelete = NewButton(this, "Button_EncomendaViewDelete", Caption::Delete());
    Button_EncomendaViewClose = NewButton(this, "Button_EncomendaViewClose", Caption::Close());

    // The filter and the total / the date, reference and delivered quantity of the row.
    const EditorLayout layout = BuildEditorLayout(this, StringGrid15);
    PlaceInput(layout.inputs, 0, 0, Label102, ComboBox_EncomendaView, 2);
    PlaceInput(layout.inputs, 0, 2, Label120, Edit_EncomendaViewQuant);
    PlaceInput(layout.inputs, 1, 0, Label103, Edit_EncomendaViewDate);
    PlaceInput(layout.inputs, 1, 1, Label104, Edit_EncomendaViewRef);
    PlaceInput(layout.inputs, 1, 2, Label106, Edit_EncomendaViewQuantExec);
    for (int col = 0; col < 3; ++col)
        layout.inputs->setColumnStretch(col, 1);
    layout.buttons->addWidget(Button_EncomendaViewUndone);
    layout.buttons->addWidget(Button_EncomendaViewDelete);
    layout.buttons->addStretch(1);
    layout.buttons->addWidget(Button_EncomendaViewClose);

    // Shares of the four visible columns, which add up to 1.00 (0.43 + 0.31 + 0.14 + 0.12).
    setColumnShares({0.43, 0.31, 0.14, 0.12});
    // The hidden date key, not the shown date text, sets the initial order of the rows.
    setInitialSortColumn(ColDateKey);
    setFirstInput(ComboBox_EncomendaView);

    // Production orders in green whatever their state; otherwise archived in red, on hold in blue.
    StringGrid15->setCellStyler([this](int, int row, CellStyle& s) {
        // Row 0 holds the titles, and an empty item cell in row 1 means the grid has no orders, so
        // nothing is coloured.
        if (row == 0 || StringGrid15->Cells(ColItem, 1).isEmpty())
            return;
        const QString state = StringGrid15->Cells(ColState, row);
        // The production check comes first, so a production order stays green even when its state
        // is "1" or "2"; any other state keeps the default colour.
        if (StringGrid15->Cells(ColParty, row) == ProductionClient())
            s.foreground = ProductionOrderColour;
        else if (state == QLatin1String("1"))
            s.foreground = ArchivedOrderColour;
        else if (state == QLatin1String("2"))
            s.foreground = OnHoldOrderColour;
    });

    // The order clicked stays the one the buttons act on when a click on a title sorts the rows: the
    // choice follows it, and so does the current row.
    m_chosen = new SelectedRow(nullptr, StringGrid15, ColRecord, this);
    ConnectGuarded(StringGrid15, &StringGrid::sorted, this, [this] {
        // After a sort, the grid's current row is moved onto the chosen order's new row, which can
        // bring StringGrid15Click back for that same row.
        if (m_chosen->HoldsRecord() && m_chosen->Row() != StringGrid15->Row())
            StringGrid15->setRow(m_chosen->Row());
    });
    // Both a mouse click and a keyboard move of the current cell choose a row.
    ConnectGuarded(StringGrid15, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid15Click(row); });
    ConnectGuarded(StringGrid15, &StringGrid::currentCellChanged, this,
                   [this](int, int row) { StringGrid15Click(row); });
    // LoadOrders blocks this signal while it refills the list, so this handler runs only for the
    // user's own choice of entry.
    ConnectGuarded(ComboBox_EncomendaView, &QComboBox::currentIndexChanged, this,
                   &TForm_EncomendaView::ComboBox_EncomendaViewChange);
    ConnectGuarded(Button_EncomendaViewUndone, &QAbstractButton::clicked, this,
                   &TForm_EncomendaView::Button_EncomendaViewUndoneClick);
    ConnectGuarded(Button_EncomendaViewDelete, &QAbstractButton::clicked, this,
                   &TForm_EncomendaView::Button_EncomendaViewDeleteClick);
}

QAbstractButton* TForm_EncomendaView::CloseButton() const { return Button_EncomendaViewClose; }

// The path of the kind's order file in the data folder.
QString TForm_EncomendaView::OrderPath() const { return DataFilePath(OrderFileName(m_kind)); }

// Until a delegate exists, which is only the case during construction, the product offset is
// assumed.
int TForm_EncomendaView::FilterOffset() const { return m_itemDelegate ? m_itemDelegate->Offset() : kProductOffset; }

void TForm_EncomendaView::ApplyFormLanguage()
{
    SetCaption(Button_EncomendaViewUndone, QStringLiteral("label_68"), QStringLiteral("Reactivar Encomenda"));
    SetCaption(Label120, QStringLiteral("label_69"), QStringLiteral("Total reservado"));
    SetCaption(Label106, QStringLiteral("label_70"), QStringLiteral("Quant. Exec."));
    SetCaption(Label104, QStringLiteral("label_36"), QString::fromUtf8("Refª. Encom."));
    SetCaption(Label103, QStringLiteral("label_71"), QStringLiteral("Data Encom."));
    // The fixed entries of a filled list, which are told by their place, in the language in use.
    const QStringList fixed = FixedEntries();
    // The fixed entries are renamed by position only once the list holds at least that many
    // entries, so before the first load nothing is renamed.
    if (ComboBox_EncomendaView->count() >= fixed.size())
        for (int i = 0; i < fixed.size(); ++i)
            ComboBox_EncomendaView->setItemText(i, fixed[i]);
    Button_EncomendaViewDelete->setText(Caption::Delete());
    Button_EncomendaViewClose->setText(Caption::Close());
    // The buttons are as wide as the longest caption.
    const int width = Button_EncomendaViewUndone->fontMetrics().horizontalAdvance(Button_EncomendaViewUndone->text()) + 24;
    for (TRe2Buttn* button : {Button_EncomendaViewUndone, Button_EncomendaViewDelete, Button_EncomendaViewClose})
        button->setFixedWidth(std::max(kButtonWidth, width));

    // The texts of the raw-material or the product orders.
    if (m_kind == Kind::MaterialOrders) {
        SetCaption(Label102, QStringLiteral("label_23"), QString::fromUtf8("Matéria Prima"));
        SetHeading(StringGrid15, ColItem, QStringLiteral("label_23"), QString::fromUtf8("Matéria Prima"));
        SetHeading(StringGrid15, ColParty, QStringLiteral("label_19"), QStringLiteral("Fornecedor"));
        SetHeading(StringGrid15, ColQuantity, QStringLiteral("label_33"), QStringLiteral("Quant/un."));
        SetHeading(StringGrid15, ColDate, QStringLiteral("label_11"), QStringLiteral("Data"));
    } else {
        SetCaption(Label102, QStringLiteral("label_31"), QStringLiteral("Produto"));
        SetHeading(StringGrid15, ColItem, QStringLiteral("label_31"), QStringLiteral("Produto"));
        SetHeading(StringGrid15, ColParty, QStringLiteral("label_4"), QStringLiteral("Cliente"));
        SetHeading(StringGrid15, ColQuantity, QStringLiteral("label_33"), QStringLiteral("Quant/un."));
        SetHeading(StringGrid15, ColDate, QStringLiteral("label_11"), QStringLiteral("Date"));
    }
}

// ---------------------------------------------------------------------------------------------
// Loading and filtering

void TForm_EncomendaView::FormShow()
{
    // The hourglass is held for the whole show, from the reading of the file to the warning.
    Hourglass hourglass;
    Button_EncomendaViewUndone->setEnabled(false);
    // The texts are applied before loading, and the column fitting is done after the rows are in
    // the grid.
    ApplyFormLanguage();
    LoadOrders();
    FormResize();
    ComboBox_EncomendaView->setFocus();
    // The first load lists every order; the date box shows today until a row is clicked.
    Edit_EncomendaViewDate->setText(Today());
    // Quantities that could not be read in the first listing are warned about once per show;
    // afterwards the tooltip of the total keeps the message.
    const QString bad = BadQuantitiesMessage(m_kind, m_selection.bad);
    if (!bad.isEmpty())
        MessageBox::warning(bad);
}

void TForm_EncomendaView::LoadOrders()
{
    // The index and text of the entry shown are taken before the list is cleared, so that the
    // entry can be chosen again after the reload.
    const int shownIndex = ComboBox_EncomendaView->currentIndex();
    const QString shown = ComboBox_EncomendaView->currentText();
    // Clearing the cache makes ListOrders sort again, since ListOrders checks only whether the
    // cache holds as many entries as there are orders and a reload can keep the same count.
    m_sorted.clear();
    if (m_kind == Kind::ProductOrders)
        m_list = BuildOrderList(ReadAllRecordsIfExists<EncomProdutoRecord>(OrderPath()));
    else
        m_list = BuildOrderList(ReadAllRecordsIfExists<EncomMateriaRecord>(OrderPath()));

    // The fixed entries first, then every item in the locale's order.
    QStringList items;
    {
        // Each entry's sort key is computed once, and stable_sort keeps the file order of entries
        // that compare equal under the locale.
        const QCollator& collator = TextCollator();
        std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
        keys.reserve(size_t(m_list.entries.size()));
        for (qsizetype i = 0; i < m_list.entries.size(); ++i)
            keys.emplace_back(collator.sortKey(m_list.entries[i]), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        items.reserve(qsizetype(keys.size()));
        for (const auto& key : keys)
            items << m_list.entries[key.second];
    }
    // The second column starts past the widest item name (at least where the kind wants it), and
    // the drop-down is wide enough for both columns. Each distinct part is measured once.
    const QFontMetrics fm(ComboBox_EncomendaView->font());
    // Each distinct text is measured only once, because many items share the same first or second
    // part.
    QHash<QString, int> measured;
    auto width = [&](const QString& text) {
        auto it = measured.constFind(text);
        if (it == measured.constEnd())
            it = measured.insert(text, fm.horizontalAdvance(text));
        return it.value();
    };
    int first = 0, second = 0;
    for (const QString& item : std::as_const(items)) {
        // An item without a tab gives -1 here, so both left(-1) and mid(0) return the whole text
        // and it is measured as both columns.
        const qsizetype tab = item.indexOf(QLatin1Char('\t'));
        first = std::max(first, width(item.left(tab)));
        second = std::max(second, width(item.mid(tab + 1)));
    }
    // The kind's minimum, or the widest first part plus 12 pixels, whichever is larger: product
    // items whose widest name is 130 px get 142, and items whose widest name is 60 px keep 100.
    const int offset = std::max(m_kind == Kind::ProductOrders ? kProductOffset : kMaterialOffset, first + 12);
    // The delegate is replaced only when the offset changes, and the old one is deleted only after
    // the new one has been installed, so the drop-down is never left on a deleted delegate.
    if (offset != FilterOffset()) {
        TwoColumnItemDelegate* old = m_itemDelegate;
        m_itemDelegate = SetTwoColumnItems(ComboBox_EncomendaView, offset);
        delete old;
    }
    // The popup fits both columns plus a 40 pixel margin: an offset of 142 and a widest second
    // part of 90 give 272.
    ComboBox_EncomendaView->view()->setMinimumWidth(offset + second + 40);
    {
        // The clear, add and select calls would each fire currentIndexChanged; with signals
        // blocked, ListOrders runs once, explicitly, at the end.
        const QSignalBlocker block(ComboBox_EncomendaView);
        ComboBox_EncomendaView->clear();
        const QStringList fixed = FixedEntries();
        ComboBox_EncomendaView->addItems(fixed + items);
        // A fixed entry stays by its place, an item by its text.
        int keep = shownIndex >= 0 && shownIndex < fixed.size() ? shownIndex : -1;
        if (keep < 0 && shownIndex >= 0) {
            const qsizetype i = items.indexOf(shown);
            keep = i >= 0 ? int(fixed.size() + i) : -1;
        }
        ComboBox_EncomendaView->setCurrentIndex(keep >= 0 ? keep : 0);
    }
    ListOrders();
}

void TForm_EncomendaView::ListOrders()
{
    // The filter takes both the index and the text of the entry, since fixed entries are told
    // apart by their place and items by their text.
    m_selection = SelectOrders(m_list, OrderFilter::OfEntry(ComboBox_EncomendaView->currentIndex(),
                                                            ComboBox_EncomendaView->currentText()));
    const size_t n = m_list.orders.size();
    // The grid reads the texts of the orders it shows from the list.
    auto fill = [this](const auto& indexes, const auto& take) {
        std::vector<int> orders;
        orders.reserve(indexes.size());
        for (const qsizetype i : indexes)
            if (take(i))
                orders.push_back(int(i));
        StringGrid15->setRowSource(std::make_shared<OrderRows>(&m_list, std::move(orders)));
    };
    const auto every = [](qsizetype) { return true; };
    bool sorted = false;
    // A cache of a different size means the list was reloaded or re-activated since the last sort.
    if (m_sorted.size() != n) {
        // Every order once, sorted by date as the list shows it; a filtered list is then taken from
        // that order as it stands, without sorting again.
        std::vector<qsizetype> all(n);
        std::iota(all.begin(), all.end(), qsizetype(0));
        // Every order is shown and sorted by the date key, so that the grid itself settles the
        // date order.
        fill(all, every);
        SortGridByColumn(StringGrid15, ColDateKey);
        m_sorted.resize(n);
        // Grid row 0 holds the titles, so data rows 1..n are read back as the list indexes they
        // show.
        if (StringGrid15->rowSource())
            for (size_t r = 1; r <= n; ++r)
                m_sorted[r - 1] = StringGrid15->SourceRow(int(r));
        // When the selection is as large as the list, the grid already shows exactly those rows in
        // date order, and the second fill is skipped.
        sorted = m_selection.orders.size() == n;
    }
    if (!sorted) {
        // The selection is marked in a flag per order, and the cached order is then walked: with
        // m_sorted {2, 0, 1} and a selection of {0, 2}, the rows become 2 and then 0.
        std::vector<char> listed(n, 0);
        for (const qsizetype i : m_selection.orders)
            listed[size_t(i)] = 1;
        fill(m_sorted, [&](qsizetype i) { return listed[size_t(i)] != 0; });
    }
    ShowTotal();
    StringGrid15->FitFirstColumn();
}

void TForm_EncomendaView::ShowTotal()
{
    Edit_EncomendaViewQuant->setText(TotalText(m_selection.total, m_selection.decimals));
    Edit_EncomendaViewQuant->setToolTip(BadQuantitiesMessage(m_kind, m_selection.bad));
}

// 0 is the title row, and every handler that calls this rejects rows below 1.
int TForm_EncomendaView::ChosenRow() const { return m_chosen->HoldsRecord() ? m_chosen->Row() : 0; }

void TForm_EncomendaView::ForgetChoice()
{
    m_chosen->Forget();
    Button_EncomendaViewUndone->setEnabled(false);
    Edit_EncomendaViewDate->clear();
    Edit_EncomendaViewRef->clear();
    Edit_EncomendaViewQuantExec->clear();
}

void TForm_EncomendaView::ComboBox_EncomendaViewChange()
{
    Hourglass hourglass;
    // A row is chosen again before anything is re-activated or removed.
    ForgetChoice();
    ListOrders();
}

void TForm_EncomendaView::StringGrid15Click(int row)
{
    // A title row, a row past the end, or a row without a record number drops the choice but
    // leaves the detail boxes as they were.
    if (row < 1 || row >= StringGrid15->RowCount() || StringGrid15->Cells(ColRecord, row).isEmpty()) {
        m_chosen->Forget();
        Button_EncomendaViewUndone->setEnabled(false);
        return;
    }
    m_chosen->Select(row);
    Edit_EncomendaViewDate->setText(StringGrid15->Cells(ColDate, row));
    Edit_EncomendaViewRef->setText(StringGrid15->Cells(ColReference, row));
    Edit_EncomendaViewQuantExec->setText(StringGrid15->Cells(ColDone, row));
    // Only state "1" (archived, as the styler colours it) can be re-activated.
    Button_EncomendaViewUndone->setEnabled(StringGrid15->Cells(ColState, row) == QLatin1String("1"));
}

void TForm_EncomendaView::FormCloseScreen() { Button_EncomendaViewUndone->setEnabled(false); }

// ---------------------------------------------------------------------------------------------
// Re-activation and removal

void TForm_EncomendaView::Button_EncomendaViewUndoneClick()
{
    // Every condition is checked again at the click: the record number is 1-based within the list,
    // and the state has to still be "1".
    const int row = ChosenRow();
    bool ok = false;
    const qint64 record = StringGrid15->Cells(ColRecord, row).toLongLong(&ok);
    if (row < 1 || !ok || record < 1 || record > qint64(m_list.orders.size())
        || StringGrid15->Cells(ColState, row) != QLatin1String("1")) {
        Button_EncomendaViewUndone->setEnabled(false);
        return;
    }
    // Delivered in full: said first.
    const auto quantity = DecimalText::parse(StringGrid15->Cells(ColQuantity, row));
    const auto done = DecimalText::parse(StringGrid15->Cells(ColDone, row));
    const bool open = !quantity || !done || *done < *quantity;
    const QString question = open ? LangMsg[43] : LangMsg[61] + QLatin1Char('\r') + LangMsg[43];
    // Any answer other than Ok cancels and disables the button.
    if (MessageBox::ask(question, MessageBox::OkCancel, MessageBox::Information) != MessageBox::Ok) {
        Button_EncomendaViewUndone->setEnabled(false);
        return;
    }
    ReactivationOutcome outcome;
    {
        Hourglass hourglass;
        // The file's records are counted from 0, so the grid's record number is reduced by one.
        outcome = ReactivateOrder(Session(), m_kind, record - 1, Today());
        // The in-memory order is changed only when the record was written, which keeps the screen
        // in step with the file without reading it again.
        if (outcome.orderWritten()) {
            Order& order = m_list.orders[size_t(record - 1)];
            order.state = OrderActive;
            // A grid reading the list shows the new state at once.
            if (StringGrid15->rowSource())
                StringGrid15->viewport()->update();
            else
                StringGrid15->setCells(ColState, row, QStringLiteral("0"));
            m_sorted.clear(); // the state is one of the texts that order rows of equal date
            // The total is summed again over the current selection, now that the order counts as
            // active.
            SumActive(m_list, m_selection);
            ShowTotal();
        }
        // The button waits for a new click whether or not the write succeeded.
        Button_EncomendaViewUndone->setEnabled(false);
    }
    // The hourglass scope has ended by now, so any message from the outcome is shown with the
    // normal cursor.
    const QString message = outcome.Message();
    if (!message.isEmpty())
        MessageBox::warning(message);
}

void TForm_EncomendaView::Button_EncomendaViewDeleteClick()
{
    const int row = ChosenRow();
    bool ok = false;
    // Without a chosen row, `ok` stays false and the user is told with LangMsg[22].
    const qint64 record = row >= 1 ? StringGrid15->Cells(ColRecord, row).toLongLong(&ok) : 0;
    if (!ok || record < 1) {
        MessageBox::information(LangMsg[22]);
        return;
    }
    // An order whose state is "0" cannot be removed.
    if (StringGrid15->Cells(ColState, row) == QLatin1String("0")) {
        MessageBox::information(LangMsg[59]);
        return;
    }
    // The question names the record number and the file, then the grid row and the grid's object
    // name, on two lines joined by '\r'.
    const QString question =
        LangText(QStringLiteral("msg_DeleteFromFile"), QStringLiteral("Delete record # %1 from file %2"))
            .arg(StringGrid15->Cells(ColRecord, row), OrderFileName(m_kind))
        + QLatin1Char('\r')
        + LangText(QStringLiteral("msg_DeleteGridLine"), QStringLiteral(" and line %1 from grid %2"))
              .arg(QString::number(row), StringGrid15->objectName());
    if (!MessageBox::confirm(question))
        return;
    Hourglass hourglass;
    // The record is removed by its 0-based index in the kind's file.
    if (m_kind == Kind::ProductOrders)
        RemoveDataRecord<EncomProdutoRecord>(OrderPath(), record - 1);
    else
        RemoveDataRecord<EncomMateriaRecord>(OrderPath(), record - 1);
    // The records after it moved up one: nothing is chosen.
    ForgetChoice();
    // The reload rebuilds the list, the drop-down and the rows from the shortened file.
    LoadOrders();
}
