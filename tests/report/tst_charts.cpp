// The chart windows: each chart's series against the rows it was drawn from (the stock line against
// the running sum of the movements, the bars against the quantities table and the table by month),
// the buttons of the screens that open them, and a chart saved as PNG and PDF and printed to PDF.
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "masterdata/MasterTestSupport.h"
#include "production/ProductionTestSupport.h"
#include "production/TForm_ProducQuantChart.h"
#include "production/TForm_Utiliz.h"
#include "production/TForm_UtilizHoursChart.h"
#include "production/TForm_ViewProducQuant.h"
#include "production/core/ProductionCharts.h"
#include "report/GridPrint.h"
#include "report/PrintDialog.h"
#include "report/SaveFileDialog.h"
#include "report/TForm2.h"
#include "stock/StockTestSupport.h"
#include "stock/TForm_MovimView.h"
#include "stock/TForm_StockChart.h"
#include "store/Clock.h"
#include "support/LayoutCheck.h"
#include "support/RecordFixtures.h"

#include <QBarSeries>
#include <QChartView>
#include <QBarSet>
#include <QComboBox>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace testsupport;
using namespace Production;

namespace {

// The x value the stock chart gives a day of 2026: the start of that day in milliseconds since the
// epoch, so at(5, 3) is midnight at the start of 5 March.
qreal at(int day, int month) { return qreal(QDate(2026, month, day).startOfDay().toMSecsSinceEpoch()); }

// For PP, in date order, the stock records are -30 on 1 March, then 100 and -5 on 5 March, giving
// the steps -30, 70 and 65. The HP record holds hours, the Tinta record is another item, and the
// last record's date text is no date, so it is the one damaged record.
std::vector<MovimRecord> movements()
{
    return {movementRecord("PP", "100", "05/03/2026"), movementRecord("PP", "-30", "01/03/2026", "SS"),
            movementRecord("PP", "8", "03/03/2026", "HP"), // hours, no stock
            movementRecord("PP", "-5", "05/03/2026", "AS"), movementRecord("Tinta", "7", "02/03/2026"),
            movementRecord("PP", "9", "ontem")};
}

// Each entry has units and six hour figures. The sums below show the first figure is production,
// the second setup, the third breakdown and the last three other stops. The October entry falls
// outside the November and December range the tests use.
std::vector<HorasProducaoRecord> entries()
{
    return {productionEntry("Tampa Azul", "E1", "20/11/2025", "100", "6 1 0 0 0 0"),
            productionEntry("Tampa Azul", "E1", "21/12/2025", "50", "5 1 2 1 1 1"),
            productionEntry("Copo Azul", "E2", "05/12/2025", "40", "4 2 1 0 0 0"),
            productionEntry("Prato Raso", "E2", "06/12/2025", "10", "3 0 0 0 2 0"),
            productionEntry("Copo Azul", "E2", "05/10/2025", "70", "8 0 0 0 0 0")}; // before the months
}

// Puts a series' points in the QList form the expected points are written in.
QList<QPointF> pointsOf(const QXYSeries* s) { return s->points(); }

} // namespace

// Each test builds its own MasterScreens or a chart window on its own, so no window is shared
// between tests.
class TestCharts : public QObject {
    Q_OBJECT
private:
    // Reset in cleanup so no screen or chart window outlives its test.
    std::unique_ptr<MasterScreens> m_app;

private Q_SLOTS:
    void init()
    {
        // The stock line runs up to today, so a fixed 10 March puts its last point at at(10, 3).
        Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        // In test mode the dialogs take the answers queued with answerNext or cancelNext instead
        // of asking. clearAsked empties the list of proposed print setups that
        // aChartIsSavedAndPrinted counts.
        SaveFileDialog::setTestMode(true);
        PrintDialog::setTestMode(true);
        PrintDialog::clearAsked();
    }
    void cleanup()
    {
        m_app.reset();
        Clock::clearFixed();
        SaveFileDialog::setTestMode(false);
        PrintDialog::setTestMode(false);
    }

    void theStockLineIsTheRunningSumOfTheMovements()
    {
        // Point as decimal separator, so the quantity texts read as they are written.
        const ScopedRegionalSettings point(RegionalSettings::pointLocale());
        TForm_StockChart chart;
        chart.Load(movements(), "PP", QDate(2026, 3, 10));
        const StockChart::Series& s = chart.Series();
        // By movement date, one date's movements in file order; the hours left out.
        QCOMPARE(s.steps.size(), size_t(3));
        // Record numbers count from one: the -5 on 5 March is the fourth record, so the last step
        // carries 4.
        QCOMPARE(s.steps[0].stock, -30.0);
        QCOMPARE(s.steps[2].stock, 65.0);
        QCOMPARE(s.steps[2].record, qint64(4));
        QCOMPARE(s.finalStock, 65.0);
        // Only the last record, whose date text is no date, is damaged. It adds no step.
        QCOMPARE(s.damaged.size(), size_t(1));
        // The line is a staircase from 0 that ends at today at the final stock. Each movement adds
        // the old stock and the new stock at its date. So 5 March appears four times: -30 to 70
        // for the entry, then 70 to 65 for the exit.
        QCOMPARE(pointsOf(chart.StockLine),
                 QList<QPointF>({{at(1, 3), 0}, {at(1, 3), -30}, {at(5, 3), -30}, {at(5, 3), 70}, {at(5, 3), 70},
                                 {at(5, 3), 65}, {at(10, 3), 65}}));
        // Markers sit at the stock after each movement: the entry at 70, the exits at -30 and 65.
        QCOMPARE(pointsOf(chart.Entries), QList<QPointF>({{at(5, 3), 70}}));
        QCOMPARE(pointsOf(chart.Exits), QList<QPointF>({{at(1, 3), -30}, {at(5, 3), 65}}));
        QVERIFY(chart.windowTitle().contains("PP"));
        // An item without movements: an empty line.
        chart.Load(movements(), "Cola", QDate(2026, 3, 10));
        QVERIFY(pointsOf(chart.StockLine).isEmpty());
    }

    // Read from the file a chunk at a time, the series is the one of the records: the same steps,
    // record numbers and damaged records; a cut last record is left out; no file, no steps.
    void theSeriesFromTheFileIsTheSeriesOfItsRecords()
    {
        const ScopedRegionalSettings point(RegionalSettings::pointLocale());
        TempFolder folder;
        const QString path = folder.file("MovimMateria.DAT");
        WriteAllRecords(path, movements());
        QFile tail(path);
        QVERIFY(tail.open(QIODevice::Append));
        // Seven bytes appended after the whole records make the cut last record.
        tail.write("PP  cut");
        tail.close();
        // The same records read from memory give the series the file read must match.
        const StockChart::Series fromRecords = StockChart::StockOfItem(movements(), "PP", QDate(2026, 3, 10));
        const StockChart::Series fromFile = StockChart::StockOfItemInFile(path, "PP", QDate(2026, 3, 10));
        QCOMPARE(fromFile.steps.size(), fromRecords.steps.size());
        for (size_t i = 0; i < fromFile.steps.size(); ++i) {
            QCOMPARE(fromFile.steps[i].record, fromRecords.steps[i].record);
            QCOMPARE(fromFile.steps[i].stock, fromRecords.steps[i].stock);
        }
        QCOMPARE(fromFile.line.size(), fromRecords.line.size());
        QCOMPARE(fromFile.damaged.size(), fromRecords.damaged.size());
        QCOMPARE(fromFile.damaged[0].record, fromRecords.damaged[0].record);
        // A file that does not exist yields no steps.
        QVERIFY(StockChart::StockOfItemInFile(folder.file("none.DAT"), "PP", QDate(2026, 3, 10)).steps.empty());
    }

    void theMovementsViewChartsTheChosenItem()
    {
        m_app = std::make_unique<MasterScreens>("ShowOverview=0\r\n");
        WriteAllRecords(m_app->path(DataFile::MovimMateria), movements());
        auto* s = m_app->open<TForm_MovimView>("menu_ViewMovimMatPrima");
        QVERIFY(s);
        m_app->messages.clear(); // the damaged record, named once
        // The chart button needs a single item chosen. It is off while the list shows all items.
        QVERIFY(!s->Button_MovimChart->isEnabled());
        s->ComboBox_MovimView->setCurrentText("Tinta");
        QVERIFY(s->Button_MovimChart->isEnabled());
        s->Button_MovimChart->click();
        // The QPointer turns null once the window is deleted, which the end of the test checks.
        QPointer<TForm_StockChart> chart = s->ChartWindow();
        QVERIFY(chart && chart->isVisible());
        QCOMPARE(chart->Item(), QString("Tinta"));
        QCOMPARE(pointsOf(chart->StockLine).last(), QPointF(at(10, 3), 7));
        s->ComboBox_MovimView->setCurrentIndex(0); // "( show all )"
        QVERIFY(!s->Button_MovimChart->isEnabled());
        // Closing the screen deletes its chart window through a deferred delete. Those events must
        // run before the pointer reads as null.
        m_app->form->CloseCurrentScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chart);
    }

    void unitsPerMonthAreTheQuantitiesTable()
    {
        const ScopedRegionalSettings point(RegionalSettings::pointLocale());
        // Dates and units only: this chart reads no hours.
        const ProductionEntries read = ReadProductionEntries(entries(), ReadDate | ReadEntered);
        // November and December 2025. With the October entry outside, Tampa Azul has 100 and 50,
        // while Copo Azul has 40 and Prato Raso 10, both in December.
        const QuantityTable table = ProducedQuantities(read.entries, QDate(2025, 11, 1), QDate(2025, 12, 31));
        // An empty product means every product. A limit of 12 series is above the three rows, so
        // each row keeps its own set.
        const ProductionCharts::BarChart all = ProductionCharts::ProducedByMonth(table, QString(), 12, "Others");
        QCOMPARE(all.categories, QStringList({"Nov-25", "Dec-25"}));
        QCOMPARE(all.sets.size(), table.rows.size());
        for (size_t i = 0; i < table.rows.size(); ++i) {
            QCOMPARE(all.sets[i].label, table.rows[i].product);
            for (int m = 0; m < table.monthCount; ++m)
                QCOMPARE(all.sets[i].values[size_t(m)], table.rows[i].months[size_t(m)].value_or(0));
        }
        // Beyond the most series, those that made the fewest share one.
        const ProductionCharts::BarChart two = ProductionCharts::ProducedByMonth(table, QString(), 2, "Others");
        // With two series at most, Tampa Azul (150 units) keeps its own set. Copo Azul and Prato
        // Raso share Others: 0 in November and 40 + 10 in December.
        QCOMPARE(two.sets.size(), size_t(2));
        QCOMPARE(two.sets[0].label, QString("Tampa Azul"));
        QCOMPARE(two.sets[1].label, QString("Others"));
        QCOMPARE(two.sets[1].values, std::vector<double>({0, 50}));
        // A chosen product gives its own set alone, whatever the limit.
        const ProductionCharts::BarChart one = ProductionCharts::ProducedByMonth(table, "Copo Azul", 2, "Others");
        QCOMPARE(one.sets.size(), size_t(1));
        QCOMPARE(one.sets[0].values, std::vector<double>({0, 40}));
    }

    void theQuantitiesViewChartsItsTable()
    {
        m_app = std::make_unique<MasterScreens>("ShowOverview=0\r\n");
        WriteAllRecords(m_app->path(DataFile::HorasProducao), entries());
        auto* s = m_app->open<TForm_ViewProducQuant>("menu_ViewProducQuantidades");
        QVERIFY(s);
        s->Button_ViewProducQuantChart->click();
        TForm_ProducQuantChart* chart = s->ChartWindow();
        QVERIFY(chart);
        // One bar set per row of the screen's table.
        QCOMPARE(chart->Series->count(), int(s->Table().rows.size()));
        QCOMPARE(chart->ComboBox_Chart->currentIndex(), 0);
        QVERIFY(chart->Choice().isEmpty());
        const ProductionCharts::BarChart& bars = chart->Bars();
        QCOMPARE(bars.categories.size(), qsizetype(s->Table().monthCount));
        // The bars hold the table's figures, the totals aside.
        double sum = 0;
        for (QBarSet* set : chart->Series->barSets())
            for (int i = 0; i < set->count(); ++i)
                sum += set->at(i);
        const StringGrid* g = s->StringGrid18;
        // The grand total is the grid's bottom-right cell. QString::number of the summed bars must
        // give the same text.
        QCOMPARE(QString::number(sum), g->Cells(g->ColCount() - 1, g->RowCount() - 1));
        // A product chosen in the chart's list, or by a click on its line.
        chart->ComboBox_Chart->setCurrentText("Tampa Azul");
        QCOMPARE(chart->Series->count(), 1);
        // A row clicked in the grid before the button sets the chart's list to that row's product.
        clickCell(s->StringGrid18, 0, 2);
        s->Button_ViewProducQuantChart->click();
        QCOMPARE(s->ChartWindow()->ComboBox_Chart->currentText(), s->StringGrid18->Cells(0, 2));
    }

    // The chart's list starts with "( show all )" in the language in use, told by its place: a
    // product that reads the same is one product.
    void theChartListsShowAllFirstAndTranslated()
    {
        m_app = std::make_unique<MasterScreens>("ShowOverview=0\r\nLanguage=Portuguese\r\n");
        std::vector<HorasProducaoRecord> made = entries();
        made.push_back(productionEntry("( mostrar todos )", "E1", "22/12/2025", "5", "1 0 0 0 0 0"));
        WriteAllRecords(m_app->path(DataFile::HorasProducao), made);
        auto* s = m_app->open<TForm_ViewProducQuant>("menu_ViewProducQuantidades");
        QVERIFY(s);
        s->Button_ViewProducQuantChart->click();
        TForm_ProducQuantChart* chart = s->ChartWindow();
        QVERIFY(chart);
        QComboBox* list = chart->ComboBox_Chart;
        QCOMPARE(list->itemText(0), QString("( mostrar todos )"));
        // Showing all draws four sets: the three products of entries() and the added one.
        QCOMPARE(chart->Series->count(), 4);
        int named = 0;
        // The search starts at 1 to find the product's own item and not the show-all item.
        for (int i = 1; i < list->count(); ++i)
            if (list->itemText(i) == "( mostrar todos )")
                named = i;
        QVERIFY(named > 0);
        // Chosen by its place, the same text means the product: the choice holds its name and a
        // single set is drawn. Place 0 gives an empty choice and all four sets again.
        list->setCurrentIndex(named);
        QCOMPARE(chart->Choice(), QString("( mostrar todos )"));
        QCOMPARE(chart->Series->count(), 1);
        list->setCurrentIndex(0);
        QVERIFY(chart->Choice().isEmpty());
        QCOMPARE(chart->Series->count(), 4);
    }

    void hoursPerMonthAreTheTableByMonthSplit()
    {
        const ScopedRegionalSettings point(RegionalSettings::pointLocale());
        const ProductionEntries read = ReadProductionEntries(entries(), ReadDate | ReadEntered | ReadHours);
        // From 15 November, so the 20 November entry still counts and November is the first month.
        const QDate from(2025, 11, 15), to(2025, 12, 31);
        const MonthHoursTable table = HoursByMonth(read.entries, UtilizMode::Equipment, from, to);
        // Labels for the four hour parts.
        const QStringList parts{"P", "S", "B", "O"};
        const ProductionCharts::BarChart all =
            ProductionCharts::HoursByMonthParts(read.entries, UtilizMode::Equipment, QString(), from, to, parts);
        QCOMPARE(all.categories, QStringList(table.titles.begin(), table.titles.end()));
        // Production and setup together are the table's hours of each month.
        for (size_t m = 0; m < table.titles.size(); ++m) {
            // Summed over every row of the month, with empty cells counting as 0.
            double tabled = 0;
            for (const MonthHoursRow& r : table.rows)
                tabled += r.months[m].value_or(0);
            QCOMPARE(all.sets[ProductionCharts::PartProduction].values[m] + all.sets[ProductionCharts::PartSetup].values[m],
                     tabled);
        }
        // Breakdown is the third hour figure: 2 + 1 + 0 from December's entries, and 0 from
        // November's.
        QCOMPARE(all.sets[ProductionCharts::PartBreakdown].values, std::vector<double>({0, 3}));
        // Other stops are the last three figures: 1 + 1 + 1 for Tampa Azul and 0 + 2 + 0 for Prato
        // Raso.
        QCOMPARE(all.sets[ProductionCharts::PartStops].values, std::vector<double>({0, 5}));
        const ProductionCharts::BarChart e2 =
            ProductionCharts::HoursByMonthParts(read.entries, UtilizMode::Equipment, "E2", from, to, parts);
        // E2 alone: production 4 + 3 in December.
        QCOMPARE(e2.sets[ProductionCharts::PartProduction].values, std::vector<double>({0, 7}));
        const ProductionCharts::BarChart copo =
            ProductionCharts::HoursByMonthParts(read.entries, UtilizMode::Product, "Copo Azul", from, to, parts);
        // By product, Copo Azul's setup is the 2 of its December entry. Its October entry falls
        // before From.
        QCOMPARE(copo.sets[ProductionCharts::PartSetup].values, std::vector<double>({0, 2}));
    }

    void theTableByMonthOpensItsChart()
    {
        m_app = std::make_unique<MasterScreens>("ShowOverview=0\r\n");
        WriteAllRecords(m_app->path(DataFile::HorasProducao), entries());
        auto* s = m_app->open<TForm_Utiliz>("menu_ViewProducIndicesUtil");
        QVERIFY(s);
        // Called directly, it shows the date chooser whose fields are set next.
        s->Button_UtilizCalcClick();
        s->Edit_UtilizDateFrom->setText("01/11/2025");
        s->Edit_UtilizDateTo->setText("31/12/2025");
        TForm2* list = s->ListWindow();
        // Stays -1 if the hours chart never opens, so the final check then fails. Otherwise it
        // sums every hour of every entry but October's: 7 in November, then 11, 7 and 5 in
        // December, which is 30.
        double totals = -1;
        // Queued before the OK call, because that call shows the list and returns only after the
        // list is closed. The timer therefore runs while the list is up.
        QTimer::singleShot(0, list, [&] {
            QVERIFY(s->Button_UtilizMonthChart->isVisible());
            s->Button_UtilizMonthChart->click();
            if (TForm_UtilizHoursChart* chart = s->HoursChartWindow()) {
                totals = 0;
                // Each set is one hour part: at(0) is November and at(1) is December.
                for (QBarSet* set : chart->Series->barSets())
                    totals += set->at(0) + set->at(1);
                // The chart is closed before the list, so the OK call can return.
                chart->close();
            }
            list->Button_UtilizClose->click();
        });
        s->Button_UtilizDateOkClick();
        // Every hour of the two months, production to other stops.
        QCOMPARE(totals, 7.0 + 11 + 7 + 5);
    }

    void aChartIsSavedAndPrinted()
    {
        TForm_StockChart chart;
        chart.Load(movements(), "PP", QDate(2026, 3, 10));
        chart.show();
        // The window is shown first so its layout can be checked.
        VERIFY_LAYOUT(&chart);
        TempFolder out;
        SaveFileDialog::answerNext(out.file("stock")); // a PNG picture without a suffix
        chart.Button_ChartSave->click();
        QImage picture(out.file("stock.png"));
        QVERIFY(!picture.isNull());
        // The picture is drawn at twice the size of the chart's viewport.
        QCOMPARE(picture.size(), chart.ChartView->viewport()->size() * 2);
        // SaveTo returns an empty text on success and a message naming the file when it fails.
        QVERIFY(chart.SaveTo(out.file("stock.pdf")).isEmpty());
        QVERIFY(readFile(out.file("stock.pdf")).startsWith("%PDF"));
        // Print asks the print dialog as every print does: the chart across the paper of the
        // settings, a PDF file named after it; Cancel prints nothing.
        PrintDialog::cancelNext();
        chart.Button_ChartPrint->click();
        // asked() records each setup the dialog was shown, even one that was cancelled.
        QCOMPARE(PrintDialog::asked().size(), 1);
        const PrintSetup proposed = PrintDialog::asked().first();
        QCOMPARE(proposed.orientation, poLandscape);
        QVERIFY(proposed.outputFile.endsWith(ReportFileName(chart.Chart()->title()) + ".pdf"));
        // The answer edits the proposed setup and returns true as OK: the PDF printer, a file name
        // without suffix, and two copies.
        PrintDialog::answerNext([&](PrintSetup& p) {
            p.printer = "PDF";
            p.outputFile = out.file("printed");
            p.copies = 2;
            return true;
        });
        chart.Button_ChartPrint->click();
        // ".pdf" is added to the name given.
        QVERIFY(readFile(out.file("printed.pdf")).startsWith("%PDF"));
        // Two copies: the printer makes them, or the page is drawn twice.
        const QString pdf = QString::fromLatin1(readFile(out.file("printed.pdf")));
        // "\b" keeps the "/Pages" tree object out of the count, so only page objects are counted.
        QCOMPARE(pdf.count(QRegularExpression("/Type\\s*/Page\\b")), 2);
        // A folder that does not exist is named.
        QVERIFY(chart.SaveTo(out.file("none/stock.pdf")).contains("stock.pdf"));
    }
};

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
