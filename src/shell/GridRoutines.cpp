/*
 * Helper routines for grid screens and drop-down lists: sizing a grid, sorting its data rows by a
 * column, drawing cells and multi-column list items, copying a grid as tab-separated text,
 * painting banded gradient backgrounds, appending totals and fitting column widths into a given
 * room. Sorting runs through rankRows, which numbers a column's distinct texts (columnTextIds,
 * from the grid's rows or its row source) and ranks them with the one shared collator;
 * SortGridByColumn then counting-sorts by those ranks and breaks ties column by column.
 * DrawGridCell offers data cells to an installed cell painter before falling back to DrawCellText.
 * The two delegates filter their list's paint events so the closed list shows its current item in
 * the same layout as the open items. Row 0 is the title row throughout, and data rows start at 1.
 */
#include "shell/GridRoutines.h"

#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "shell/Globals.h"
#include "shell/MessageBox.h"
#include "store/DecimalText.h"
#include "store/StoreError.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

// --- Sizing -------------------------------------------------------------------------------------

void FitFirstColumn(StringGrid* grid, int flag)
{
    // A zero flag leaves the first column as it is, and a null grid is ignored.
    if (grid && flag != 0)
        grid->FitFirstColumn();
}

void WidenForScrollBar(StringGrid* grid, int flag)
{
    if (!grid)
        return;
    int width = grid->width();
    // Only flag 1 widens the grid, and only when some data row is hidden: with 20 rows (19 data
    // rows) and 10 visible, the width grows by 16 pixels; with 19 visible it stays.
    if (flag == 1 && grid->VisibleRowCount() < grid->RowCount() - 1)
        width += 16;
    // A grid held at one width (minimum equal to maximum) needs its fixed width changed, or the
    // size constraint would keep the old width; otherwise only the width changes and the height
    // stays.
    if (grid->minimumWidth() == grid->maximumWidth())
        grid->setFixedWidth(width);
    else
        grid->resize(width, grid->height());
}

// --- Sorting ------------------------------------------------------------------------------------

const QCollator& TextCollator()
{
    // Built on first use and shared by every sort and CompareText, so the locale is read only at
    // that first call.
    static const QCollator collator = [] {
        QLocale locale;
        // The C locale is replaced by US English, so collation follows a language's rules.
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator c(locale);
        // Case-insensitive, not numeric and punctuation-aware: "abc" and "ABC" compare equal, and
        // "Item10" sorts before "Item9".
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

// Negative, zero or positive as a sorts before, equal to or after b.
int CompareText(const QString& a, const QString& b) { return TextCollator().compare(a, b); }

namespace {

// A row may be shorter than the column index; its missing cell reads as an empty text held in a
// static, so the returned reference stays valid.
const QString& cellOf(const std::vector<QString>& row, int col)
{
    static const QString empty;
    return size_t(col) < row.size() ? row[size_t(col)] : empty;
}

// The texts of column col of the given rows (data row numbers) as numbers into distinct, equal
// texts numbered alike: read from the grid's texts, or from its source (through the source's own
// numbering where it has one).
void columnTextIds(const StringGrid* grid, int col, const std::vector<int>& subset, std::vector<int>& textOf,
                   std::vector<QString>& distinct)
{
    // textOf[i] becomes the number of subset[i]'s text, and distinct[k] the text numbered k.
    textOf.assign(subset.size(), 0);
    distinct.clear();
    const GridRows* source = grid->rowSource();
    std::vector<int> sourceRows;
    // With a row source, data row numbers are first mapped to source rows; the source may number
    // the column's texts itself, and when it returns false they are read one by one below.
    if (source) {
        sourceRows.resize(subset.size());
        for (size_t i = 0; i < subset.size(); ++i)
            sourceRows[i] = grid->SourceRow(subset[i]);
        if (source->textIds(col, sourceRows, textOf, distinct))
            return;
    }
    QHash<QString, int> index;
    // The reservation is capped at 65536 entries, so a huge subset does not allocate its whole
    // table up front.
    index.reserve(qsizetype(std::min<size_t>(subset.size(), 1 << 16)));
    // Numbers are given in order of first appearance: texts "b", "a", "b" get 0, 1, 0, and
    // distinct becomes "b", "a".
    auto number = [&](const QString& text) {
        auto it = index.constFind(text);
        if (it == index.constEnd()) {
            it = index.insert(text, int(distinct.size()));
            distinct.push_back(text);
        }
        return it.value();
    };
    if (source) {
        for (size_t i = 0; i < subset.size(); ++i)
            textOf[i] = number(source->cell(col, sourceRows[i]));
    } else {
        // Without a source, subset entries index the grid's rows directly, so row 0 is the title
        // row.
        const auto& rows = grid->rows();
        for (size_t i = 0; i < subset.size(); ++i)
            textOf[i] = number(cellOf(rows[size_t(subset[i])], col));
    }
}

// Dense ranks of the texts of one column for the given rows, in the order of TextCollator (texts
// that compare equal share a rank). Each distinct text gets one sort key.
void rankRows(const StringGrid* grid, int col, const std::vector<int>& subset, std::vector<int>& rank)
{
    // rank is indexed by data row number and must hold every entry of subset; entries of other
    // rows are left untouched.
    std::vector<int> textOf;
    std::vector<QString> distinct;
    columnTextIds(grid, col, subset, textOf, distinct);
    // Only the texts these rows hold are collated (a source numbers every text of the column).
    if (distinct.size() > subset.size() / 2 + 16) {
        std::vector<int> used(distinct.size(), -1);
        std::vector<QString> held;
        // used maps an old number to its new one and is -1 until that text is first seen; textOf
        // is rewritten in place.
        for (int& t : textOf) {
            int& u = used[size_t(t)];
            if (u < 0) {
                u = int(held.size());
                held.push_back(distinct[size_t(t)]);
            }
            t = u;
        }
        distinct = std::move(held);
    }
    const QCollator& collator = TextCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(distinct.size());
    // One sort key per distinct text, so no text is collated again at every comparison of the
    // sort.
    for (const QString& text : distinct)
        keys.push_back(collator.sortKey(text));
    std::vector<int> byKey(distinct.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    // byKey lists the text numbers in collation order.
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    std::vector<int> rankOf(distinct.size());
    int r = 0;
    // Dense ranks: equal keys share a rank and the next different key takes the next one, so
    // "apple", "Apple", "banana" get 0, 0, 1.
    for (size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && keys[size_t(byKey[i - 1])].compare(keys[size_t(byKey[i])]) != 0)
            ++r;
        rankOf[size_t(byKey[i])] = r;
    }
    for (size_t i = 0; i < subset.size(); ++i)
        rank[size_t(subset[i])] = rankOf[size_t(textOf[i])];
}

} // namespace

// Replaces every data row and keeps row 0; each QStringList becomes one row of cells, which may
// differ in length.
void SetDataRows(StringGrid* grid, const std::vector<QStringList>& rows)
{
    GridUpdate update(grid);
    auto& cells = grid->rows();
    // Keeps only the title row, or makes an empty one when the grid had no rows.
    cells.resize(1);
    cells.reserve(rows.size() + 1);
    for (const QStringList& r : rows)
        cells.emplace_back(r.begin(), r.end());
    // An empty list still leaves one empty data row below the title row.
    if (cells.size() < 2)
        cells.emplace_back(); // a title row and one empty row
}

// Sorts data rows 1 to RowCount-1 ascending by the column's text under TextCollator, with the
// title row kept in place; a null grid, an out-of-range column or fewer than two data rows leave
// the grid unchanged.
void SortGridByColumn(StringGrid* grid, int column)
{
    if (!grid || column < 0 || column >= grid->ColCount())
        return;
    // n data rows numbered 1..n; order holds row numbers and rank is indexed by row number, so
    // rank[0] is unused.
    const int n = grid->RowCount() - 1;
    if (n < 2)
        return;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::vector<int> rank(size_t(n) + 1);
    rankRows(grid, column, order, rank);
    {
        // Ranks are dense: a stable counting sort puts the rows in order in one pass.
        const int ranks = *std::max_element(rank.begin() + 1, rank.end()) + 1;
        // start[k+1] counts the rows of rank k; after the running sum start[k] is the first
        // position of rank k. Ranks 1, 0, 1 for rows 1, 2, 3 give counts 0, 1, 2, starts 0, 1, 3,
        // and the order 2, 1, 3.
        std::vector<int> start(size_t(ranks) + 1, 0);
        for (int r = 1; r <= n; ++r)
            ++start[size_t(rank[size_t(r)]) + 1];
        for (int k = 0; k < ranks; ++k)
            start[size_t(k) + 1] += start[size_t(k)];
        // Rows are placed in ascending row number, so rows of equal rank keep their present order.
        for (int r = 1; r <= n; ++r)
            order[size_t(start[size_t(rank[size_t(r)])]++)] = r;
    }

    // Rows whose keys compare equal are ordered by their cells from the first column on; rows
    // equal in every cell keep their order.
    struct Run {
        // A half-open range of positions in order.
        size_t begin, end;
    };
    // Within each given run, the stretches of two or more adjacent rows sharing a rank; single
    // rows are settled and dropped.
    auto tiesIn = [&](const std::vector<Run>& within) {
        std::vector<Run> runs;
        for (const Run& w : within)
            for (size_t i = w.begin; i < w.end;) {
                size_t j = i + 1;
                while (j < w.end && rank[size_t(order[j])] == rank[size_t(order[i])])
                    ++j;
                if (j - i > 1)
                    runs.push_back({i, j});
                i = j;
            }
        return runs;
    };
    std::vector<Run> runs = tiesIn({{0, order.size()}});
    // Each pass ranks only the still-tied rows by the next column (the sort column is skipped),
    // sorts inside each run, then narrows the runs; it stops once no ties remain or the columns
    // run out.
    for (int col = 0; col < grid->ColCount() && !runs.empty(); ++col) {
        if (col == column)
            continue;
        std::vector<int> tied;
        for (const Run& run : runs)
            tied.insert(tied.end(), order.begin() + qsizetype(run.begin), order.begin() + qsizetype(run.end));
        // Only the tied rows get new ranks; settled rows are not read again, as tiesIn looks only
        // inside runs.
        rankRows(grid, col, tied, rank);
        for (const Run& run : runs)
            std::stable_sort(order.begin() + qsizetype(run.begin), order.begin() + qsizetype(run.end),
                             [&](int a, int b) { return rank[size_t(a)] < rank[size_t(b)]; });
        runs = tiesIn(runs);
    }
    grid->ReorderRows(order);
}

// --- Drawing ------------------------------------------------------------------------------------

QFont CellFont(const StringGrid* grid, const CellStyle& style)
{
    // The style's own font if set, else the grid's; bold and italic only add, so a bold base font
    // stays bold.
    QFont font = style.font ? *style.font : grid->font();
    if (style.bold)
        font.setBold(true);
    if (style.italic)
        font.setItalic(true);
    return font;
}

QRect CellTextRect(const QRect& cell, const CellStyle& style)
{
    // Two pixels off each side; top-aligned text also starts two pixels down, vertically centred
    // text does not.
    return (style.alignment & Qt::AlignVCenter) ? cell.adjusted(2, 0, -2, 0) : cell.adjusted(2, 2, -2, 0);
}

QString SingleLineText(const QString& text)
{
    // Text without line breaks is returned as it is; otherwise each CR and each LF becomes a
    // space, so "a\r\nb" becomes "a  b" with two spaces.
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString ElidedCellText(const QFontMetrics& metrics, const QString& text, int width)
{
    const QString line = SingleLineText(text);
    // Text that fits is returned whole; a longer one is cut at the right to the width, and a
    // negative width counts as 0.
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    return metrics.elidedText(line, Qt::ElideRight, qMax(0, width));
}

void DrawCellText(StringGrid* grid, QPainter* painter, const QRect& rect, const QString& text, const CellStyle& style)
{
    // An empty text draws nothing.
    if (text.isEmpty())
        return;
    const QFont font = CellFont(grid, style);
    // save and restore return the clip, font and pen to the caller; the intersected clip keeps the
    // text inside this cell.
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->setFont(font);
    // An invalid foreground falls back to the grid palette's text colour.
    painter->setPen(style.foreground.isValid() ? style.foreground : grid->palette().color(QPalette::Text));
    const bool vcentre = style.alignment & Qt::AlignVCenter;
    const QRect textRect = CellTextRect(rect, style);
    // Without a horizontal alignment the text is left-aligned; any vertical alignment but centred
    // draws the text at the top. The metrics are taken for the painter's device so the cut matches
    // what is drawn.
    const Qt::Alignment h = style.alignment & Qt::AlignHorizontal_Mask;
    // A text longer than its cell ends in "…"; the whole of it is the cell's tool tip.
    painter->drawText(textRect, int(h ? h : Qt::AlignLeft) | int(vcentre ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextSingleLine,
                      ElidedCellText(QFontMetrics(font, painter->device()), text, textRect.width()));
    painter->restore();
}

void DrawGridCell(StringGrid* grid, QPainter* painter, int col, int row, const QRect& rect)
{
    // Draws the cell with the grid's own style for it.
    DrawGridCell(grid, painter, col, row, rect, grid->StyleOf(col, row));
}

void DrawGridCell(StringGrid* grid, QPainter* painter, int col, int row, const QRect& rect, const CellStyle& style)
{
    const QPalette& palette = grid->palette();
    painter->save();
    // Without a style background the title row takes the Button colour and data rows the Base
    // colour.
    const QColor background = style.background.isValid()
                                  ? style.background
                                  : palette.color(row == 0 ? QPalette::Button : QPalette::Base);
    painter->fillRect(rect, background);
    if (row == 0) {
        // The fixed title row: raised edges.
        painter->setPen(palette.color(QPalette::Light));
        painter->drawLine(rect.topLeft(), rect.topRight());
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
        painter->setPen(palette.color(QPalette::Dark));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->drawLine(rect.topRight(), rect.bottomRight());
    }
    bool painted = false;
    // An installed cell painter is offered data cells first and returns true when it drew the
    // cell; the text is drawn only otherwise, and title cells always get text.
    if (row >= 1 && grid->cellPainter())
        painted = grid->cellPainter()(painter, rect, col, row);
    if (!painted)
        DrawCellText(grid, painter, rect, grid->Cells(col, row), style);
    if (style.frame.isValid()) {
        painter->setPen(style.frame);
        painter->setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the one-pixel outline inside the cell, since a rectangle
        // outlined with a pen reaches one pixel past its width and height.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

void DrawCellPicture(QPainter* painter, const QRect& rect, const QPixmap& picture, int dx)
{
    if (picture.isNull())
        return;
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    // The logical size of a high-DPI pixmap centres it vertically; dx shifts it from the cell's
    // left edge.
    const QSize size = picture.deviceIndependentSize().toSize();
    painter->drawPixmap(QPoint(rect.left() + dx, rect.top() + (rect.height() - size.height()) / 2), picture);
    painter->restore();
}

namespace {

// The pieces of an item at their places: piece i at x[i]; pieces beyond the positions stay with the
// last one (a two-column item is its first part and everything after its first tab).
void DrawItemPieces(QComboBox* list, QPainter* painter, int index, const QRect& rect, QStyle::State state,
                    const QList<int>& positions, int margin, [[maybe_unused]] const char* who)
{
    // The assertion is checked only in debug builds; who names the public caller in its message,
    // hence the unused-attribute.
    Q_ASSERT_X(list, who, "the list must be a drop-down list");
    const QPalette& palette = list->palette();
    // Selected or focused items take the active highlight colours; others take the base
    // background, with the disabled text colour when the list or the item is disabled.
    const bool highlighted = state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const bool enabled = list->isEnabled() && (state & QStyle::State_Enabled);
    QColor background, text;
    if (highlighted) {
        background = palette.color(QPalette::Active, QPalette::Highlight);
        text = palette.color(QPalette::Active, QPalette::HighlightedText);
    } else {
        background = palette.color(QPalette::Active, QPalette::Base);
        text = enabled ? palette.color(QPalette::Active, QPalette::Text) : palette.color(QPalette::Disabled, QPalette::Text);
    }
    painter->save();
    painter->fillRect(rect, background);
    painter->setFont(list->font());
    painter->setPen(text);
    QStringList pieces = list->itemText(index).split(QLatin1Char('\t'));
    // At least one place, so an empty positions list draws the whole item as one piece. With two
    // positions, "a\tb\tc" becomes "a" and "b\tc".
    const qsizetype places = std::max<qsizetype>(1, positions.size());
    while (pieces.size() > places) {
        const QString last = pieces.takeLast();
        pieces.last() += QLatin1Char('\t') + last;
    }
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter->setClipRect(rect, Qt::IntersectClip);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // A piece without a position starts at the margin.
        const int x = rect.left() + positions.value(i, margin);
        // Up to 2 pixels before the next piece that is written, or to the end of the item.
        int right = rect.right() + 1;
        // A piece ends 2 pixels before the next non-empty piece; when that next piece is empty,
        // this one may run on to the item's end.
        if (i + 1 < pieces.size() && !pieces[i + 1].isEmpty())
            right = rect.left() + positions.value(i + 1) - 2;
        // Empty pieces and pieces left with no room are skipped.
        if (pieces[i].isEmpty() || right <= x)
            continue;
        painter->drawText(QRect(x, rect.top() + margin, right - x, rect.height() - margin), flags, pieces[i]);
    }
    painter->restore();
}

// The closed list shows its current item as the drop-down draws it.
bool PaintClosedList(QComboBox* list, const std::function<void(QPainter*, const QRect&, QStyle::State)>& draw)
{
    // Draws the frame and arrow through the style, then the current item in the edit field through
    // draw; the true result tells the event filter that the paint event is handled.
    QStylePainter painter(list);
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    // State_On while the popup is shown, so the style draws the box as open.
    if (list->view() && list->view()->isVisible())
        option.state |= QStyle::State_On;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    // With no current item (-1) the field stays empty.
    if (list->currentIndex() >= 0) {
        // Only the enabled bit is kept; focus is drawn as selected and focused, so the field takes
        // the highlight colours like the current item of the open list.
        QStyle::State state = option.state & QStyle::State_Enabled;
        if (list->hasFocus())
            state |= QStyle::State_Selected | QStyle::State_HasFocus;
        draw(&painter, field, state);
    }
    return true;
}

} // namespace

void DrawTwoColumnItem(QComboBox* list, QPainter* painter, int index, const QRect& rect, QStyle::State state,
                       int offset, int margin)
{
    // The first column starts at margin, the second at margin plus offset pixels.
    DrawItemPieces(list, painter, index, rect, state, {margin, margin + offset}, margin, "DrawTwoColumnItem");
}

void DrawTabbedItem(QComboBox* list, QPainter* painter, int index, const QRect& rect, QStyle::State state,
                    const QList<int>& positions, int margin)
{
    DrawItemPieces(list, painter, index, rect, state, positions, margin, "DrawTabbedItem");
}

// Parented to the list, so it is deleted with the list; the event filter lets it paint the closed
// list.
TwoColumnItemDelegate::TwoColumnItemDelegate(QComboBox* list, int offset, int margin)
    : QStyledItemDelegate(list), m_list(list), m_offset(offset), m_margin(margin)
{
    list->installEventFilter(this);
}

void TwoColumnItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    DrawTwoColumnItem(m_list, painter, index.row(), option.rect, option.state, m_offset, m_margin);
}

QSize TwoColumnItemDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const
{
    const QFontMetrics fm(m_list->font());
    const QString item = index.data().toString();
    const qsizetype tab = item.indexOf('\t');
    // With a tab the first part is not measured: the second column's start stands for it, plus
    // that column's text. Margins on both sides and 4 pixels are added; the height is one line
    // plus both margins.
    const int width = tab < 0 ? fm.horizontalAdvance(item)
                              : m_offset + fm.horizontalAdvance(item.mid(tab + 1));
    return {width + 2 * m_margin + 4, fm.height() + 2 * m_margin};
}

bool TwoColumnItemDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // The closed list shows its current item in the same two columns.
    if (watched == m_list && event->type() == QEvent::Paint && !m_list->isEditable())
        return PaintClosedList(m_list, [this](QPainter* painter, const QRect& field, QStyle::State state) {
            DrawTwoColumnItem(m_list, painter, m_list->currentIndex(), field, state, m_offset, m_margin);
        });
    // The list is no editor of the delegate: its keys and focus changes are its own (the item
    // delegate's filter would take Tab and a focus loss for the end of an edit).
    return false;
}

TwoColumnItemDelegate* SetTwoColumnItems(QComboBox* list, int offset, int margin)
{
    auto* delegate = new TwoColumnItemDelegate(list, offset, margin);
    // The returned delegate belongs to the list.
    list->setItemDelegate(delegate);
    return delegate;
}

TabbedItemDelegate::TabbedItemDelegate(QComboBox* list, const QList<int>& positions, int margin)
    : QStyledItemDelegate(list), m_list(list), m_positions(positions), m_margin(margin)
{
    list->installEventFilter(this);
}

QList<int> TabbedItemDelegate::PixelPositions() const
{
    // Positions are in fifths of the width of "0", at least one pixel each: with "0" 8 pixels wide
    // the scale is 1.6 and position 50 becomes 80 pixels. Recomputed each call, so a font change
    // is followed.
    const double scale = std::max(1.0, QFontMetrics(m_list->font()).horizontalAdvance(QLatin1Char('0')) / 5.0);
    QList<int> pixels;
    for (int x : m_positions)
        pixels << int(std::lround(x * scale));
    return pixels;
}

void TabbedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    DrawTabbedItem(m_list, painter, index.row(), option.rect, option.state, PixelPositions(), m_margin);
}

QSize TabbedItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QFontMetrics fm(m_list->font());
    const QList<int> positions = PixelPositions();
    const QStringList pieces = index.data().toString().split(QLatin1Char('\t'));
    // last is the last piece that has a place; the width runs from its position over the rest of
    // the text joined by spaces. Positions 0 and 100 pixels with "a\tb\tc" give 100 plus the width
    // of "b c"; with no positions only the first piece is measured.
    const int last = int(std::min<qsizetype>(pieces.size(), positions.size())) - 1;
    const int width = last < 0 ? fm.horizontalAdvance(pieces.value(0))
                               : positions[last] + fm.horizontalAdvance(pieces.mid(last).join(QLatin1Char(' ')));
    return {width + 2 * m_margin + 4, fm.height() + 2 * m_margin};
}

bool TabbedItemDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::Paint && !m_list->isEditable())
        return PaintClosedList(m_list, [this](QPainter* painter, const QRect& field, QStyle::State state) {
            // Draws the current item with the same pixel positions as the open list.
            DrawTabbedItem(m_list, painter, m_list->currentIndex(), field, state, PixelPositions(), m_margin);
        });
    return false;
}

TabbedItemDelegate* SetTabbedItems(QComboBox* list, const QList<int>& positions, int margin)
{
    auto* delegate = new TabbedItemDelegate(list, positions, margin);
    list->setItemDelegate(delegate);
    return delegate;
}

// --- Clipboard ----------------------------------------------------------------------------------

QString GridText(const StringGrid* grid)
{
    // A null grid gives an empty text.
    if (!grid)
        return QString();
    // Only the visible columns, title row included; cells are separated by tabs and every row, the
    // last too, ends in CR LF.
    const QList<int> cols = grid->VisibleColumns();
    QString text;
    for (int r = 0; r < grid->RowCount(); ++r) {
        for (qsizetype i = 0; i < cols.size(); ++i) {
            text += grid->Cells(cols[i], r);
            if (i + 1 < cols.size())
                text += '\t';
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

void CopyGridToClipboard(const StringGrid* grid)
{
    QGuiApplication::clipboard()->setText(GridText(grid));
}

void CopyToMemory()
{
    // Copies the hosted screen's main grid; nothing when there is none or it has been deleted, as
    // the QPointer is then null.
    if (CurrentGrid)
        CopyGridToClipboard(CurrentGrid);
}

// --- Window background --------------------------------------------------------------------------

std::vector<GradientBand> GradientBands(int width, int height, const QColor& top, const QColor& bottom, int depth)
{
    std::vector<GradientBand> bands;
    if (height <= 0)
        return bands; // no bands for a window of no height
    // At most 250 bands and no more than one per pixel of height; an 8-bit display gets at most
    // 50, a lower depth exactly 4. n+1 bands are made.
    int n = qMin(height, 250);
    if (depth == 8 && n >= 51)
        n = 50;
    else if (depth < 8)
        n = 4;
    // The extra pixel makes the bands reach past the bottom: height 600 at 24 bits gives n 250 and
    // bands 3 high up to 750; PaintGradient skips those below 600.
    const int bandHeight = height / n + 1;
    // Band i sits i*100/n percent of the way from top to bottom: red from 0 to 255 at 50 percent
    // gives 127.
    auto channel = [](int t, int b, int p) { return t + (b - t) * p / 100; }; // truncates toward zero
    bands.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const int p = i * 100 / n;
        const QColor c(channel(top.red(), bottom.red(), p), channel(top.green(), bottom.green(), p),
                       channel(top.blue(), bottom.blue(), p));
        bands.push_back({QRect(0, i * bandHeight, width, bandHeight), c});
    }
    return bands;
}

void PaintGradient(QWidget* window, QPainter& painter, const QColor& top, const QColor& bottom)
{
    const int height = window->height();
    // Bands starting at or below the window's bottom edge are not painted.
    for (const GradientBand& band : GradientBands(window->width(), height, top, bottom, window->depth()))
        if (band.rect.top() < height)
            painter.fillRect(band.rect, band.color);
}

void PaintGradient(QWidget* window, const QColor& top, const QColor& bottom)
{
    // A painter on a widget works only while that widget handles its paint event, so this must be
    // called from there.
    QPainter painter(window);
    PaintGradient(window, painter, top, bottom);
}

bool PaintBlueTheme(QWidget* window, QPainter& painter)
{
    // Without the blue theme the caller paints its own background; true tells it the gradient was
    // painted.
    if (!BlueTheme)
        return false;
    PaintGradient(window, painter, BlueThemeTop, BlueThemeBottom);
    return true;
}

void ApplyPanelColour(QWidget* panel, const QColor& colour)
{
    // Only with the blue theme; both the Window and Button roles take the colour, and auto-fill
    // makes the panel paint its Window colour.
    if (!BlueTheme || !panel)
        return;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
}

int RepaintOnTabOrAlt(QWidget* window, int key)
{
    // Only Tab, Backtab and Alt repaint; the count of buttons updated is returned.
    if (!window || (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Alt))
        return 0;
    int repainted = 0;
    // Only direct children are updated; buttons inside nested panels are not.
    for (QObject* child : window->children()) {
        if (qobject_cast<QPushButton*>(child) || qobject_cast<QRadioButton*>(child) || qobject_cast<QCheckBox*>(child)) {
            static_cast<QWidget*>(child)->update();
            ++repainted;
        }
    }
    return repainted;
}

// --- Totals -------------------------------------------------------------------------------------

bool AddGridTotals(StringGrid* grid, int decimals)
{
    if (!grid)
        return false;
    // Data cells are rows 1.. and columns 1..; column 0 holds labels and row 0 titles.
    const int rows = grid->RowCount(); // the totals row will be row `rows`
    const int cols = grid->ColCount(); // the totals column will be column `cols`
    std::vector<std::optional<double>> columnSum(static_cast<size_t>(cols));
    std::vector<std::optional<double>> rowSum(static_cast<size_t>(rows) + 1);
    // A sum stays empty until a value is added, so a column of " " cells alone is written "0".
    auto add = [](std::optional<double>& sum, double v) { sum = sum.value_or(0.0) + v; };
    // A table of thousands of rows by a hundred months repeats its figures: each text read once.
    QHash<QString, double> values;
    try {
        for (int r = 1; r < rows; ++r)
            for (int c = 1; c < cols; ++c) {
                const QString text = grid->Cells(c, r);
                // A single space marks a cell without a figure and adds nothing to any sum.
                if (text == QLatin1String(" "))
                    continue;
                auto known = values.constFind(text);
                // Each different text is converted once and reused from the cache.
                if (known == values.constEnd())
                    known = values.insert(text, DecimalText::StrToFloat(text));
                const double v = known.value();
                add(columnSum[size_t(c)], v);
                add(rowSum[size_t(r)], v);
            }
    } catch (const ConversionError& e) {
        MessageBox::error(e.message());
        return false;
    }
    // A sum over no cell stays "0"; the grand total adds the column totals as written.
    auto written = [decimals](const std::optional<double>& sum) {
        // Sums are written with the given number of decimal places.
        return sum ? DecimalText::FormatFixed(*sum, decimals) : QStringLiteral("0");
    };
    GridUpdate update(grid);
    grid->setRowCount(rows + 1);
    grid->setColCount(cols + 1);
    grid->setCells(0, rows, LangText(QStringLiteral("label_totalsrow"), QStringLiteral("Totals  -")));
    for (int c = 1; c < cols; ++c) {
        const QString total = written(columnSum[size_t(c)]);
        grid->setCells(c, rows, total);
        // The grand total adds the column totals as written, read back from their text, so it
        // matches the figures shown; rowSum[rows] is the totals row's slot.
        add(rowSum[size_t(rows)], DecimalText::StrToFloat(total));
    }
    // The totals column gets its title in row 0.
    grid->setCells(cols, 0, LangText(QStringLiteral("label_totals"), QStringLiteral("Totals")));
    // Rows 1 to rows include the totals row, whose cell here is the grand total.
    for (int r = 1; r <= rows; ++r)
        grid->setCells(cols, r, written(rowSum[size_t(r)]));
    return true;
}

// --- Column widths of a list -------------------------------------------------------------------

int FitColumnsToRoom(StringGrid* grid, const QList<ColumnRoom>& columns, int room)
{
    // Titles are measured in bold and cells in the grid's font, each with 8 pixels added.
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics titleMetrics(bold);
    const QFontMetrics metrics(grid->font());
    const auto& rows = grid->rows();
    const qsizetype n = columns.size();
    std::vector<int> want(static_cast<size_t>(n)), least(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const int c = columns[i].col;
        int texts = 0;
        for (size_t r = 1; r < rows.size(); ++r)
            if (size_t(c) < rows[r].size())
                texts = std::max(texts, metrics.horizontalAdvance(rows[r][size_t(c)]) + 8);
        // least is the column's minimum or its widest cell; want also fits the title.
        least[size_t(i)] = std::max(columns[i].minimum, texts);
        const QString title = rows.empty() || size_t(c) >= rows[0].size() ? QString() : rows[0][size_t(c)];
        want[size_t(i)] = std::max(least[size_t(i)], titleMetrics.horizontalAdvance(title) + 8);
    }
    // A capped width never falls below least and never exceeds want.
    auto widthAt = [&](size_t i, int cap) { return std::max(least[i], std::min(want[i], cap)); };
    auto total = [&](int cap) {
        int sum = 0;
        for (size_t i = 0; i < size_t(n); ++i)
            sum += widthAt(i, cap);
        return sum;
    };
    // The cap drops one pixel at a time from the widest want until the total fits or the cap is 0,
    // so titles give way first and cells never. Wants 120 and 80, leasts 60 and 70, room 170: cap
    // 100 gives 180, cap 90 gives 90 plus 80, which fits. When the leasts exceed room, the result
    // is wider than room.
    int cap = n > 0 ? *std::max_element(want.begin(), want.end()) : 0;
    while (cap > 0 && total(cap) > room)
        --cap;
    int used = 0;
    for (size_t i = 0; i < size_t(n); ++i) {
        grid->setColWidths(columns[qsizetype(i)].col, widthAt(i, cap));
        used += widthAt(i, cap);
    }
    // The width actually given to the columns, which may exceed room.
    return used;
}
