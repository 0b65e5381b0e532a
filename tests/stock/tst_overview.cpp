// The overview: its lists from records made here (late orders, materials running out, products
// short, the equipment weeks, the newest bookings), that it opens with the company unless turned off,
// the screens its double clicks open, and saving one of its lists.
#include "i18n/core/Language.h"
#include "masterdata/MasterTestSupport.h"
#include "orders/TForm_EncomProduto.h"
#include "production/ProductionTestSupport.h"
#include "report/SaveFileDialog.h"
#include "stock/StockTestSupport.h"
#include "stock/TForm_GeralView.h"
#include "stock/TForm_MovimView.h"
#include "stock/TForm_Overview.h"
#include "stock/TForm_Stock.h"
#include "stock/core/Overview.h"
#include "store/Clock.h"
#include "support/LayoutCheck.h"
#include "support/RecordFixtures.h"

#include <QAction>
#include <QTest>

using namespace testsupport;

namespace {

// Wednesday: this week began on Monday 16 March, last week on 9 March.
const QDateTime kNow(QDate(2026, 3, 18), QTime(9, 0));

EquipamentoRecord equipment(const QString& name)
{
    auto r = EmptyRecord<EquipamentoRecord>();
    r.Equipamento = name;
    r.Quant = "1";
    return r;
}

// A company: orders late and not, products short, materials running out, a fortnight of entries
// and some movements.
struct Company {
    std::vector<EncomProdutoRecord> orders;
    std::vector<StockProdutoRecord> stockProducts;
    std::vector<ProdutoRecord> composition;
    std::vector<StockMateriaRecord> stockMaterials;
    std::vector<EquipamentoRecord> equipment;
    std::vector<HorasProducaoRecord> entries;
    std::vector<MovimRecord> materialMovements;

    Overview::Files files() const
    {
        Overview::Files f;
        f.orders = orders;
        f.stockProducts = stockProducts;
        f.composition = composition;
        f.stockMaterials = stockMaterials;
        f.equipment = equipment;
        f.entries = entries;
        f.materialMovements = materialMovements;
        return f;
    }
};

Company records()
{
    Company f;
    f.orders = {order("Copo", "Azul", "Loja A", "100", "40", OrderActive, "01/03/2026"),
                order("Copo", "Azul", "Loja B", "50", "50", OrderActive, "01/03/2026"),   // all delivered
                order("Copo", "Azul", "Loja C", "50", "0", OrderArchived, "01/02/2026"),  // archived
                order("Copo", "Azul", "Produção", "80", "0", OrderActive, "01/02/2026"),  // production
                order("Prato", "Verde", "Loja D", "10", "0", OrderOnHold, "01/02/2026"),  // on hold
                order("Prato", "Verde", "Loja E", "10", "0", OrderActive, "18/03/2026"),  // due today
                order("Prato", "Verde", "Loja F", "10", "2.5", OrderActive, "10/03/2026")};
    f.stockProducts = {stockProduct("Copo", "Azul", "10", "-60", "70"), stockProduct("Caneca", "Lisa", "3", "2", "1"),
                       stockProduct("Prato", "Verde", "5", "-3", "8")};
    f.composition = {dailyLine("Copo", "Azul", "PP", "0.5", "10"),
                     dailyLine("Copo", "Azul", "PP", "0.1", "99"), // the product counts once for PP
                     dailyLine("Copo", "Azul", "Tinta", "0.01", "2"),
                     dailyLine("Copo", "Azul", "Asa Lisa", "1", "7", true), // a component product
                     dailyLine("Prato", "Verde", "PP", "0.4", "5"),
                     dailyLine("Prato", "Verde", "Cola", "0.1", "1"), // no stock record
                     dailyLine("Caneca", "Lisa", "PP", "1", "100")};  // not short: nothing used
    f.stockMaterials = {stockMaterial("PP", "45", "30", "500"), stockMaterial("Tinta", "100")};
    f.equipment = {equipment("Injetora 1"), equipment("Prensa Grande")};
    f.entries = {productionEntry("Copo Azul", "Injetora 1", "16/03/2026", "100", "6 2 0 0 0 0"),
                 productionEntry("Copo Azul", "Injetora 1", "17/03/2026", "30", "2 0 0 0 0 0", true), // hours only
                 productionEntry("Copo Azul", "Injetora 1", "10/03/2026", "50", "4 0 4 0 0 0"),
                 productionEntry("Prato Verde", "Prensa Gra", "13/03/2026", "20", "3 0 0 1 0 0"),
                 productionEntry("Prato Verde", "Prensa Gra", "02/03/2026", "99", "9 0 0 0 0 0")}; // two weeks ago
    f.materialMovements = {movementRecord("PP", "10", "10/03/2026"), movementRecord("PP", "-5", "12/03/2026", "SS"),
                           movementRecord("Tinta", "3", "11/03/2026")};
    return f;
}

Overview::Files company() { return records().files(); }

Overview::Settings settings(int daysPerWeek = 5)
{
    Overview::Settings s;
    s.company.now = kNow;
    s.company.daysPerWeek = daysPerWeek;
    s.company.regional = RegionalSettings::pointLocale();
    s.productionClient = QStringLiteral("Produção");
    return s;
}

QStringList column(const std::vector<QStringList>& rows, int col)
{
    QStringList texts;
    for (const QStringList& r : rows)
        texts << r.value(col);
    return texts;
}

template <class R>
void writeRecords(const QString& path, const std::vector<R>& records)
{
    if (!records.empty())
        WriteAllRecords(path, records);
}

} // namespace

class TestOverview : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MasterScreens> m_app;

    void writeCompany()
    {
        const Company f = records();
        writeRecords(m_app->path(DataFile::EncomProduto), f.orders);
        writeRecords(m_app->path(DataFile::StockProduto), f.stockProducts);
        writeRecords(m_app->path(DataFile::Produtos), f.composition);
        writeRecords(m_app->path(DataFile::StockMateria), f.stockMaterials);
        writeRecords(m_app->path(DataFile::Equipamentos), f.equipment);
        writeRecords(m_app->path(DataFile::HorasProducao), f.entries);
        writeRecords(m_app->path(DataFile::MovimMateria), f.materialMovements);
    }
    TForm_Overview* openOverview() { return m_app->open<TForm_Overview>("menu_ViewOverview"); }

private Q_SLOTS:
    void init() { Clock::setFixed(kNow); }
    void cleanup()
    {
        m_app.reset();
        Clock::clearFixed();
        SaveFileDialog::setTestMode(false);
    }

    void theListsOfACompany()
    {
        const ScopedRegionalSettings point(RegionalSettings::pointLocale());
        const Overview::Result r = Overview::Compute(company(), settings());
        QVERIFY2(r.problems.empty(), qPrintable(GlobalView::ProblemText(r.problems)));

        // Late: active client orders whose date passed with something open, the longest late first.
        QCOMPARE(r.late.size(), size_t(2));
        QCOMPARE(r.late[0], QStringList({"Loja A", "Copo Azul", "01/03/2026", "60", "17", "1", "2026-03-01"}));
        QCOMPARE(r.late[1].mid(0, 5), QStringList({"Loja F", "Prato Verde", "10/03/2026", "7.5", "8"}));

        // Running out: PP 10 + 5 a day (Copo once, Caneca not short) for 45 in stock: 3 working days,
        // 4.2 calendar days at 5 a week; Saturday 21 moves to Monday 23. Cola has no stock at all.
        QCOMPARE(column(r.runOut, Overview::RunMaterial), QStringList({"Cola", "PP"}));
        QCOMPARE(r.runOut[1], QStringList({"PP", "45", "30", "500", "15", "23/03/2026", "3", "2026-03-23"}));
        QCOMPARE(r.runOut[0].mid(1, 6), QStringList({"0", "0", "0", "1", "17/03/2026", "0"}));
        // Seven days a week: 3 days from now, less the day it runs out in.
        QCOMPARE(Overview::Compute(company(), settings(7)).runOut[1][Overview::RunDate], QString("20/03/2026"));
        // With automatic consumption, the working days since the stock's date (01/03, 17 days: 12
        // working days) used 15 a day: nothing left.
        Overview::Settings autoStock = settings();
        autoStock.company.stockAuto = true;
        const auto consumed = Overview::Compute(company(), autoStock).runOut;
        QCOMPARE(consumed[1][Overview::RunStock], QString("-135"));
        QCOMPARE(consumed[1][Overview::RunDate], QString("17/03/2026"));

        // Short: the shortest first.
        QCOMPARE(column(r.shortfall, GlobalView::ProdName), QStringList({"Copo", "Prato"}));
        QCOMPARE(r.shortfall[0][GlobalView::ProdOrdered], QString("70"));

        // Weeks: every equipment, the 10 characters of an entry standing for the whole name.
        QCOMPARE(r.thisWeek, QDate(2026, 3, 16));
        QCOMPARE(r.weeks.size(), size_t(2));
        QCOMPARE(r.weeks[0], QStringList({"Injetora 1", "10", "100", "80.0", "8", "50", "50.0"}));
        QCOMPARE(r.weeks[1], QStringList({"Prensa Grande", "0", "0", QString(QChar(0x2014)), "4", "20", "75.0"}));

        // Newest: the latest movement date of each file, the entries' latest date.
        QCOMPARE(r.newest[Overview::MaterialMovements].mid(1, 4), QStringList({"12/03/2026", "6", "PP", "2"}));
        QCOMPARE(r.newest[Overview::ProductMovements][Overview::NewDate], QString());
        QCOMPARE(r.newest[Overview::ProductionEntries].mid(1, 3), QStringList({"17/03/2026", "1", "Copo Azul"}));
    }

    void damagedRecordsAreNamedAndLeftOut()
    {
        const ScopedRegionalSettings point(RegionalSettings::pointLocale());
        Company f = records();
        f.orders[0].quantity = "cem";
        f.entries[0].setupHours = "x";
        f.materialMovements[1].movementDate = "ontem";
        const Overview::Result r = Overview::Compute(f.files(), settings());
        QCOMPARE(r.problems.size(), size_t(3));
        QCOMPARE(column(r.late, Overview::LateClient), QStringList({"Loja F"}));
        QCOMPARE(r.weeks[0][Overview::WeekHours], QString("2"));
        QCOMPARE(r.newest[Overview::MaterialMovements][Overview::NewDate], QString("11/03/2026"));
    }

    void opensWithTheCompanyUnlessTurnedOff()
    {
        m_app = std::make_unique<MasterScreens>("ShowOverview=1\r\n");
        QVERIFY(qobject_cast<TForm_Overview*>(m_app->form->CurrentScreen()));
        QVERIFY(m_app->form->windowTitle().endsWith(" : " + TForm_Overview::ScreenTitleText()));
        m_app = std::make_unique<MasterScreens>("ShowOverview=0\r\n");
        QVERIFY(!m_app->form->CurrentScreen());
    }

    void doubleClicksOpenTheScreenBehind()
    {
        m_app = std::make_unique<MasterScreens>("ShowOverview=0\r\n");
        writeCompany();
        TForm_Overview* s = openOverview();
        QVERIFY(s);
        QCOMPARE(s->StringGrid_OverviewLate->RowCount(), 3);
        QVERIFY(s->Label_OverviewLate->text().endsWith("(2)"));
        QCOMPARE(s->StringGrid_OverviewLate->StyleOf(Overview::LateDays, 1).foreground, QColor(255, 0, 0));
        QCOMPARE(s->StringGrid_OverviewRunOut->Cells(0, 2), QString("PP"));
        QCOMPARE(m_app->messages.count(), 0);

        // The late order: its line in the product orders.
        doubleClickCell(s->StringGrid_OverviewLate, 0, 2);
        auto* orders = qobject_cast<TForm_EncomProduto*>(m_app->form->CurrentScreen());
        QVERIFY(orders);
        QCOMPARE(orders->StringGrid6->Cells(6, orders->StringGrid6->Row()), QString("7"));

        // The material: its line of the stock calculation.
        s = openOverview();
        doubleClickCell(s->StringGrid_OverviewRunOut, 0, 2);
        auto* stock = qobject_cast<TForm_Stock*>(m_app->form->CurrentScreen());
        QVERIFY(stock);
        QCOMPARE(stock->StringGrid5->Cells(0, stock->StringGrid5->Row()), QString("PP"));

        // The product short: its line of the global view.
        s = openOverview();
        doubleClickCell(s->StringGrid_OverviewShort, 0, 2);
        auto* global = qobject_cast<TForm_GeralView*>(m_app->form->CurrentScreen());
        QVERIFY(global);
        QCOMPARE(global->StringGrid20->RowTexts(global->StringGrid20->Row()).mid(0, 2), QStringList({"Prato", "Verde"}));

        // The newest raw-material movement: its line of the movements.
        s = openOverview();
        doubleClickCell(s->StringGrid_OverviewNewest, 0, 1);
        auto* moves = qobject_cast<TForm_MovimView*>(m_app->form->CurrentScreen());
        QVERIFY(moves);
        QCOMPARE(moves->StringGrid10->Cells(6, moves->StringGrid10->Row()), QString("2"));
    }

    void aClickedListIsSavedUnderItsTitle()
    {
        m_app = std::make_unique<MasterScreens>("ShowOverview=0\r\n");
        writeCompany();
        TForm_Overview* s = openOverview();
        clickCell(s->StringGrid_OverviewRunOut, 0, 1);
        QCOMPARE(CurrentGrid.data(), s->StringGrid_OverviewRunOut);
        TempFolder out;
        SaveFileDialog::setTestMode(true);
        SaveFileDialog::answerNext(out.file("needs.csv"));
        QAction* save = m_app->form->MenuItem("menu_FileSaveAs");
        QVERIFY(save->isEnabled());
        save->trigger();
        QVERIFY(SaveFileDialog::lastSuggestion().endsWith(" - " + LangText("label_OverviewRunOut", "").arg(10) + ".xlsx"));
        const QStringList lines = QString::fromUtf8(readFile(out.file("needs.csv")).mid(3)).split("\r\n");
        QCOMPARE(lines.value(0).split(',').value(5), LangText("label_OverviewRunsOut", ""));
        QCOMPARE(lines.value(2), QString("PP,45,30,500,15,20/03/2026,3"));
        // Closed, the screen is named in the history by its own title.
        m_app->form->CloseCurrentScreen();
        QVERIFY(!m_app->form->MenuItem("menu_FileSaveAs")->isEnabled());
        auto* history = m_app->form->findChild<QComboBox*>("ComboBox_Historic");
        QCOMPARE(history->itemText(history->count() - 1), TForm_Overview::ScreenTitleText());
    }

    void fitsTheWindow_data() { AddLanguageRows(); }
    void fitsTheWindow()
    {
        QFETCH(QByteArray, language);
        m_app = std::make_unique<MasterScreens>("ShowOverview=0\r\nLanguage=" + language + "\r\n");
        writeCompany();
        VERIFY_SCREEN_LAYOUT(*m_app->form, "menu_ViewOverview");
    }
};

QTEST_MAIN(TestOverview)
#include "tst_overview.moc"
