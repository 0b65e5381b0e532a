/*
 * Turns movement records into a filtered, compact listing. Each kept row stores only numbers into
 * per-column text tables (items, types, movement dates, real dates, date sort keys) plus the raw
 * quantity field. List fills those tables through TextNumbers while it filters, sums entries and
 * exits, widens the date range and gathers damaged records. MovementRows then reads texts back by
 * row and column, and textIds gives a sorter per-row ids together with their distinct texts.
 * DamagedText builds the user message from the damaged records.
 */
#include "stock/core/MovementList.h"

#include "i18n/core/Language.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/FieldNumbers.h"

#include <QSet>

#include <optional>

namespace MovementList {

namespace {

// The texts of a field numbered once per distinct content: a large file repeats few items, types
// and dates, and every row then keeps a number.
template <int N>
class TextNumbers {
public:
    // m_texts refers to a vector owned by MovementRows, so the texts outlive this local numbering
    // object.
    explicit TextNumbers(std::vector<QString>& texts) : m_texts(texts) {}
    // The field's number; *isNew tells whether this content was met for the first time.
    qint32 number(const FixedString<N>& f, bool* isNew = nullptr)
    {
        bool fresh = false;
        const qint32 n = m_numbers.number(f, &fresh);
        // Texts are pushed in the order their contents first appear, and text(n) reads them back
        // by the field's number.
        if (fresh)
            m_texts.push_back(f.text());
        if (isNew)
            *isNew = fresh;
        return n;
    }
    const QString& text(qint32 n) const { return m_texts[size_t(n)]; }

private:
    FieldNumbers<N> m_numbers;
    std::vector<QString>& m_texts;
};

} // namespace

QStringList TypeCodes()
{
    return {QStringLiteral("SS"), QStringLiteral("ES"), QStringLiteral("AS"), QStringLiteral("SP"), QStringLiteral("EP"),
            QStringLiteral("RP"), QStringLiteral("HP"), QStringLiteral("SE"), QStringLiteral("EE")};
}

Listing List(const std::vector<MovimRecord>& records, const Filter& filter, const QDate& today)
{
    Listing out;
    // Without a date limit, from ends as the earlier of today and the earliest kept date. To ends
    // as the latest kept date, unless no kept date is later than BeforeAnyMovement().
    out.from = filter.dateLimit ? filter.from : today;
    out.to = filter.dateLimit ? filter.to : BeforeAnyMovement();
    const bool allItems = filter.item.isEmpty();
    const bool allTypes = filter.type.isEmpty();
    const QByteArray item = Cp1252::encode(filter.item);
    const QByteArray type = Cp1252::encode(filter.type);

    MovementRows& rows = *out.rows;
    TextNumbers<40> items(rows.m_items);
    TextNumbers<2> types(rows.m_types);
    TextNumbers<10> dates(rows.m_dates), realDates(rows.m_realDates);
    std::vector<QDate> dateOf; // by date number
    QSet<QString> foldedItems;
    double entries = 0, exits = 0;
    // Space for every record is reserved only when no item filter applies; shrink_to_fit later
    // releases what filtering left unused.
    if (allItems)
        rows.m_rows.reserve(records.size());
    qint64 k = 0;
    for (const MovimRecord& r : records) {
        ++k;
        // Every item of the file, whatever the filter keeps.
        qint32 itemNumber = -1;
        // Items are gathered before any filter, so the list covers the whole file; names that
        // differ only in case appear once, in their first spelling.
        if (filter.collectItems) {
            bool newItem = false;
            itemNumber = items.number(r.item, &newItem);
            const QString& text = items.text(itemNumber);
            if (newItem && !foldedItems.contains(text.toCaseFolded())) {
                foldedItems.insert(text.toCaseFolded());
                out.items << text;
            }
        }
        if (!allItems && !r.item.equals(item))
            continue;
        if (!allTypes && !r.type.equals(type))
            continue;
        bool newDate = false;
        const qint32 dateNumber = dates.number(r.movementDate, &newDate);
        // Each distinct date text is parsed once. dateOf and m_sortKeys are indexed by date
        // number, holding an invalid QDate and an empty key for a text that does not parse.
        if (newDate) {
            const auto parsed = DateText::parse(dates.text(dateNumber));
            dateOf.push_back(parsed ? *parsed : QDate());
            rows.m_sortKeys.push_back(parsed ? DateText::SortKey(*parsed) : QString());
        }
        const QDate date = dateOf[size_t(dateNumber)];
        const bool dated = date.isValid();
        // Undated movements are never dropped by the date limit; they stay listed and are reported
        // as damaged below.
        if (filter.dateLimit && dated && (date < filter.from || date > filter.to))
            continue;
        // Without item collection, the item is numbered only once the record is kept.
        if (itemNumber < 0)
            itemNumber = items.number(r.item);

        if (const std::optional<double> value = DecimalText::parse(r.quantity.data, r.quantity.length())) {
            // Positive quantities add to entries; zero and negative ones add to exits, so exits
            // stays 0 or below. An unreadable quantity still lists the row but adds to neither
            // sum.
            if (*value > 0)
                entries += *value;
            else
                exits += *value;
        } else {
            out.damaged.push_back({k, items.text(itemNumber), r.quantity.text(), false});
        }
        // Only dated movements widen the range, and only when no limit fixes it.
        if (!dated) {
            out.damaged.push_back({k, items.text(itemNumber), dates.text(dateNumber), true});
        } else if (!filter.dateLimit) {
            if (date < out.from)
                out.from = date;
            if (date > out.to)
                out.to = date;
        }
        // The stored record is 0-based; ColRecord shows it plus one.
        rows.m_rows.push_back({qint32(k - 1), itemNumber, dateNumber, realDates.number(r.realDate), types.number(r.type),
                               r.quantity});
    }
    rows.m_rows.shrink_to_fit();
    out.recordsRead = k;
    out.entries = DecimalText::FormatFloat(QStringLiteral("0.##"), entries);
    out.exits = DecimalText::FormatFloat(QStringLiteral("0.##"), exits);
    // The total is summed from the two formatted texts, so it matches what is shown: entries 12.5
    // and exits -4.25 give 8.25.
    out.total = DecimalText::FloatToStr(DecimalText::StrToFloatDef(out.entries, 0) + DecimalText::StrToFloatDef(out.exits, 0));
    return out;
}

QString MovementRows::cell(int col, int row) const
{
    // A row outside the listing gives an empty text, as does an unknown column.
    if (row < 0 || row >= count())
        return QString();
    const Row& r = m_rows[size_t(row)];
    switch (col) {
    case ColItem: return m_items[size_t(r.item)];
    case ColQuantity: return r.quantity.text();
    case ColType: return m_types[size_t(r.type)];
    case ColMovementDate: return m_dates[size_t(r.date)];
    case ColRealDate: return m_realDates[size_t(r.realDate)];
    // Sort keys share the movement date's number, because one key was made per distinct date text.
    case ColSortKey: return m_sortKeys[size_t(r.date)];
    case ColRecord: return QString::number(qint64(r.record) + 1);
    default: return QString();
    }
}

std::vector<QString> MovementRows::rowTexts(int row) const
{
    std::vector<QString> texts;
    texts.reserve(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        texts.push_back(cell(c, row));
    return texts;
}

bool MovementRows::textIds(int col, const std::vector<int>& rows, std::vector<int>& ids,
                           std::vector<QString>& distinct) const
{
    // Each id is the number the row stores for the column, and distinct is that column's whole
    // table, so ids index into distinct.
    qint32 Row::*field = nullptr;
    const std::vector<QString>* texts = nullptr;
    switch (col) {
    case ColItem: field = &Row::item; texts = &m_items; break;
    case ColType: field = &Row::type; texts = &m_types; break;
    case ColMovementDate: field = &Row::date; texts = &m_dates; break;
    case ColRealDate: field = &Row::realDate; texts = &m_realDates; break;
    case ColSortKey: field = &Row::date; texts = &m_sortKeys; break;
    case ColQuantity: {
        // Quantities are numbered when a sort asks for them.
        FieldNumbers<10> numbers;
        // The numbering is fresh for just the requested rows, so these ids are only valid against
        // the distinct texts of this call.
        ids.resize(rows.size());
        distinct.clear();
        for (size_t i = 0; i < rows.size(); ++i) {
            const FixedString<10>& q = m_rows[size_t(rows[i])].quantity;
            bool isNew = false;
            ids[i] = numbers.number(q, &isNew);
            if (isNew)
                distinct.push_back(q.text());
        }
        return true;
    }
    // A column with no text table, such as the record number, returns false with ids and distinct
    // untouched.
    default: return false;
    }
    ids.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        ids[i] = m_rows[size_t(rows[i])].*field;
    distinct = *texts;
    return true;
}

QString DamagedText(const std::vector<Damaged>& damaged, int shown)
{
    // No damaged records give an empty text.
    if (damaged.empty())
        return QString();
    QString text = LangText(QStringLiteral("msg_MovimDamaged"),
                            QStringLiteral("Some movements could not be read as they should (a damaged record). They "
                                           "are listed; a movement whose date is not valid takes no part in the date "
                                           "limits, one whose quantity is not a number none in the totals:"));
    const QString dateLine = LangText(QStringLiteral("msg_MovimDamagedDate"), QStringLiteral("record %1 (%2): movement date '%3'"));
    const QString quantityLine = LangText(QStringLiteral("msg_MovimDamagedQuantity"), QStringLiteral("record %1 (%2): quantity '%3'"));
    text += QLatin1Char('\r');
    const int n = int(damaged.size());
    for (int i = 0; i < n && i < shown; ++i) {
        const Damaged& d = damaged[size_t(i)];
        // The flag picks the date or the quantity wording. Only the first `shown` records are
        // named; the rest are counted in the last line.
        text += QLatin1Char('\r') + (d.date ? dateLine : quantityLine).arg(QString::number(d.record), d.item, d.field);
    }
    if (n > shown)
        text += QLatin1Char('\r')
                + LangText(QStringLiteral("msg_MovimDamagedMore"), QStringLiteral("... and %1 more")).arg(n - shown);
    return text;
}

} // namespace MovementList
