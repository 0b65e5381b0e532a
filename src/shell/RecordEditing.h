#pragma once

// Editing the records of a file through a grid, as every editing screen does: the Add/Edit button
// that holds the mode, the hidden label of the selected row (which names the record to edit or
// delete), loading a file into a grid, storing and removing a record (files stay dense sequences of
// whole records).

#include "shell/DataWrites.h"
#include "shell/StringGrid.h"
#include "store/AccessPatterns.h"
#include "store/LoadedRecords.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;
class TRe2Buttn;

// --- Mode --------------------------------------------------------------------------------------

// The Add/Edit button of an editing screen. The mode is a flag of the button (its caption is only
// what the user reads, from the language file: "Add" or "Edit" by default), so a translated
// caption never changes the mode.
TRe2Buttn* NewModeButton(QWidget* parent, const char* name);
bool IsEditMode(const QAbstractButton* modeButton);
void SetEditMode(QAbstractButton* modeButton, bool edit);
// Every mode button under root takes the caption of its mode again, in the language in use.
void ApplyModeCaptions(QWidget* root);

// --- Selected row ------------------------------------------------------------------------------

// The hidden label that holds the number of the grid row last selected. After a load it holds the
// record count, as a counter. The grid's record column holds record number + 1 of every row, so the
// label also names a record: Edit replaces it and Delete removes it. The label remembers that record
// while a selection is held, and follows it when the rows are sorted or reloaded, so an edit never
// lands on another record than the one the user picked. Only a record the user picked is ever
// removed: the count a load leaves in the label names no choice. A screen without such a label
// (the orders view) passes none; the row is then kept here alone.
//
// Given the screen's mode button, the row of the record taken for editing is drawn with a pale
// background (StringGrid::setMarkedRow) for as long as the button is in Edit mode and the record is
// in the grid; it follows the record when the rows are sorted or reloaded.
class SelectedRow : public QObject {
    Q_OBJECT
public:
    SelectedRow(QLabel* label, StringGrid* grid, int recordColumn, QObject* parent = nullptr);
    SelectedRow(QLabel* label, StringGrid* grid, int recordColumn, QAbstractButton* modeButton, QObject* parent);

    int Row() const;
    // The label := row; the row's record is remembered.
    void Select(int row);
    // After the grid was (re)loaded with `count` records: the label follows the remembered record,
    // or holds the count when none is remembered.
    void Loaded(qint64 count);
    // The remembered record is let go (the mode went back to Add, the record was removed).
    void Forget();
    bool HoldsRecord() const { return m_record > 0; }

    // Record number (from 0) of the row in the label; -1 when that row shows no record.
    qint64 RecordIndex() const;
    // The label names the grid's current row.
    bool IsCurrentRow() const;
    // After the rows were reordered: the label moves to the row of the remembered record.
    void Relocate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws the edited row, or takes the mark away.
    void UpdateMark();

    void SetRow(int row);

    QPointer<QLabel> m_label;
    QPointer<StringGrid> m_grid;
    int m_row = 0; // the row, when there is no label
    QPointer<QAbstractButton> m_modeButton;
    int m_recordColumn;
    qint64 m_record = 0; // record number + 1 of the selection, 0 for none
};

// --- Texts of an edited record -----------------------------------------------------------------

// The name texts of a record taken for editing (its own name, and the names of the supplier,
// product, material or operation it refers to): records find one another by these texts, byte for
// byte. So an edit writes back a text the user left alone exactly as it was stored, blanks and all,
// even where its input shows it trimmed or holds fewer characters than the field; a text the user
// changed is a new name (NewNameText). With nothing taken for editing every text is new.
class EditedTexts {
public:
    // Puts the stored text into the input (trimmed when `trimmed`) and remembers both what the
    // input then shows and the stored text.
    void Show(QWidget* input, const QString& stored, bool trimmed = false);
    // The text to store for the input: the stored text while the input still shows it, otherwise
    // NewNameText(input).
    QString Text(const QWidget* input) const;
    // Every remembered text is let go (the mode went back to Add, another row is taken).
    void Forget() { m_texts.clear(); }

private:
    struct Shown {
        QString shown;
        QString stored;
    };
    QHash<const QWidget*, Shown> m_texts;
};

// What an input holds as a new name: an item of its list exactly as listed (the user chose an
// existing name, blanks included), anything else without blanks around it.
QString NewNameText(const QWidget* input);

// --- Files -------------------------------------------------------------------------------------

// Load all into a grid: every record of the file (created empty first when mayCreate) becomes data
// row k = 1, 2, ... with the texts rowTexts(record, k) gives; the grid gets k + 1 rows and at least
// 2 (a title row and one empty row when the file is empty). Returns the record count.
template <class R, class RowTexts>
qint64 LoadGrid(StringGrid* grid, const QString& path, bool mayCreate, RowTexts&& rowTexts)
{
    if (mayCreate)
        EnsureDataFile(DataFileName(path));
    const std::vector<R> records = ReadAllRecords<R>(path);
    const qint64 n = qint64(records.size());
    // What the rows show, for an Edit or a Delete to make sure their record did not change since.
    LoadedRecords::Remember(path, int(sizeof(R)),
                            QByteArray(reinterpret_cast<const char*>(records.data()), qsizetype(records.size() * sizeof(R))));
    GridUpdate update(grid);
    auto& rows = grid->rows();
    rows.resize(size_t(std::max<qint64>(n, 1)) + 1);
    rows[1].clear();
    for (qint64 k = 1; k <= n; ++k) {
        const QStringList texts = rowTexts(records[size_t(k - 1)], k);
        rows[size_t(k)].assign(texts.begin(), texts.end());
    }
    return n;
}

// Stores a record of the open company's file (its path) in the plan: with index -1 a new record
// filled by fill(record) from an empty one is appended; otherwise record `index` is read, changed by
// fill(record) and written back in place (its bytes after each new text stay as they were, as for
// every rewritten record).
template <class R, class Fill>
void PlanStoreRecord(WritePlan& plan, const QString& path, qint64 index, Fill&& fill)
{
    if (index < 0) {
        R record = EmptyRecord<R>();
        fill(record);
        PlanAppend(plan, Session().folder(), DataFileName(path), record);
        return;
    }
    if (LoadedRecords::Record(path, index) && QFileInfo(path).size() < (index + 1) * qint64(sizeof(R)))
        throw RecordChangedError(CompanySession::RecordChangedText(path)); // removed by another program
    RecordFile<R> file(path);
    file.SeekRecord(index);
    R record = file.ReadNextRecord();
    file.CloseRecordFile();
    // The record the user picked must still be the one the screen shows.
    if (const auto loaded = LoadedRecords::Record(path, index))
        plan.Expect(DataFileName(path), index, *loaded);
    fill(record);
    plan.Put(DataFileName(path), index, record);
}

// The same, written at once.
template <class R, class Fill>
void StoreRecord(const QString& path, qint64 index, Fill&& fill)
{
    WritePlan plan(WritePlan::Operation::Store);
    PlanStoreRecord<R>(plan, path, index, fill);
    Session().Write(plan);
}

// Delete: when the user picked a record (a click or a double click on its row) and its row is the
// grid's current row, the question question(records, index) gives is asked about it (Cancel is the
// default); on OK that record is removed (the file stays dense) and true is returned. Without such a
// record LangMsg[22] and false. Nothing else is removed from any file.
bool ConfirmDeletable(const SelectedRow& selected);
bool AskBeforeDelete(const QString& question);
void TellNoRecordChosen(); // LangMsg[22]
template <class R, class Question>
bool DeleteSelectedRecord(const QString& path, SelectedRow& selected, Question&& question)
{
    if (!ConfirmDeletable(selected))
        return false;
    const qint64 index = selected.RecordIndex();
    const std::vector<R> records = ReadAllRecords<R>(path);
    if (index >= qint64(records.size())) {
        TellNoRecordChosen(); // the record is gone
        return false;
    }
    if (!AskBeforeDelete(question(records, index)))
        return false;
    WritePlan plan(WritePlan::Operation::Delete);
    PlanRemoveRecordAt<R>(plan, Session().folder(), DataFileName(path), index);
    // The record the user picked must still be the one the screen shows.
    if (const auto loaded = LoadedRecords::Record(path, index))
        plan.Expect(DataFileName(path), index, *loaded);
    Session().Write(plan);
    selected.Forget();
    return true;
}

// The texts of the first `columns` cells of the grid row that shows record `index` (from 0; the
// record column holds index + 1); empty when no row shows it.
QStringList RecordRowTexts(const StringGrid* grid, int recordColumn, qint64 index, int columns);

// A field shown in a grid: a single blank for an empty text.
inline QString BlankWhenEmpty(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }
