// The composition view: opened only when there are products, its product filter, the clicked line's
// data and composite picture, red components, and the export of its list.
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "support/RecordFixtures.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/TForm_ProdutoView.h"
#include "report/TForm2.h"
#include "shell/DesktopServices.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QTest>

using namespace testsupport;

namespace {

// Each line has quantity 1 and unit "un". The per-day figure is a fixed "99", so the view must
// show the stored value as it is. Moulds and cycles are given per line.
ProdutoRecord line(const QString& name, const QString& type, const QString& material, const QString& moulds,
                   const QString& cycles, bool composite = false)
{
    auto r = EmptyRecord<ProdutoRecord>();
    r.Produto = name;
    r.Tipo = type;
    r.MateriaPrima = material;
    r.Quant = "1";
    r.Un = "un";
    r.Ciclo = cycles;
    r.QuantDia = "99";
    r.Moldes = moulds;
    r.Composto = composite ? 1 : 0;
    r.Operacao = "Montagem";
    return r;
}

} // namespace

class TestProductView : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MasterScreens> m_app;

    // Opens the view through its menu action name. It returns null when the view refuses to open.
    TForm_ProdutoView* openScreen() { return m_app->open<TForm_ProdutoView>("menu_ViewProdDefinicao"); }
    // Entries read "name\ttype". If the entry is missing, QVERIFY2 fails with its text and leaves
    // this helper.
    void choose(TForm_ProdutoView* s, const QString& entry)
    {
        const int i = s->ComboBox_ProdutoView->findText(entry);
        QVERIFY2(i >= 0, qPrintable(entry));
        s->ComboBox_ProdutoView->setCurrentIndex(i);
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { m_app.reset(); }

private:
    // Rebuilds the application with the given options text, such as the language, and seeds five
    // lines. Tampa Azul has two plain lines that are not next to each other, and Kit Festa has two
    // composite lines.
    void start(const QByteArray& options = QByteArray())
    {
        // The old screens are dropped before the new application is built.
        m_app.reset();
        m_app = std::make_unique<MasterScreens>(options);
        WriteAllRecords(m_app->path(DataFile::Produtos),
                        std::vector<ProdutoRecord>{line("Tampa", "Azul", "Polipropileno", "8", "240"),
                                                   line("Kit", "Festa", "Tampa Azul", "1", "30", true),
                                                   line("Tampa", "Azul", "Masterbatch", "8", "240"),
                                                   line("Copo", "Azul", "Poliestireno", "4", "120"),
                                                   line("Kit", "Festa", "Copo Azul", "1", "30", true)});
    }

private Q_SLOTS:
    void opensOnlyWhenThereAreProducts()
    {
        QFile::remove(m_app->path(DataFile::Produtos));
        QVERIFY(!openScreen());
        // With no product file the view is not opened. LangMsg[16] is shown and the file is not
        // created.
        QCOMPARE(m_app->messages.texts(), QStringList({LangMsg[16]}));
        QVERIFY(!QFileInfo::exists(m_app->path(DataFile::Produtos)));
    }

    void showsEveryLineAndTheProductList()
    {
        auto* s = openScreen();
        QVERIFY(s);
        // The grid lists every line sorted by product name in column 0.
        QCOMPARE(columnTexts(s->StringGrid4, 0), QStringList({"Copo", "Kit", "Kit", "Tampa", "Tampa"}));
        QCOMPARE(s->StringGrid4->Cells(2, 0), LangText("label_23", QString::fromUtf8("Matéria Prima")));
        // The list holds the show-all entry plus one entry for each of the three distinct
        // products.
        QCOMPARE(s->ComboBox_ProdutoView->count(), 4);
        QCOMPARE(s->ComboBox_ProdutoView->currentIndex(), 0);
        // The show-all entry has the same "name\ttype" shape as the others, with an empty type.
        QCOMPARE(s->ComboBox_ProdutoView->currentText(), QString("( show all )\t"));
        QCOMPARE(s->ComboBox_ProdutoView->itemText(1), QString("Copo\tAzul"));
        QCOMPARE(s->ComboBox_ProdutoView->itemText(3), QString("Tampa\tAzul"));
        // Components of composite lines are red.
        const int kit = rowWith(s->StringGrid4, 2, "Tampa Azul");
        QCOMPARE(s->StringGrid4->StyleOf(2, kit).foreground, QColor(255, 0, 0));
        QVERIFY(s->StringGrid4->StyleOf(2, rowWith(s->StringGrid4, 2, "Masterbatch")).foreground != QColor(255, 0, 0));
    }

    // "( show all )" stands first and is told by its place: a name that sorts before it does not
    // take its place, and a product named like it is a product. In Portuguese it is translated.
    void showAllByItsPlace()
    {
        AppendOne(m_app->path(DataFile::Produtos), line("-Promo", "Azul", "Poliestireno", "1", "60"));
        AppendOne(m_app->path(DataFile::Produtos), line("( show all )", "", "Poliestireno", "1", "60"));
        auto* s = openScreen();
        QCOMPARE(s->ComboBox_ProdutoView->currentIndex(), 0);
        // A header row plus seven lines: the five seeded ones and the two appended.
        QCOMPARE(s->StringGrid4->RowCount(), 8);
        int named = -1;
        for (int i = 1; i < s->ComboBox_ProdutoView->count(); ++i)
            if (s->ComboBox_ProdutoView->itemText(i) == "( show all )\t")
                named = i;
        QVERIFY(named > 0);
        s->ComboBox_ProdutoView->setCurrentIndex(named);
        // Picking the product named "( show all )" filters to its one line and does not show
        // everything.
        QCOMPARE(columnTexts(s->StringGrid4, 0), QStringList({"( show all )"}));
        s->ComboBox_ProdutoView->setCurrentIndex(0);
        QCOMPARE(s->StringGrid4->RowCount(), 8);

        // start rewrites the product file, so the two appended lines are gone.
        start("Language=Portuguese\r\n");
        s = openScreen();
        QCOMPARE(s->ComboBox_ProdutoView->itemText(0), QString("( mostrar todos )\t"));
        choose(s, "Tampa\tAzul");
        s->ComboBox_ProdutoView->setCurrentIndex(0);
        // After a filter, going back to entry 0 shows all five lines again, in Portuguese too.
        QCOMPARE(s->StringGrid4->RowCount(), 6);
    }

    void choosingAProductFiltersItsLines()
    {
        auto* s = openScreen();
        // A clicked line fills the data boxes. Changing the filter must empty them again.
        clickCell(s->StringGrid4, 0, 1);
        QVERIFY(!s->Edit_ProdutoViewMoldes->text().isEmpty());
        choose(s, "Tampa\tAzul");
        // A header row plus the two Tampa Azul lines.
        QCOMPARE(s->StringGrid4->RowCount(), 3);
        QCOMPARE(columnTexts(s->StringGrid4, 2), QStringList({"Masterbatch", "Polipropileno"}));
        QCOMPARE(columnTexts(s->StringGrid4, 7), QStringList({"2", "1"})); // places in the listing
        QCOMPARE(s->Edit_ProdutoViewMoldes->text(), QString()); // emptied by the change
        choose(s, "Kit\tFesta");
        QCOMPARE(columnTexts(s->StringGrid4, 2), QStringList({"Copo Azul", "Tampa Azul"}));
        s->ComboBox_ProdutoView->setCurrentIndex(0);
        QCOMPARE(s->StringGrid4->RowCount(), 6);
    }

    void clickedLineShowsItsDataAndTheCompositeMark()
    {
        auto* s = openScreen();
        const int composite = rowWith(s->StringGrid4, 2, "Copo Azul");
        // For a composite line, the boxes show the stored moulds, cycles and per-day figure. The
        // composite picture appears and the moulds box is disabled.
        clickCell(s->StringGrid4, 1, composite);
        QCOMPARE(s->Edit_ProdutoViewMoldes->text(), QString("1"));
        QCOMPARE(s->Edit_ProdutoViewCiclo->text(), QString("30"));
        QCOMPARE(s->Edit_ProdutoViewQuantDia->text(), QString("99"));
        QVERIFY(s->Image_ProdutoViewCompst->isVisible());
        QVERIFY(!s->Edit_ProdutoViewMoldes->isEnabled());
        clickCell(s->StringGrid4, 1, rowWith(s->StringGrid4, 2, "Poliestireno"));
        QCOMPARE(s->Edit_ProdutoViewMoldes->text(), QString("4"));
        // Clicking a plain line hides the picture again.
        QVERIFY(!s->Image_ProdutoViewCompst->isVisible());
    }

    // The list drawn in two columns keeps its keys: Tab moves on to the next control.
    void tabLeavesTheProductList()
    {
        auto* s = openScreen();
        s->ComboBox_ProdutoView->setFocus();
        QVERIFY(s->ComboBox_ProdutoView->hasFocus());
        QTest::keyClick(s->ComboBox_ProdutoView, Qt::Key_Tab);
        QVERIFY(!s->ComboBox_ProdutoView->hasFocus());
    }

    void toFileExportsTheListShown()
    {
        ScopedRecordingDesktop desktop;
        auto* s = openScreen();
        choose(s, "Copo\tAzul");
        click(s->Button_ProdutoViewFile);
        // The export writes the list to TForm2's export file and opens that file in the text
        // editor through the desktop services.
        QCOMPARE(desktop->calls, QStringList({"openTextEditor " + TForm2::ExportFilePath()}));
        const QString text = QString::fromUtf8(readFile(TForm2::ExportFilePath()));
        // Only the filtered product's lines are written, under the grid's column captions.
        QVERIFY(text.contains("Poliestireno"));
        QVERIFY(!text.contains("Polipropileno"));
        QVERIFY(text.contains(LangText("label_6", "Tipo")));
    }
};

QTEST_MAIN(TestProductView)
#include "tst_productview.moc"
