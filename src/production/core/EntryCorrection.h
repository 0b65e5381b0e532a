#pragma once

// A production entry taken back: the entries of one product and type as the entry screen lists them
// under its summary, and the removal of one of them with everything storing it booked.
//
// Removing an entry writes, all or nothing through the company session:
//   1. HorasProducao.DAT without the entry's record (the file stays dense, a damaged tail is kept);
//   2. unless the entry was "operation only": the product's stock (its first record) changed by
//      -(entered - rejected), available = stock - ordered, date = today;
//   3. movements of MovimProduto.DAT that cancel the entry's own, dated as the entry and recorded
//      today: "EP" with -entered and "RP" with +rejected (each when not 0), or for "operation only"
//      "HP" with -production hours. The history then shows the mistake and its correction.
// An equipment the entry added stays. A stock that the removal takes below 0 is allowed (it was
// booked from this entry), but the question before it says so.

#include "production/core/ProductionEntries.h"
#include "stock/core/StockBookings.h"
#include "store/RecordImage.h"
#include "store/Records.h"
#include "store/RegionalSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class CompanySession;

namespace Production {

// One entry of the list under the summary.
struct EntryListRow {
    enum Column { ColDate, ColEquipment, ColShift, ColOperator, ColEntered, ColRejected, ColProd, ColSetup,
                  ColBreakdown, ColMaterial, ColPersonnel, ColOther, ColOperationOnly, ColDateKey, ColRecord,
                  ColumnCount };

    qint64 index = -1;       // record (from 0) of HorasProducao.DAT
    HorasProducaoRecord record; // as read, so that a removal takes exactly this entry
    QDate date;              // invalid when the text is no date
    QString shift;           // the note's two digits, when it begins with them
    QString operatorName;    // the rest of the note

    // The cells: the texts as stored; "operation only" as `yes` or empty; the date as a key that
    // sorts by day and record (a date that cannot be read sorts first); the record number + 1.
    QStringList Cells(const QString& yes) const;
};

// The entries of a product and type (texts compared exactly, as the summary groups them), newest
// first: by date, and of one date the later record first.
std::vector<EntryListRow> EntriesOf(const std::vector<HorasProducaoRecord>& records, const QString& product,
                                    const QString& type);

// The removal of the entry at index, worked out (nothing is written).
struct EntryRemoval {
    QString refusal; // why it cannot be made, for the user
    HorasProducaoRecord entry;
    RecordImage<HorasProducaoRecord> entries; // HorasProducao.DAT as it is to be
    std::vector<StockBookings::RecordWrite> writes; // the stock record and the movements, in order
    bool changesStock = false;
    double stockBefore = 0; // the product's stock, when the removal changes it
    double stockAfter = 0;
    bool ok() const { return refusal.isEmpty(); }
    bool stockBelowZero() const { return changesStock && stockAfter < 0; }
};

// expected: the record as the list showed it; when the file holds another record at index (it
// changed in between), the removal is refused. stock: the records of StockProduto.DAT.
EntryRemoval PlanEntryRemoval(const RecordImage<HorasProducaoRecord>& entries, qint64 index,
                              const HorasProducaoRecord& expected, const std::vector<StockProdutoRecord>& stock,
                              const QDate& today);
// The same from the files of the company folder (ending in "/"). Throws StoreError.
EntryRemoval PlanEntryRemovalIn(const QString& folder, qint64 index, const HorasProducaoRecord& expected,
                                const QDate& today);

// The question before the removal: the product, date, equipment and figures, and the stock going
// below 0 when it would (from the language file).
QString EntryRemovalQuestion(const EntryRemoval& removal);

// Plans the removal again from the files and writes it, all or nothing. Returns the refusal or the
// failure (saying what became of the files); empty when the entry was taken back.
QString RemoveProductionEntry(CompanySession& session, qint64 index, const HorasProducaoRecord& expected,
                              const QDate& today, const RegionalSettings& regional);

} // namespace Production
