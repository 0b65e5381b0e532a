/*
 * A table view that keeps its texts as rows of strings. Row 0 is the title row, drawn by the
 * custom header; data rows 1 on map to model rows 0 on. StringGridModel reads cells, styles and
 * tool tips from the grid, and StringGridDelegate and StringGridHeader paint every cell through
 * DrawGridCell. Data rows may instead come lazily from a shared GridRows source through an order
 * vector, and any write to a data row first copies them into m_rows (materialize). beginUpdate and
 * endUpdate keep a nesting counter so that batch changes become one model reset. Column widths
 * live in m_colWidths, where a width of 0 hides the column; share-based sizing and the scroll-bar
 * cut of column 0 keep the columns inside the view.
 */
#include "shell/StringGrid.h"

#include "shell/GridRoutines.h"

#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

StringGridModel::StringGridModel(StringGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    // RowCount includes the title row, so a grid of 2 rows gives the view one model row; the title
    // is shown by the header.
    return parent.isValid() ? 0 : m_grid->RowCount() - 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid->ColCount();
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    // The +1 turns the view's model row into the grid's row number, as in the delegate and the
    // signals below.
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_grid->Cells(col, row);
    case Qt::ForegroundRole: {
        const CellStyle s = m_grid->StyleOf(col, row);
        // An invalid colour returns an empty QVariant, so the view falls back to its palette.
        return s.foreground.isValid() ? QVariant(s.foreground) : QVariant();
    }
    case Qt::BackgroundRole: {
        const CellStyle s = m_grid->StyleOf(col, row);
        return s.background.isValid() ? QVariant(s.background) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant(m_grid->StyleOf(col, row).alignment);
    case Qt::ToolTipRole: {
        const QString tip = m_grid->CellToolTip(col, row);
        // The tip is non-empty only where the text does not fit its cell (see CellToolTip); an
        // empty QVariant shows no tip.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default:
        return {};
    }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header is hidden, so only the column titles answer.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_grid->Cells(section, 0);
    if (role == Qt::TextAlignmentRole)
        return QVariant(m_grid->StyleOf(section, 0).alignment);
    if (role == Qt::ToolTipRole) {
        const QString tip = m_grid->CellToolTip(section, 0);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    return {};
}

StringGridDelegate::StringGridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row() + 1;
    // The delegate draws the whole cell itself and never calls the base paint, so the style's
    // selection highlight is never drawn.
    DrawGridCell(m_grid, painter, col, row, option.rect, m_grid->StyleOf(col, row));
    // The current cell carries a dotted frame while the grid has the focus; selection itself is
    // not shown.
    if ((option.state & QStyle::State_HasFocus) && m_grid->hasFocus()) {
        painter->save();
        QPen pen(option.palette.text().color());
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

StringGridHeader::StringGridHeader(StringGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {}

QSize StringGridHeader::sizeHint() const
{
    // The header is as tall as a data row, so the title row has the same height as the others.
    return {QHeaderView::sizeHint().width(), m_grid->DefaultRowHeight()};
}

void StringGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    DrawGridCell(m_grid, painter, logicalIndex, 0, rect, m_grid->StyleOf(logicalIndex, 0));
}

void StringGridHeader::mousePressEvent(QMouseEvent* event)
{
    // The position is mapped to the grid's own coordinates, so mousePressed reports it in the same
    // frame as StringGrid::mousePressEvent. The row is 0 for a title hit and -1 past the last
    // column.
    const QPoint pos = mapTo(m_grid, event->position().toPoint());
    const int col = logicalIndexAt(event->position().toPoint());
    Q_EMIT m_grid->mousePressed(event->button(), pos, col, col >= 0 ? 0 : -1);
    // The base handler still runs, so sectionPressed fires and onTitlePressed can sort.
    QHeaderView::mousePressEvent(event);
}

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), m_model(new StringGridModel(this))
{
    // The grid starts with the title row and one empty data row, so RowCount is 2.
    m_rows.resize(2);
    // Every column starts 64 pixels wide, with left and top alignment.
    m_colWidths.assign(size_t(m_colCount), 64);
    m_alignments.assign(size_t(m_colCount), Qt::AlignLeft | Qt::AlignTop);
    setHorizontalHeader(new StringGridHeader(this));
    setModel(m_model);
    setItemDelegate(new StringGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A row is the font's height plus 6 pixels; the header follows through its sizeHint.
    setDefaultRowHeight(fontMetrics().height() + 6);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    // A minimum of 0 lets a share-computed width of 1 pixel stand; columns are hidden with
    // setColumnHidden, not by a zero width.
    header->setMinimumSectionSize(0);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(header, &QHeaderView::sectionPressed, this, &StringGrid::onTitlePressed);
    // A double click on a column's border fits the column to its texts, title row included.
    disconnect(header, SIGNAL(sectionHandleDoubleClicked(int)), this, SLOT(resizeColumnToContents(int)));
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, &StringGrid::FitColumnToContents);
    // These signals carry grid row numbers, that is, model row + 1.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) { Q_EMIT cellClicked(i.column(), i.row() + 1); });
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT cellDoubleClicked(i.column(), i.row() + 1); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (i.isValid())
            Q_EMIT currentCellChanged(i.column(), i.row() + 1);
    });
    // A column the user widens by hand keeps that width as its own.
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int newSize) {
        // Widths the grid sets itself (m_applyingWidths), hidden columns and zero sizes are not
        // taken as the user's choice. Without this check, applying shares or hiding a column would
        // overwrite the stored width.
        if (m_applyingWidths || col < 0 || col >= m_colCount || newSize <= 0 || isColumnHidden(col))
            return;
        m_colWidths[size_t(col)] = newSize;
        if (col == 0)
            m_firstColumnCut = 0;
    });
    applyColumnWidths();
}

StringGrid::~StringGrid() = default;

void StringGrid::beginUpdate()
{
    // Only the outermost beginUpdate opens a reset; nested pairs only count. For example, begin,
    // begin, end, end resets once, at the last end.
    if (m_updating++ == 0)
        m_model->beginResetModel();
}

void StringGrid::endUpdate()
{
    if (--m_updating == 0) {
        m_model->endResetModel();
        // Column widths and the column-0 fit are held back during an update and applied once here,
        // after the reset.
        applyColumnWidths();
        rowCountChanged();
    }
}

void StringGrid::CellsChanged()
{
    // Inside an update, the reset at endUpdate refreshes everything anyway.
    if (m_updating)
        return;
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, m_colCount - 1);
    // RowCount()-2 is the last model row; a grid holding only its title row has no data to signal.
    if (RowCount() > 1)
        Q_EMIT m_model->dataChanged(m_model->index(0, 0), m_model->index(RowCount() - 2, m_colCount - 1));
}

void StringGrid::materialize() const
{
    if (!m_source)
        return;
    // The local pointer keeps the source alive while its rows are copied; m_source is cleared
    // first, so the grid already counts as holding plain rows.
    const std::shared_ptr<const GridRows> source = std::move(m_source);
    m_source.reset();
    m_rows.resize(1);
    m_rows.reserve(m_order.size() + 1);
    // m_order[i] is the source row shown in data row i+1, so the copy keeps the current sort. For
    // example, the order {2,0,1} puts source row 2 into grid row 1.
    for (const int from : m_order) {
        std::vector<QString>& row = m_rows.emplace_back();
        row.reserve(size_t(m_colCount));
        for (int c = 0; c < m_colCount; ++c)
            row.push_back(source->cell(c, from));
    }
    // From here on the rows live only in m_rows, and m_order stays empty until the next
    // setRowSource.
    m_order = {};
}

void StringGrid::setRowSource(std::shared_ptr<const GridRows> source)
{
    GridUpdate update(this);
    m_source.reset();
    m_order = {};
    m_rows.resize(1);
    // A null or empty source leaves one empty data row, as ClearData does.
    const int n = source ? source->count() : 0;
    if (n > 0) {
        m_order.resize(size_t(n));
        // The identity order shows source row r-1 in data row r, until ReorderRows permutes
        // m_order.
        std::iota(m_order.begin(), m_order.end(), 0);
        m_source = std::move(source);
    } else {
        m_rows.emplace_back(); // one empty data row
    }
}

void StringGrid::CopyRowsFrom(const StringGrid& other)
{
    GridUpdate update(this);
    // The shared_ptr is copied, not the rows: both grids read the same GridRows until one of them
    // materializes.
    m_rows = other.m_rows;
    m_source = other.m_source;
    m_order = other.m_order;
}

void StringGrid::setRowCount(int rows)
{
    // Rows are materialized first, so that resizing never mixes m_rows data with a lazy source.
    materialize();
    // The title row always stays, so a request for 0 rows gives RowCount 1.
    rows = qMax(1, rows);
    const int old = RowCount();
    if (rows == old)
        return;
    if (m_updating) {
        // Inside an update, the reset at endUpdate stands in for the insert and remove
        // notifications.
        m_rows.resize(size_t(rows));
        return;
    }
    if (rows > old) {
        // Growing from 3 to 5 grid rows inserts model rows 2 to 3.
        m_model->beginInsertRows(QModelIndex(), old - 1, rows - 2);
        m_rows.resize(size_t(rows));
        m_model->endInsertRows();
    } else {
        // Shrinking from 5 to 3 grid rows removes model rows 2 to 3.
        m_model->beginRemoveRows(QModelIndex(), rows - 1, old - 2);
        m_rows.resize(size_t(rows));
        m_model->endRemoveRows();
    }
    rowCountChanged();
}

void StringGrid::setColCount(int cols)
{
    cols = qMax(1, cols);
    if (cols == m_colCount)
        return;
    // Rows are materialized before m_colCount changes, so the copied rows take the old count and
    // are cut below like the others.
    materialize();
    if (!m_updating)
        m_model->beginResetModel();
    m_colCount = cols;
    for (auto& r : m_rows)
        if (int(r.size()) > cols)
            r.resize(size_t(cols));
    // New columns get the same defaults as in the constructor: 64 pixels, left and top alignment.
    m_colWidths.resize(size_t(cols), 64);
    m_alignments.resize(size_t(cols), Qt::AlignLeft | Qt::AlignTop);
    if (!m_updating) {
        m_model->endResetModel();
        applyColumnWidths();
    }
}

QString StringGrid::Cells(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return QString();
    // Data rows of a source are read through the order without copying; the title row is always in
    // m_rows.
    if (m_source && row > 0)
        return m_source->cell(col, m_order[size_t(row - 1)]);
    const auto& r = m_rows[size_t(row)];
    return size_t(col) < r.size() ? r[size_t(col)] : QString();
}

void StringGrid::setCells(int col, int row, const QString& text)
{
    if (col < 0 || col >= m_colCount || row < 0)
        return;
    // Only a data-row write needs materializing; the title row stays in m_rows even with a source.
    if (row > 0)
        materialize();
    // Writing past the end grows the grid: setCells(0, 5, ...) on a 2-row grid gives RowCount 6.
    if (row >= RowCount())
        setRowCount(row + 1);
    auto& r = m_rows[size_t(row)];
    if (size_t(col) >= r.size())
        r.resize(size_t(col) + 1);
    r[size_t(col)] = text;
    if (m_updating)
        return;
    if (row == 0)
        Q_EMIT m_model->headerDataChanged(Qt::Horizontal, col, col);
    else {
        const QModelIndex i = m_model->index(row - 1, col);
        Q_EMIT m_model->dataChanged(i, i);
    }
}

QStringList StringGrid::RowTexts(int row) const
{
    QStringList texts;
    texts.reserve(m_colCount);
    for (int c = 0; c < m_colCount; ++c)
        texts << Cells(c, row);
    return texts;
}

void StringGrid::setRowTexts(int row, const QStringList& texts)
{
    if (row < 0)
        return;
    if (row > 0)
        materialize();
    if (row >= RowCount())
        setRowCount(row + 1);
    auto& r = m_rows[size_t(row)];
    // The row is replaced whole: texts beyond the column count are dropped, and a shorter list
    // leaves the later cells empty.
    r.assign(texts.begin(), texts.begin() + qMin<qsizetype>(texts.size(), m_colCount));
    if (m_updating)
        return;
    if (row == 0)
        Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, m_colCount - 1);
    else
        Q_EMIT m_model->dataChanged(m_model->index(row - 1, 0), m_model->index(row - 1, m_colCount - 1));
}

int StringGrid::ColWidths(int col) const
{
    return col >= 0 && col < m_colCount ? m_colWidths[size_t(col)] : 0;
}

void StringGrid::setColWidths(int col, int width)
{
    if (col < 0 || col >= m_colCount)
        return;
    // Negative widths are stored as 0, which hides the column.
    m_colWidths[size_t(col)] = qMax(0, width);
    if (col == 0)
        m_firstColumnCut = 0; // a new width of its own
    if (!m_updating)
        applyColumnWidth(col);
}

void StringGrid::applyColumnWidth(int col)
{
    const int w = m_colWidths[size_t(col)];
    // The flag is saved and restored rather than reset to false, so a call made from within
    // applyColumnWidths keeps the outer call's flag. The sectionResized handler ignores every
    // resize made while the flag is set.
    const bool applying = m_applyingWidths;
    m_applyingWidths = true;
    // A width of 0 or less hides the column; the stored width is left as it is.
    setColumnHidden(col, w <= 0);
    if (w > 0)
        setColumnWidth(col, w);
    m_applyingWidths = applying;
}

void StringGrid::applyColumnWidths()
{
    for (int c = 0; c < m_colCount; ++c)
        applyColumnWidth(c);
}

int StringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void StringGrid::setDefaultRowHeight(int height)
{
    // The minimum of 1 keeps the style's minimum section size from raising a small row height.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    // The header's sizeHint reads DefaultRowHeight, so its geometry is refreshed for the title row
    // to take the new height.
    if (horizontalHeader()) {
        horizontalHeader()->updateGeometry();
        updateGeometries();
    }
}

int StringGrid::Row() const
{
    const QModelIndex i = currentIndex();
    if (i.isValid())
        return i.row() + 1;
    // With no current cell, the first data row is reported, or 0 when the grid has no data rows.
    return RowCount() > 1 ? 1 : 0;
}

void StringGrid::setRow(int row)
{
    // Row 0 and rows past the end are ignored; the current column is kept.
    if (row < 1 || row >= RowCount())
        return;
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(m_model->index(row - 1, col));
}

int StringGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void StringGrid::setCol(int col)
{
    if (col < 0 || col >= m_colCount)
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    // row is a model row here, so with no current cell the grid goes to model row 0, which is grid
    // row 1.
    if (RowCount() > 1)
        setCurrentIndex(m_model->index(row, col));
}

void StringGrid::ReorderRows(const std::vector<int>& order)
{
    // Sorting a lazy source only permutes m_order; no text is copied.
    if (m_source) {
        // The source's rows in the new order; rows the order does not name follow in theirs.
        const size_t n = m_order.size();
        // used has n+1 entries, so it can be indexed by grid rows 1..n directly.
        std::vector<bool> used(n + 1, false);
        std::vector<int> next;
        std::vector<int> from; // the old row of each data row, in the new order
        next.reserve(n);
        from.reserve(n);
        // Entries that are out of range or repeated are skipped. For example, with n=3 the order
        // {3,3,0} gives from = {3,1,2}.
        for (int old : order)
            if (old >= 1 && size_t(old) <= n && !used[size_t(old)]) {
                used[size_t(old)] = true;
                next.push_back(m_order[size_t(old - 1)]);
                from.push_back(old);
            }
        for (size_t r = 1; r <= n; ++r)
            if (!used[r]) {
                next.push_back(m_order[r - 1]);
                from.push_back(int(r));
            }
        if (!m_updating)
            Q_EMIT m_model->layoutAboutToBeChanged();
        m_order = std::move(next);
        if (!m_updating)
            Q_EMIT m_model->layoutChanged();
        // from[i] is the old grid row now shown in data row i+1; ShownRows moves its typed rows by
        // it. The signal is sent even inside an update.
        Q_EMIT rowsReordered(from);
        return;
    }
    const size_t n = m_rows.size();
    // Here n counts the title row as well, so the data rows run from 1 to n-1.
    std::vector<bool> used(n, false);
    std::vector<std::vector<QString>> sorted;
    sorted.reserve(n);
    // The title row stays first and is never part of the order.
    sorted.push_back(std::move(m_rows[0]));
    used[0] = true;
    std::vector<int> from; // the old row of each data row, in the new order
    from.reserve(n);
    for (int old : order)
        if (old >= 1 && size_t(old) < n && !used[size_t(old)]) {
            used[size_t(old)] = true;
            sorted.push_back(std::move(m_rows[size_t(old)]));
            from.push_back(old);
        }
    // Rows the order does not name keep their relative place after the named ones.
    for (size_t r = 1; r < n; ++r)
        if (!used[r]) {
            sorted.push_back(std::move(m_rows[r]));
            from.push_back(int(r));
        }
    if (!m_updating)
        Q_EMIT m_model->layoutAboutToBeChanged();
    m_rows = std::move(sorted);
    if (!m_updating)
        Q_EMIT m_model->layoutChanged();
    Q_EMIT rowsReordered(from);
}

void StringGrid::ClearData()
{
    {
        GridUpdate update(this);
        // The grid goes back to its title row and one empty data row; the titles are kept.
        m_source.reset();
        m_order = {};
        m_rows.resize(2);
        m_rows[1].clear();
    }
    // Sent outside the block, once the grid holds its emptied rows, so listeners such as ShownRows
    // clear their rows to match.
    Q_EMIT dataCleared();
}

void StringGrid::setCellStyler(CellStyler styler)
{
    m_styler = std::move(styler);
    // The header is repainted too, because the styler also styles row 0.
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void StringGrid::setCellPainter(CellPainter painter)
{
    m_painter = std::move(painter);
    viewport()->update();
}

void StringGrid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col >= 0 && col < m_colCount) {
        m_alignments[size_t(col)] = alignment;
        viewport()->update();
    }
}

CellStyle StringGrid::StyleOf(int col, int row) const
{
    CellStyle s;
    // The title row is bold with the default alignment; data rows take their column's alignment.
    // The styler may change either, and the marked-row colour is applied last, so it wins over the
    // styler.
    if (row == 0)
        s.bold = true;
    else if (col >= 0 && col < m_colCount)
        s.alignment = m_alignments[size_t(col)];
    if (m_styler)
        m_styler(col, row, s);
    if (row >= 1 && row == m_markedRow)
        s.background = MarkedRowColour;
    return s;
}

void StringGrid::setMarkedRow(int row)
{
    // Any row outside the data rows means that no row is marked (0).
    row = row >= 1 && row < RowCount() ? row : 0;
    if (row == m_markedRow)
        return;
    m_markedRow = row;
    viewport()->update();
}

// The width a cell's text is written in: the cell (a data cell less its grid line) less the
// margins of the text.
static int TextRoom(const StringGrid* grid, int col, int row, const CellStyle& style)
{
    // A title cell has no grid line to take off.
    const int cell = row == 0 ? grid->horizontalHeader()->sectionSize(col)
                              : grid->columnWidth(col) - (grid->showGrid() ? 1 : 0);
    return CellTextRect(QRect(0, 0, cell, grid->DefaultRowHeight()), style).width();
}

QString StringGrid::CellToolTip(int col, int row) const
{
    const QString text = Cells(col, row);
    // Empty texts and hidden columns get no tip.
    if (text.trimmed().isEmpty() || isColumnHidden(col))
        return {};
    const CellStyle style = StyleOf(col, row);
    const QFontMetrics metrics(CellFont(this, style));
    // The tip shows only when the text, drawn on one line, is wider than its room: a 120-pixel
    // text in a 100-pixel room shows one.
    return metrics.horizontalAdvance(SingleLineText(text)) > TextRoom(this, col, row, style) ? text : QString();
}

int StringGrid::ContentWidth(int col) const
{
    if (col < 0 || col >= m_colCount)
        return 0;
    // What a cell adds around its text: the margins (and, for a data cell, the grid line).
    const int margins = 4;
    const int line = showGrid() ? 1 : 0;
    int widest = QFontMetrics(CellFont(this, StyleOf(col, 0))).horizontalAdvance(SingleLineText(Cells(col, 0))) + margins;

    // Measuring every text is slow on a large grid: the texts in the grid's font are sized by the
    // sum of their letters' widths (kerning moves a text by a pixel or two, mostly narrower), and
    // only the widest few are measured as they are drawn.
    const QFontMetrics plain(font());
    // Letter widths are cached: a table for codes below 256, a hash for the others, with -1
    // marking a width not yet measured.
    std::array<int, 256> latin;
    latin.fill(-1);
    QHash<char16_t, int> others;
    auto letter = [&](QChar c) {
        const char16_t u = c.unicode();
        if (u < 256) {
            int& w = latin[u];
            if (w < 0)
                w = plain.horizontalAdvance(c);
            return w;
        }
        auto it = others.find(u);
        if (it == others.end())
            it = others.insert(u, plain.horizontalAdvance(c));
        return it.value();
    };
    std::vector<std::pair<int, int>> estimates; // (letters' width, row)
    const size_t rowCount = size_t(RowCount());
    estimates.reserve(rowCount);
    int widestEstimate = 0;
    for (size_t r = 1; r < rowCount; ++r) {
        const QString text = Cells(col, int(r));
        if (text.isEmpty())
            continue;
        // Without a styler every data cell has the default style, so StyleOf is not called for
        // each row.
        const CellStyle style = m_styler ? StyleOf(col, int(r)) : CellStyle{};
        if (style.font || style.bold || style.italic) {
            // A screen's own font: measured at once.
            const int w = QFontMetrics(CellFont(this, style)).horizontalAdvance(SingleLineText(text));
            widest = qMax(widest, w + margins + line);
            continue;
        }
        int sum = 0;
        for (QChar c : text)
            sum += letter(c == QLatin1Char('\r') || c == QLatin1Char('\n') ? QLatin1Char(' ') : c);
        estimates.emplace_back(sum, int(r));
        widestEstimate = qMax(widestEstimate, sum);
    }
    // Only the 256 widest estimates are measured exactly: 10,000 filled rows cost 256
    // horizontalAdvance calls plus the letter sums.
    constexpr size_t kMeasured = 256;
    if (estimates.size() > kMeasured) {
        // With the > comparison, nth_element puts the 256 largest sums first, in no order; the
        // rest are dropped.
        std::nth_element(estimates.begin(), estimates.begin() + kMeasured, estimates.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        estimates.resize(kMeasured);
    }
    // Starting from the widest estimate means that a row left unmeasured is still covered by its
    // letter sum, which is at most that estimate.
    int measured = widestEstimate;
    for (const auto& [sum, r] : estimates)
        measured = qMax(measured, plain.horizontalAdvance(SingleLineText(Cells(col, r))));
    // With no plain-font data texts, the width comes from the title and the specially styled cells
    // only.
    return estimates.empty() ? widest : qMax(widest, measured + margins + line);
}

void StringGrid::FitColumnToContents(int col)
{
    // A hidden column (width 0) stays hidden.
    if (col < 0 || col >= m_colCount || ColWidths(col) <= 0)
        return;
    setColWidths(col, ContentWidth(col));
}

// --- Sizing ---------------------------------------------------------------------------------------

void StringGrid::setColumnShares(const QList<double>& shares)
{
    m_shares = shares;
    ApplyColumnShares();
}

void StringGrid::ApplyColumnShares()
{
    if (m_shares.isEmpty())
        return;
    // The base is the inner width, without the frame; FitFirstColumn takes the vertical scroll bar
    // off afterwards.
    const int base = qMax(0, width() - 2 * frameWidth());
    // Shares beyond the column count are ignored; columns past the last share keep their widths.
    const int n = qMin(int(m_shares.size()), m_colCount);
    std::vector<int> widths(static_cast<size_t>(n));
    int total = 0;
    for (int c = 0; c < n; ++c) {
        // A column with a share never vanishes, however narrow the grid (0 would hide it).
        widths[size_t(c)] = m_shares[c] > 0 ? qMax(1, int(std::lround(base * m_shares[c]))) : 0;
        total += widths[size_t(c)];
    }
    // Rounding each share up must not push the last column past the edge.
    for (int c = n - 1; c >= 0 && total > base; --c) {
        const int cut = qMin(total - base, qMax(0, widths[size_t(c)] - 1));
        if (widths[size_t(c)] > 0) {
            widths[size_t(c)] -= cut;
            total -= cut;
        }
    }
    for (int c = 0; c < n; ++c)
        setColWidths(c, widths[size_t(c)]);
    // Column 0 then gives up the room of the vertical scroll bar, if one is needed.
    FitFirstColumn();
}

int StringGrid::ScrollBarWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
}

namespace {

struct Room {
    int height; // for the data rows
    bool vertical;
};

} // namespace

static Room roomFor(const StringGrid* g)
{
    // The room is worked out from the sizes and the scroll-bar policies, not from whether the bars
    // are shown at the moment.
    const int frame = 2 * g->frameWidth();
    int height = g->height() - frame - (g->horizontalHeader()->isHidden() ? 0 : g->horizontalHeader()->sizeHint().height());
    const int width = g->width() - frame;
    // qint64, so that the row count times the row height cannot overflow an int.
    const qint64 need = qint64(g->RowCount() - 1) * g->DefaultRowHeight();
    const int bar = g->ScrollBarWidth();
    auto verticalFor = [&](int h) {
        switch (g->verticalScrollBarPolicy()) {
        case Qt::ScrollBarAlwaysOff: return false;
        case Qt::ScrollBarAlwaysOn: return true;
        default: return need > h;
        }
    };
    bool vertical = verticalFor(height);
    int columns = 0;
    for (int c = 0; c < g->ColCount(); ++c)
        columns += g->ColWidths(c);
    bool horizontal = false;
    switch (g->horizontalScrollBarPolicy()) {
    case Qt::ScrollBarAlwaysOff: break;
    case Qt::ScrollBarAlwaysOn: horizontal = true; break;
    // A horizontal bar is needed when the column widths exceed the width left beside any vertical
    // bar.
    default: horizontal = columns > width - (vertical ? bar : 0);
    }
    // A horizontal bar takes height and may bring the vertical bar. For example, 10 rows of 20
    // pixels need 200; a room of 205 fits them, but a 17-pixel bar leaves 188, so the vertical bar
    // is needed.
    if (horizontal) {
        height -= bar;
        vertical = verticalFor(height);
    }
    return {qMax(0, height), vertical};
}

bool StringGrid::NeedsVerticalScrollBar() const { return roomFor(this).vertical; }

int StringGrid::VisibleRowCount() const
{
    const int rh = qMax(1, DefaultRowHeight());
    // Only whole rows count: 188 / 20 gives 9.
    return roomFor(this).height / rh;
}

QList<int> StringGrid::VisibleColumns() const
{
    QList<int> cols;
    for (int c = 0; c < m_colCount; ++c)
        if (m_colWidths[size_t(c)] > 0)
            cols << c;
    return cols;
}

void StringGrid::FitFirstColumn()
{
    if (m_colCount < 1)
        return;
    // Adding back the last cut makes repeated fits start from the same width instead of shrinking
    // column 0 step by step. For example, a stored 200 cut by 17 becomes 183, and the next fit
    // starts from 200 again.
    const int base = m_colWidths[0] + m_firstColumnCut;
    if (base <= 0)
        return;
    // Measured with column 0 at its full width.
    m_colWidths[0] = base;
    // The cut never leaves column 0 narrower than 1 pixel.
    const int cut = NeedsVerticalScrollBar() ? qMin(ScrollBarWidth(), base - 1) : 0;
    m_colWidths[0] = base - cut;
    m_firstColumnCut = cut;
    if (!m_updating)
        applyColumnWidth(0);
}

void StringGrid::rowCountChanged()
{
    // Once column 0 is fitted it follows the rows: more rows may bring the scroll bar, fewer take
    // it away again.
    if (!m_shares.isEmpty() || m_firstColumnCut > 0)
        FitFirstColumn();
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // With shares set, they are applied again on every resize, and that also fits column 0;
    // otherwise column 0 is refitted only if it already carries a cut.
    if (!m_shares.isEmpty())
        ApplyColumnShares();
    else if (m_firstColumnCut > 0)
        FitFirstColumn();
}

// --- Mouse ----------------------------------------------------------------------------------------

int StringGrid::SortColumnFor(int titleCol) const
{
    const auto it = m_sortRedirect.find(titleCol);
    // m_sortRedirect lets a title sort by another column; any other title sorts by its own column.
    return it == m_sortRedirect.end() ? titleCol : it->second;
}

void StringGrid::onTitlePressed(int col)
{
    // titleClicked is sent on every press; sorting happens only when m_sortOnTitleClick is set.
    Q_EMIT titleClicked(col);
    if (m_sortOnTitleClick) {
        const int key = SortColumnFor(col);
        SortGridByColumn(this, key);
        Q_EMIT sorted(key);
    }
}

void StringGrid::MouseToCell(const QPoint& pos, int& col, int& row) const
{
    col = -1;
    row = -1;
    const QHeaderView* header = horizontalHeader();
    // pos is in grid coordinates. The header is checked first because it lies outside the
    // viewport.
    if (!header->isHidden() && header->geometry().contains(pos)) {
        col = header->logicalIndexAt(header->mapFrom(this, pos));
        // A press past the last column gives -1 for both the column and the row.
        row = col >= 0 ? 0 : -1;
        return;
    }
    const QPoint vp = viewport()->mapFrom(this, pos);
    if (!viewport()->rect().contains(vp))
        return;
    const QModelIndex i = indexAt(vp);
    if (i.isValid()) {
        col = i.column();
        row = i.row() + 1;
    }
}

QRect StringGrid::CellRect(int col, int row) const
{
    if (col < 0 || col >= m_colCount || row < 0 || row >= RowCount())
        return {};
    if (row == 0) {
        const QHeaderView* header = horizontalHeader();
        // The section's rectangle is built in header coordinates and mapped to the grid, as a data
        // cell's visualRect is mapped from the viewport below.
        const QRect r(header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height());
        return QRect(header->mapTo(this, r.topLeft()), r.size());
    }
    const QRect r = visualRect(m_model->index(row - 1, col));
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    // The event arrives in viewport coordinates and is mapped to grid coordinates to match
    // MouseToCell and CellRect. mousePressed is sent before the base handler moves the current
    // cell.
    const QPoint pos = viewport()->mapTo(this, event->position().toPoint());
    int col, row;
    MouseToCell(pos, col, row);
    Q_EMIT mousePressed(event->button(), pos, col, row);
    QTableView::mousePressEvent(event);
}
