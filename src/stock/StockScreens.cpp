/*
 * Shared helpers for the stock screens. They read the sign of a decimal text, build and refill the
 * list of open orders, and find a grid row by its stored record number. They also update or drop
 * an order's line after a booking, and turn a booking plan into a refusal message or a
 * confirmation question. No state is kept here; each function works only on the widget, grid or
 * plan it is given.
 */
#include "stock/StockScreens.h"

#include "i18n/core/Language.h"
#include "shell/GridRoutines.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/ScreenControls.h"
#include "stock/core/StockBookings.h"
#include "shell/StringGrid.h"
#include "store/DecimalText.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace StockScreens {

bool IsNegative(const QString& text)
{
    // An empty result means the text is no number, so "abc" gives false, "-0.5" gives true and "0"
    // gives false.
    const auto v = DecimalText::parse(text);
    return v && *v < 0;
}

QComboBox* NewOrderList(QWidget* parent, const char* name, const QList<int>& pieces)
{
    QComboBox* list = NewPickList(parent, name);
    SetTabbedItems(list, pieces);
    // The width is set from a minimum of 20 characters, not from the longest item, so the list is
    // never measured against all its items.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(20);
    list->setEnabled(false);
    return list;
}

void RefillOrderList(QComboBox* list, const std::function<void(QComboBox*)>& fill)
{
    // With signals blocked, clearing and filling emit no index changes, so handlers never see the
    // half-filled list. Only the final index is set, 0 or -1 when the fill added nothing.
    const QSignalBlocker block(list);
    list->clear();
    fill(list);
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

int RowOfRecord(const StringGrid* grid, int recordColumn, qint64 index)
{
    // Records are shown one-based: index 0 is looked for as the text "1". The match is exact text,
    // so "01" would not match.
    const QString record = QString::number(index + 1);
    const auto& rows = grid->rows();
    // Row 0 is the title row, so the search starts at 1, and rows shorter than the column are
    // skipped. Returning 0 therefore cannot be confused with a found row.
    for (size_t r = 1; r < rows.size(); ++r)
        if (size_t(recordColumn) < rows[r].size() && rows[r][size_t(recordColumn)] == record)
            return int(r);
    return 0;
}

namespace {

template <class R>
void ShowOrder(QComboBox* list, int line, const R& order, const QString& first, const QString& second)
{
    // An order that is no longer active loses its line instead of having it updated.
    if (order.state != OrderActive) {
        list->removeItem(line);
        return;
    }
    list->setItemText(line, OpenOrderLine(order.reference.text(), first, second, OpenQuantityShown(order)));
}

} // namespace

void ShowOrderBooked(QComboBox* list, const StockBookings::RecordWrite& order)
{
    int line = -1;
    for (int i = 1; i < list->count() && line < 0; ++i)
        if (OpenOrderRecord(list, i) == order.index)
            line = i;
    // An order that is not in the list leaves the list untouched.
    if (line < 0)
        return;
    // Blocked so that removing or renaming the line emits no selection change.
    const QSignalBlocker block(list);
    // The record is a variant. Material orders show the material and its reference, product orders
    // the product and its type, and any other alternative changes nothing.
    if (const auto* o = std::get_if<EncomMateriaRecord>(&order.record))
        ShowOrder(list, line, *o, o->material.text(), o->materialReference.text());
    else if (const auto* p = std::get_if<EncomProdutoRecord>(&order.record))
        ShowOrder(list, line, *p, p->product.text(), p->type.text());
}

bool ShowRefusal(const StockBookings::BookingPlan& plan, const QString& mismatch)
{
    using StockBookings::BookingPlan;
    // A calculation error is reported before, and instead of, any refusal.
    if (plan.error) {
        MessageBox::error(OrderCalculation::ErrorText(*plan.error));
        return false;
    }
    switch (plan.refusal) {
    case BookingPlan::NoRefusal: return true;
    case BookingPlan::NothingToBook: MessageBox::information(LangMsg[1]); break;
    case BookingPlan::NotEnoughStock: MessageBox::information(LangMsg[58]); break;
    case BookingPlan::OrderMismatch: MessageBox::information(mismatch); break;
    case BookingPlan::OrderNotOpen:
        MessageBox::information(LangText(QStringLiteral("msg_OrderNotOpen"),
                                         QStringLiteral("This 'Order' is no longer open: choose it again from the list.")));
        break;
    }
    return false;
}

bool ConfirmBeyondOrder(const StockBookings::BookingPlan& plan)
{
    // A plan that goes 0 or less beyond its order passes without a question; above 0, the user's
    // answer decides.
    return !(plan.beyondOrder > 0) || MessageBox::confirm(StockBookings::BeyondOrderQuestion(plan));
}

} // namespace StockScreens
