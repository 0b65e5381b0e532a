// A grid whose rows are read on demand (setRowSource) shows, sorts, copies and prints the same rows
// as a grid holding the same texts; the movements view's rows read on demand give the texts of their
// records.
#include "report/GridPrint.h"
#include "report/TForm5.h"
#include "shell/GridRoutines.h"
#include "shell/StringGrid.h"
#include "stock/core/MovementList.h"
#include "store/RegionalSettings.h"
#include "support/ShellTestSupport.h"

#include <QTest>

using namespace testsupport;

namespace {

// Rows of texts read on demand; with numbered, every column numbers its texts for sorting.
class TextRows : public GridRows {
public:
    TextRows(std::vector<std::vector<QString>> rows, bool numbered) : m_rows(std::move(rows)), m_numbered(numbered) {}
    int count() const override { return int(m_rows.size()); }
    QString cell(int col, int row) const override { return m_rows[size_t(row)].at(size_t(col)); }
    bool textIds(int col, const std::vector<int>& rows, std::vector<int>& ids, std::vector<QString>& distinct) const override
    {
        if (!m_numbered)
            return false;
        // Every text of the column numbered, more than the rows asked for (as a source does).
        distinct.clear();
        QHash<QString, int> number;
        for (const auto& r : m_rows)
            if (!number.contains(r[size_t(col)])) {
                number.insert(r[size_t(col)], int(distinct.size()));
                distinct.push_back(r[size_t(col)]);
            }
        ids.clear();
        for (int r : rows)
            ids.push_back(number.value(m_rows[size_t(r)][size_t(col)]));
        return true;
    }

private:
    std::vector<std::vector<QString>> m_rows;
    bool m_numbered;
};

const QStringList kTitles = {"Item", "Qty", "Date", "Key"};

// Rows with ties in every column but the last, case differences and accents.
std::vector<std::vector<QString>> sampleRows()
{
    return {{"resina", "10", "02/01/2026", "2026-01-02"}, {"Tinta", "-4", "01/01/2026", "2026-01-01"},
            {"Resina", "10", "02/01/2026", "2026-01-02"}, {"Ácido", "7", "03/01/2026", "2026-01-03"},
            {"tinta", "-4", "01/01/2026", "2026-01-01"},  {"Resina", "2", "01/01/2026", "2026-01-01"},
            {"Água", "", "03/01/2026", "2026-01-03"},     {"resina", "10", "02/01/2026", "2026-01-02"}};
}

void prepare(StringGrid& grid)
{
    grid.setColCount(int(kTitles.size()));
    grid.setRowTexts(0, kTitles);
    for (int c = 0; c < grid.ColCount(); ++c)
        grid.setColWidths(c, 70);
    grid.setColWidths(3, 0); // a hidden sort key, as the screens have
    grid.setScreenTitle("Movements");
    grid.resize(400, 200);
}

std::unique_ptr<StringGrid> heldGrid()
{
    auto grid = std::make_unique<StringGrid>();
    prepare(*grid);
    SetDataRows(grid.get(), [] {
        std::vector<QStringList> rows;
        for (const auto& r : sampleRows())
            rows.emplace_back(r.begin(), r.end());
        return rows;
    }());
    return grid;
}

std::unique_ptr<StringGrid> readGrid(bool numbered)
{
    auto grid = std::make_unique<StringGrid>();
    prepare(*grid);
    grid->setRowSource(std::make_shared<TextRows>(sampleRows(), numbered));
    return grid;
}

QList<QStringList> texts(const StringGrid& grid)
{
    QList<QStringList> all;
    for (int r = 0; r < grid.RowCount(); ++r)
        all << grid.RowTexts(r);
    return all;
}

QList<QStringList> printed(const StringGrid& grid)
{
    auto form = BuildGridReport(&grid);
    QList<QStringList> fields;
    for (int k = 1; k <= TForm5::ColumnCount * 2; ++k)
        if (form->AlField(k))
            fields << form->AlField(k)->Lines;
    return fields;
}

} // namespace

class TestGridRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegionalSettings::setCurrent(RegionalSettings::pointLocale()); }

    void sortingCopyingAndPrintingGiveTheRowsOfHeldTexts_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::newRow("texts read per cell") << false;
        QTest::newRow("texts numbered by the source") << true;
    }
    void sortingCopyingAndPrintingGiveTheRowsOfHeldTexts()
    {
        QFETCH(bool, numbered);
        auto held = heldGrid();
        auto read = readGrid(numbered);
        QCOMPARE(read->RowCount(), held->RowCount());
        QVERIFY(read->rowSource());
        QCOMPARE(texts(*read), texts(*held));
        for (int col : {3, 0, 1, 2, 0}) {
            SortGridByColumn(held.get(), col);
            SortGridByColumn(read.get(), col);
            QCOMPARE(texts(*read), texts(*held));
            QCOMPARE(GridText(read.get()), GridText(held.get()));
            QCOMPARE(printed(*read), printed(*held));
            QVERIFY(read->rowSource()); // neither sorting nor copying nor printing took the texts in
        }
        // The model the view draws from says the same.
        QCOMPARE(read->model()->rowCount(), held->model()->rowCount());
        QCOMPARE(read->model()->index(4, 0).data().toString(), held->model()->index(4, 0).data().toString());
        // The texts as a list saved (and every other reader of the rows): then held, in the same order.
        QCOMPARE(read->rows(), held->rows());
        QVERIFY(!read->rowSource());
    }

    void aChangeOfACellOrOfTheRowsTakesTheTextsIn()
    {
        auto read = readGrid(true);
        auto held = heldGrid();
        SortGridByColumn(read.get(), 0);
        SortGridByColumn(held.get(), 0);
        read->setCells(1, 2, "99");
        held->setCells(1, 2, "99");
        QVERIFY(!read->rowSource());
        QCOMPARE(texts(*read), texts(*held));

        read = readGrid(false);
        read->setCells(0, 0, "Produto"); // a title: the rows stay read on demand
        QVERIFY(read->rowSource());
        QCOMPARE(read->Cells(0, 0), QString("Produto"));
        read->setRowCount(3);
        QVERIFY(!read->rowSource());
        QCOMPARE(read->RowCount(), 3);
        QCOMPARE(read->Cells(0, 2), QString("Tinta"));

        // A source without rows leaves one empty data row; ClearData lets a source go.
        read->setRowSource(std::make_shared<TextRows>(std::vector<std::vector<QString>>{}, true));
        QCOMPARE(read->RowCount(), 2);
        QCOMPARE(read->Cells(0, 1), QString());
        read = readGrid(true);
        read->ClearData();
        QVERIFY(!read->rowSource());
        QCOMPARE(read->RowCount(), 2);
        QCOMPARE(read->Cells(0, 0), QString("Item"));
    }

    void movementRowsGiveTheTextsOfTheirRecords()
    {
        std::vector<MovimRecord> records(4, EmptyRecord<MovimRecord>());
        const char* items[] = {"Resina", "Tinta", "Resina", "Tinta"};
        const char* quantities[] = {"10", "-4", "2.5", "x"};
        const char* dates[] = {"02/01/2026", "01/01/2026", "01/01/2026", "31/02/2026"};
        for (size_t i = 0; i < records.size(); ++i) {
            records[i].item.setText(items[i]);
            records[i].quantity.setText(quantities[i]);
            records[i].movementDate.setText(dates[i]);
            records[i].realDate.setText("05/01/2026");
            records[i].type.setText(i % 2 ? "SS" : "ES");
        }
        MovementList::Filter filter;
        const MovementList::Listing all = MovementList::List(records, filter, QDate(2026, 6, 1));
        QCOMPARE(all.rows->count(), 4);
        QCOMPARE(all.rows->rowTexts(2), std::vector<QString>({"Resina", "2.5", "ES", "01/01/2026", "05/01/2026",
                                                               "2026-01-01", "3", ""}));
        QCOMPARE(all.rows->cell(MovementList::ColSortKey, 3), QString()); // no date
        QCOMPARE(all.entries, QString("12.5"));
        QCOMPARE(all.exits, QString("-4"));
        QCOMPARE(all.damaged.size(), size_t(2)); // the quantity and the date of record 4
        QCOMPARE(all.items, QStringList({"Resina", "Tinta"}));
        // The numbers a sort takes name the texts the cells show.
        for (int col : {int(MovementList::ColItem), int(MovementList::ColQuantity), int(MovementList::ColType),
                        int(MovementList::ColMovementDate), int(MovementList::ColSortKey)}) {
            std::vector<int> ids;
            std::vector<QString> distinct;
            QVERIFY(all.rows->textIds(col, {3, 1, 0}, ids, distinct));
            QCOMPARE(ids.size(), size_t(3));
            QCOMPARE(distinct[size_t(ids[0])], all.rows->cell(col, 3));
            QCOMPARE(distinct[size_t(ids[1])], all.rows->cell(col, 1));
            QCOMPARE(distinct[size_t(ids[2])], all.rows->cell(col, 0));
        }
        filter.item = "Tinta";
        filter.collectItems = false;
        const MovementList::Listing tinta = MovementList::List(records, filter, QDate(2026, 6, 1));
        QCOMPARE(tinta.rows->count(), 2);
        QCOMPARE(tinta.rows->cell(MovementList::ColRecord, 1), QString("4"));
    }
};

QTEST_MAIN(TestGridRows)
#include "tst_gridrows.moc"
