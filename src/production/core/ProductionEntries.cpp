/*
 * Turns HorasProducao records into ProductionEntry values in one pass. EntryReader converts each
 * field the flags ask for through a ConversionCache, so each distinct stored text is parsed once.
 * It names every text that fails in the bad list and skips that record. It numbers products and
 * equipment through Numbering, in order of first appearance. finish() must run after the last
 * add(): it sets the record count and, when given an EquipmentByEntry, renames each equipment once
 * and copies the names into the entries. ReadProductionEntries feeds the reader a vector;
 * ReadProductionEntriesFile feeds it the file's records a chunk at a time.
 */
#include "production/core/ProductionEntries.h"

#include "i18n/core/Language.h"
#include "store/AccessPatterns.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/FieldNumbers.h"
#include "store/RecordFile.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <QStringList>
#include <cmath>
#include <optional>

namespace Production {

QString UndefinedText() { return QString(QChar(0x2014)); }

// std::nearbyint rounds in the current floating-point rounding mode; in the default
// round-to-nearest mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double value) { return std::nearbyint(value); }

QString BadTextsMessage(const std::vector<BadText>& bad)
{
    if (bad.empty())
        return QString();
    // With 25 bad texts the message holds the heading, an empty line, 20 record lines and "... and
    // 5 more".
    constexpr size_t shown = 20;
    QStringList lines;
    lines << LangText(QStringLiteral("msg_BadRecordTexts"),
                      QStringLiteral("These records hold a text that is not a number or a date and are left out:"));
    lines << QString();
    const QString line = LangText(QStringLiteral("msg_BadRecordText"), QStringLiteral("%1, record %2, %3: '%4'"));
    for (size_t i = 0; i < bad.size() && i < shown; ++i)
        lines << line.arg(bad[i].file).arg(bad[i].record).arg(bad[i].field, bad[i].text);
    if (bad.size() > shown)
        lines << LangText(QStringLiteral("msg_BadRecordMore"), QStringLiteral("... and %1 more"))
                     .arg(qulonglong(bad.size() - shown));
    // The lines are joined with a carriage return.
    return lines.join(QLatin1Char('\r'));
}

namespace {

// A stored text of at most N bytes, compared and hashed as bytes (no allocation per record).
template <int N>
struct RawText {
    // Counts the bytes stored; both appends stop at N, so it never exceeds N and fits the uint8_t
    // for the sizes used here.
    std::uint8_t len = 0;
    char data[N];

    template <int M>
    void append(const FixedString<M>& f)
    {
        // A field longer than the room left is cut, so the key keeps at most N bytes.
        const int n = std::min(f.length(), N - len);
        std::memcpy(data + len, f.data, size_t(n));
        len = std::uint8_t(len + n);
    }
    void append(char c)
    {
        if (len < N)
            data[len++] = c;
    }
    bool operator==(const RawText& o) const { return len == o.len && std::memcmp(data, o.data, len) == 0; }
    QByteArray bytes() const { return QByteArray(data, len); }
};

// Hashes only the len stored bytes, as operator== compares them, so the unused tail of data never
// changes a key's hash.
template <int N>
size_t qHash(const RawText<N>& t, size_t seed = 0)
{
    return qHashBits(t.data, t.len, seed);
}

// Texts repeat a great deal in a large file (dates, hours in half hours): each distinct stored text
// is converted once.
template <class T, int N>
class ConversionCache {
public:
    template <class Convert>
    std::optional<T> get(const FixedString<N>& field, Convert&& convert)
    {
        bool isNew = false;
        // m_values is indexed by n, so this relies on FieldNumbers giving each new text the next
        // number from 0, in order of first appearance.
        const qint32 n = m_numbers.number(field, &isNew);
        if (isNew)
            m_values.push_back(convert(field.text()));
        // A failed conversion is cached as an empty optional, so every later record with the same
        // text is also reported as bad, without parsing again.
        return m_values[size_t(n)];
    }

private:
    FieldNumbers<N> m_numbers;
    std::vector<std::optional<T>> m_values;
};

// Distinct texts numbered in order of first appearance.
template <int N>
class Numbering {
public:
    explicit Numbering(std::vector<QString>& texts) : m_texts(texts) {}
    int idOf(const RawText<N>& key)
    {
        bool isNew = false;
        // The decoded text is pushed only for a new key, so ids index m_texts in order of first
        // appearance.
        const qint32 n = m_ids.number(key.data, key.len, &isNew);
        if (isNew)
            m_texts.push_back(Cp1252::decode(key.bytes()));
        return n;
    }

private:
    std::vector<QString>& m_texts;
    FieldNumbers<N> m_ids;
};

} // namespace

QString EntryEquipmentKey(const QString& name) { return name.left(EntryEquipmentWidth); }

EquipmentByEntry::EquipmentByEntry(const std::vector<EquipamentoRecord>& records)
{
    for (const EquipamentoRecord& r : records)
        add(r.Equipamento.text());
}

EquipmentByEntry::EquipmentByEntry(const QStringList& names)
{
    for (const QString& name : names)
        add(name);
}

void EquipmentByEntry::add(const QString& name)
{
    // Names sharing the first 10 characters collect under one key; an exact duplicate name is kept
    // once.
    QStringList& names = m_names[EntryEquipmentKey(name)];
    if (!names.contains(name))
        names << name;
}

QStringList EquipmentByEntry::NamesOf(const QString& text) const { return m_names.value(EntryEquipmentKey(text)); }

QString EquipmentByEntry::NameOf(const QString& entryText) const
{
    const auto names = m_names.constFind(EntryEquipmentKey(entryText));
    return names != m_names.constEnd() && names->size() == 1 ? names->front() : entryText;
}

namespace {

// Reads entries one record after another, each distinct text converted once.
class EntryReader {
public:
    EntryReader(unsigned fields, ProductionEntries& out)
        : m_fields(fields), m_out(out), m_products(out.products), m_equipment(out.equipment)
    {
    }

    void add(const HorasProducaoRecord& r)
    {
        static const char* const hourNames[HoursCount] = {"production hours", "setup hours",     "breakdown hours",
                                                          "material hours",   "personnel hours", "other hours"};
        auto number = [](const QString& t) { return DecimalText::parse(t); };
        auto date = [](const QString& t) { return DateText::parse(t); };
        // Every record gets a number, bad ones included, so the numbers match the record's
        // position in the file from 1.
        const qint64 k = ++m_read;
        ProductionEntry e;
        e.record = k;
        bool good = true;
        // Reading goes on after a failure, so every bad field of a record is listed, not only the
        // first.
        auto bad = [&](const char* field, const QString& text) {
            m_out.bad.push_back({DataFile::HorasProducao, k, QLatin1String(field), text});
            good = false;
        };
        if (m_fields & ReadDate) {
            if (const auto d = m_dates.get(r.date, date))
                e.date = *d;
            else
                bad("date", r.date.text());
        }
        if (m_fields & ReadEntered) {
            if (const auto v = m_numbers.get(r.entered, number))
                e.entered = *v;
            else
                bad("entered", r.entered.text());
        }
        if (m_fields & (ReadHours | ReadProductionSetup)) {
            const FixedString<6>* hourFields[HoursCount] = {&r.productionHours, &r.setupHours,     &r.breakdownHours,
                                                            &r.materialHours,   &r.personnelHours, &r.otherHours};
            // With only ReadProductionSetup, the first two hour fields (production and setup) are
            // read; the others stay 0 and cannot make the record bad.
            const int read = (m_fields & ReadHours) ? int(HoursCount) : Setup + 1;
            for (int h = 0; h < read; ++h) {
                if (const auto v = m_hourNumbers.get(*hourFields[h], number))
                    e.hours[size_t(h)] = *v;
                else
                    bad(hourNames[h], hourFields[h]->text());
            }
        }
        // A bad record is left out before numbering, so a product or equipment seen only in bad
        // records is not in the lists.
        if (!good)
            return;
        RawText<51> productKey;
        productKey.append(r.product);
        productKey.append(' ');
        productKey.append(r.type);
        RawText<10> equipmentKey;
        equipmentKey.append(r.equipment);
        e.productId = m_products.idOf(productKey);
        e.equipmentId = m_equipment.idOf(equipmentKey);
        // With ReadNumberedOnly the entry keeps only the ids; its product and equipment texts stay
        // empty.
        if (!(m_fields & ReadNumberedOnly)) {
            e.product = m_out.products[size_t(e.productId)];
            e.equipment = m_out.equipment[size_t(e.equipmentId)];
        }
        e.operationOnly = r.operationOnly != 0; // units count as produced only when the flag is 0
        m_out.entries.push_back(std::move(e));
    }

    void finish(const EquipmentByEntry* equipmentNames)
    {
        m_out.records = m_read;
        if (!equipmentNames)
            return;
        // Each equipment by the name the entries stand for (one look-up per distinct text).
        for (QString& name : m_out.equipment)
            name = equipmentNames->NameOf(name);
        // The entries took their equipment texts before the renaming, so they are copied again
        // from the renamed list.
        if (!(m_fields & ReadNumberedOnly))
            for (ProductionEntry& e : m_out.entries)
                e.equipment = m_out.equipment[size_t(e.equipmentId)];
    }

private:
    const unsigned m_fields;
    ProductionEntries& m_out;
    qint64 m_read = 0;
    ConversionCache<double, 10> m_numbers;
    ConversionCache<double, 6> m_hourNumbers;
    ConversionCache<QDate, 10> m_dates;
    Numbering<51> m_products;
    Numbering<10> m_equipment;
};

} // namespace

ProductionEntries ReadProductionEntries(const std::vector<HorasProducaoRecord>& records, unsigned fields,
                                        const EquipmentByEntry* equipmentNames)
{
    ProductionEntries out;
    out.entries.reserve(records.size());
    EntryReader reader(fields, out);
    for (const HorasProducaoRecord& r : records)
        reader.add(r);
    reader.finish(equipmentNames);
    return out;
}

ProductionEntries ReadProductionEntriesFile(const QString& path, unsigned fields, const EquipmentByEntry* equipment,
                                            bool mustExist)
{
    ProductionEntries out;
    if (!mustExist && !QFileInfo::exists(path))
        return out;
    // A chunk at a time: the file's bytes are never held whole beside the entries.
    const qint64 size = qint64(sizeof(HorasProducaoRecord));
    // Reserves one entry per whole record the file's size holds.
    out.entries.reserve(size_t(QFileInfo(path).size() / size));
    EntryReader reader(fields, out);
    // Each chunk holds as many whole records as fit in 4 MiB, and never fewer than one.
    ReadRecordChunks(path, size, std::max<qint64>(1, (qint64(4) << 20) / size),
                     [&reader, size](const QByteArray& bytes, qint64) {
                         HorasProducaoRecord r;
                         for (qsizetype at = 0; at + size <= bytes.size(); at += size) {
                             std::memcpy(static_cast<void*>(&r), bytes.constData() + at, size_t(size));
                             reader.add(r);
                         }
                     });
    reader.finish(equipment);
    return out;
}

} // namespace Production
