/*
 * Factory functions for the standard controls of the editing screens, each with fixed pixel sizes,
 * plus a layout that puts inputs and a button column above a grid. Texts go into line edits and
 * combo boxes through SetInputText, and every list lookup uses FindExact, which is exact and
 * case-sensitive. ShowStoredText can add one temporary item flagged with a custom data role, and
 * DropStoredTexts removes it again. RefillList and AddUniqueItems rebuild a list's items and keep
 * the text the list showed.
 */
#include "shell/ScreenControls.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "shell/GridRoutines.h"
#include "shell/ListFillers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
constexpr int kInputHeight = 22;

} // namespace

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = Named(new QLabel(caption, parent), name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setMaxLength(maxLength);
    edit->setFixedHeight(kInputHeight);
    return edit;
}

QComboBox* NewEditableList(QWidget* parent, const char* name, int maxLength, bool sorted)
{
    auto* list = Named(new QComboBox(parent), name);
    list->setEditable(true);
    // With NoInsert, pressing Enter in the editable list does not add the typed text as a new
    // item.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr); // typed text is never completed to another item
    list->lineEdit()->setMaxLength(maxLength);
    list->setFixedHeight(kInputHeight);
    list->setMaxVisibleItems(16);
    if (sorted)
        SetListSorted(list);
    return list;
}

QComboBox* NewPickList(QWidget* parent, const char* name)
{
    auto* list = Named(new QComboBox(parent), name);
    list->setFixedHeight(kInputHeight);
    list->setMaxVisibleItems(16);
    return list;
}

TRe2Buttn* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = Named(new TRe2Buttn(caption, parent), name);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    return button;
}

QScrollBar* NewUpDownBar(QWidget* parent, const char* name, int minimum)
{
    auto* bar = Named(new QScrollBar(Qt::Vertical, parent), name);
    // The bar steps by 1 between minimum and 0, both for single steps and page steps.
    bar->setRange(minimum, 0);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setFixedSize(16, kInputHeight);
    return bar;
}

QLabel* NewRowLabel(QWidget* parent, const char* name)
{
    // The label starts at "0", which means no row, and stays hidden.
    auto* label = Named(new QLabel(QStringLiteral("0"), parent), name);
    label->hide();
    return label;
}

QWidget* NewDateInput(QWidget* parent, QWidget* box, QScrollBar* bar)
{
    auto* input = new QWidget(parent);
    auto* row = new QHBoxLayout(input);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // The box takes the spare width with stretch 1, while the bar keeps its fixed 16 pixels.
    row->addWidget(box, 1);
    row->addWidget(bar);
    return input;
}

EditorLayout BuildEditorLayout(QWidget* screen, StringGrid* grid)
{
    // The outer layout puts the inputs and the button column on top, with the grid below taking
    // the extra height through stretch 1.
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(8, 6, 8, 8);
    outer->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(8);
    inputs->setVerticalSpacing(1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(5);
    top->addLayout(inputs, 1);
    top->addLayout(buttons);
    outer->addLayout(top);
    outer->addWidget(grid, 1);
    return {inputs, buttons};
}

void PlaceInput(QGridLayout* inputs, int row, int col, QWidget* label, QWidget* input, int colSpan)
{
    // Each logical row uses two grid rows: labels in row 2*row and inputs in row 2*row+1. For
    // example, row 2 puts its labels in grid row 4 and its inputs in row 5.
    inputs->addWidget(label, 2 * row, col, 1, colSpan);
    inputs->addWidget(input, 2 * row + 1, col, 1, colSpan);
    if (row > 0)
        inputs->setRowMinimumHeight(2 * row, 20); // a little air above each further line of labels
}

void SetInputText(QWidget* input, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(input)) {
        edit->setText(text);
    } else if (auto* list = qobject_cast<QComboBox*>(input)) {
        if (list->isEditable()) {
            // The index comes from an exact match, or -1 when there is none. The edit text is set
            // afterwards, so an unlisted text is still shown after the index change.
            const int i = FindExact(list, text);
            list->setCurrentIndex(i);
            list->setEditText(text);
        } else {
            // In a non-editable list an unlisted text gives index -1, so nothing is shown.
            list->setCurrentIndex(FindExact(list, text));
        }
    }
}

void ClearListText(QComboBox* list)
{
    list->setCurrentIndex(-1);
    if (list->isEditable())
        list->clearEditText();
}

namespace {

// Marks the item ShowStoredText put into a list.
constexpr int kStoredTextRole = Qt::UserRole + 1;

} // namespace

bool ShowStoredText(QComboBox* list, const QString& text)
{
    // Any earlier stored item is dropped first, so at most one exists at a time.
    DropStoredTexts(list);
    const int i = FindExact(list, text);
    if (i >= 0) {
        list->setCurrentIndex(i);
        return true;
    }
    // A text not in the list goes in at the top, flagged with the role. The false return tells the
    // caller that the text was not listed.
    list->insertItem(0, text);
    list->setItemData(0, true, kStoredTextRole);
    list->setCurrentIndex(0);
    return false;
}

void DropStoredTexts(QComboBox* list)
{
    // The selection is cleared before the item is removed, so removing the current item does not
    // move the selection to another item.
    if (list->currentIndex() >= 0 && list->itemData(list->currentIndex(), kStoredTextRole).toBool())
        list->setCurrentIndex(-1); // no other item takes its place on show
    // The loop walks backwards so a removal does not shift the items still to be checked.
    for (int i = list->count() - 1; i >= 0; --i)
        if (list->itemData(i, kStoredTextRole).toBool())
            list->removeItem(i);
}

int FindExact(const QComboBox* list, const QString& text)
{
    return list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void RefillList(QComboBox* list, const std::function<void(QComboBox*)>& fill)
{
    // The text is saved before clear and put back afterwards. Signals stay blocked until the
    // function returns, so the refill emits no change signals. A non-editable list shows nothing
    // if its text is gone.
    const QString text = list->currentText();
    const QSignalBlocker block(list);
    list->clear();
    fill(list);
    SetInputText(list, text);
}

void AddUniqueItems(QComboBox* list, const QStringList& texts)
{
    const int first = FirstListedItem(list); // a show-all item stays first and is no item of the list
    QSet<QString> held;
    for (int i = first; i < list->count(); ++i)
        held.insert(list->itemText(i).toCaseFolded());
    QStringList added;
    for (const QString& text : texts) {
        const QString key = text.toCaseFolded();
        if (held.contains(key))
            continue;
        held.insert(key);
        added << text;
    }
    if (added.isEmpty())
        return;
    if (IsListSorted(list)) {
        // For a sorted list, the old items and the new ones are merged, stable-sorted with
        // CompareText and added back. Items before `first` are never removed.
        for (int i = first; i < list->count(); ++i)
            added << list->itemText(i);
        std::stable_sort(added.begin(), added.end(), [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
        const int current = list->currentIndex();
        const QString text = list->currentText();
        const QSignalBlocker block(list);
        while (list->count() > first)
            list->removeItem(list->count() - 1);
        list->addItems(added);
        // A current item before `first` is selected again by its index. Otherwise the text shown
        // before is restored.
        if (current >= 0 && current < first)
            list->setCurrentIndex(current);
        else
            SetInputText(list, text);
    } else {
        list->addItems(added);
    }
}

QString MissingInputText(const QStringList& captions)
{
    // For captions {"Name", "Price"} this gives LangMsg[1] + " :\r\rName\rPrice".
    return LangMsg[1] + QStringLiteral(" :") + QStringLiteral("\r\r") + captions.join(QLatin1Char('\r'));
}
