#pragma once

// The movement history of raw materials or products as the movements view lists it: the rows kept
// by the item, type and date filters, the totals of entries and exits, the range of movement
// dates, the items found, and the records whose date or quantity cannot be read.

#include "shell/core/GridRows.h"
#include "store/Records.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace MovementList {

// Columns of the list.
enum Column { ColItem, ColQuantity, ColType, ColMovementDate, ColRealDate, ColSortKey, ColRecord, ColEmpty, ColumnCount };

// The date below any movement: the upper end of the range before the first movement widens it.
inline QDate BeforeAnyMovement() { return QDate(1905, 6, 2); }

struct Filter {
    QString item;       // empty: every item; otherwise the item text exactly
    QString type;       // empty: every type; otherwise the type code exactly ("SS")
    bool dateLimit = false;
    QDate from, to;     // with dateLimit: movements dated from .. to, both ends included
    bool collectItems = true; // gather the items of the file (for the item list)
};

// A record that could not be read as it should, for the message that names them.
struct Damaged {
    qint64 record = 0; // record number + 1
    QString item;
    QString field;     // the text that does not convert
    bool date = false; // the movement date (else the quantity)
};

struct Listing;

// The rows listed, read on demand: per row the record's number and the numbers of its item, type
// and date texts (each distinct text decoded once), and its quantity as stored. ColumnCount texts
// a row: item, quantity, type, movement date, real date, the movement date's sort key
// (year-month-day; empty when the date cannot be read), record number + 1, and an empty text.
class MovementRows : public GridRows {
public:
    int count() const override { return int(m_rows.size()); }
    QString cell(int col, int row) const override;
    bool textIds(int col, const std::vector<int>& rows, std::vector<int>& ids,
                 std::vector<QString>& distinct) const override;
    // The texts of a row (ColumnCount of them).
    std::vector<QString> rowTexts(int row) const;

private:
    friend Listing List(const std::vector<MovimRecord>&, const Filter&, const QDate&);
    struct Row {
        qint32 record; // record number (from 0)
        qint32 item;
        qint32 date;   // into m_dates and m_sortKeys
        qint32 realDate;
        qint32 type;
        FixedString<10> quantity;
    };
    std::vector<Row> m_rows;
    std::vector<QString> m_items, m_types, m_dates, m_sortKeys, m_realDates;
};

// The rows listed, shared with the grid that shows them; row i's texts by rows[i].
class ListedRows {
public:
    size_t size() const { return size_t(m_rows->count()); }
    bool empty() const { return m_rows->count() == 0; }
    std::vector<QString> operator[](size_t row) const { return m_rows->rowTexts(int(row)); }
    // Every row's texts.
    operator std::vector<std::vector<QString>>() const
    {
        std::vector<std::vector<QString>> all;
        all.reserve(size());
        for (int r = 0; r < m_rows->count(); ++r)
            all.push_back(m_rows->rowTexts(r));
        return all;
    }
    operator std::shared_ptr<const GridRows>() const { return m_rows; }
    MovementRows* operator->() const { return m_rows.get(); }
    MovementRows& operator*() const { return *m_rows; }

private:
    std::shared_ptr<MovementRows> m_rows = std::make_shared<MovementRows>();
};

struct Listing {
    // Data rows in file order (see MovementRows).
    ListedRows rows;
    qint64 recordsRead = 0;
    // Sums of the quantities listed: entries (above 0) and exits (0 and below), each written with
    // "0.##"; their balance with the general conversion, from the two texts as shown.
    QString entries = QStringLiteral("0"), exits = QStringLiteral("0"), total = QStringLiteral("0");
    // Without a date limit: today, lowered to the earliest movement date listed, and the date
    // before any movement, raised to the latest one. With the limit: the limit's dates.
    QDate from, to;
    // With collectItems, every item of the file once, ignoring letter case (the first spelling
    // kept), in file order.
    QStringList items;
    // Records whose movement date is no date (they are listed, but take no part in the range or
    // the date limit) or whose quantity is no number (listed, left out of the totals).
    std::vector<Damaged> damaged;
};

// Lists the records through the filter. today starts the range when there is no date limit.
Listing List(const std::vector<MovimRecord>& records, const Filter& filter, const QDate& today);

// The movement type codes, in the order of the type filter's items.
QStringList TypeCodes();

// One message naming the damaged records (at most `shown` of them, then how many more), or an
// empty text when there are none.
QString DamagedText(const std::vector<Damaged>& damaged, int shown = 15);

} // namespace MovementList
