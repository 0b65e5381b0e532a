// The units behind the stock lists, the movements view and the global view: which records each
// keeps, the texts of their rows and totals, the stock mail link, and damaged records.
#include "i18n/core/Language.h"
#include "stock/core/GlobalView.h"
#include "stock/core/MovementList.h"
#include "stock/core/StockLists.h"
#include "store/Clock.h"
#include "store/RegionalSettings.h"
#include "stock/StockTestSupport.h"

#include <QTest>

using namespace testsupport;

namespace {

// Collects one column from rows of string lists; QList::value gives an empty string for a row
// shorter than col, so a short row adds "" instead of failing.
QStringList column(const std::vector<QStringList>& rows, int col)
{
    QStringList texts;
    for (const QStringList& r : rows)
        texts << r.value(col);
    return texts;
}

// Same for rows of std::vector; operator[] checks nothing, so col must lie inside every row.
QStringList column(const std::vector<std::vector<QString>>& rows, int col)
{
    QStringList texts;
    for (const auto& r : rows)
        texts << r[size_t(col)];
    return texts;
}

} // namespace

// QTest runs each private slot as a test in the order declared, with initTestCase first and
// cleanupTestCase last, so the settings made there hold for every test.
class TestStockUnits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The point locale makes decimals read and print with '.', as in the expected texts "1.5"
        // and "3.25".
        RegionalSettings::setCurrent(RegionalSettings::pointLocale());
        // A fixed clock makes every "today" in the units below the same, so the expected mail
        // subject and default ranges do not move.
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        ResetLanguageTables();
    }
    // Releases the fixed clock so later code sees the real time again.
    void cleanupTestCase() { Clock::clearFixed(); }

    void stockListsKeepExactlyTheChosenItem()
    {
        using namespace StockLists;
        // The four names differ only by case or a trailing space, to show how exact the item match
        // is.
        const std::vector<StockMateriaRecord> mats{stockMaterial("Resina", "10"), stockMaterial("resina", "2"),
                                                   stockMaterial("Resina ", "3"), stockMaterial("Resina", "4")};
        // An empty item keeps every record, in record order.
        QCOMPARE(column(MaterialStockRows(mats, QString()), MatStock), QStringList({"10", "2", "3", "4"}));
        const auto resina = MaterialStockRows(mats, "Resina");
        // Only records whose name is exactly "Resina" are kept; "resina" and "Resina " are not.
        QCOMPARE(column(resina, MatStock), QStringList({"10", "4"}));
        // The last column gives the record's position in the input, 4 here; for the product row
        // below it is 2.
        QCOMPARE(resina[1], QStringList({"Resina", "4", " ", "0", "0", "01/03/2026", "4"}));
        // Names that differ only by case merge into the first spelling seen, while a trailing
        // space makes a separate item.
        QCOMPARE(MaterialItems(mats), QStringList({"Resina", "Resina "}));

        const std::vector<StockProdutoRecord> prods{stockProduct("Copo", "Azul", "5", "5"), stockProduct("Copo", "Verde", "1", "-2"),
                                                    stockProduct("copo", "azul", "7", "7")};
        // A product item joins name and type with a tab, and "copo azul" merges into "Copo\tAzul"
        // by ignoring case.
        QCOMPARE(ProductItems(prods), QStringList({"Copo\tAzul", "Copo\tVerde"}));
        QCOMPARE(ProductStockRows(prods, QString()).size(), size_t(3));
        const auto verde = ProductStockRows(prods, "Copo\tVerde");
        QCOMPARE(verde.size(), size_t(1));
        // The row text joins name and type with a space; the second and third columns keep the
        // record's own "1" and "-2".
        QCOMPARE(verde[0], QStringList({"Copo Verde", "1", "-2", "0", "02/03/2026", "2"}));
        // A name of 30 characters and a type of 20 make a text of 51.
        QCOMPARE(ProductText(QString(30, 'n'), QString(20, 't')).size(), 51);
        // The space is added even when the type is empty: 4 + 1 = 5.
        QCOMPARE(ProductText("Copo", "").size(), 5);
    }

    void stockMailLink()
    {
        using namespace StockLists;
        // Lines come out as "name =  stock" with two spaces, and a product with stock "0" is left
        // out.
        const QStringList lines = StockMailLines({{"Copo Azul", "0"}, {"Tampa Verde", "12"}});
        QCOMPARE(lines, QStringList({"Tampa Verde =  12"}));
        const QDate today(2026, 3, 15);
        // The address cannot add a recipient; every text is encoded, "%0A" breaks the lines.
        QCOMPARE(StockMailLink("a@b.pt?bcc=x@y.com", today, lines, QString()),
                 QString("mailto:a@b.pt%3Fbcc%3Dx@y.com?subject=Stocks%20de%20cx.%20em%2015%2F03%2F2026"
                         "&body=Os%20stocks%20de%20produto%20acabado%20de%20cx.%20s%C3%A3o%3A%20%0A"
                         "%0ATampa%20Verde%20%3D%20%2012&bcc="));
        // Spaces around the address are trimmed, '&' and '#' are encoded, 'é' becomes its UTF-8
        // bytes %C3%A9, and a non-empty sender adds a From field before bcc.
        QCOMPARE(StockMailLink(" cliente@loja.pt ", today, {"A&B #1 =  3", "Caf\u00e9 =  1.5"}, "stocks@acme.pt"),
                 QString("mailto:cliente@loja.pt?subject=Stocks%20de%20cx.%20em%2015%2F03%2F2026"
                         "&body=Os%20stocks%20de%20produto%20acabado%20de%20cx.%20s%C3%A3o%3A%20%0A"
                         "%0AA%26B%20%231%20%3D%20%203%0ACaf%C3%A9%20%3D%20%201.5&From=stocks@acme.pt&bcc="));
        // No clients give no rows.
        QCOMPARE(ClientRows({}).size(), size_t(0));
    }

    void movementTotalsAndRange()
    {
        using namespace MovementList;
        const QDate today(2026, 3, 15);
        // An entry of 10, an exit of -4 and a zero movement dated after today.
        const std::vector<MovimRecord> moves{movementRecord("Resina", "10", "05/01/2026"), movementRecord("Resina", "-4", "20/02/2026", "SS"),
                                             movementRecord("Tinta", "0", "01/04/2026", "AS")};
        // Entries add the positive quantities and exits the negative ones; total is their sum, 10
        // + (-4) = 6.
        const Listing all = List(moves, {}, today);
        QCOMPARE(all.entries, QString("10"));
        QCOMPARE(all.exits, QString("-4"));
        QCOMPARE(all.total, QString("6"));
        // With no date limit, from and to are the earliest and latest movement dates, even one
        // after today.
        QCOMPARE(all.from, QDate(2026, 1, 5));
        QCOMPARE(all.to, QDate(2026, 4, 1));
        // Every record read is counted, listed or not.
        QCOMPARE(all.recordsRead, qint64(3));
        QCOMPARE(all.items, QStringList({"Resina", "Tinta"}));
        // A row holds item, quantity, type, the date twice, its year-month-day form that sorts as
        // text, the record number and an empty last column.
        QCOMPARE(all.rows[1], std::vector<QString>({"Resina", "-4", "SS", "20/02/2026", "20/02/2026", "2026-02-20", "2", ""}));

        // Nothing to list: today and the date before any movement.
        const Listing none = List({}, {}, today);
        QVERIFY(none.rows.empty());
        // Each empty sum still reads "0", so the three texts join to "000".
        QCOMPARE(none.entries + none.exits + none.total, QString("000"));
        QCOMPARE(none.from, today);
        // To falls before from, so the shown range is empty.
        QCOMPARE(none.to, QDate(1905, 6, 2));

        // Sums of many decimals are rounded once, not at every step.
        std::vector<MovimRecord> thirds(3, movementRecord("Resina", "0.333", "05/01/2026"));
        // The exact sum 0.333 × 3 = 0.999 is written as "1".
        QCOMPARE(List(thirds, {}, today).entries, QString("1"));
    }

    void movementFilters()
    {
        using namespace MovementList;
        const QDate today(2026, 3, 15);
        const std::vector<MovimRecord> moves{movementRecord("Resina", "10", "05/01/2026", "SS"), movementRecord("Resina", "-4", "20/02/2026", "S"),
                                             movementRecord("Tinta", "-1", "01/03/2026", "SS"), movementRecord("resina", "2", "01/03/2026", "SS")};
        Filter f;
        f.type = "SS";
        // The type must match exactly: record 2 has "S" and drops out.
        QCOMPARE(column(List(moves, f, today).rows, ColRecord), QStringList({"1", "3", "4"}));
        f.item = "Resina";
        const Listing resinaSS = List(moves, f, today);
        // The item match is case sensitive, so record 4 ("resina") goes; with type "SS" only
        // record 1 is left.
        QCOMPARE(column(resinaSS.rows, ColRecord), QStringList({"1"}));
        QCOMPARE(resinaSS.items, QStringList({"Resina", "Tinta"})); // the list keeps every item
        // Turning off item collection empties items but leaves the rows unchanged.
        f.collectItems = false;
        QVERIFY(List(moves, f, today).items.isEmpty());
        QCOMPARE(List(moves, f, today).rows.size(), size_t(1));
        // Both ends of the range are kept.
        Filter range;
        range.dateLimit = true;
        range.from = QDate(2026, 2, 20);
        range.to = QDate(2026, 3, 1);
        const Listing limited = List(moves, range, today);
        QCOMPARE(column(limited.rows, ColRecord), QStringList({"2", "3", "4"}));
        // With a date limit, from and to report the filter's range, not the dates of the rows
        // found.
        QCOMPARE(limited.from, range.from);
        QCOMPARE(limited.to, range.to);
        // Moving the end back one day drops both movements of that later day, so dates are
        // compared by whole days.
        range.to = QDate(2026, 2, 28);
        QCOMPARE(column(List(moves, range, today).rows, ColRecord), QStringList({"2"}));
    }

    void damagedMovementsAreListedAndNamed()
    {
        using namespace MovementList;
        const QDate today(2026, 3, 15);
        // Record 2 has a quantity that is not a number and an impossible day; record 3 has no
        // date.
        const std::vector<MovimRecord> moves{movementRecord("Resina", "10", "05/01/2026"), movementRecord("Resina", "x1", "31/02/2026"),
                                             movementRecord("Tinta", "3", "")};
        const Listing all = List(moves, {}, today);
        // Damaged records stay in the listing.
        QCOMPARE(all.rows.size(), size_t(3));
        QCOMPARE(all.rows[2][ColSortKey], QString());
        QCOMPARE(all.entries, QString("13")); // "x1" takes no part
        QCOMPARE(all.from, QDate(2026, 1, 5));
        // Only record 1 has a valid date, so both ends of the range come from it.
        QCOMPARE(all.to, QDate(2026, 1, 5));
        // One entry per bad field: record 2 gives two, record 3 one.
        QCOMPARE(all.damaged.size(), size_t(3));
        const QString text = DamagedText(all.damaged);
        QVERIFY(text.contains("record 2 (Resina): quantity 'x1'"));
        QVERIFY(text.contains("record 2 (Resina): movement date '31/02/2026'"));
        QVERIFY(text.contains("record 3 (Tinta): movement date ''"));
        // The second argument caps the entries written, and the rest are counted: 3 - 1 = 2 more.
        QVERIFY(DamagedText(all.damaged, 1).endsWith("... and 2 more"));
        // A date limit leaves the undated records listed.
        Filter range;
        range.dateLimit = true;
        range.from = range.to = QDate(2026, 1, 6);
        // Record 1 lies outside the range and goes; records 2 and 3, with no valid date, stay.
        QCOMPARE(column(List(moves, range, today).rows, ColRecord), QStringList({"2", "3"}));
        QVERIFY(DamagedText({}).isEmpty());
    }

    void globalViewLists()
    {
        using namespace GlobalView;
        std::vector<Problem> problems;
        // Copo Verde, whose fourth field is "0", is not listed, and Kit Festa's "abc" is reported
        // instead of listed.
        const auto shortfall = ShortfallProducts({stockProduct("Copo", "Azul", "1", "-2.5", "3.5"), stockProduct("Copo", "Verde", "4", "0"),
                                                  stockProduct("Tampa", "Azul", "0", "-1", "1"), stockProduct("Kit", "Festa", "0", "abc")},
                                                 &problems);
        QCOMPARE(shortfall.size(), size_t(2));
        QCOMPARE(shortfall[0], QStringList({"Copo", "Azul", "1", "3.5", "-2.5", "1"}));
        // This column counts the listed rows from 1: Tampa Azul is the third record but the second
        // row.
        QCOMPARE(shortfall[1][ProdNumber], QString("2"));
        QCOMPARE(problems.size(), size_t(1));
        QCOMPARE(problems[0].record, qint64(4));
        // The text names the file, the record number, the product and the bad value.
        QVERIFY(ProblemText(problems).contains("StockProduto.DAT, record 4 (Kit Festa): 'abc'"));

        problems.clear();
        // The first Resina record, with 0 in its third field, is not listed; the other three keep
        // record order.
        const auto reserved = ReservedMaterials({stockMaterial("Resina", "1", "0"), stockMaterial("Resina", "1", "3"),
                                                 stockMaterial("Tinta", "3", "3"), stockMaterial("Cola", "1.5", "0.25", "2")},
                                                &problems);
        QCOMPARE(column(reserved, MatName), QStringList({"Resina", "Tinta", "Cola"}));
        // Traced: Resina 1 - 3 = -2, Tinta 3 - 3 = 0, Cola 2 + 1.5 - 0.25 = 3.25; Cola's last
        // column is 3 though it is the fourth record.
        QCOMPARE(column(reserved, MatAvailable), QStringList({"-2", "0", "3.25"}));
        QCOMPARE(reserved[2], QStringList({"Cola", "2", "1.5", "0.25", "3.25", "3"}));
        QVERIFY(problems.empty());
    }

    void globalViewDetails()
    {
        using namespace GlobalView;
        // Two active Copo Azul orders; archived, on-hold and Copo Verde orders must not count.
        const std::vector<EncomProdutoRecord> orders{order("Copo", "Azul", "Loja", "100", "40", OrderActive, kOrderDate),
                                                     order("Copo", "Azul", "Loja", "30", "0", OrderArchived, kOrderDate),
                                                     order("Copo", "Verde", "Loja", "10", "0", OrderActive, kOrderDate),
                                                     order("Copo", "Azul", "Bar", "50", "0", OrderActive, kOrderDate),
                                                     order("Copo", "Azul", "Bar", "20", "0", OrderOnHold, kOrderDate)};
        const auto detail = ProductDetail(orders, "Copo", "Azul", nullptr);
        QCOMPARE(detail.size(), size_t(4));
        // The sixth column is delivered less ordered, 40 - 100 = -60; for Bar it is 0 - 50 = -50.
        QCOMPARE(detail[0], QStringList({"Copo Azul", "Loja", "100", "10/02/2026", "40", "-60", ""}));
        QCOMPARE(detail[1][5], QString("-50"));
        // A blank row separates the orders from the total.
        QCOMPARE(detail[2], QStringList(DetailColumns, QString()));
        QCOMPARE(detail[3][4], QString("Total:"));
        // The total adds the two shortfalls as a positive amount: 60 + 50 = 110.
        QCOMPARE(detail[3][5], QString("110"));
        const auto none = ProductDetail(orders, "Tampa", "Azul", nullptr);
        // With no matching orders the blank row and a zero total still come back.
        QCOMPARE(none.size(), size_t(3));
        QCOMPARE(none[0], QStringList(DetailColumns, QString()));
        QCOMPARE(none[2][5], QString("0"));

        const std::vector<ProdutoRecord> composition{compositionLine("Copo", "Azul", "Resina", "0.5"), compositionLine("Copo", "Azul", "Tinta", "1"),
                                                     compositionLine("Tampa", "Azul", "Resina", "2"), compositionLine("Kit", "Festa", "Resina", "1")};
        const std::vector<ListedProduct> listed{{"Tampa", "Azul", "0", "1", "-1"}, {"Copo", "Azul", "1", "3.5", "-2.5"}};
        // Kit Festa uses Resina but is not among the listed products, so it gets no row.
        const auto mat = MaterialDetail(composition, "Resina", listed, nullptr);
        QCOMPARE(mat.size(), size_t(2));
        // Rows follow the composition order, not the listed order; the fifth column is the
        // shortfall times the amount used, -2.5 × 0.5 = -1.25.
        QCOMPARE(mat[0], QStringList({"Copo Azul", "1", "3.5", "-2.5", "-1.25", "kg", ""}));
        // For Tampa Azul: -1 × 2 = -2.
        QCOMPARE(mat[1][4], QString("-2"));
        // A material no product uses still yields one row.
        QCOMPARE(MaterialDetail(composition, "Cola", listed, nullptr).size(), size_t(1));
    }

    void hintsFromTheMenuCaptions()
    {
        // The captions are copied as given, '&' marks included.
        const GlobalView::Hints h = GlobalView::HintTexts("&Global View", "[ &Plan ]", "Raw Mat. &Stock", "&Orders");
        QCOMPARE(h.label3, QString("To get all updated data for this  '&Global View' you must first re-calculate"));
        QCOMPARE(h.label2, QString("on both those menus:"));
        // The two menu paths are joined by a carriage return.
        QCOMPARE(h.label1, QString("[ &Plan ] > Raw Mat. &Stock > Calculate\r[ &Plan ] > &Orders  > Calculate"));
    }
};

// Builds main with a console application, so no GUI is needed; the moc include is required because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestStockUnits)
#include "tst_stockunits.moc"
