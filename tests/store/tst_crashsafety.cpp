// The operations that write a company, each run in a child process that is killed (SIGKILL) before
// each of its write-like calls in turn: a raw-material entry against a purchase order, a product
// exit against a client order, a production entry with a new equipment (this program started with
// --child), and quorvale-data import and recalculate. After every kill the company is opened, which
// completes or undoes the interrupted write, and then holds exactly the files it held before the
// operation or exactly those the operation leaves when nothing stops it: no torn file, no half
// done operation, no stray file.
#include "production/core/ProductionBooking.h"
#include "stock/core/StockBookings.h"
#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/Records.h"
#include "store/RegionalSettings.h"
#include "support/KillPoints.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QTest>

using namespace testsupport;

namespace {

const QString kSample = QStringLiteral(QUORVALE_SAMPLE_DIR "/Test_database/");
const QString kDate = QStringLiteral("09/12/2026");
const QString kToday = QStringLiteral("10/12/2026");
const QStringList kEnvironment{"QUORVALE_NOW=2026-12-10T10:00:00"};

// A data root holding the company Acme (a copy of the sample company, in neutral formats).
struct DataRoot {
    TempFolder dir;
    QString company() const { return dir.path() + "Acme/"; }
    explicit DataRoot(const Files& files)
    {
        writeFile(dir.file("Quorvale.ini"), "[Supliers]\r\nNumber=1\r\nSup1=Acme\r\n[Acme]\r\nQuorvale=Auto\r\n");
        QDir().mkpath(company());
        PutFiles(company(), files);
    }
};

QString quorvaleData() { return QStringLiteral(QUORVALE_PROGRAM_DIR "/quorvale-data"); }

// --- The operations, as the child runs them --------------------------------------------------------

int bookMaterial(CompanySession& session)
{
    // An entry of 5 more than the first active purchase order still needs: stock, order, and the
    // movements EE (the order's part) and ES (the rest).
    const auto orders = ReadAllRecords<EncomMateriaRecord>(session.path(DataFile::EncomMateria));
    for (size_t i = 0; i < orders.size(); ++i) {
        if (orders[i].state != OrderActive)
            continue;
        StockBookings::Booking b;
        b.item = orders[i].material.text();
        b.entry = orders[i].quantity.text().toDouble() - orders[i].received.text().toDouble() + 5;
        b.order = qint64(i);
        b.date = kDate;
        b.today = kToday;
        const StockBookings::BookingPlan plan = StockBookings::PlanMaterialBookingIn(session.folder(), b);
        return plan.ok() && StockBookings::WriteBooking(session, plan).ok() ? 0 : 3;
    }
    return 4;
}

int bookProduct(CompanySession& session)
{
    // The exit of what the first active client order still needs, from a product that has it in stock.
    const auto orders = ReadAllRecords<EncomProdutoRecord>(session.path(DataFile::EncomProduto));
    const auto stock = ReadAllRecords<StockProdutoRecord>(session.path(DataFile::StockProduto));
    for (size_t i = 0; i < orders.size(); ++i) {
        const double open = orders[i].quantity.text().toDouble() - orders[i].delivered.text().toDouble();
        const qsizetype s = StockBookings::FindProductStock(stock, orders[i].product.text(), orders[i].type.text());
        if (orders[i].state != OrderActive || s < 0 || stock[size_t(s)].stock.text().toDouble() < open)
            continue;
        StockBookings::Booking b;
        b.item = orders[i].product.text();
        b.type = orders[i].type.text();
        b.exit = open;
        b.order = qint64(i);
        b.date = kDate;
        b.today = kToday;
        const StockBookings::BookingPlan plan = StockBookings::PlanProductBookingIn(session.folder(), b);
        return plan.ok() && StockBookings::WriteBooking(session, plan).ok() ? 0 : 3;
    }
    return 4;
}

int productionEntry(CompanySession& session)
{
    // 10 units made and 2 rejected of the first product in stock, on a new press: stock,
    // equipment, entry, and the movements EP and RP.
    const auto stock = ReadAllRecords<StockProdutoRecord>(session.path(DataFile::StockProduto));
    Production::EntryInput input;
    input.product = stock.at(0).product.text();
    input.type = stock.at(0).type.text();
    input.entered = "10";
    input.rejected = "2";
    input.date = kDate;
    input.equipment = "Prensa Nova";
    input.hours = {"8", "0", "0", "0", "0", "0"};
    input.shift = 8;
    input.operatorName = "Ana";
    return Production::BookProductionEntry(session, input, true, QDate(2026, 12, 10), RegionalSettings::pointLocale()).ok
               ? 0
               : 3;
}

int runChild(const QString& operation, const QString& folder)
{
    RegionalSettings::setCurrent(RegionalSettings::pointLocale());
    CompanySession session(folder);
    if (operation == "material")
        return bookMaterial(session);
    if (operation == "product")
        return bookProduct(session);
    if (operation == "production")
        return productionEntry(session);
    return 2;
}

// --- Judging -------------------------------------------------------------------------------------

struct Tally {
    int points = 0, completed = 0, undone = 0;
};

// The operation (program and arguments, run on a fresh root made from `before` by arguments(root))
// killed at each of its write points in turn.
template <class Arguments>
Tally killAtEveryPoint(const Files& before, const QString& program, Arguments&& arguments)
{
    Tally t;
    Files after;
    {
        DataRoot root(before);
        RunKilledAt(program, arguments(root), 0, kEnvironment);
        after = FilesOf(root.company());
    }
    if (after == before)
        qFatal("the operation changes nothing");
    for (qint64 n = 1;; ++n) {
        DataRoot root(before);
        if (RunKilledAt(program, arguments(root), n, kEnvironment) == ChildEnd::Done) {
            if (FilesOf(root.company()) != after)
                qFatal("the run without a kill at %lld wrote other bytes", n);
            break;
        }
        ++t.points;
        CompanySession opened(root.company());
        const Files found = FilesOf(root.company());
        if (found == after)
            ++t.completed; // (or killed once the journal was gone: complete all the same)
        else if (found == before)
            ++t.undone;
        else {
            QStringList differ;
            for (const auto& [name, bytes] : found)
                if (!before.count(name) || before.at(name) != bytes)
                    differ << name;
            qFatal("killed at write point %lld: neither all nor nothing (%s)", n, qPrintable(differ.join(", ")));
        }
    }
    return t;
}

Files sample()
{
    Files f = FilesOf(kSample);
    if (f.size() != size_t(DataFile::Count))
        qFatal("the sample company is missing");
    return f;
}

} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT

    void report(const char* operation, const Tally& t)
    {
        qInfo("%s: %d kill points, %d completed at the next open, %d undone", operation, t.points, t.completed, t.undone);
        QVERIFY(t.points >= 8);
        QVERIFY(t.completed > 0 && t.undone > 0);
    }

private slots:
    void bookings()
    {
        for (const char* op : {"material", "product"}) {
            const Tally t = killAtEveryPoint(sample(), QCoreApplication::applicationFilePath(), [&](const DataRoot& root) {
                return QStringList{"--child", op, root.company()};
            });
            report(op, t);
        }
    }

    void productionEntryWithANewEquipment()
    {
        const Tally t = killAtEveryPoint(sample(), QCoreApplication::applicationFilePath(), [](const DataRoot& root) {
            return QStringList{"--child", "production", root.company()};
        });
        report("production entry", t);
    }

    // The twelve files of the sample imported over a company that holds the first record of each.
    void importOfTwelveFiles()
    {
        Files first = sample();
        for (int i = 0; i < DataFile::Count; ++i) {
            QByteArray& bytes = first[DataFile::all()[i].name];
            bytes = bytes.left(DataFile::all()[i].recordSize);
        }
        const Tally t = killAtEveryPoint(first, quorvaleData(), [](const DataRoot& root) {
            return QStringList{"import", QStringLiteral(QUORVALE_SOURCE_DIR "/data/sample"), "Acme", "--data-root",
                               root.dir.path(), "--locale", "neutral"};
        });
        report("import", t);
        QVERIFY(t.points >= 3 * DataFile::Count);
    }

    // Over stock files that lost all but their first records: both are rewritten.
    void recalculate()
    {
        Files stale = sample();
        stale[DataFile::StockProduto] = stale[DataFile::StockProduto].left(96);
        stale[DataFile::StockMateria] = stale[DataFile::StockMateria].left(85);
        const Tally t = killAtEveryPoint(stale, quorvaleData(), [](const DataRoot& root) {
            return QStringList{"recalculate", "Acme", "--data-root", root.dir.path(), "--locale", "neutral"};
        });
        report("recalculate", t);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestCrashSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_crashsafety.moc"
