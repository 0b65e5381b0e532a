/*
 * Checks a company's data folder: torn tails and field lengths, numeric, date, flag and state
 * fields, references between files, duplicate stock records and the available stock. Check adds a
 * trailing slash and runs a Checker. The Checker reads the five master files first and gathers
 * their names into sets. It then checks every file of RecordLayout::Files(), field by field and
 * record by record. Each finding is counted and either passed to the callback or kept in the
 * Result. A StoreError ends the run as the Result's error.
 */
#include "store/CompanyCheck.h"

#include "i18n/core/Language.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/FieldNumbers.h"
#include "store/ProductKey.h"
#include "store/RecordFile.h"
#include "store/RecordLayout.h"
#include "store/Records.h"
#include "store/RegionalSettings.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <cstring>

namespace CompanyCheck {

using RecordLayout::Field;
using RecordLayout::Kind;

namespace {

// A text of the check: from the language file in the program's window, built in on the command line.
// Each is looked up once: a damaged company gives a finding for every record.
class Texts {
public:
    explicit Texts(bool translated) : m_translated(translated) {}
    QString operator()(const char* key, const char* builtIn) const
    {
        // The cache is keyed by the pointer of the key literal, so each call site's text is looked
        // up in the language file once.
        const auto known = m_texts.constFind(key);
        if (known != m_texts.cend())
            return *known;
        const QString text = QString::fromUtf8(builtIn);
        return *m_texts.insert(key, m_translated ? LangText(QString::fromLatin1(key), text) : text);
    }

private:
    bool m_translated;
    mutable QHash<const char*, QString> m_texts; // by the key as written in the code
};

// A product as a 40-character field names it: name, one blank, type, cut to the field.
QByteArray productText(const QByteArray& name, const QByteArray& type, int capacity = 40)
{
    // Bytes beyond the capacity are dropped, so a long name may leave the type partly or wholly
    // cut.
    return (name + ' ' + type).left(capacity);
}

// A product as a composite line must name it: name, one blank, type, whole.
QByteArray productReference(const QByteArray& name, const QByteArray& type) { return name + ' ' + type; }

QString quoted(const QByteArray& bytes) { return Cp1252::decode(bytes); }

// A field's text borrowed from its record: valid while the record is.
template <int N>
QByteArray borrowed(const FixedString<N>& f)
{
    return QByteArray::fromRawData(f.data, f.length());
}

// The damage the record code reads past: a torn last record and length bytes beyond a field.
std::optional<Finding> sizeFinding(const RecordLayout::File& layout, qsizetype bytes, const Texts& t)
{
    const qint64 size = layout.recordSize;
    const qint64 count = bytes / size;
    // Example: 250 bytes of 100-byte records give count 2 and a tail of 50, reported against
    // record 3, the torn one.
    const qint64 tail = bytes - count * size;
    if (tail == 0)
        return std::nullopt;
    return Finding{layout.name, count + 1, QString(), QStringLiteral("size"),
                   t("msg_CheckFileSize", "%1 bytes after the last whole record: %2 bytes are not a whole number of %3-byte records")
                       .arg(tail).arg(bytes).arg(size)};
}

std::optional<Finding> lengthFinding(const QString& file, qint64 record, const Field& f, const char* bytes, const Texts& t)
{
    // Byte fields have no length byte. A text field is damaged only when its stored length exceeds
    // its capacity.
    if (f.isByte() || f.storedLength(bytes) <= f.capacity)
        return std::nullopt;
    return Finding{file, record, f.name, QStringLiteral("length"),
                   t("msg_CheckLength", "length byte %1 is above the field's capacity of %2").arg(f.storedLength(bytes)).arg(f.capacity)};
}

// The files in the order of RecordLayout::Files().
enum FileIndex {
    // The order must match RecordLayout::Files(), because checkFile turns a layout's position in
    // that list into one of these values.
    Produtos, MateriasPrimas, Fornecedores, Clientes, Equipamentos, StockMateria, StockProduto, MovimMateria,
    MovimProduto, EncomProduto, EncomMateria, HorasProducao
};

class Checker {
public:
    Checker(const QString& folder, bool translated, const std::function<void(const Finding&)>& onFinding)
        : m_folder(folder), m_t(translated), m_onFinding(onFinding) {}

    Result run()
    {
        const QFileInfo info(m_folder);
        // The folder is checked before any file is read, and either failure returns with no files
        // counted.
        if (!info.exists() || !info.isDir()) {
            m_result.error = QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(m_folder));
            return m_result;
        }
        if (!info.isReadable()) {
            m_result.error = QStringLiteral("the folder %1 cannot be read").arg(QDir::toNativeSeparators(m_folder));
            return m_result;
        }
        try {
            // The master files first: their names are what every other file refers to.
            std::map<QString, QByteArray> masters;
            for (const QString& name : {DataFile::Produtos, DataFile::MateriasPrimas, DataFile::Fornecedores,
                                        DataFile::Clientes, DataFile::Equipamentos})
                masters[name] = read(name);
            gatherNames(masters);
            for (const RecordLayout::File& layout : RecordLayout::Files()) {
                const auto master = masters.find(layout.name);
                // Masters are checked from the bytes already read instead of reading their files
                // again.
                const QByteArray bytes = master != masters.end() ? master->second : read(layout.name);
                checkFile(layout, bytes);
                // A master's bytes are freed once checked, since the name sets hold what later
                // files need.
                if (master != masters.end())
                    master->second.clear();
            }
        } catch (const StoreError& e) {
            // Findings reported before the error stay counted in the Result.
            m_result.error = e.message();
        }
        return m_result;
    }

private:
    QByteArray read(const QString& name)
    {
        const QString path = m_folder + name;
        // A missing file gives no bytes and is not counted among the files read.
        if (!QFileInfo::exists(path))
            return {};
        ++m_result.files;
        return ReadFileContents(path);
    }

    template <class R, class F>
    static void forEach(const QByteArray& bytes, F&& f)
    {
        // Only whole records are visited; a torn tail is left to sizeFinding.
        const qsizetype n = bytes.size() / qsizetype(sizeof(R));
        R r;
        for (qsizetype k = 0; k < n; ++k) {
            // Each record is copied into a local R, so its fields are read from a properly aligned
            // object and not from the byte array.
            std::memcpy(static_cast<void*>(&r), bytes.constData() + k * qsizetype(sizeof(R)), sizeof(R));
            f(static_cast<const R&>(r));
        }
    }

    // This must run before any file is checked, because every reference check looks names up in
    // these sets.
    void gatherNames(const std::map<QString, QByteArray>& masters)
    {
        forEach<ProdutoRecord>(masters.at(DataFile::Produtos), [&](const ProdutoRecord& p) {
            // Products are kept in three forms: the name-and-type pair, the text cut to 40, and
            // the whole "name type" reference used by composite lines.
            m_productPairs.insert(PairKey(p.Produto, p.Tipo));
            m_productTexts.insert(productText(p.Produto.bytes(), p.Tipo.bytes()));
            m_productReferences.insert(productReference(p.Produto.bytes(), p.Tipo.bytes()));
        });
        forEach<MateriaPrimaRecord>(masters.at(DataFile::MateriasPrimas),
                                    [&](const MateriaPrimaRecord& m) { m_materials.insert(m.MateriaPrima.bytes()); });
        forEach<FornecedorRecord>(masters.at(DataFile::Fornecedores),
                                  [&](const FornecedorRecord& f) { m_suppliers.insert(f.Nome.bytes()); });
        forEach<FornecedorRecord>(masters.at(DataFile::Clientes),
                                  [&](const FornecedorRecord& f) { m_clients.insert(f.Nome.bytes()); });
        // A production entry holds the first 10 characters of the equipment's name.
        const int entryCapacity = decltype(HorasProducaoRecord::equipment)::Capacity;
        forEach<EquipamentoRecord>(masters.at(DataFile::Equipamentos), [&](const EquipamentoRecord& e) {
            // Names are cut to the entry field's capacity so that a cut name in an entry still
            // matches.
            m_equipments.insert(e.Equipamento.bytes().left(entryCapacity));
        });
    }

    void add(const QString& file, qint64 record, const QString& field, const char* kind, const QString& text)
    {
        add(Finding{file, record, field, QString::fromLatin1(kind), text});
    }
    void add(const Finding& f)
    {
        // found counts every finding. With a callback the findings are not kept, so findings stays
        // empty.
        ++m_result.found;
        if (m_onFinding)
            m_onFinding(f);
        else
            m_result.findings.push_back(f);
    }

    // --- Each field by its kind -------------------------------------------------------------------

    bool isNumber(const QByteArray& text) { return DecimalText::parse(text.constData(), int(text.size())).has_value(); }

    // A sign and up to nine digits is a whole number at once; anything else is read as text.
    static bool isInteger(const QByteArray& text)
    {
        // Example: "-123" has a sign and 3 digits and is accepted at once; "12a" or a ten-digit
        // text goes to parseInt. Nine digits stay below 2^31, so the fast path needs no range
        // check.
        qsizetype i = !text.isEmpty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
        const qsizetype digits = text.size() - i;
        if (digits >= 1 && digits <= 9) {
            for (; i < text.size(); ++i)
                if (text[i] < '0' || text[i] > '9')
                    return DecimalText::parseInt(Cp1252::decode(text)).has_value();
            return true;
        }
        return DecimalText::parseInt(Cp1252::decode(text)).has_value();
    }

    // The date of a text; invalid when it is not a date. Dates repeat: each text is read once.
    QDate dateOf(const QByteArray& text)
    {
        const auto it = m_dates.constFind(text);
        if (it != m_dates.cend())
            return *it;
        // A text that does not parse is cached as an invalid date.
        const QDate d = DateText::parse(Cp1252::decode(text)).value_or(QDate());
        m_dates.insert(QByteArray(text.constData(), text.size()), d); // text may only borrow its bytes
        return d;
    }

    // Whether names holds the name, decided once per distinct name met for that set.
    struct KnownNames {
        FieldNumbers<64> numbers;
        // known[n] holds the answer for the text numbered n. The code relies on number giving each
        // new text the next number from 0.
        std::vector<char> known;
    };
    template <class Contains>
    bool known(const void* set, const char* data, int length, Contains&& contains)
    {
        // Names longer than 64 bytes are looked up in the set on every call instead of being
        // memoised.
        if (length > 64)
            return contains();
        // There is one memo per set, keyed by the set's address, since a name may be known in one
        // set and not in another.
        KnownNames& memo = m_known[set];
        bool isNew = false;
        const qint32 n = memo.numbers.number(data, length, &isNew);
        if (isNew)
            memo.known.push_back(contains() ? 1 : 0);
        return memo.known[size_t(n)] != 0;
    }

    void checkField(const QString& file, qint64 record, const Field& f, const char* bytes)
    {
        if (f.isByte()) {
            const int v = f.byteValue(bytes);
            if (f.kind == Kind::Flag && v > 1)
                add(file, record, f.name, "flag", m_t("msg_CheckFlag", "flag %1 is neither 0 nor 1").arg(v));
            if (f.kind == Kind::State && v > 2)
                add(file, record, f.name, "state",
                    m_t("msg_CheckState", "order state %1 is not 0 (active), 1 (archived) or 2 (on hold)").arg(v));
            // Byte fields end here: they have no length byte and no text to read.
            return;
        }
        // The length is checked for every kind, text included; text fields need nothing more.
        if (auto damaged = lengthFinding(file, record, f, bytes, m_t))
            add(*damaged);
        if (f.kind == Kind::Text)
            return;
        // The field's bytes borrowed from the record (no copy per field).
        const int stored = f.storedLength(bytes);
        // A length above the capacity is clipped, so the text never reads past the field into the
        // next one.
        const QByteArray text = QByteArray::fromRawData(bytes + f.offset + 1, stored > f.capacity ? f.capacity : stored);
        // An empty optional field is accepted whatever its kind.
        if (text.isEmpty() && f.optional)
            return;
        switch (f.kind) {
        case Kind::Number:
            if (!isNumber(text))
                add(file, record, f.name, "number", m_t("msg_CheckNumber", "'%1' is not a number").arg(quoted(text)));
            break;
        case Kind::Integer:
            if (!isInteger(text))
                add(file, record, f.name, "number",
                    m_t("msg_CheckInteger", "'%1' is not a whole number").arg(quoted(text)));
            break;
        case Kind::Date:
            // Texts of up to 10 bytes take the memoised path, and a good date is accepted without
            // further work.
            if (text.size() <= 10) {
                // Dates repeat record after record: each text is judged once.
                bool isNew = false;
                const qint32 n = m_dateNumbers.number(text.constData(), int(text.size()), &isNew);
                if (isNew) {
                    const QDate d = DateText::parse(Cp1252::decode(text)).value_or(QDate());
                    m_dateGood.push_back(d.isValid() && DateText::InYearRange(d) ? 1 : 0);
                }
                if (m_dateGood[size_t(n)])
                    break;
            }
            // A bad or longer date falls through to dateOf, so the message can tell a text that is
            // no date from a year out of range.
            if (const QDate d = dateOf(text); !d.isValid())
                add(file, record, f.name, "date", m_t("msg_CheckDate", "'%1' is not a date").arg(quoted(text)));
            else if (!DateText::InYearRange(d))
                add(file, record, f.name, "date",
                    m_t("msg_CheckYear", "'%1': the year %2 is outside %3 to %4")
                        .arg(quoted(text))
                        .arg(d.year())
                        .arg(DateText::FirstYear)
                        .arg(DateText::LastYear));
            break;
        default:
            break;
        }
    }

    // --- References and the records of each file ----------------------------------------------------

    void needName(const QString& file, qint64 record, const char* field, const QByteArray& name,
                  const QSet<QByteArray>& names, const QString& master, const char* key, const char* builtIn)
    {
        // The reference finding names the field, the missing name and the master file.
        if (!known(&names, name.constData(), int(name.size()), [&] { return names.contains(name); }))
            add(file, record, QString::fromLatin1(field), "reference", m_t(key, builtIn).arg(quoted(name), master));
    }
    void needMaterial(const QString& file, qint64 record, const char* field, const QByteArray& name)
    {
        needName(file, record, field, name, m_materials, DataFile::MateriasPrimas, "msg_CheckMaterial", "no raw material '%1' in %2");
    }
    void needSupplier(const QString& file, qint64 record, const char* field, const QByteArray& name)
    {
        // A raw material may have no supplier, and its purchase orders then have none either.
        if (!name.isEmpty())
            needName(file, record, field, name, m_suppliers, DataFile::Fornecedores, "msg_CheckSupplier", "no supplier '%1' in %2");
    }
    void needProduct(const QString& file, qint64 record, const QByteArray& name, const QByteArray& type)
    {
        // The key: the name's length, the name, the type.
        char key[64];
        // The leading length byte keeps name "ab" with type "c" apart from name "a" with type
        // "bc". Example: "Box" and "A" give the 5-byte key 3,B,o,x,A.
        const int length = int(1 + name.size() + type.size());
        const bool fits = length <= 64;
        if (fits) {
            key[0] = char(name.size());
            std::memcpy(key + 1, name.constData(), size_t(name.size()));
            std::memcpy(key + 1 + name.size(), type.constData(), size_t(type.size()));
        }
        // A key longer than 64 is passed as length 65. known() then skips the memo and looks the
        // pair up directly, so the unfilled key array is never read.
        if (!known(&m_productPairs, key, fits ? length : 65, [&] { return m_productPairs.contains(PairKey(name, type)); }))
            add(file, record, QStringLiteral("product"), "reference",
                m_t("msg_CheckProduct", "no product '%1' of type '%2' in %3")
                    .arg(quoted(name), quoted(type), DataFile::Produtos));
    }

    // available = stock - ordered, within what the texts can hold: half a unit of the last place
    // written (a text cut at its field's end loses digits) and the error of the subtraction.
    static double halfUnitOfLastPlace(const QByteArray& text, int capacity)
    {
        // A text shorter than its field was not cut, so only the 0.0005 floor applies, half of the
        // third decimal place.
        if (text.size() < capacity)
            return 0.0005;
        const QChar separator = RegionalSettings::current().decimalSeparator;
        const qsizetype point = Cp1252::decode(text).indexOf(separator);
        // CP-1252 has one byte per character, so the separator's index in the decoded text is also
        // its byte index. Example: a full-length "12345.6" has 1 decimal and gives 0.05; with no
        // separator the result is 0.5.
        const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
        return std::max(0.0005, 0.5 * std::pow(10.0, -double(decimals)));
    }

    void checkAvailable(const QString& file, qint64 record, const StockProdutoRecord& s)
    {
        const auto stock = DecimalText::parse(s.stock.text());
        const auto available = DecimalText::parse(s.available.text());
        const auto ordered = DecimalText::parse(s.ordered.text());
        if (!stock || !available || !ordered)
            return; // told as numbers already
        const double expected = *stock - *ordered;
        const int cap = decltype(s.stock)::Capacity;
        // Example: stock 10, ordered 3 and available 7.0004, all shorter than their fields, give a
        // tolerance of 0.0005 + 1e-8, so there is no finding.
        const double tolerance =
            std::max({halfUnitOfLastPlace(s.available.bytes(), cap), halfUnitOfLastPlace(s.stock.bytes(), cap),
                      halfUnitOfLastPlace(s.ordered.bytes(), cap)})
            + 1e-9 * std::max({1.0, std::fabs(*stock), std::fabs(*ordered)});
        if (std::fabs(*available - expected) > tolerance)
            add(file, record, QStringLiteral("available"), "available",
                m_t("msg_CheckAvailable", "available %1 is not stock %2 - ordered %3 (%4)")
                    .arg(s.available.text(), s.stock.text(), s.ordered.text(), DecimalText::FloatToStr(expected)));
    }

    template <class Key>
    void checkDuplicate(QHash<Key, qint64>& first, const QString& file, qint64 record, const char* field,
                        const Key& key, const QString& shown)
    {
        const auto it = first.constFind(key);
        if (it == first.cend()) {
            // Only the first record of each key is remembered, so every later record is reported
            // against it.
            first.insert(key, record);
            return;
        }
        add(file, record, QString::fromLatin1(field), "duplicate",
            m_t("msg_CheckDuplicate", "a second stock record of '%1' (the first is record %2)").arg(shown).arg(*it));
    }

    template <class R>
    static R as(const char* bytes)
    {
        R r;
        // The copy gives the record its own storage. The borrowed texts in checkRecord point into
        // it and last as long as it does.
        std::memcpy(static_cast<void*>(&r), bytes, sizeof r);
        return r;
    }

    // The checks across fields and files of one record of the file in `which`.
    void checkRecord(int which, const QString& file, qint64 k, const char* bytes)
    {
        if (which == Produtos) {
            const auto p = as<ProdutoRecord>(bytes);
            const QByteArray line = p.MateriaPrima.bytes();
            // A composite product names another product in MateriaPrima; any other product names a
            // raw material there.
            if (p.Composto == 1) {
                // The component is named whole: a text cut at the field's end names no product.
                if (line == productReference(p.Produto.bytes(), p.Tipo.bytes()))
                    add(file, k, QStringLiteral("MateriaPrima"), "component",
                        m_t("msg_CheckSelf", "the component '%1' is the product itself").arg(quoted(line)));
                else if (!m_productReferences.contains(line)) {
                    constexpr int capacity = decltype(p.MateriaPrima)::Capacity;
                    // A full-length text equal to some product's 40-character form is a reference
                    // cut by the field, not an unknown name.
                    if (line.size() == capacity && m_productTexts.contains(line))
                        add(file, k, QStringLiteral("MateriaPrima"), "component",
                            m_t("msg_CheckComponentCut",
                                "the component '%1' is cut at the field's %2 characters and names no product of %3")
                                .arg(quoted(line))
                                .arg(capacity)
                                .arg(DataFile::Produtos));
                    else
                        add(file, k, QStringLiteral("MateriaPrima"), "component",
                            m_t("msg_CheckComponent", "the component '%1' is no product of %2")
                                .arg(quoted(line), DataFile::Produtos));
                }
            } else {
                needMaterial(file, k, "MateriaPrima", line);
            }
        } else if (which == MateriasPrimas) {
            const auto m = as<MateriaPrimaRecord>(bytes);
            needSupplier(file, k, "Fornecedor", borrowed(m.Fornecedor));
        } else if (which == StockMateria) {
            const auto s = as<StockMateriaRecord>(bytes);
            needMaterial(file, k, "material", borrowed(s.material));
            // The key is the field's bytes, so spellings that differ in letter case count as
            // different materials.
            checkDuplicate(m_stockMaterials, file, k, "material", s.material.bytes(), s.material.text());
        } else if (which == StockProduto) {
            const auto s = as<StockProdutoRecord>(bytes);
            needProduct(file, k, borrowed(s.product), borrowed(s.type));
            // A product's stock is keyed by name and type together.
            checkDuplicate(m_stockProducts, file, k, "product", PairKey(s.product, s.type),
                           s.product.text() + ' ' + s.type.text());
            checkAvailable(file, k, s);
        } else if (which == MovimMateria) {
            const auto m = as<MovimRecord>(bytes);
            needMaterial(file, k, "item", borrowed(m.item));
        } else if (which == MovimProduto) {
            const auto m = as<MovimRecord>(bytes);
            needName(file, k, "item", borrowed(m.item), m_productTexts, DataFile::Produtos, "msg_CheckProductText", "no product '%1' in %2");
        } else if (which == EncomProduto) {
            const auto o = as<EncomProdutoRecord>(bytes);
            needProduct(file, k, borrowed(o.product), borrowed(o.type));
            // Orders of the production client are not checked against the clients file.
            if (!o.client.equals(m_productionClient))
                needName(file, k, "client", borrowed(o.client), m_clients, DataFile::Clientes, "msg_CheckClient", "no client '%1' in %2");
        } else if (which == EncomMateria) {
            const auto o = as<EncomMateriaRecord>(bytes);
            needMaterial(file, k, "material", borrowed(o.material));
            needSupplier(file, k, "supplier", borrowed(o.supplier));
        } else if (which == HorasProducao) {
            const auto h = as<HorasProducaoRecord>(bytes);
            needProduct(file, k, borrowed(h.product), borrowed(h.type));
            needName(file, k, "equipment", borrowed(h.equipment), m_equipments, DataFile::Equipamentos, "msg_CheckEquipment",
                     "no equipment '%1' in %2");
        }
    }

    void checkFile(const RecordLayout::File& layout, const QByteArray& bytes)
    {
        const qint64 size = layout.recordSize;
        // Every whole record is counted, even when the file is torn.
        const qint64 count = bytes.size() / size;
        m_result.records += count;
        if (auto torn = sizeFinding(layout, bytes.size(), m_t))
            add(*torn);
        // which is the layout's position in RecordLayout::Files(), so the layout must be an
        // element of that list, as run() passes it; FileIndex names the positions.
        const int which = int(&layout - RecordLayout::Files().data());
        for (qint64 k = 0; k < count; ++k) {
            const char* record = bytes.constData() + k * size;
            for (const Field& f : layout.fields)
                checkField(layout.name, k + 1, f, record);
            checkRecord(which, layout.name, k + 1, record);
        }
    }

    QString m_folder;
    Texts m_t;
    // This is held by reference, so the function given to the constructor must outlive the
    // Checker, as Check's parameter does.
    const std::function<void(const Finding&)>& m_onFinding;
    Result m_result;
    QSet<TextKey> m_productPairs;
    QSet<QByteArray> m_productTexts, m_productReferences, m_materials, m_suppliers, m_clients, m_equipments;
    QHash<QByteArray, qint64> m_stockMaterials;
    QHash<TextKey, qint64> m_stockProducts;
    QHash<QByteArray, QDate> m_dates;
    FieldNumbers<10> m_dateNumbers; // dates of up to 10 bytes, and whether each is a good one
    std::vector<char> m_dateGood;
    std::map<const void*, KnownNames> m_known; // by the set of names
    // The production client is encoded once, so order clients can be compared with it as bytes.
    const QByteArray m_productionClient = Cp1252::encode(ProductionClient());
};

void appendJsonString(QByteArray& out, const QString& text)
{
    out.append('"');
    // Bytes of 0x80 and above, the parts of multi-byte UTF-8 characters, are copied unchanged;
    // only quotes, backslashes and control bytes are escaped.
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.append('\\').append(c);
        } else if (u < 0x20) {
            switch (c) {
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            default: out.append(QByteArray("\\u00") + QByteArray::number(u, 16).rightJustified(2, '0'));
            }
        } else {
            out.append(c);
        }
    }
    out.append('"');
}

} // namespace

QString Finding::line() const
{
    // Without a field the line is "file:record: text"; with one it is "file:record: field: text".
    if (field.isEmpty())
        return QStringLiteral("%1:%2: %3").arg(file).arg(record).arg(text);
    return QStringLiteral("%1:%2: %3: %4").arg(file).arg(record).arg(field, text);
}

QByteArray Finding::json() const
{
    // Fields are written in a fixed order with no spacing, and the record as a bare number.
    QByteArray out("{\"file\":");
    appendJsonString(out, file);
    out.append(",\"record\":").append(QByteArray::number(record)).append(",\"field\":");
    appendJsonString(out, field);
    out.append(",\"kind\":");
    appendJsonString(out, kind);
    out.append(",\"text\":");
    appendJsonString(out, text);
    out.append('}');
    return out;
}

std::vector<Finding> Damage(const RecordLayout::File& layout, const QByteArray& bytes, bool translated)
{
    const Texts t(translated);
    std::vector<Finding> found;
    if (auto torn = sizeFinding(layout, bytes.size(), t))
        found.push_back(*torn);
    // Only size and length damage is looked for here; no reference checks are made.
    const qsizetype count = bytes.size() / layout.recordSize;
    for (qsizetype k = 0; k < count; ++k)
        for (const Field& f : layout.fields)
            if (auto damaged = lengthFinding(layout.name, k + 1, f, bytes.constData() + k * layout.recordSize, t))
                found.push_back(*damaged);
    return found;
}

Result Check(const QString& folder, bool translated, const std::function<void(const Finding&)>& onFinding)
{
    // The trailing slash lets every file path be formed as m_folder + name.
    const QString f = folder.endsWith('/') ? folder : folder + '/';
    return Checker(f, translated, onFinding).run();
}

} // namespace CompanyCheck
