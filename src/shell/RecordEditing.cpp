/*
 * Implements the Add/Edit mode of a button, the selected-row tracking, the remembered texts of an
 * edited record and the checks before a delete. The mode lives in the button's "editMode" dynamic
 * property, and its caption is always set from that flag. SelectedRow keeps the row, either in the
 * label or in m_row, and also the record column's value for that row. It looks the value up again
 * after the grid's sorted signal and after a load. It redraws the grid's marked row whenever the
 * row, the record or the button's property changes. EditedTexts stores, for each input, what it
 * showed and what was stored, so an unchanged text is written back exactly.
 */
#include "shell/RecordEditing.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "shell/ConnectGuarded.h"
#include "shell/MessageBox.h"
#include "shell/ScreenControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// The button's dynamic property that holds the mode.
constexpr char kEditMode[] = "editMode";

} // namespace

TRe2Buttn* NewModeButton(QWidget* parent, const char* name)
{
    TRe2Buttn* button = NewButton(parent, name, Caption::Add());
    button->setSharedCaptionKey(QString()); // its caption follows the mode
    // Setting the property, even to false, makes it valid; that is how ApplyModeCaptions
    // recognises mode buttons.
    SetEditMode(button, false);
    return button;
}

bool IsEditMode(const QAbstractButton* modeButton) { return modeButton->property(kEditMode).toBool(); }

void SetEditMode(QAbstractButton* modeButton, bool edit)
{
    modeButton->setText(edit ? Caption::Edit() : Caption::Add());
    // Changing this dynamic property posts a DynamicPropertyChange event. A SelectedRow that
    // filters this button catches it and updates the grid mark.
    modeButton->setProperty(kEditMode, edit);
}

void ApplyModeCaptions(QWidget* root)
{
    // Only buttons that went through SetEditMode carry the property; every other button keeps its
    // caption.
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->property(kEditMode).isValid())
            SetEditMode(button, IsEditMode(button));
}

// --- SelectedRow -------------------------------------------------------------------------------------

SelectedRow::SelectedRow(QLabel* label, StringGrid* grid, int recordColumn, QObject* parent)
    : SelectedRow(label, grid, recordColumn, nullptr, parent)
{
}

SelectedRow::SelectedRow(QLabel* label, StringGrid* grid, int recordColumn, QAbstractButton* modeButton, QObject* parent)
    : QObject(parent), m_label(label), m_grid(grid), m_modeButton(modeButton), m_recordColumn(recordColumn)
{
    // After the grid sorts its rows, the selection looks up its remembered record again.
    ConnectGuarded(grid, &StringGrid::sorted, this, &SelectedRow::Relocate);
    // The mode is a property of the button: its change arrives as an event.
    if (modeButton)
        modeButton->installEventFilter(this);
}

bool SelectedRow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the property change on this selection's own button matters. The event is still passed
    // on to the base class, so nothing else is filtered out.
    if (watched == m_modeButton && event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kEditMode)
        UpdateMark();
    return QObject::eventFilter(watched, event);
}

void SelectedRow::UpdateMark()
{
    if (!m_grid)
        return;
    // Row 0 is the title row, so passing 0 means no row is marked. A row is marked only in Edit
    // mode and only while a record is remembered.
    const bool editing = m_modeButton && IsEditMode(m_modeButton) && m_record > 0;
    m_grid->setMarkedRow(editing ? Row() : 0);
}

// With a label, the row is read back from its text, and a non-numeric text gives 0. m_row is then
// written but never read.
int SelectedRow::Row() const { return m_label ? m_label->text().toInt() : m_row; }

void SelectedRow::SetRow(int row)
{
    m_row = row;
    if (m_label)
        m_label->setText(QString::number(row));
}

void SelectedRow::Select(int row)
{
    SetRow(row);
    // Data rows are 1 to RowCount - 1. For example, row 3 whose record column reads "7" gives
    // m_record 7, which is record index 6. A row outside that range, or a non-numeric cell, gives
    // 0, meaning no record.
    m_record = (row >= 1 && row < m_grid->RowCount()) ? m_grid->Cells(m_recordColumn, row).toLongLong() : 0;
    UpdateMark();
}

void SelectedRow::Loaded(qint64 count)
{
    // With no remembered record the label holds the load count, for example "12". Because
    // HoldsRecord is false in that case, ConfirmDeletable refuses, so that count never leads to a
    // delete.
    if (m_record > 0)
        Relocate();
    else
        SetRow(int(count));
    UpdateMark();
}

void SelectedRow::Forget()
{
    m_record = 0;
    UpdateMark();
}

qint64 SelectedRow::RecordIndex() const
{
    const int row = Row();
    if (row < 1 || row >= m_grid->RowCount())
        return -1;
    bool ok = false;
    const qint64 number = m_grid->Cells(m_recordColumn, row).toLongLong(&ok);
    // A cell "5" gives index 4. A cell "0", negative or non-numeric text gives -1.
    return ok && number >= 1 ? number - 1 : -1;
}

bool SelectedRow::IsCurrentRow() const { return Row() == m_grid->Row(); }

void SelectedRow::Relocate()
{
    if (m_record <= 0)
        return;
    // Rows are matched by comparing the cell text with the record number written in decimal.
    const QString wanted = QString::number(m_record);
    for (int row = 1; row < m_grid->RowCount(); ++row)
        if (m_grid->Cells(m_recordColumn, row) == wanted) {
            SetRow(row);
            UpdateMark();
            return;
        }
    // The record is gone: nothing is selected any more.
    m_record = 0;
    SetRow(0);
    UpdateMark();
}

bool AskBeforeDelete(const QString& question) { return MessageBox::confirmCancelDefault(question); }

QStringList RecordRowTexts(const StringGrid* grid, int recordColumn, qint64 index, int columns)
{
    // The record column holds index + 1, so index 4 is looked for as "5". mid returns every text
    // when the row has fewer than `columns` cells.
    const QString wanted = QString::number(index + 1);
    for (int row = 1; row < grid->RowCount(); ++row)
        if (grid->Cells(recordColumn, row) == wanted)
            return grid->RowTexts(row).mid(0, columns);
    return {};
}

void TellNoRecordChosen() { MessageBox::information(LangMsg[22]); }

bool ConfirmDeletable(const SelectedRow& selected)
{
    // All three must hold: a picked record, its row is the grid's current row, and that row's cell
    // gives a valid index. Otherwise the LangMsg[22] message is shown.
    if (selected.HoldsRecord() && selected.IsCurrentRow() && selected.RecordIndex() >= 0)
        return true;
    MessageBox::information(LangMsg[22]);
    return false;
}

// --- Texts of an edited record -----------------------------------------------------------------

namespace {

// Inputs other than a line edit or a combo box give an empty text.
QString InputText(const QWidget* input)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(input))
        return edit->text();
    if (const auto* list = qobject_cast<const QComboBox*>(input))
        return list->currentText();
    return QString();
}

} // namespace

void EditedTexts::Show(QWidget* input, const QString& stored, bool trimmed)
{
    // The shown text is read back after it is set, so it includes the trimming and any cut from
    // maxLength. Stored "Smith  " with trimmed shows "Smith", and Text keeps returning "Smith  "
    // while "Smith" is still shown.
    SetInputText(input, trimmed ? stored.trimmed() : stored);
    // What the input shows may be less than the stored text: its box holds fewer characters.
    m_texts.insert(input, Shown{InputText(input), stored});
}

QString EditedTexts::Text(const QWidget* input) const
{
    const auto it = m_texts.constFind(input);
    // An edit the user typed back to exactly the shown text also returns the stored text.
    if (it != m_texts.constEnd() && InputText(input) == it->shown)
        return it->stored;
    return NewNameText(input);
}

QString NewNameText(const QWidget* input)
{
    const QString text = InputText(input);
    // An exact list item keeps its blanks, while any other text is trimmed. For example, a listed
    // " ACME" stays " ACME", but a typed " ACME2 " becomes "ACME2".
    if (const auto* list = qobject_cast<const QComboBox*>(input); list && FindExact(list, text) >= 0)
        return text;
    return text.trimmed();
}
