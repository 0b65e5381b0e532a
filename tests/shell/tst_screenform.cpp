// The conventions every screen takes from its base: the show handler's order, column shares, the
// Close button, closing from inside the show handler, the blue theme and the screen texts.
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/ListFillers.h"
#include "shell/ScreenForm.h"
#include "shell/StringGrid.h"
#include "support/ShellTestSupport.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace testsupport;

namespace {

// A small screen as the real ones are written: controls, texts, a load, lists, its own colouring.
class TForm_Demo : public ScreenForm {
public:
    // Builds every control with a fixed object name and geometry before any hook runs, so the show
    // handler finds them all. The grid gets 4 columns, and the shares, initial sort column and
    // first input are registered here for the base to use on show.
    explicit TForm_Demo(QWidget* parent = nullptr) : ScreenForm(parent)
    {
        Label1 = new QLabel(this);
        Label1->setObjectName("Label1");
        Label1->setGeometry(8, 8, 120, 20);
        Edit_DemoQuant = new QLineEdit(this);
        Edit_DemoQuant->setObjectName("Edit_DemoQuant");
        Edit_DemoQuant->setGeometry(8, 30, 100, 22);
        ComboBox_DemoEquip = new QComboBox(this);
        ComboBox_DemoEquip->setObjectName("ComboBox_DemoEquip");
        ComboBox_DemoEquip->setGeometry(120, 30, 150, 22);
        CheckBox_DemoDone = new QCheckBox(this);
        CheckBox_DemoDone->setObjectName("CheckBox_DemoDone");
        CheckBox_DemoDone->setGeometry(290, 30, 180, 22);
        StringGrid1 = new StringGrid(this);
        StringGrid1->setObjectName("StringGrid1");
        StringGrid1->setColCount(4);
        StringGrid1->setColWidths(3, 0); // record number + 1
        // Row 0 is the title row and is skipped. Column 2 holds k*7%5-2 for k = 1..8, which gives
        // 0, 2, -1, 1, -2, 0, 2, -1, so the rows for k = 3, 5 and 8 are painted red.
        StringGrid1->setCellStyler([this](int col, int row, CellStyle& s) {
            if (row >= 1 && col == 2 && StringGrid1->Cells(2, row).startsWith('-'))
                s.foreground = QColor(255, 0, 0);
        });
        Button_DemoClose = new TRe2Buttn("Close", this);
        Button_DemoClose->setObjectName("Button_DemoClose");
        // The three shares sum to 1 and cover columns 0 to 2 only. Each visible width is its share
        // of the grid's inner width, for example column 1 = qRound(inner * 0.25), as the test
        // checks.
        setColumnShares({0.5, 0.25, 0.25});
        // Column 1 holds types[k % 4]. For k = 1..8 that is azul, Branco, Amarelo, Verde,
        // repeated. The test expects Amarelo, Amarelo, azul, azul, Branco, Branco, Verde, Verde,
        // so the lowercase "azul" sorts between the capitalised names.
        setInitialSortColumn(1);
        // The test checks that this edit has focus once the window is active.
        setFirstInput(Edit_DemoQuant);
    }

    // Gives the base the button it wires for closing and the grid it sizes and sorts.
    QAbstractButton* CloseButton() const override { return Button_DemoClose; }
    StringGrid* MainGrid() const override { return StringGrid1; }

    // Each hook appends its name, so the tests can compare the exact order the base calls them in.
    QStringList steps;
    bool hourglassDuringLoad = false;
    // Makes FillLists call the equipment list filler, which closedWhileShowingStopsTheShow needs
    // to trigger a close during the show.
    bool useEquipment = false;

    QLabel* Label1;
    QLineEdit* Edit_DemoQuant;
    QComboBox* ComboBox_DemoEquip;
    QCheckBox* CheckBox_DemoDone;
    StringGrid* StringGrid1;
    TRe2Buttn* Button_DemoClose;

protected:
    // Each call takes a language key and a fallback text. Without a language file the fallback is
    // shown, and keys missing from an open file keep their fallback too.
    void ApplyFormLanguage() override
    {
        steps << "texts";
        SetCaption(Label1, "label_31", "Produto");
        SetCaption(CheckBox_DemoDone, "label_46", "Arquivar Encomenda");
        SetHeading(StringGrid1, 0, "label_31", "Produto");
        SetHeading(StringGrid1, 1, "label_6", "Tipo");
        SetHeading(StringGrid1, 2, "label_96", "Disponivel");
    }
    void LoadData() override
    {
        steps << "load";
        // overrideCursor() returns null when no override is set, so it is tested for null before
        // its shape is read.
        hourglassDuringLoad = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        GridUpdate update(StringGrid1);
        const QStringList types{"Verde", "azul", "Branco", "Amarelo"};
        // 9 rows are the title row 0 plus the data rows k = 1..8.
        StringGrid1->setRowCount(9);
        for (int k = 1; k <= 8; ++k)
            StringGrid1->setRowTexts(k, {QString("Copo %1").arg(k), types[k % 4], QString::number(k * 7 % 5 - 2), QString::number(k)});
    }
    void FormResize() override
    {
        steps << "resize";
        // The step is recorded first; the base's resize handling then still runs.
        ScreenForm::FormResize();
    }
    void FillLists() override
    {
        steps << "lists";
        if (useEquipment)
            FillEquipmentList(ComboBox_DemoEquip);
    }
    // Recorded only when the show completes; a close during the show leaves it out.
    void AfterShow() override { steps << "after"; }
    // The close tests expect this exactly once, however often Close is clicked.
    void FormCloseScreen() override { steps << "close"; }
    void resizeEvent(QResizeEvent* event) override
    {
        // The grid keeps 8 px side margins and leaves 100 px below for the button. At 640x400 the
        // grid is 624x300 and the button sits at (550, 366).
        StringGrid1->setGeometry(8, 60, width() - 16, height() - 100);
        Button_DemoClose->setGeometry(width() - 90, height() - 34, 75, 25);
        ScreenForm::resizeEvent(event);
    }
};

// Collects one column's data rows, starting at row 1 so the title row is excluded. A grid with
// only a title row gives an empty list.
QStringList column(const StringGrid* grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid->RowCount(); ++r)
        texts << grid->Cells(col, r);
    return texts;
}

} // namespace

class TestScreenForm : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TempFolder> m_folder;

private Q_SLOTS:
    void init()
    {
        // A fresh folder per test; DatabaseFolder points into it until cleanup() removes it.
        m_folder = std::make_unique<TempFolder>();
        DatabaseFolder = m_folder->path();
        // Set again before each test because blueThemePaintsTheGradient turns it off.
        BlueTheme = true;
    }
    void cleanup() { m_folder.reset(); }

    void showFollowsTheConvention()
    {
        FakeShell shell;
        auto* screen = new TForm_Demo(&shell.window);
        shell.window.resize(640, 400);
        screen->resize(640, 400);
        shell.window.show();
        // Waiting for activation lets the show handler finish, so focus and texts can be checked.
        QVERIFY(QTest::qWaitForWindowActive(&shell.window));
        QCOMPARE(screen->steps, QStringList({"texts", "load", "resize", "lists", "after"}));
        QVERIFY(screen->hourglassDuringLoad);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(screen->Edit_DemoQuant->hasFocus());
        QCOMPARE(screen->Label1->text(), QString("Produto"));
        QCOMPARE(screen->StringGrid1->Cells(2, 0), QString("Disponivel"));
        QCOMPARE(column(screen->StringGrid1, 1),
                 QStringList({"Amarelo", "Amarelo", "azul", "azul", "Branco", "Branco", "Verde", "Verde"}));

        StringGrid* grid = screen->StringGrid1;
        // Width minus the frame on both sides. For example, 624 px with a frame of 1 gives 622,
        // and 622 * 0.25 = 155.5 rounds to 156.
        const int inner = grid->width() - 2 * grid->frameWidth();
        QCOMPARE(grid->ColWidths(1), qRound(inner * 0.25));
        QCOMPARE(grid->ColWidths(3), 0);
        // The screen grows: the shares follow.
        screen->resize(800, 400);
        QCOMPARE(grid->ColWidths(1), qRound((grid->width() - 2 * grid->frameWidth()) * 0.25));
        // Showing again does not load again.
        screen->hide();
        screen->show();
        QCOMPARE(screen->steps.count("load"), 1);
        delete screen;
    }

    void closeButtonReleasesTheScreenOnce()
    {
        FakeShell shell;
        QPointer<TForm_Demo> screen = new TForm_Demo(&shell.window);
        shell.window.show();
        QSignalSpy closing(screen.data(), &ScreenForm::screenClosing);
        // The second click must be ignored: one close step, one signal and one ScreenClosed call.
        click(screen->Button_DemoClose);
        click(screen->Button_DemoClose);
        QCOMPARE(screen->steps.count("close"), 1);
        QCOMPARE(closing.count(), 1);
        QCOMPARE(shell.calls, QStringList({"ScreenClosed"}));
        QVERIFY(screen->IsClosing());
        QVERIFY(screen->isHidden());
        // The screen is still usable up to here, so it was released with deleteLater. Running the
        // deferred deletes is what empties the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
    }

    void closeButtonWorksBeforeTheFirstShow()
    {
        FakeShell shell;
        QPointer<TForm_Demo> screen = new TForm_Demo(&shell.window);
        // Called by hand because no show has happened yet to wire the button.
        screen->WireCloseButton();
        screen->Button_DemoClose->click();
        QCOMPARE(shell.count("ScreenClosed"), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
    }

    void closedWhileShowingStopsTheShow()
    {
        // No equipment yet: the list filler has the main window open the equipment screen, which
        // first presses the current screen's Close button.
        FakeShell shell;
        QPointer<TForm_Demo> screen = new TForm_Demo(&shell.window);
        screen->useEquipment = true;
        // Stands in for the equipment screen, which presses the current screen's Close when the
        // menu command runs.
        shell.onMenuCommand = [&](const QString&) { screen->CloseButton()->click(); };
        shell.window.show();
        QCOMPARE(shell.calls, QStringList({"ParkOverlayPanels", "RunMenuCommand menu_EditEquip", "ScreenClosed"}));
        // The show stops after the close: no "after" step follows.
        QCOMPARE(screen->steps, QStringList({"texts", "load", "resize", "lists", "close"}));
        // A sort by column 1 would have put "Copo 3" (Amarelo) first.
        QCOMPARE(column(screen->StringGrid1, 0).first(), QString("Copo 1")); // not sorted
        QVERIFY(!QApplication::overrideCursor());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
    }

    void blueThemePaintsTheGradient()
    {
        FakeShell shell;
        auto* screen = new TForm_Demo(&shell.window);
        shell.window.resize(640, 400);
        screen->resize(640, 400);
        shell.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
        QImage image = screen->grab().toImage();
        // Sampled near the top edge, where the first gradient band is drawn.
        QCOMPARE(image.pixelColor(400, 2), QColor(197, 228, 252));
        const auto bands = GradientBands(640, 400, BlueThemeTop, BlueThemeBottom, screen->depth());
        // Pixel row 399 lies in band 399 / band height. With bands 4 px high, for example, that is
        // band 99.
        QCOMPARE(image.pixelColor(630, 399), bands[size_t(399 / bands[0].rect.height())].color);

        BlueTheme = false;
        image = screen->grab().toImage();
        QVERIFY(image.pixelColor(400, 2) != QColor(197, 228, 252));
        delete screen;
    }

    void textsComeFromTheLanguageFile()
    {
        FakeShell shell;
        const QString lng = m_folder->file("Quorvale.LNG");
        writeFile(lng, "[English]\r\nlabel_31=Product\r\nlabel_96=Available\r\n");
        OpenLanguageFile(lng);
        auto* screen = new TForm_Demo(&shell.window);
        shell.window.show();
        QCOMPARE(screen->Label1->text(), QString("Product"));
        QCOMPARE(screen->CheckBox_DemoDone->text(), QString("Arquivar Encomenda"));
        QCOMPARE(screen->StringGrid1->Cells(0, 0), QString("Product"));
        QCOMPARE(screen->StringGrid1->Cells(2, 0), QString("Available"));
        // Closed so that later tests see the fallback texts again.
        CloseLanguageFile();
        delete screen;
    }
};

QTEST_MAIN(TestScreenForm)
#include "tst_screenform.moc"
