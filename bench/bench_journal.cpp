// What all-or-nothing writes cost a booking: the journal and the syncs of the company session, on a
// large company, against the same records written as they were before the session (in place, no
// journal, no sync).
//
//     bench_journal [company folder] [--runs N]
//
// Without a folder, the large company is first written into a temporary folder by
// quorvale_make_bigdb (found beside this program, in ../tools/); a folder given is copied into a
// temporary folder first, so that the runs change only the copy. The temporary folder lies beside
// the system's temporary files (TMPDIR): put it on the disk to measure. Each run books an entry of 1
// against an open purchase order; then a production entry with a new equipment:
//   booking, planned and written  - the files read, the booking planned and written through the session;
//   the write alone               - only CompanySession::Write of a booking's plan (journal, records, syncs);
//   the same records, unsynced    - the plan's records written in place by plain writes, no journal, no sync;
//   production entry              - planned and written through the session;
// and the raw costs on this disk of one fdatasync of a data file (one record rewritten) and one fsync
// of the folder.

#include "BenchCompany.h"
#include "production/core/ProductionBooking.h"
#include "stock/core/StockBookings.h"
#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/DateText.h"
#include "store/RegionalSettings.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

struct Times {
    std::vector<double> ms;
    void add(const QElapsedTimer& t) { ms.push_back(t.nsecsElapsed() / 1e6); }
    double median() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double best() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
};

void report(const char* name, const Times& t, double targetMs = 0)
{
    std::printf("%-34s best %7.2f ms  median %7.2f ms  worst %7.2f ms", name, t.best(), t.median(), t.worst());
    if (targetMs > 0)
        std::printf("  (target < %.0f ms: %s)", targetMs, t.worst() < targetMs ? "met" : "NOT MET");
    std::printf("\n");
}

// The plan's records written as before the session: in place, one write each, nothing synced.
void writeUnsynced(const QString& folder, const WritePlan& plan)
{
    for (const WritePlan::FileChange& c : plan.changes()) {
        QFile f(folder + c.file);
        if (!f.open(QIODevice::ReadWrite))
            qFatal("cannot open %s", qPrintable(f.fileName()));
        for (const auto& [index, record] : c.records) {
            f.seek(index * c.recordSize);
            f.write(record);
        }
    }
}

// The first open purchase orders (index, material), as many as wanted.
std::vector<std::pair<qint64, QString>> openPurchases(const QString& folder, int wanted)
{
    std::vector<std::pair<qint64, QString>> found;
    const auto orders = ReadAllRecords<EncomMateriaRecord>(folder + DataFile::EncomMateria);
    for (size_t i = 0; i < orders.size() && int(found.size()) < wanted; ++i)
        if (orders[i].state == OrderActive)
            found.emplace_back(qint64(i), orders[i].material.text());
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchCompany company;
    company.runs = 20;
    company.setUp("bench_journal");
    QString folder = company.folder;
    QTemporaryDir copy;
    if (!company.temporary.isValid() || company.folder != QDir(company.temporary.path()).absolutePath() + '/') {
        for (QDirIterator it(company.folder, QDir::Files); it.hasNext();) {
            it.next();
            QFile::copy(it.filePath(), copy.filePath(it.fileName()));
        }
        folder = copy.path() + '/';
    }
    RegionalSettings::setCurrent(RegionalSettings::pointLocale());
    CompanySession session(folder);
    const QString today = DateText::DateToStr(QDate(2031, 1, 6));
    const auto orders = openPurchases(folder, company.runs);
    if (orders.empty())
        qFatal("no open purchase order in %s", qPrintable(folder));

    auto booking = [&](size_t i) {
        StockBookings::Booking b;
        b.item = orders[i % orders.size()].second;
        b.entry = 1;
        b.order = orders[i % orders.size()].first;
        b.date = today;
        b.today = today;
        return b;
    };
    Times planned, writeAlone, unsynced, entry, fileSync, folderSync;
    for (int i = 0; i < company.runs; ++i) {
        QElapsedTimer t;
        t.start();
        const StockBookings::BookingPlan plan = StockBookings::PlanMaterialBookingIn(folder, booking(size_t(i)));
        if (!plan.ok() || !StockBookings::WriteBooking(session, plan).ok())
            qFatal("booking %d not made", i);
        planned.add(t);

        std::vector<StockBookings::RecordWrite> writes =
            StockBookings::PlanMaterialBookingIn(folder, booking(size_t(i))).writes;
        const WritePlan write = StockBookings::BookingWritePlan(folder, writes, WritePlan::Operation::Booking, QString());
        t.start();
        session.Write(write);
        writeAlone.add(t);
        t.start();
        writeUnsynced(folder, write);
        unsynced.add(t);

        Production::EntryInput input;
        input.product = ReadAllRecords<StockProdutoRecord>(folder + DataFile::StockProduto).at(size_t(i)).product.text();
        input.type = ReadAllRecords<StockProdutoRecord>(folder + DataFile::StockProduto).at(size_t(i)).type.text();
        input.entered = "10";
        input.rejected = "1";
        input.date = today;
        input.equipment = QStringLiteral("Bench press %1").arg(i);
        input.hours = {"8", "0", "0", "0", "0", "0"};
        input.shift = 8;
        t.start();
        if (!Production::BookProductionEntry(session, input, true, QDate(2031, 1, 6), RegionalSettings::pointLocale()).ok)
            qFatal("production entry %d not made", i);
        entry.add(t);

        // A record of the movements written again in place, then synced.
        const int fd = ::open(QFile::encodeName(folder + DataFile::MovimMateria).constData(), O_RDWR);
        char record[sizeof(MovimRecord)];
        if (::pread(fd, record, sizeof record, 0) != ssize_t(sizeof record)
            || ::pwrite(fd, record, sizeof record, 0) != ssize_t(sizeof record))
            qFatal("cannot rewrite a movement");
        t.start();
        ::fdatasync(fd);
        fileSync.add(t);
        ::close(fd);
        const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        t.start();
        ::fsync(dir);
        folderSync.add(t);
        ::close(dir);
    }
    std::printf("%d runs on %s (%lld movements of raw materials)\n", company.runs, qPrintable(folder),
                QFileInfo(folder + DataFile::MovimMateria).size() / qint64(sizeof(MovimRecord)));
    report("booking, planned and written", planned, 50);
    report("the write alone", writeAlone);
    report("the same records, unsynced", unsynced);
    report("production entry", entry, 50);
    report("fdatasync of a data file", fileSync);
    report("fsync of the folder", folderSync);
    std::printf("journal and syncs cost a booking %.2f ms (median)\n", writeAlone.median() - unsynced.median());
    return 0;
}
