// A production entry taken back: the entries behind a summary row, and the removal of one of them
// checked in the bytes of HorasProducao.DAT, StockProduto.DAT and MovimProduto.DAT, with every
// production view then equal to that of a company that never had the entry.
#include "masterdata/MasterTestSupport.h"
#include "orders/OrderRecords.h"
#include "production/core/EntryCorrection.h"
#include "production/core/ProductCosts.h"
#include "production/core/ProductionBooking.h"
#include "production/core/ProductionEntrySummary.h"
#include "production/core/ProductionQuantities.h"
#include "production/core/UtilisationIndices.h"
#include "production/ProductionTestSupport.h"
#include "production/TForm_ProdEntrada.h"
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Settings.h"
#include "shell/MessageBox.h"
#include "store/Clock.h"
#include "support/RecordFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace testsupport;
using namespace Production;

namespace {

QByteArray movementBytes(const QByteArray& item, const QByteArray& quantity, const QByteArray& date,
                         const QByteArray& type)
{
    return field(40, item) + field(10, quantity) + field(10, date) + field(10, "10/09/2026") + field(2, type);
}

HorasProducaoRecord noted(HorasProducaoRecord r, const QString& note)
{
    r.note = note;
    return r;
}

// Every production view of the company: the entry screen's summary, the quantities by month, the
// product costs and the utilisation of equipment and products, as the texts of their rows.
QStringList productionViews(const QString& folder)
{
    const auto entries = ReadAllRecordsIfExists<HorasProducaoRecord>(folder + DataFile::HorasProducao);
    QStringList texts;
    for (const SummaryRow& r : SummariseEntries(entries, ReadAllRecords<StockProdutoRecord>(folder + DataFile::StockProduto)).rows)
        texts << r.Cells().mid(0, SummaryRow::ColRowNumber).join('|');
    const ProductionEntries read = ReadProductionEntries(entries, ReadDate | ReadEntered | ReadHours);
    for (const QuantityRow& r : ProducedQuantities(read.entries, QDate(2026, 1, 1), QDate(2026, 12, 31)).rows) {
        QStringList cells{r.product};
        for (const auto& m : r.months)
            cells << QuantityCellText(m);
        texts << cells.join('|');
    }
    for (const CostRow& r : ProductCosts(entries, ReadAllRecordsIfExists<EquipamentoRecord>(folder + DataFile::Equipamentos),
                                         ReadAllRecordsIfExists<ProdutoRecord>(folder + DataFile::Produtos),
                                         ReadAllRecordsIfExists<MateriaPrimaRecord>(folder + DataFile::MateriasPrimas))
                                .rows)
        texts << CostRowTexts(r).join('|');
    UtilizSettings settings;
    settings.today = QDate(2026, 9, 10);
    for (UtilizMode mode : {UtilizMode::Equipment, UtilizMode::Product})
        for (const UtilizRow& r : ComputeUtilisation(read.entries, mode, QString(), settings).rows)
            texts << UtilizRowTexts(r).join('|');
    return texts;
}

} // namespace

class TestEntryCorrection : public QObject {
    Q_OBJECT
    std::unique_ptr<MasterScreens> m_app;
    QString m_entries, m_stock, m_movements;
    QByteArray m_stockBefore;

    TForm_ProdEntrada* open() { return m_app->open<TForm_ProdEntrada>("menu_EditProducaoEntradas"); }

    // The entries of the product listed, and the entry of the record (from 0) chosen.
    void choose(TForm_ProdEntrada* s, const QString& product, qint64 record)
    {
        doubleClickCell(s->StringGrid14, 0, rowWith(s->StringGrid14, 0, product));
        const int row = rowWith(s->StringGrid_ProdEntradas, EntryListRow::ColRecord, QString::number(record + 1));
        QVERIFY(row > 0);
        clickCell(s->StringGrid_ProdEntradas, 0, row);
        QVERIFY(s->Button_ProdEntradaDelete->isEnabled());
    }

private Q_SLOTS:
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2026, 9, 10), QTime(10, 0)));
        m_app = std::make_unique<MasterScreens>();
        m_entries = m_app->path(DataFile::HorasProducao);
        m_stock = m_app->path(DataFile::StockProduto);
        m_movements = m_app->path(DataFile::MovimProduto);
        auto pp = EmptyRecord<MateriaPrimaRecord>();
        pp.MateriaPrima = "PP";
        pp.Preco = "2";
        WriteAllRecords(m_app->path(DataFile::MateriasPrimas), std::vector<MateriaPrimaRecord>{pp});
        auto mesa = product("Mesa", "Pinho", "50", "2");
        mesa.Quant = "0.5";
        WriteAllRecords(m_app->path(DataFile::Produtos), std::vector<ProdutoRecord>{mesa, product("Vaso", "Verde", "20", "1")});
        auto engel = EmptyRecord<EquipamentoRecord>();
        engel.Equipamento = "Engel";
        engel.Quant = "1";
        engel.Custo = "12";
        WriteAllRecords(m_app->path(DataFile::Equipamentos), std::vector<EquipamentoRecord>{engel});
        WriteAllRecords(m_stock, std::vector<StockProdutoRecord>{stock("Mesa", "Pinho", "20", "5", "15", "01/09/2026"),
                                                                stock("Vaso", "Verde", "3", "0", "3", "01/09/2026")});
        m_stockBefore = readFile(m_stock);
        WriteAllRecords(m_entries, std::vector<HorasProducaoRecord>{
                                       noted(productionEntry("Mesa Pinho", "Engel", "08/09/2026", "40", "8 0 0 0 0 0"), "08Ana"),
                                       productionEntry("Vaso Verde", "Engel", "07/09/2026", "7", "2 1 0 0 0 0"),
                                       noted(productionEntry("Mesa Pinho", "Krauss", "09/09/2026", "50", "5 1 0 0 1 1"), "16J.Silva"),
                                       productionEntry("Mesa Pinho", "Engel", "09/09/2026", "30", "4 0 0 0 0 0", true)});
        HoursPerDay = 24;
    }
    void cleanup()
    {
        m_app.reset();
        Clock::clearFixed();
    }

    // A double click on a summary row lists its product's entries newest first (of one day the later
    // record first), with the shift and the operator from the note; nothing is chosen yet.
    void entriesOfASummaryRow()
    {
        auto* s = open();
        StringGrid* list = s->StringGrid_ProdEntradas;
        QCOMPARE(list->Cells(EntryListRow::ColEntered, 0), s->Label84->text());
        QVERIFY(!s->Button_ProdEntradaDelete->isEnabled());
        doubleClickCell(s->StringGrid14, 0, rowWith(s->StringGrid14, 0, "Mesa"));
        QCOMPARE(list->RowCount(), 4);
        QCOMPARE(list->RowTexts(1).mid(0, EntryListRow::ColDateKey),
                 QStringList({"09/09/2026", "Engel", "", "", "30", "0", "4", "0", "0", "0", "0", "0", "Yes"}));
        QCOMPARE(list->RowTexts(2).mid(0, EntryListRow::ColDateKey),
                 QStringList({"09/09/2026", "Krauss", "16", "J.Silva", "50", "0", "5", "1", "0", "0", "1", "1", ""}));
        QCOMPARE(list->RowTexts(3).mid(0, 4), QStringList({"08/09/2026", "Engel", "08", "Ana"}));
        QCOMPARE(columnTexts(list, EntryListRow::ColRecord), QStringList({"4", "3", "1"}));
        QVERIFY(!s->Button_ProdEntradaDelete->isEnabled());
        // Sorted by date (by its key), the oldest comes first; a click on a row chooses its entry.
        pressTitle(list, EntryListRow::ColDate);
        QCOMPARE(columnTexts(list, EntryListRow::ColRecord).first(), QString("1"));
        clickCell(list, 0, 1);
        QVERIFY(s->Button_ProdEntradaDelete->isEnabled());
        doubleClickCell(s->StringGrid14, 0, rowWith(s->StringGrid14, 0, "Vaso"));
        QCOMPARE(columnTexts(list, EntryListRow::ColRecord), QStringList({"2"}));
        QVERIFY(!s->Button_ProdEntradaDelete->isEnabled());
    }

    // An entry stored by mistake and taken back: the entry leaves HorasProducao.DAT, the stock is
    // as before it, cancelling movements follow the entry's own, and every view reads as in a
    // company that never had the entry.
    void entryTakenBack()
    {
        QTemporaryDir never;
        const QString neverFolder = never.path() + '/';
        for (const QString& name : QDir(m_app->companyFolder()).entryList({"*.DAT"}, QDir::Files))
            QFile::copy(m_app->path(name), neverFolder + name);
        const QByteArray entriesBefore = readFile(m_entries);

        auto* s = open();
        s->ComboBox_ProdEntrProduto->setCurrentIndex(s->ComboBox_ProdEntrProduto->findText("Mesa"));
        s->ComboBox_ProdEntrProdutoCor->setCurrentIndex(s->ComboBox_ProdEntrProdutoCor->findText("Pinho"));
        replaceText(s->ComboBox_ProdEntrRecurso, "Engel");
        replaceText(s->Edit_ProdEntrData, "06/09/2026");
        replaceText(s->Edit_ProdEntrEntrada, "125");
        replaceText(s->Edit_ProdEntrSaida, "12");
        replaceText(s->Edit_ProdEntrHProd, "8");
        click(s->Button_ProdEntradaAdd);
        QCOMPARE(recordsOf<HorasProducaoRecord>(m_entries).size(), size_t(5));
        QCOMPARE(recordsOf<StockProdutoRecord>(m_stock)[0].stock.text(), QString("133"));
        QVERIFY(productionViews(m_app->companyFolder()) != productionViews(neverFolder));

        choose(s, "Mesa", 4);
        m_app->messages.clear();
        click(s->Button_ProdEntradaDelete);
        QCOMPARE(m_app->messages.count(), 1);
        const MessageBox::Shown asked = MessageBox::shown().first();
        QVERIFY(asked.rejectDefault);
        for (const char* part : {"'Mesa Pinho'", "06/09/2026", "'Engel'", "125", "12", "8 / 0 / 0"})
            QVERIFY2(asked.text.contains(part), qPrintable(asked.text));
        QVERIFY(!asked.text.contains("below 0"));

        QCOMPARE(readFile(m_entries), entriesBefore);
        const auto stock = recordsOf<StockProdutoRecord>(m_stock);
        QCOMPARE(readFile(m_stock).mid(96), m_stockBefore.mid(96));
        QCOMPARE(QStringList({stock[0].product, stock[0].type, stock[0].stock, stock[0].available, stock[0].ordered, stock[0].date}),
                 QStringList({"Mesa", "Pinho", "20", "15", "5", "10/09/2026"}));
        QCOMPARE(readFile(m_movements), movementBytes("Mesa Pinho", "125", "06/09/2026", "EP")
                                            + movementBytes("Mesa Pinho", "-12", "06/09/2026", "RP")
                                            + movementBytes("Mesa Pinho", "-125", "06/09/2026", "EP")
                                            + movementBytes("Mesa Pinho", "12", "06/09/2026", "RP"));
        QCOMPARE(productionViews(m_app->companyFolder()), productionViews(neverFolder));
        // The screen reads the files again: the entry is gone from the summary and the list.
        QCOMPARE(s->StringGrid14->RowTexts(rowWith(s->StringGrid14, 0, "Mesa")).mid(0, 4),
                 QStringList({"Mesa", "Pinho", "20", "17"}));
        QCOMPARE(columnTexts(s->StringGrid_ProdEntradas, EntryListRow::ColRecord), QStringList({"4", "3", "1"}));
        QVERIFY(!s->Button_ProdEntradaDelete->isEnabled());
    }

    // An entry of hours only is taken back with an "HP" of minus its production hours; the stock
    // stays as it is, and the question says so.
    void operationOnlyTakenBack()
    {
        const auto records = recordsOf<HorasProducaoRecord>(m_entries);
        auto* s = open();
        choose(s, "Mesa", 3);
        m_app->messages.clear();
        click(s->Button_ProdEntradaDelete);
        QVERIFY(m_app->messages.texts()[0].contains(LangText("msg_EntryRemoveHoursOnly", "")));
        QCOMPARE(recordsOf<HorasProducaoRecord>(m_entries).size(), size_t(3));
        QCOMPARE(readFile(m_entries), QByteArray(reinterpret_cast<const char*>(records.data()), 3 * 156));
        QCOMPARE(readFile(m_stock), m_stockBefore);
        QCOMPARE(readFile(m_movements), movementBytes("Mesa Pinho", "-4", "09/09/2026", "HP"));
    }

    // Cancel writes nothing. A removal that takes the stock below 0 is allowed, but asked with the
    // figures; a file changed since the list was read is refused and the list read again.
    void cancelAndBelowZeroAndChangedFile()
    {
        auto* s = open();
        choose(s, "Mesa", 2); // 50 entered; the stock is 20
        m_app->messages.clear();
        m_app->messages.answer(MessageBox::Cancel);
        click(s->Button_ProdEntradaDelete);
        QVERIFY2(m_app->messages.texts()[0].contains("from 20 to -30"), qPrintable(m_app->messages.texts()[0]));
        QCOMPARE(readFile(m_stock), m_stockBefore);
        QCOMPARE(recordsOf<HorasProducaoRecord>(m_entries).size(), size_t(4));
        QVERIFY(!QFileInfo::exists(m_movements));

        // Meanwhile another entry goes (another PC): the list no longer shows the file.
        auto records = recordsOf<HorasProducaoRecord>(m_entries);
        records.erase(records.begin());
        WriteAllRecords(m_entries, records);
        const QByteArray entries = readFile(m_entries);
        m_app->messages.clear();
        click(s->Button_ProdEntradaDelete);
        QCOMPARE(m_app->messages.texts(), QStringList({LangText("msg_EntryChanged", "")}));
        QCOMPARE(readFile(m_entries), entries);
        QCOMPARE(readFile(m_stock), m_stockBefore);
        QCOMPARE(columnTexts(s->StringGrid_ProdEntradas, EntryListRow::ColRecord), QStringList({"3", "2"}));

        choose(s, "Mesa", 1);
        m_app->messages.clear();
        click(s->Button_ProdEntradaDelete); // accepted
        QCOMPARE(recordsOf<StockProdutoRecord>(m_stock)[0].stock.text(), QString("-30"));
        QCOMPARE(readFile(m_movements), movementBytes("Mesa Pinho", "-50", "09/09/2026", "EP"));
    }
};

QTEST_MAIN(TestEntryCorrection)
#include "tst_entrycorrection.moc"
