/*
 * The program's main window: it builds the menu bar, the toolbar with its history list, and a
 * client panel that holds the company chooser, the overlay panels and at most one hosted screen at
 * a time. The constructor builds the widgets and reads the start-up settings; the first show runs
 * FormShow, which puts up the chooser and then opens a start company or offers to add one.
 * Button_SuplierClick goes through StartCompany or AddCompany, then OpenCompanyFiles, then
 * FinishCompanyChoice, which turns the menus on. Menu items reach RunScreenCommand and OpenScreen,
 * and a screen closes through its own close button, so the hosting state is held in the shared
 * CurrentCloseButton, CurrentGrid, CurrentSession, CurrentCompany and DatabaseFolder. An
 * application-wide event filter handles the wheel, Enter, Escape and F1, and a timer re-reads a
 * read-only company while its holder writes to it.
 */
#include "shell/TForm1.h"

#include "accessories/core/ProgramInfo.h"
#include "accessories/TFormAbout.h"
#include "accessories/TForm_Feedback.h"
#include "accessories/TRe2Buttn.h"
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "i18n/core/LanguageFile.h"
#include "i18n/core/Settings.h"
#include "i18n/core/SettingsFiles.h"
#include "i18n/TFormOptions.h"
#include "masterdata/core/DailyQuantities.h"
#include "report/GridPrint.h"
#include "report/ListFiles.h"
#include "report/TForm2.h"
#include "shell/Application.h"
#include "shell/core/Companies.h"
#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/core/GridPrinting.h"
#include "shell/MessageBox.h"
#include "shell/ScreenForm.h"
#include "shell/StringGrid.h"
#include "shell/GridRoutines.h"
#include "shell/Theme.h"
#include "shell/ToolbarIcons.h"
#include "store/Clock.h"
#include "store/CompanyCheck.h"
#include "store/CompanySession.h"
#include "store/NeutralFormat.h"
#include "store/RecordFile.h"
#include "store/Records.h"
#include "store/StoreError.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// How many items the history list's drop-down shows at the start and again after the list is
// cleaned. ScreenClosed raises the limit by one whenever the list holds more entries than that, so
// the drop-down does not need to scroll: with 8 visible and a ninth title added, the limit becomes
// 9.
constexpr int kHistoryDropDown = 8;
// The property of a hosted screen that names the menu command which opened it.
constexpr char kMenuCommandProperty[] = "menuCommand";
// The history list's entry that empties it, always its second item.
constexpr int kCleanListIndex = 1;

// Read on each call rather than stored, so the text follows the current language. It is used both
// when the history list is built and after ApplyLanguage.
QString CleanListText() { return LangText(QStringLiteral("label_cleanlist"), QStringLiteral("( clean list )")); }

// The message for a company folder that cannot be made: the language text, a '\r' line break (the
// line break every message text here uses), then the folder in the platform's own separators.
// StartCompany and AddCompany both show it.
QString CannotCreateFolderText(const QString& folder)
{
    return LangText(QStringLiteral("msg_CannotCreateFolder"), QStringLiteral("Cannot create the folder:")) + QLatin1Char('\r')
           + QDir::toNativeSeparators(folder);
}
// Where the chooser panel sits in the client area. BuildChooser places it here, and
// ShowCompanyChooser moves it back each time it is shown.
constexpr int kChooserLeft = 136;
constexpr int kChooserTop = 40;
// Left edge and width of the large title label. The constructor derives the first window width
// from them: 398 + 246 + 56 = 700 pixels.
constexpr int kLabel61Left = 398;
constexpr int kLabel61Width = 246;

// Menu items whose language key differs from their name.
const QHash<QString, QString>& languageKeyOverrides()
{
    // Built once, on the first call. ApplyLanguage looks up each menu item's name here and, when
    // it is not listed, uses the name itself as the language key; only these three items read
    // another item's key.
    static const QHash<QString, QString> keys{
        {QStringLiteral("menu_ToolsBackupBackup"), QStringLiteral("menu_FileBackupBackup")},
        {QStringLiteral("menu_ToolsBackupRevert"), QStringLiteral("menu_FileBackupRevert")},
        {QStringLiteral("menu_ViewGlobal"), QStringLiteral("menu_ViewGeneral")},
    };
    // Returned by reference, so every caller shares the one static map.
    return keys;
}

// The action RequestProgramEnd runs. By default it posts a queued quit to the application, so the
// quit happens once control is back in the event loop and not inside the constructor that asked
// for it. SetProgramEndHandler replaces it, and an empty function leaves only the flag set.
std::function<void()>& programEndHandler()
{
    static std::function<void()> handler = [] {
        // Qt::QueuedConnection defers the call to QCoreApplication::quit until the event loop runs
        // it.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    return handler;
}

// True only for a QMessageBox. F1 and the help button use it to give no context help while a
// message box is the active window.
bool IsMessageBox(QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }

// The menu bar's items a little closer together than the style has them, so that the whole bar,
// Help included, fits the narrowest window in every language.
class CompactMenuBarStyle : public QProxyStyle {
public:
    // The proxy wraps a new style of the same name as the application's, so the menu bar otherwise
    // looks like every other widget. BuildMenus parents it to the menu bar, which then deletes it.
    CompactMenuBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        // Only the spacing between menu bar items changes: it is capped at 2 pixels, and a style
        // that already uses less keeps its own value. Every other metric passes through unchanged.
        return metric == PM_MenuBarItemSpacing ? std::min(value, 2) : value;
    }
};

} // namespace

// The client area below the toolbar: screens and overlay panels live here; with the blue theme it
// is painted with the gradient.
class TForm1::ClientPanel : public QWidget {
public:
    // The panel keeps a pointer to the main window only so that its resize can move the title
    // label through PlaceLabel61.
    ClientPanel(TForm1* form, QWidget* parent) : QWidget(parent), m_form(form) { setObjectName(QStringLiteral("ClientArea")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Without the blue theme the panel paints nothing itself.
        if (!BlueTheme)
            return;
        QPainter p(this);
        PaintGradient(this, p, BlueThemeTop, BlueThemeBottom);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // The fill starts one pixel down, leaving the client area's top line uncovered. OpenScreen
        // and menu_HelpFeedbackClick give a screen the same (0, 1, width, height - 1) rectangle,
        // so a hosted screen keeps that size as the window grows; qMax keeps the height at 0 for a
        // panel less than one pixel high.
        const QRect fill(0, 1, width(), qMax(0, height() - 1));
        for (QObject* child : children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w)
                continue;
            // Only hosted screens and the children named like the two full-size overlays follow
            // the panel's size. The chooser keeps its fixed place, and the title label is moved
            // just below.
            if (qobject_cast<ScreenForm*>(w) || w->objectName() == QLatin1String("Panel_ReportPreview")
                || w->objectName() == QLatin1String("Panel_EncomProduto_temp"))
                w->setGeometry(fill);
        }
        m_form->PlaceLabel61();
        update();
    }

private:
    TForm1* m_form;
};

// ---------------------------------------------------------------------------------------------
// Creation

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    // The object name is also the name other code can look the window up by.
    setObjectName(QStringLiteral("TForm1"));
    // Computed first: the installation check, the settings files and the help file are all paths
    // inside this folder.
    ProgramFolder = ComputeProgramFolder();
    CurrentCompany.clear();
    PreviousDatabaseFolder.clear();
    // Makes this window the one Shell() returns. The destructor clears it only while it still is.
    SetShell(this);

    // An incomplete installation is reported and the end is requested, but construction goes on
    // and still builds the widgets; with the default handler the quit is only queued.
    if (!InstallationComplete(ProgramFolder)) {
        MessageBox::information(InstallationMessage());
        RequestProgramEnd();
    }

    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("Central"));
    auto* layout = new QVBoxLayout(m_central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(m_central);

    BuildMenus();
    BuildToolbar();
    layout->addWidget(Panel_Toolbar);
    m_client = new ClientPanel(this, m_central);
    layout->addWidget(m_client, 1);

    // The large grey title in the client area. The geometry set here is only its first place;
    // PlaceLabel61 keeps it at a fixed distance from the bottom-right corner after every resize.
    Label61 = new QLabel(QStringLiteral("Quorvale"), m_client);
    Label61->setObjectName(QStringLiteral("Label61"));
    QFont big = Label61->font();
    big.setPointSize(30);
    big.setBold(true);
    Label61->setFont(big);
    QPalette lp = Label61->palette();
    lp.setColor(QPalette::WindowText, QColor(170, 170, 170));
    Label61->setPalette(lp);
    Label61->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label61->setGeometry(kLabel61Left, 200, kLabel61Width, 56);

    // The chooser and the overlay panels must exist before they are parked and themed.
    BuildChooser();
    BuildOverlayPanels();

    // Overlay panels wait out of sight.
    ParkChooser();
    ParkOverlayPanels();
    // No screen is hosted yet. The print, save and close paths all test these two pointers before
    // using them.
    CurrentCloseButton = nullptr;
    CurrentGrid = nullptr;

    // The design size: the client area fits the large title with a margin; the window can never
    // be smaller than 640 x 460.
    const int captionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The minimum also bounds a stored size: ReadStartupSettings raises a stored width or height
    // below it to 640 or 460.
    setMinimumSize(640, 460);
    // The first width is 700 pixels; the height is the menu bar's height, the title bar's height
    // and 315 pixels for the client area.
    resize(kLabel61Left + kLabel61Width + 56, menuBar()->sizeHint().height() + captionHeight + 315);
    move(Settings::DefaultLeft, Settings::DefaultTop);

    // Installed on the whole application, so eventFilter sees the events of every object, those of
    // dialogs and other windows included. This is how the wheel, Enter, Escape and F1 are handled
    // program-wide.
    qApp->installEventFilter(this); // the main window previews keys
    m_followTimer = new QTimer(this);
    m_followTimer->setObjectName(QStringLiteral("Timer_FollowDisk"));
    // 3000 ms. The timer is only started by FinishCompanyChoice, and only for a company opened
    // read-only.
    m_followTimer->setInterval(kFollowDiskInterval);
    connect(m_followTimer, &QTimer::timeout, this, [this] { FollowDisk(); });
    // Run last because reading the settings applies the language to widgets built above: the menu
    // items, the chooser, the history list and the preview.
    RunGuarded([this] { ReadStartupSettings(); });
    // Help context 12 is the chooser's; FormShow sets it again once the window is shown.
    SetHelpContext(12);
}

TForm1::~TForm1()
{
    // Removed first, so no event reaches the filter while the window's members are being
    // destroyed.
    qApp->removeEventFilter(this);
    // The hosted screen's close button and grid are those of the main window in charge: a window
    // that another one replaced (tests make several) leaves them to it.
    if (Shell() == this) {
        // The shared hosting pointers are cleared only by the window that owns them.
        SetShell(nullptr);
        CurrentCloseButton = nullptr;
        CurrentGrid = nullptr;
    }
    // The settings files close with the main window.
    ProgramIni.reset();
    DataIni.reset();
}

// The installation counts as complete when the program folder holds the settings file and the
// sample company's Produtos file. menu_FileDeleteClick therefore keeps the sample folder.
bool TForm1::InstallationComplete(const QString& programFolder)
{
    return QFileInfo::exists(programFolder + Settings::FileName)
           && QFileInfo::exists(programFolder + QStringLiteral("Test_database/") + DataFile::Produtos);
}

QString TForm1::InstallationMessage()
{
    // The lines are separated with '\r', as every message text in this file is.
    return QStringLiteral("Software was not extracted correctly.\rPlease re-install it from archive\r"
                          "(don't forget to extract with paths...)");
}

// Replaces the shared handler for every later RequestProgramEnd call.
void TForm1::SetProgramEndHandler(std::function<void()> handler) { programEndHandler() = std::move(handler); }

void TForm1::RequestProgramEnd()
{
    // The flag is set before the handler runs, so it holds even when the handler returns without
    // ending anything.
    m_terminateRequested = true;
    if (programEndHandler())
        programEndHandler()();
}

// Adds a submenu, or a top-level menu when parentMenu is null. Both the QMenu and its action get
// the name: MenuItem returns the action for enabling, and ApplyLanguage finds the QMenu by that
// name to set its title. The English caption is kept in m_designCaptions as the default text for
// translation.
QMenu* TForm1::AddMenu(QMenu* parentMenu, const char* name, const QString& caption)
{
    QMenu* menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    m_items.insert(QString::fromLatin1(name), menu->menuAction());
    m_designCaptions.insert(QString::fromLatin1(name), caption);
    return menu;
}

// Registers an action by name with its English caption. A null handler leaves the action
// unconnected: the caller connects it itself (print, preview) or it stays inert (Moldes, Archive,
// calc). A handler runs through RunGuarded on each trigger.
QAction* TForm1::AddItem(QMenu* menu, const char* name, const QString& caption, void (TForm1::*handler)())
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    m_items.insert(QString::fromLatin1(name), a);
    m_designCaptions.insert(QString::fromLatin1(name), caption);
    if (handler)
        connect(a, &QAction::triggered, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
    return a;
}

void TForm1::BuildMenus()
{
    // The compact style is parented to the menu bar so it is deleted with the bar.
    auto* compact = new CompactMenuBarStyle;
    compact->setParent(menuBar());
    menuBar()->setStyle(compact);

    // Each separator is a disabled "|" action on the menu bar itself. It goes into m_items but not
    // into m_designCaptions, so ApplyLanguage never changes its text.
    auto separatorItem = [this](const char* name) {
        QAction* a = menuBar()->addAction(QStringLiteral("|"));
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(false);
        m_items.insert(QString::fromLatin1(name), a);
    };

    QMenu* file = AddMenu(nullptr, "menu_File", QStringLiteral("&File"));
    AddItem(file, "menu_FileNew", QStringLiteral("&New Company..."), &TForm1::menu_FileNewClick);
    AddItem(file, "menu_FileOpen", QStringLiteral("&Open Company..."), &TForm1::menu_FileOpenClick);
    AddItem(file, "menu_FileDelete", QStringLiteral("&Delete Company"), &TForm1::menu_FileDeleteClick);
    file->addSeparator();
    AddItem(file, "menu_FileOptions", QStringLiteral("Op&tions..."), &TForm1::menu_FileOptionsClick);
    file->addSeparator();
    // Print and Print Preview share one handler, which tells them apart by the action passed in as
    // sender: anything other than menu_FilePrint means preview.
    QAction* print = AddItem(file, "menu_FilePrint", QStringLiteral("&Print Grid..."), nullptr);
    connect(print, &QAction::triggered, this, [this, print] { RunGuarded([&] { menu_FilePrintClick(print); }); });
    QAction* preview = AddItem(file, "menu_PrintPreview", QStringLiteral("Print Pre&view..."), nullptr);
    connect(preview, &QAction::triggered, this, [this, preview] { RunGuarded([&] { menu_FilePrintClick(preview); }); });
    AddItem(file, "menu_FileSaveAs", QStringLiteral("Save List &As ..."), &TForm1::menu_FileSaveAsClick);
    AddItem(file, "menu_CopytoMemory", QStringLiteral("&Copy to Memory"), &TForm1::menu_CopytoMemoryClick);
    file->addSeparator();
    AddItem(file, "menu_FileExit", QStringLiteral("E&xit"), &TForm1::menu_FileExitClick);

    separatorItem("menu_N1");

    QMenu* defs = AddMenu(nullptr, "menu_EditDefinicoes", QStringLiteral("&Definitions"));
    AddItem(defs, "menu_EditMateriaPrima", QStringLiteral("Raw &Material"), &TForm1::menu_EditMateriaPrimaClick);
    AddItem(defs, "menu_EditProduto", QStringLiteral("&Products"), &TForm1::menu_EditProdutoClick);
    AddItem(defs, "menu_EditFornecedor", QStringLiteral("&Suppliers"), &TForm1::menu_EditFornecedorClick);
    AddItem(defs, "menu_EditCliente", QStringLiteral("&Clients"), &TForm1::menu_EditClienteClick);
    AddItem(defs, "menu_EditEquip", QStringLiteral("&Equipments"), &TForm1::menu_EditEquipClick);
    // Registered and translated like the others but disabled and hidden, with no handler.
    QAction* moldes = AddItem(defs, "menu_EditTools", QStringLiteral("M&oldes"), nullptr);
    moldes->setEnabled(false);
    moldes->setVisible(false);

    QMenu* stocks = AddMenu(nullptr, "menu_EditStocks", QStringLiteral("&Stocks"));
    AddItem(stocks, "menu_EditStockMatPrima", QStringLiteral("Raw &Material"), &TForm1::menu_EditStockMatPrimaClick);
    AddItem(stocks, "menu_EditStockProduto", QStringLiteral("&Product"), &TForm1::menu_EditStockProdutoClick);

    QMenu* production = AddMenu(nullptr, "menu_EditProducao", QStringLiteral("Prod&uction"));
    AddItem(production, "menu_EditProducaoEntradas", QStringLiteral("&Entries"), &TForm1::menu_EditProducaoEntradasClick);

    QMenu* orders = AddMenu(nullptr, "menu_EditEncomendas", QStringLiteral("&Orders"));
    AddItem(orders, "menu_EditEncomMatPrima", QStringLiteral("Raw &Material"), &TForm1::menu_EditEncomMatPrimaClick);
    AddItem(orders, "menu_EditEncomProduto", QStringLiteral("&Product"), &TForm1::menu_EditEncomProdutoClick);

    separatorItem("menu_N2");

    QMenu* plan = AddMenu(nullptr, "menu_Plan", QStringLiteral("[ &Plan ]"));
    AddItem(plan, "menu_PlanStockMatPrima", QStringLiteral("Raw Mat. &Stock"), &TForm1::menu_PlanStockMatPrimaClick);
    AddItem(plan, "menu_PlanEncomenda", QStringLiteral("&Orders"), &TForm1::menu_PlanEncomendaClick);
    AddItem(plan, "menu_PlanProducao", QStringLiteral("&Production (graph)"), &TForm1::menu_PlanProducaoClick);
    plan->addSeparator();
    AddItem(plan, "menu_ViewGlobal", QStringLiteral("&Global View"), &TForm1::menu_ViewGlobalClick);

    QMenu* view = AddMenu(nullptr, "menu_View", QStringLiteral("&View"));
    AddItem(view, "menu_ViewOverview", QStringLiteral("O&verview"), &TForm1::menu_ViewOverviewClick);
    view->addSeparator();
    QMenu* viewStock = AddMenu(view, "menu_ViewStock", QStringLiteral("&Stock"));
    AddItem(viewStock, "menu_ViewStockMatPrima", QStringLiteral("Raw &Material"), &TForm1::menu_ViewStockMatPrimaClick);
    AddItem(viewStock, "menu_ViewStockProduto", QStringLiteral("&Product"), &TForm1::menu_ViewStockProdutoClick);
    QMenu* viewProduct = AddMenu(view, "menu_ViewProduto", QStringLiteral("&Product"));
    AddItem(viewProduct, "menu_ViewProdDefinicao", QStringLiteral("&Composição"), &TForm1::menu_ViewProdDefinicaoClick);
    QMenu* viewMoves = AddMenu(view, "menu_ViewMovimentos", QStringLiteral("&Transfering"));
    AddItem(viewMoves, "menu_ViewMovimMatPrima", QStringLiteral("Raw &Material"), &TForm1::menu_ViewMovimMatPrimaClick);
    AddItem(viewMoves, "menu_ViewMovimProduto", QStringLiteral("&Product"), &TForm1::menu_ViewMovimProdutoClick);
    QMenu* viewOrders = AddMenu(view, "menu_ViewEncomendas", QStringLiteral("&Orders"));
    AddItem(viewOrders, "menu_ViewEncomMatPrima", QStringLiteral("Raw &Material"), &TForm1::menu_ViewEncomMatPrimaClick);
    AddItem(viewOrders, "menu_ViewEncomProduto", QStringLiteral("&Product"), &TForm1::menu_ViewEncomProdutoClick);
    QMenu* viewProduction = AddMenu(view, "menu_ViewProducao", QStringLiteral("Prod&uction"));
    AddItem(viewProduction, "menu_ViewProducIndicesUtil", QStringLiteral("Equipment &Hours"),
            &TForm1::menu_ViewProducIndicesUtilClick);
    AddItem(viewProduction, "menu_ViewProducQuantidades", QStringLiteral("&Quantities"),
            &TForm1::menu_ViewProducQuantidadesClick);
    QMenu* costs = AddMenu(view, "menu_ToolsCustos", QStringLiteral("Costs"));
    AddItem(costs, "menu_ToolsCustosProduto", QStringLiteral("&Product"), &TForm1::menu_ToolsCustosProdutoClick);

    separatorItem("menu_N3");

    QMenu* tools = AddMenu(nullptr, "menu_Tools", QStringLiteral("&Tools"));
    AddItem(tools, "menu_ToolsCalculator", QStringLiteral("&Calculator"), &TForm1::menu_ToolsCalculatorClick);
    AddItem(tools, "menu_ToolsNotepad", QStringLiteral("&Notepad"), &TForm1::menu_ToolsNotepadClick);
    tools->addSeparator();
    QMenu* backup = AddMenu(tools, "menu_ToolsBackup", QStringLiteral("&Backup"));
    AddItem(backup, "menu_ToolsBackupBackup", QStringLiteral("&Backup (save)"), &TForm1::menu_ToolsBackupBackupClick);
    AddItem(backup, "menu_ToolsBackupRevert", QStringLiteral("&Revert  (open)"), &TForm1::menu_ToolsBackupRevertClick);
    AddItem(tools, "menu_ToolsRename", QStringLiteral("Rename &Item..."), &TForm1::menu_ToolsRenameClick);
    AddItem(tools, "menu_ToolsCheckFiles", QStringLiteral("Check company &files ..."), &TForm1::menu_ToolsCheckFilesClick);
    tools->addSeparator();
    QMenu* archive = AddMenu(tools, "menu_ToolsArchive", QStringLiteral("&Archive"));
    // The Archive submenu is disabled through its menu action, and its one item has no handler.
    archive->menuAction()->setEnabled(false);
    AddItem(archive, "menu_ToolsArchiveSave", QStringLiteral("&Archive  Year..."), nullptr);
    QAction* calc = AddItem(tools, "menu_ToolsCalc", QStringLiteral("calc ......"), nullptr);
    calc->setEnabled(false);
    calc->setVisible(false);

    QMenu* help = AddMenu(nullptr, "menu_Help", QStringLiteral("&Help"));
    AddItem(help, "menu_HelpContents", QStringLiteral("&Contents"), &TForm1::menu_HelpContentsClick);
    AddItem(help, "menu_HelpKeywordSearch", QStringLiteral("&Keyword search"), &TForm1::menu_HelpKeywordSearchClick);
    AddItem(help, "menu_HelpTopic", QStringLiteral("Help &Topic"), &TForm1::menu_HelpTopicClick);
    help->addSeparator();
    AddItem(help, "menu_HelpFeedback", QStringLiteral("&Feedback form"), &TForm1::menu_HelpFeedbackClick);
    help->addSeparator();
    AddItem(help, "menu_HelpAbout", QStringLiteral("&About..."), &TForm1::menu_HelpAboutClick);
}

// Buttons are laid out by hand along the 32-pixel bar, each 26 pixels square at y = 3, followed by
// the history list.
void TForm1::BuildToolbar()
{
    Panel_Toolbar = new QFrame(m_central);
    Panel_Toolbar->setObjectName(QStringLiteral("Panel_Toolbar"));
    Panel_Toolbar->setFixedHeight(32);
    Panel_Toolbar->setFrameShape(QFrame::NoFrame);
    Panel_Toolbar->setAutoFillBackground(true);

    // The running left edge: each button takes 26 pixels plus its gap. The buttons start at 4, 38,
    // 72, 99, 126, 160, 187 and 221, and the history list lands at 259.
    int x = 4;
    auto button = [&](const char* name, const char* icon, const QString& hint, int gapAfter) {
        auto* b = new QToolButton(Panel_Toolbar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        b->setIcon(ToolbarIcon(QString::fromLatin1(icon)));
        b->setIconSize(QSize(20, 20));
        b->setGeometry(x, 3, 26, 26);
        b->setToolTip(hint);
        // Clicking a toolbar button leaves the keyboard focus where it was in the hosted screen.
        b->setFocusPolicy(Qt::NoFocus);
        x += 26 + gapAfter;
        return b;
    };
    SpeedButton_OpenSupplier = button("SpeedButton_OpenSupplier", "OpenSupplier", QStringLiteral("Open Company"), 8);
    SpeedButton_Calculator = button("SpeedButton_Calculator", "Calculator", QStringLiteral("Calculator "), 8);
    SpeedButton_Print = button("SpeedButton_Print", "Print", QStringLiteral("Print Listing"), 1);
    SpeedButton_PrintPreview = button("SpeedButton_PrintPreview", "PrintPreview", QStringLiteral("Print Preview"), 1);
    SpeedButton_CopytoMemory = button("SpeedButton_CopytoMemory", "CopytoMemory", QStringLiteral("Copy to Memory"), 8);
    SpeedButton_Feedback = button("SpeedButton_Feedback", "Feedback", QStringLiteral("Email support"), 1);
    SpeedButton_HelpContext = button("SpeedButton_HelpContext", "HelpContext", QStringLiteral("Help..."), 8);
    SpeedButton_Exit = button("SpeedButton_Exit", "Exit", QStringLiteral("Close Program "), 12);

    ComboBox_Historic = new QComboBox(Panel_Toolbar);
    ComboBox_Historic->setObjectName(QStringLiteral("ComboBox_Historic"));
    // Index 0 is an empty entry, shown while nothing is picked; index kCleanListIndex is the clean
    // entry; screen titles follow from index 2.
    ComboBox_Historic->addItems({QString(), CleanListText()});
    ComboBox_Historic->setMaxVisibleItems(kHistoryDropDown);
    ComboBox_Historic->setGeometry(x, 5, 230, 22);
    ComboBox_Historic->setToolTip(LangText(QStringLiteral("hint_history"), QStringLiteral("History")));

    // Wraps a member handler into a slot that runs it through RunGuarded, the same way AddItem
    // does for menu items.
    auto guarded = [this](void (TForm1::*handler)()) {
        return [this, handler] { RunGuarded([&] { (this->*handler)(); }); };
    };
    connect(SpeedButton_OpenSupplier, &QToolButton::clicked, this, guarded(&TForm1::menu_FileOpenClick));
    connect(SpeedButton_Calculator, &QToolButton::clicked, this, guarded(&TForm1::SpeedButton_CalculatorClick));
    // The buttons pass the menu actions as sender, so button and menu item choose print or preview
    // in the same way.
    connect(SpeedButton_Print, &QToolButton::clicked, this,
            [this] { RunGuarded([&] { menu_FilePrintClick(MenuItem(QStringLiteral("menu_FilePrint"))); }); });
    connect(SpeedButton_PrintPreview, &QToolButton::clicked, this,
            [this] { RunGuarded([&] { menu_FilePrintClick(MenuItem(QStringLiteral("menu_PrintPreview"))); }); });
    connect(SpeedButton_CopytoMemory, &QToolButton::clicked, this, guarded(&TForm1::menu_CopytoMemoryClick));
    connect(SpeedButton_Feedback, &QToolButton::clicked, this, guarded(&TForm1::menu_HelpFeedbackClick));
    connect(SpeedButton_Exit, &QToolButton::clicked, this, guarded(&TForm1::menu_FileExitClick));
    connect(SpeedButton_HelpContext, &QToolButton::clicked, this, guarded(&TForm1::SpeedButton_HelpContextClick));
    // activated is emitted only when the user picks an entry, so the setCurrentIndex(0) inside the
    // handler does not run it again.
    connect(ComboBox_Historic, &QComboBox::activated, this, guarded(&TForm1::ComboBox_HistoricChange));

    // The print buttons work whenever their menu items do.
    for (const auto& [button, name] : {std::pair{SpeedButton_Print, "menu_FilePrint"},
                                       std::pair{SpeedButton_PrintPreview, "menu_PrintPreview"}}) {
        // The menu actions exist already because the constructor runs BuildMenus before
        // BuildToolbar.
        QAction* item = MenuItem(QString::fromLatin1(name));
        QToolButton* b = button;
        b->setEnabled(item->isEnabled());
        // QAction::changed fires for any change of the action, so the button re-reads isEnabled
        // each time and follows the item's state.
        connect(item, &QAction::changed, b, [item, b] { b->setEnabled(item->isEnabled()); });
    }
}

void TForm1::BuildChooser()
{
    // The chooser lives in the client panel and is shown and hidden in place; ParkChooser hides
    // it.
    Panel_Suplier = new QFrame(m_client);
    Panel_Suplier->setObjectName(QStringLiteral("Panel_Suplier"));
    Panel_Suplier->setFrameShape(QFrame::Panel);
    Panel_Suplier->setFrameShadow(QFrame::Raised);
    Panel_Suplier->setLineWidth(2);
    Panel_Suplier->setAutoFillBackground(true);
    Panel_Suplier->setGeometry(kChooserLeft, kChooserTop, 321, 121);

    Label66 = new QLabel(Panel_Suplier);
    Label66->setObjectName(QStringLiteral("Label66"));
    Label66->setGeometry(12, 8, 297, 20);
    QFont bold = Label66->font();
    bold.setBold(true);
    Label66->setFont(bold);

    ComboBox_Suplier = new QComboBox(Panel_Suplier);
    ComboBox_Suplier->setObjectName(QStringLiteral("ComboBox_Suplier"));
    ComboBox_Suplier->setGeometry(12, 30, 297, 24);
    // Typed text is never added as an item; AddCompany reads currentText instead.
    ComboBox_Suplier->setInsertPolicy(QComboBox::NoInsert);

    CheckBox_SuplierCopy = new QCheckBox(QStringLiteral("Copy main files .."), Panel_Suplier);
    CheckBox_SuplierCopy->setObjectName(QStringLiteral("CheckBox_SuplierCopy"));
    CheckBox_SuplierCopy->setGeometry(12, 58, 305, 20);

    Button_SuplierCancel = new TRe2Buttn(Caption::Cancel(), Panel_Suplier);
    Button_SuplierCancel->setObjectName(QStringLiteral("Button_SuplierCancel"));
    Button_SuplierCancel->setGeometry(142, 86, 75, 25);
    Button_Suplier = new TRe2Buttn(Caption::Start(), Panel_Suplier);
    Button_Suplier->setObjectName(QStringLiteral("Button_Suplier"));
    Button_Suplier->setGeometry(234, 86, 75, 25);

    // Start, Cancel and a pick from the list each run through RunGuarded like the menu commands.
    connect(Button_Suplier, &QAbstractButton::clicked, this, [this] { RunGuarded([&] { Button_SuplierClick(); }); });
    connect(Button_SuplierCancel, &QAbstractButton::clicked, this,
            [this] { RunGuarded([&] { Button_SuplierCancelClick(); }); });
    connect(ComboBox_Suplier, &QComboBox::activated, this, [this] { RunGuarded([&] { ComboBox_SuplierChange(); }); });
}

void TForm1::BuildOverlayPanels()
{
    // Makes a full-size, frameless, filled panel in the client area; ClientPanel's resize later
    // fits it to the client size.
    auto overlay = [this](const char* name) {
        auto* panel = new QFrame(m_client);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setFrameShape(QFrame::NoFrame); // tall panels have no bevels
        panel->setAutoFillBackground(true);
        panel->setGeometry(0, 1, 640, 400);
        return panel;
    };
    // The print preview is the grid printing's own panel; the print commands go to it.
    auto* preview = new ReportPreviewPanel(m_client);
    preview->setGeometry(0, 1, 640, 400);
    // The preview's help context changes go to the main window's SetHelpContext.
    preview->SetHelpContext = [this](int context) { SetHelpContext(context); };
    Panel_ReportPreview = preview;
    // An already installed handler is kept. The :: prefix calls the namespace-scope
    // menu_FilePrintClick with the preview flag, not this class's member of the same name.
    if (!InstalledGridPrintHandler())
        SetGridPrintHandler([](bool showPreview) { ::menu_FilePrintClick(showPreview); });
    Panel_EncomProduto_temp = overlay("Panel_EncomProduto_temp");
}

// With the blue theme the window and panels get the panel colour; otherwise an empty QPalette
// restores the style's colours. The client is updated because it paints the gradient itself.
void TForm1::ApplyTheme()
{
    if (BlueTheme) {
        Theme::SetBackground(this, Theme::PanelColor);
        Theme::SetBackground(Panel_Toolbar, Theme::PanelColor);
        Theme::SetBackground(Panel_Suplier, Theme::PanelColor);
        Theme::SetBackground(Panel_ReportPreview, Theme::PanelColor);
        Theme::SetBackground(Panel_EncomProduto_temp, Theme::PanelColor);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{this, Panel_Toolbar, Panel_Suplier, Panel_ReportPreview,
                                                          Panel_EncomProduto_temp})
            w->setPalette(QPalette());
    }
    m_client->update();
}

// Keeps the title label 302 pixels from the right and 97 from the bottom. A 700 x 400 client puts
// it at (398, 303), its design place. The null check covers resizes that arrive before both
// widgets exist.
void TForm1::PlaceLabel61()
{
    if (Label61 && m_client)
        Label61->move(m_client->width() - 302, m_client->height() - 97);
}

// ---------------------------------------------------------------------------------------------
// Settings and language

// How often a read-only company's files are looked at for what its holder wrote.
const int TForm1::kFollowDiskInterval = 3000;

// Opens the program settings file, settles the language, and restores the window's place and
// flags. It then points DatabaseFolder and DataIni at the data root and applies the language
// texts.
void TForm1::ReadStartupSettings()
{
    ProgramIni = std::make_unique<IniFile>(ProgramFolder + Settings::FileName);
    // A first start speaks the language of the session.
    SettleProgramLanguage(*ProgramIni);
    // The current size is passed as the default for a window that has no stored size.
    const ProgramOptions o = ReadProgramOptions(*ProgramIni, ProgramFolder, width(), height());
    m_savePositionAtStart = o.savePosition;
    if (o.savePosition) {
        // The stored rectangle is raised to the minimum size where it is smaller.
        const QRect stored(o.left, o.top, qMax(o.width, minimumWidth()), qMax(o.height, minimumHeight()));
        // A place on a screen that is no longer there would leave the window out of sight.
        bool onScreen = QGuiApplication::screens().isEmpty();
        // The stored place is used when any screen's available area overlaps it; with no screens
        // reported at all it is used as well.
        for (QScreen* s : QGuiApplication::screens())
            if (s->availableVirtualGeometry().intersects(stored))
                onScreen = true;
        if (onScreen) {
            move(stored.topLeft());
            resize(stored.size());
        }
    }
    // Applied while the window is still hidden, before the first show.
    setWindowFlag(Qt::WindowStaysOnTopHint, o.stayOnTop);
    if (o.minimized)
        setWindowState(windowState() | Qt::WindowMinimized);
    ApplyTheme();
    // DatabaseFolder is the data root here. StartCompany and AddCompany append the company folder
    // only after a company has opened.
    DatabaseFolder = o.dataRoot;
    DataIni = std::make_unique<IniFile>(o.dataRoot + Settings::FileName);
    ApplyLanguage(CurrentLanguage);
    ApplyToolbarHints(CurrentLanguage);
}

// A language file that cannot be opened shows an error and requests the end, but the texts below
// are still set. Each registered item reads its key, or the key from languageKeyOverrides, with
// its English caption as the default; a submenu found by that name takes the same text as its
// title.
void TForm1::ApplyLanguage(const QString& language)
{
    if (!OpenLanguage(language, [](const QString& text) { MessageBox::error(text); }))
        RequestProgramEnd();
    SetCaption(LangText(QStringLiteral("main_caption"), QStringLiteral("Quorvale")));
    for (auto it = m_designCaptions.cbegin(); it != m_designCaptions.cend(); ++it) {
        const QString key = languageKeyOverrides().value(it.key(), it.key());
        m_items.value(it.key())->setText(LangText(key, it.value()));
        if (auto* menu = findChild<QMenu*>(it.key()))
            menu->setTitle(m_items.value(it.key())->text());
    }
    CheckBox_SuplierCopy->setText(LangText(QStringLiteral("label_49"), QStringLiteral("Copy main definition files from ")));
    // The texts of the chooser, the history list and the preview, which live as long as the window.
    Button_SuplierCancel->setCaption(Caption::Cancel());
    // The Start button shows Add while the chooser is in add mode.
    Button_Suplier->setCaption(m_addMode ? Caption::Add() : Caption::Start());
    // Only the clean entry is renamed here; the screen titles in the list are retranslated by
    // ChangeLanguage.
    ComboBox_Historic->setItemText(kCleanListIndex, CleanListText());
    ComboBox_Historic->setToolTip(LangText(QStringLiteral("hint_history"), QStringLiteral("History")));
    if (auto* preview = qobject_cast<ReportPreviewPanel*>(Panel_ReportPreview))
        preview->ApplyLanguage();
}

void TForm1::ApplyToolbarHints(const QString& language)
{
    Q_UNUSED(language); // LangText reads the section of CurrentLanguage
    // Print and Print Preview read the same key.
    SpeedButton_OpenSupplier->setToolTip(LangText(QStringLiteral("label_63"), QStringLiteral("Open Company")));
    SpeedButton_Calculator->setToolTip(LangText(QStringLiteral("label_76"), QStringLiteral("Calculator")));
    SpeedButton_Print->setToolTip(LangText(QStringLiteral("label_75"), QStringLiteral("Print - preview")));
    SpeedButton_PrintPreview->setToolTip(LangText(QStringLiteral("label_75"), QStringLiteral("Print - preview")));
    SpeedButton_Exit->setToolTip(LangText(QStringLiteral("label_77"), QStringLiteral("Close Program")));
    SpeedButton_Feedback->setToolTip(LangText(QStringLiteral("label_88"), QStringLiteral("Email support")));
    SpeedButton_CopytoMemory->setToolTip(LangText(QStringLiteral("label_107"), QStringLiteral("Copy to Memory")));
}

// The context is stored both in the member and in the window's "HelpContext" property, the
// property HelpContextOf reads from other windows.
void TForm1::SetHelpContext(int context)
{
    m_helpContext = context;
    setProperty("HelpContext", context);
}

// The main window and null answer with the member. Any other window answers with its "HelpContext"
// property, which is 0 when it has none.
int TForm1::HelpContextOf(QWidget* window) const
{
    if (!window || window == this)
        return m_helpContext;
    return window->property("HelpContext").toInt();
}

// Null for an unknown name. Most callers here dereference the result directly, so the names they
// pass must be those registered in BuildMenus.
QAction* TForm1::MenuItem(const QString& name) const { return m_items.value(name); }

// ---------------------------------------------------------------------------------------------
// First show and shutdown

void TForm1::showEvent(QShowEvent* event)
{
    // showEvent fires on every show, a restore from minimized included; FormShow runs only on the
    // first one.
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    RunGuarded([this] { FormShow(); });
}

// Order matters: the chooser must be up and filled before the sample conversion's messages and
// before a start company is opened through its Start button. ScreenClosed with no grid turns the
// print and save commands off, and the message hook enables wheel and F1 handling.
void TForm1::FormShow()
{
    SetStartMode();
    ShowCompanyChooser();
    SetHelpContext(12);
    FillCompanyChooser();
    Button_Suplier->setFocus();
    RunGuarded([] {
        // Converts the sample company's files. At most 20 problems are listed, followed by a count
        // of the rest: 23 problems show 20 lines and "... (+3)".
        const NeutralConversion c = ConvertNeutralFormat(*ProgramIni, ProgramFolder + QStringLiteral("Test_database/"));
        if (!c.recovery.isEmpty())
            MessageBox::information(c.recovery);
        if (!c.problems.isEmpty()) {
            QStringList lines = c.problems.mid(0, 20);
            if (c.problems.size() > 20)
                lines << QStringLiteral("... (+%1)").arg(c.problems.size() - 20);
            MessageBox::warning(LangText(QStringLiteral("msg_SampleNotConverted"),
                                         QStringLiteral("Some fields of the sample company could not be converted:"))
                                + QLatin1Char('\r')
                                + lines.join(QLatin1Char('\r')));
        }
    });
    ScreenClosed();
    InstallMessageHook();
    // A start company name, when set, is opened through the chooser as if the user had picked it.
    // Otherwise, with an empty list, the user is asked to add one.
    if (!m_startCompany.isEmpty())
        OpenStartCompany(m_startCompany);
    else
        OfferAddWhenNoCompany();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The close is never refused: Shutdown runs and the base handler accepts the event.
    RunGuarded([this] { Shutdown(); });
    QMainWindow::closeEvent(event);
}

void TForm1::Shutdown()
{
    // Shutdown runs at most once, and only after the settings file was opened.
    if (m_shutDown || !ProgramIni)
        return;
    m_shutDown = true;
    if (m_savePositionAtStart) {
        // When minimized or maximized, the normal geometry is stored, so the next start restores a
        // usable window and not the full-screen size.
        const QRect r = (isMinimized() || isMaximized()) ? normalGeometry() : QRect(pos(), size());
        ProgramIni->WriteInteger(Settings::Options, QStringLiteral("SavePosLeft"), r.left());
        ProgramIni->WriteInteger(Settings::Options, QStringLiteral("SavePosTop"), r.top());
        ProgramIni->WriteInteger(Settings::Options, QStringLiteral("SavePosHeight"), r.height());
        ProgramIni->WriteInteger(Settings::Options, QStringLiteral("SavePosWidth"), r.width());
    }
    // The open company is remembered for the chooser's next start.
    ProgramIni->WriteString(Settings::Options, QStringLiteral("LastSuplier"), CurrentCompany);
    ProgramIni->WriteString(Settings::Options, QStringLiteral("Version"), ProgramVersionText());
    // The company is let go: its lock is removed.
    CurrentSession.reset();
    CloseLanguageFile();
}

// The title label follows the window as well as the client panel.
void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    PlaceLabel61();
    update();
}

// ---------------------------------------------------------------------------------------------
// Company chooser

bool TForm1::ChooserOnScreen() const { return Panel_Suplier && !Panel_Suplier->isHidden(); }

// Start mode: pick an existing company from a fixed list. The copy check box is hidden and the
// caption reads Start.
void TForm1::SetStartMode()
{
    m_addMode = false;
    Label66->setText(LangMsg[30]);
    Button_Suplier->setCaption(Caption::Start());
    ComboBox_Suplier->setEditable(false);
    CheckBox_SuplierCopy->hide();
}

// Add mode: the list becomes editable and starts empty so a new name can be typed; the copy check
// box is shown.
void TForm1::SetAddMode()
{
    m_addMode = true;
    Label66->setText(LangMsg[31]);
    Button_Suplier->setCaption(Caption::Add());
    ComboBox_Suplier->setEditable(true);
    ComboBox_Suplier->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Suplier->setCompleter(nullptr); // a new name is typed as it is, never completed to an old one
    ComboBox_Suplier->setCurrentIndex(-1);
    ComboBox_Suplier->setEditText(QString());
    // The master files can be copied from the company that was open.
    const bool fromCompany = !PreviousDatabaseFolder.isEmpty() && PreviousDatabaseFolder != DatabaseFolder
                             && QFileInfo(PreviousDatabaseFolder).isDir();
    // The source of the copy is the previously open company's folder name, empty when there is
    // none.
    const QString from = fromCompany ? QDir(PreviousDatabaseFolder).dirName() : QString();
    // A long company name is cut with "…" to fit the box; the tool tip holds the whole caption.
    const QString caption = LangText(QStringLiteral("label_49"), QStringLiteral("Copy main definition files from "));
    CheckBox_SuplierCopy->setText(caption + from);
    CheckBox_SuplierCopy->setToolTip(QString());
    // The excess is how much wider the check box wants to be than it is. With a hint of 340 and a
    // width of 305 the excess is 35, so a name 120 pixels wide is cut to 85 pixels with an
    // ellipsis; the caption itself stays whole.
    if (const int excess = CheckBox_SuplierCopy->sizeHint().width() - CheckBox_SuplierCopy->width(); excess > 0) {
        const QFontMetrics metrics = CheckBox_SuplierCopy->fontMetrics();
        CheckBox_SuplierCopy->setText(caption + metrics.elidedText(from, Qt::ElideRight, metrics.horizontalAdvance(from) - excess));
        CheckBox_SuplierCopy->setToolTip(caption + from);
    }
    // Without a source the box is disabled and unchecked, so AddCompany's test of checked and
    // enabled never copies.
    CheckBox_SuplierCopy->setEnabled(fromCompany);
    if (!fromCompany)
        CheckBox_SuplierCopy->setChecked(false);
    CheckBox_SuplierCopy->show();
    ComboBox_Suplier->setFocus();
}

// Closes the hosted screen, then keeps the open company's folder as PreviousDatabaseFolder and
// resets DatabaseFolder to the data root. SetAddMode compares the two folders, and Cancel restores
// the company folder. The menus are turned off until a company opens.
void TForm1::ShowCompanyChooser()
{
    CloseCurrentScreen();
    PreviousDatabaseFolder = DatabaseFolder;
    ProgramFolder = ComputeProgramFolder();
    DatabaseFolder = DataRootFolder(*ProgramIni, ProgramFolder);
    Panel_Suplier->move(kChooserLeft, kChooserTop);
    Panel_Suplier->setEnabled(true);
    Panel_Suplier->show();
    Panel_Suplier->raise();
    // The same names that EnableChooserMenus turns back on.
    for (const char* name : {"menu_File", "menu_EditDefinicoes", "menu_EditStocks", "menu_EditProducao",
                             "menu_EditEncomendas", "menu_Plan", "menu_View", "menu_Tools", "menu_HelpContents",
                             "menu_HelpFeedback"})
        MenuItem(QString::fromLatin1(name))->setEnabled(false);
    SpeedButton_Feedback->setEnabled(false);
}

// The list comes from DataIni, and the preselected name is the last company stored in ProgramIni.
void TForm1::FillCompanyChooser()
{
    ComboBox_Suplier->clear();
    ComboBox_Suplier->addItems(Companies::ReadList(*DataIni));
    CurrentCompany = ProgramIni->ReadString(Settings::Options, QStringLiteral("LastSuplier"), QString());
    // A name that is not in the list gives index -1, which leaves nothing selected.
    ComboBox_Suplier->setCurrentIndex(ComboBox_Suplier->findText(CurrentCompany, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Shows its message and switches to add mode only when the chooser is in start mode and the list
// is empty.
void TForm1::OfferAddWhenNoCompany()
{
    // Without any company the only way on is to create one.
    if (m_addMode || ComboBox_Suplier->count() > 0)
        return;
    MessageBox::information(LangMsg[24]);
    SetAddMode();
}

// Hidden and disabled. ChooserOnScreen tests only that the panel is hidden.
void TForm1::ParkChooser()
{
    Panel_Suplier->hide();
    Panel_Suplier->setEnabled(false);
}

// The feedback button is turned on only when asked; Cancel in add mode leaves it off.
void TForm1::EnableChooserMenus(bool withFeedbackButton)
{
    for (const char* name : {"menu_File", "menu_EditDefinicoes", "menu_EditStocks", "menu_EditProducao",
                             "menu_EditEncomendas", "menu_Plan", "menu_View", "menu_Tools", "menu_HelpContents",
                             "menu_HelpFeedback"})
        MenuItem(QString::fromLatin1(name))->setEnabled(true);
    if (withFeedbackButton)
        SpeedButton_Feedback->setEnabled(true);
}

void TForm1::ComboBox_SuplierChange()
{
    // Only a pick in start mode counts; in add mode the typed name is read by AddCompany.
    if (m_addMode || ComboBox_Suplier->isEditable())
        return;
    CurrentCompany = ComboBox_Suplier->currentText();
    // The pick is stored as the last company at once, before Start is pressed.
    ProgramIni->WriteString(Settings::Options, QStringLiteral("LastSuplier"), CurrentCompany);
    Button_Suplier->setFocus();
}

void TForm1::Button_SuplierClick()
{
    // Enter and OpenStartCompany also reach here, so a chooser that is not shown is ignored.
    if (!ChooserOnScreen())
        return;
    // The menus and caption change only when the company actually opened.
    if (m_addMode ? AddCompany() : StartCompany())
        FinishCompanyChoice();
}

bool TForm1::StartCompany()
{
    // An empty name asks for one; a name in the list is then checked by
    // Companies::ListedNameProblem, which is looser than the rules for new names.
    const QString name = ComboBox_Suplier->currentText();
    if (name.isEmpty()) {
        MessageBox::information(LangMsg[40]);
        ComboBox_Suplier->setFocus();
        return false;
    }
    // A company of the list opens whatever its name holds, as long as it names a folder of the
    // data root; the stricter rules are for new names.
    if (!Companies::ListedNameProblem(name).isEmpty()) {
        MessageBox::error(Companies::BadNameMessage(name));
        ComboBox_Suplier->setFocus();
        return false;
    }
    // DatabaseFolder is still the data root here, so the folder is root + name + '/'. A missing
    // folder is made.
    const QString folder = DatabaseFolder + name + QLatin1Char('/');
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        MessageBox::error(CannotCreateFolderText(folder));
        return false;
    }
    // On failure DatabaseFolder stays the data root and CurrentCompany keeps its old name.
    if (!OpenCompanyFiles(folder))
        return false;
    CurrentCompany = name;
    ReadCompanySettings(*ProgramIni, *DataIni, CurrentCompany);
    // From here on DatabaseFolder is the company's own folder.
    DatabaseFolder = folder;
    return true;
}

bool TForm1::AddCompany()
{
    // A blank or all-space entry asks for a name. The typed text is normalised before its checks,
    // while the error message quotes it trimmed.
    const QString typed = ComboBox_Suplier->currentText();
    if (typed.trimmed().isEmpty()) {
        MessageBox::information(LangMsg[39]);
        ComboBox_Suplier->setFocus();
        return false;
    }
    const QString name = Companies::Normalize(typed);
    if (!Companies::NameProblem(name).isEmpty()) {
        MessageBox::error(Companies::BadNameMessage(typed.trimmed()));
        ComboBox_Suplier->setFocus();
        return false;
    }
    // A name already in the list is refused.
    if (Companies::ListHolds(Companies::ReadList(*DataIni), name)) {
        MessageBox::information(Companies::ExistsMessage(name));
        ComboBox_Suplier->setFocus();
        return false;
    }
    // The folder first: a company whose folder cannot be made does not join the list.
    const QString folder = DatabaseFolder + name + QLatin1Char('/');
    // A newly made folder takes the permissions of the previous company's folder when that folder
    // exists.
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) {
            MessageBox::error(CannotCreateFolderText(folder));
            return false;
        }
        if (QFileInfo(PreviousDatabaseFolder).isDir())
            QFile::setPermissions(folder, QFileInfo(PreviousDatabaseFolder).permissions());
    }
    // The company joins the list only after its session opened.
    if (!OpenCompanyFiles(folder))
        return false;
    // The list's count goes up by one and the name is stored under the new number: a count of 3
    // becomes 4, and the company is written as Sup4.
    const int n = DataIni->ReadInteger(Settings::Supliers, QStringLiteral("Number"), 0) + 1;
    DataIni->WriteInteger(Settings::Supliers, QStringLiteral("Number"), n);
    CurrentCompany = name;
    DataIni->WriteString(Settings::Supliers, QStringLiteral("Sup%1").arg(n), CurrentCompany);
    DataIni->WriteString(Settings::Options, QStringLiteral("LastSuplier"), CurrentCompany);
    ReadCompanySettings(*ProgramIni, *DataIni, CurrentCompany);
    DatabaseFolder = folder;

    if (CheckBox_SuplierCopy->isChecked() && CheckBox_SuplierCopy->isEnabled()) {
        // Files already in the folder are kept: copying never overwrites a company's data. The
        // files are copied together, or none is.
        WritePlan plan(WritePlan::Operation::CompanyCopy, QDir(PreviousDatabaseFolder).dirName());
        // Only files that exist in the source and are missing in the new folder join the plan.
        // Copying an empty plan or failing with a StoreError leaves the company added and open,
        // with only a message shown.
        try {
            for (const QString& f : {DataFile::Produtos, DataFile::MateriasPrimas, DataFile::Clientes, DataFile::Fornecedores}) {
                const QString from = PreviousDatabaseFolder + f;
                if (QFileInfo::exists(from) && !QFileInfo::exists(folder + f))
                    plan.Replace(f, ReadFileContents(from));
            }
            // All copied files go through one Write of the session.
            CurrentSession->Write(plan);
        } catch (const StoreError& e) {
            MessageBox::error(LangText(QStringLiteral("msg_CannotCopy"), QStringLiteral("Cannot copy:")) + QLatin1Char('\r')
                              + e.message());
        }
    }
    return true;
}

// Opens the company folder as a session. A company held by another program goes to
// OpenHeldCompany, whose session may be read-only; any StoreError, the one raised from
// OpenHeldCompany included, is shown and gives false.
bool TForm1::OpenCompanyFiles(const QString& folder)
{
    // Before anything reads the company, its lock is taken and a write that was interrupted there
    // is completed or undone. A company that another program holds may be read.
    std::unique_ptr<CompanySession> session;
    try {
        try {
            session = std::make_unique<CompanySession>(folder);
        } catch (const CompanyHeldError& held) {
            session = OpenHeldCompany(folder, held.holder());
            if (!session)
                return false;
        }
    } catch (const StoreError& e) {
        MessageBox::error(e.message());
        return false;
    }
    // The session is replaced only on success; the previous one is released here.
    CurrentSession = std::move(session);
    // A recovery of an interrupted write is reported to the user once the session is open.
    if (CurrentSession->recovery().happened())
        MessageBox::information(CurrentSession->recovery().text());
    return true;
}

// Offers three ways on: Yes opens read-only; No ends here when the lock belongs to this machine;
// otherwise a second question may break the lock. A broken lock opens for writing with a reason
// naming this process's user and machine.
std::unique_ptr<CompanySession> TForm1::OpenHeldCompany(const QString& folder, const CompanyLock::Holder& holder)
{
    const QString company = QDir(folder).dirName();
    // The holder's own description fills in the message.
    const QString held = LangText(QStringLiteral("msg_CompanyHeldBy"), QStringLiteral("\"%1\" is open in another program: %2."))
                             .arg(company, holder.text());
    const QString offer =
        LangText(QStringLiteral("msg_CompanyHeldReadOnly"),
                 QStringLiteral("Yes: open it read-only (its lists can be read, printed and exported; nothing is written)."))
        + QLatin1Char('\r')
        + LangText(QStringLiteral("msg_CompanyHeldOther"), QStringLiteral("No: choose another company."));
    if (MessageBox::ask(held + QStringLiteral("\r\r") + offer, MessageBox::YesNo, MessageBox::Warning) == MessageBox::Yes)
        return std::make_unique<CompanySession>(folder, CompanySession::Access::ReadOnly);
    // A lock of this machine belongs to a running program (a lock whose process has ended was taken
    // over already). One of another machine cannot be judged from here: the user may break it.
    if (holder.onThisMachine())
        return nullptr;
    const QString stake =
        LangText(QStringLiteral("msg_BreakLockQuestion"), QStringLiteral("Break the lock of %1 and open \"%2\" for writing?"))
            .arg(holder.user + QStringLiteral(" @ ") + holder.machine, company)
        + QLatin1Char('\r')
        + LangText(QStringLiteral("msg_BreakLockStake"),
                   QStringLiteral("If that program still runs, both write the same files: bookings, orders and records of "
                                  "one of them are lost or land on the wrong record. Break it only when you know that "
                                  "program has ended (its computer was switched off or stopped)."));
    if (MessageBox::ask(stake, MessageBox::YesNo, MessageBox::Warning) != MessageBox::Yes)
        return nullptr;
    // The reason passed to the session names this process's user and machine.
    const CompanyLock::Holder me = CompanyLock::Holder::ofThisProcess();
    const QString reason = LangText(QStringLiteral("lock_BrokenBy"), QStringLiteral("broken by %1 on %2 after a question"))
                               .arg(me.user, me.machine);
    return std::make_unique<CompanySession>(folder, CompanySession::Access::Write, reason);
}

// Maps each *.DAT file name in the session's folder to its size and modification time. It is empty
// when no session is open.
QHash<QString, QPair<qint64, QDateTime>> TForm1::DataFilesState()
{
    QHash<QString, QPair<qint64, QDateTime>> state;
    if (!CurrentSession)
        return state;
    const QFileInfoList files = QDir(CurrentSession->folder()).entryInfoList({QStringLiteral("*.DAT")}, QDir::Files);
    for (const QFileInfo& f : files)
        state.insert(f.fileName(), {f.size(), f.lastModified()});
    return state;
}

// Runs on the timer and when the window is activated again. The timer stops itself unless the
// company is read-only and the chooser is down.
void TForm1::FollowDisk()
{
    if (!ReadOnly() || ChooserOnScreen()) {
        m_followTimer->stop();
        return;
    }
    const QHash<QString, QPair<qint64, QDateTime>> now = DataFilesState();
    // Nothing happened when every file has the same size and time.
    if (now == m_diskState)
        return;
    // A file that grew or shrank may have its records at other numbers (a record removed): the
    // picked record is let go then; one changed in place keeps it.
    bool moved = now.size() != m_diskState.size();
    // A changed number of files, or any file whose size changed, counts as moved. A file of 2000
    // bytes that becomes 1800 drops the selection; one that keeps its size with a new time only
    // reloads.
    for (auto it = now.cbegin(); it != now.cend() && !moved; ++it)
        moved = m_diskState.value(it.key()).first != it->first;
    m_diskState = now;
    if (ScreenForm* screen = CurrentScreen()) {
        if (moved)
            screen->ForgetSelection();
        // The hosted screen is reloaded through RunGuarded; without a screen only the stored state
        // changes.
        RunGuarded([screen] { screen->Reload(); });
    }
}

// The plain company name, except for a read-only session of this very folder, which adds the
// holder's user and machine. DatabaseFolder is compared with its trailing slash added.
QString TForm1::CompanyCaption() const
{
    if (!CurrentSession || !CurrentSession->readOnly() || CurrentSession->folder() != WithTrailingSlash(DatabaseFolder))
        return CurrentCompany;
    const CompanyLock::Holder& h = CurrentSession->holder();
    return CurrentCompany + QLatin1Char(' ')
           + LangText(QStringLiteral("caption_ReadOnly"), QStringLiteral("(read-only, held by %1 on %2)")).arg(h.user, h.machine);
}

// False without a session.
bool TForm1::ReadOnly() { return CurrentSession && CurrentSession->readOnly(); }

// The name must match an entry exactly, case included. It then goes through Button_SuplierClick as
// a pick followed by Start.
void TForm1::OpenStartCompany(const QString& name)
{
    const int index = ComboBox_Suplier->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        MessageBox::error(LangText(QStringLiteral("msg_NoSuchCompany"), QStringLiteral("There is no company \"%1\".")).arg(name));
        return;
    }
    ComboBox_Suplier->setCurrentIndex(index);
    CurrentCompany = name;
    Button_SuplierClick();
}

// Runs after a successful start or add. It parks the chooser, turns the menus on, starts or stops
// following the disk, and builds the caption.
void TForm1::FinishCompanyChoice()
{
    CheckBox_SuplierCopy->setEnabled(true);
    ParkChooser();
    EnableChooserMenus(true);
    // Production entries are offered only when stock is not automatic and hours are controlled.
    MenuItem(QStringLiteral("menu_EditProducaoEntradas"))->setEnabled(!StockAuto && HourControl);
    // Read-only, the screen follows what the holder writes: the files are looked at every few
    // seconds (and when the window is activated again; change notices do not cross a network
    // share reliably).
    m_diskState = ReadOnly() ? DataFilesState() : QHash<QString, QPair<qint64, QDateTime>>();
    if (ReadOnly())
        m_followTimer->start();
    else
        m_followTimer->stop();
    // Read-only, the commands that only write are off (the others are refused by the session).
    for (const char* name : {"menu_FileDelete", "menu_ToolsBackupRevert", "menu_ToolsRename"})
        MenuItem(QString::fromLatin1(name))->setEnabled(!ReadOnly());
    ProgramIni->WriteString(Settings::Options, QStringLiteral("LastSuplier"), CurrentCompany);
    const QString caption = windowTitle();
    // A caption already holding " - " is cut back to its base first, so the company is never
    // appended twice.
    SetCaption((caption.contains(QStringLiteral(" - ")) ? CaptionBase() : caption) + QStringLiteral(" - ") + CompanyCaption());
    setFocus();
    // The factory at a glance, unless Preferences turned it off.
    if (ReadShowOverview(*ProgramIni))
        RunScreenCommand(QStringLiteral("menu_ViewOverview"));
}

// In start mode the caption, "base - company : screen", tells which company is open: the part
// after the first " - " up to " : " is compared with CompanyCaption. When it matches, Start opens
// it again; otherwise the window closes. In add mode Cancel returns to start mode or to the
// company that was open, and with no company at all it shows its message and closes the window.
void TForm1::Button_SuplierCancelClick()
{
    if (!ChooserOnScreen())
        return;
    if (!m_addMode) {
        // The caption names the company that is open; unless another was picked, it opens again.
        const QString caption = windowTitle();
        const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
        QString open = dash < 0 ? QString() : caption.mid(dash + 3);
        const qsizetype colon = open.indexOf(QStringLiteral(" : "));
        if (colon >= 0)
            open = open.left(colon);
        if (!CurrentCompany.isEmpty() && open == CompanyCaption())
            Button_Suplier->click();
        else
            close();
        return;
    }
    // No entries in the list means no company exists at all.
    const bool none = DataIni->ReadInteger(Settings::Supliers, QStringLiteral("Number"), 0) == 0;
    if (none)
        MessageBox::information(LangMsg[6]);
    else if (CurrentCompany.isEmpty() || PreviousDatabaseFolder == DatabaseFolder) {
        // No company was open before: back to choosing one.
        SetStartMode();
        FillCompanyChooser();
        return;
    }
    ParkChooser();
    // Restores the company folder that ShowCompanyChooser cut back to the data root.
    DatabaseFolder = DatabaseFolder + CurrentCompany + QLatin1Char('/');
    EnableChooserMenus(false);
    if (none)
        close();
}

// ---------------------------------------------------------------------------------------------
// Hosting

QString TForm1::CaptionBase() const
{
    // The caption up to its first " - ", or the whole caption when it has none.
    const QString caption = windowTitle();
    const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
    return dash < 0 ? caption : caption.left(dash);
}

ScreenForm* TForm1::CurrentScreen() const
{
    // The first direct ScreenForm child of the client that is not closing, so a screen in the
    // middle of closing does not count as hosted.
    for (ScreenForm* s : m_client->findChildren<ScreenForm*>(QString(), Qt::FindDirectChildrenOnly))
        if (!s->IsClosing())
            return s;
    return nullptr;
}

// The current screen is closed first, even when the factory or the screen it makes turns out null.
// The new screen is embedded as a plain widget in the client area, and its close button and grid
// become the shared hosting pointers. The title is set on the grid before ScreenOpened reads it
// for the caption.
ScreenForm* TForm1::OpenScreen(const ScreenFactory& factory, const QString& title, int helpContext)
{
    CloseCurrentScreen();
    if (!factory)
        return nullptr;
    ScreenForm* screen = factory(m_client);
    if (!screen)
        return nullptr;
    if (screen->parentWidget() != m_client)
        screen->setParent(m_client);
    // Qt::Widget makes the screen a child widget instead of a top-level window.
    screen->setWindowFlags(Qt::Widget);
    screen->setGeometry(0, 1, m_client->width(), qMax(0, m_client->height() - 1));
    CurrentCloseButton = screen->CloseButton();
    CurrentGrid = screen->MainGrid();
    if (CurrentGrid)
        CurrentGrid->setScreenTitle(title);
    ScreenOpened();
    SetHelpContext(helpContext);
    screen->show();
    screen->raise();
    return screen;
}

void TForm1::CloseCurrentScreen()
{
    // QAbstractButton::click does nothing on a disabled button, so clicked is emitted directly and
    // the screen still runs its close.
    if (QAbstractButton* close = CurrentCloseButton.data()) {
        // The screen closes itself: its files, ScreenClosed, release.
        if (close->isEnabled())
            close->click();
        else
            emit close->clicked(false);
    }
    // An open print preview is closed together with the screen.
    if (Panel_ReportPreview->isVisibleTo(m_client)) {
        Panel_ReportPreview->hide();
        Panel_ReportPreview->setEnabled(false);
    }
}

// The caption becomes "base - company : title". Save As needs a grid, and print, preview and copy
// are turned on only when at least one printer is known.
void TForm1::ScreenOpened()
{
    const QString title = CurrentGrid ? CurrentGrid->ScreenTitle() : QString();
    SetCaption(CaptionBase() + QStringLiteral(" - ") + CompanyCaption() + QStringLiteral(" : ") + title);
    SpeedButton_HelpContext->setEnabled(true);
    MenuItem(QStringLiteral("menu_FileSaveAs"))->setEnabled(CurrentGrid != nullptr);
    if (!DesktopServices::instance().printers().isEmpty()) {
        for (const char* name : {"menu_FilePrint", "menu_PrintPreview", "menu_CopytoMemory"})
            MenuItem(QString::fromLatin1(name))->setEnabled(true);
        SpeedButton_CopytoMemory->setEnabled(true);
    }
}

// Turns the grid commands off, records the closed screen's title in the history once, and resets
// the caption. It also clears the hosting pointers.
void TForm1::ScreenClosed()
{
    for (const char* name : {"menu_FilePrint", "menu_PrintPreview", "menu_CopytoMemory", "menu_FileSaveAs"})
        MenuItem(QString::fromLatin1(name))->setEnabled(false);
    for (QToolButton* b : {SpeedButton_CopytoMemory, SpeedButton_HelpContext})
        b->setEnabled(false);

    if (CurrentGrid) {
        const QString title = CurrentGrid->ScreenTitle();
        bool held = false;
        // Titles are compared case-insensitively, so a title differing only in case is not added
        // again.
        for (int i = 0; i < ComboBox_Historic->count() && !held; ++i)
            held = ComboBox_Historic->itemText(i).compare(title, Qt::CaseInsensitive) == 0;
        if (!held) {
            ComboBox_Historic->addItem(title);
            if (ComboBox_Historic->count() > ComboBox_Historic->maxVisibleItems())
                ComboBox_Historic->setMaxVisibleItems(ComboBox_Historic->maxVisibleItems() + 1);
        }
    }

    const QString caption = windowTitle();
    if (caption.contains(QStringLiteral(" - ")))
        SetCaption(CaptionBase() + QStringLiteral(" - ") + CompanyCaption());
    else if (!ChooserOnScreen())
        SetCaption(caption + QStringLiteral(" - ") + CompanyCaption());

    // The screen is being released.
    CurrentCloseButton = nullptr;
    CurrentGrid = nullptr;
}

// Picking the clean entry empties the list back to its two fixed entries. Any other title is
// looked up in the menu table and that command's menu item is triggered, as a click on it would
// be. The list then goes back to the empty entry, so the same title can be picked again.
void TForm1::ComboBox_HistoricChange()
{
    const QString text = ComboBox_Historic->currentText();
    if (ComboBox_Historic->currentIndex() == kCleanListIndex) {
        ComboBox_Historic->clear();
        ComboBox_Historic->addItems({QString(), CleanListText()});
        ComboBox_Historic->setMaxVisibleItems(kHistoryDropDown);
        setFocus();
        return;
    }
    if (!text.isEmpty()) {
        for (const MenuCommand& c : MenuTable()) {
            if (c.ScreenTitle() == text) {
                RunMenuCommand(c.item);
                break;
            }
        }
    }
    ComboBox_Historic->setCurrentIndex(0);
}

// Unknown names are ignored; the action's own handler does the work.
void TForm1::RunMenuCommand(const QString& menuItemName)
{
    if (QAction* a = MenuItem(menuItemName))
        a->trigger();
}

// Both overlays are hidden and disabled until used.
void TForm1::ParkOverlayPanels()
{
    for (QFrame* panel : {Panel_ReportPreview, Panel_EncomProduto_temp}) {
        panel->hide();
        panel->setEnabled(false);
    }
}

std::optional<OrderCalculation::CalcError> TForm1::Button_calcClick()
{
    // The hourglass shows for as long as the calculation runs, since it lives until the function
    // returns.
    Hourglass hourglass;
    return ShellHost::Button_calcClick();
}

void TForm1::Button_clsClick() { ShellHost::Button_clsClick(); }

// Unknown names are ignored.
void TForm1::SetMenuItemEnabled(const QString& menuItemName, bool enabled)
{
    if (QAction* a = MenuItem(menuItemName))
        a->setEnabled(enabled);
}

// Nothing opens while the chooser is up or for an unknown item. A missing required file stops
// before the hosted screen is touched. A command without a factory does nothing. A view that needs
// a record closes the screen and then needs its first file to hold at least one record: with a
// record size of 120, a file of 0 to 119 bytes shows the message.
void TForm1::RunScreenCommand(const QString& item)
{
    if (ChooserOnScreen())
        return; // no company folder while choosing
    const MenuCommand* c = FindMenuCommand(item);
    if (!c)
        return;
    auto missing = [c] {
        for (const QString& f : c->requiredFiles)
            if (!QFileInfo::exists(DataFilePath(f)))
                return true;
        return false;
    };
    // A missing file leaves the hosted screen open; an empty one (for the views that need a
    // record) is found after it was closed.
    if (missing()) {
        MessageBox::information(c->MissingText());
        return;
    }
    if (!c->factory)
        return; // the screen does not exist yet
    if (c->needsRecord) {
        CloseCurrentScreen();
        const QString first = DataFilePath(c->requiredFiles.value(0));
        const int recordSize = DataFile::recordSizeOf(c->requiredFiles.value(0));
        // qMax makes a record size of 0 still need one byte.
        if (QFileInfo(first).size() < qMax(1, recordSize)) {
            MessageBox::information(c->MissingText());
            return;
        }
    }
    // The command name is kept on the screen, so HostedCommand can reopen it and ChangeLanguage
    // can retitle it.
    if (ScreenForm* screen = OpenScreen(c->factory, c->ScreenTitle(), c->helpContext))
        screen->setProperty(kMenuCommandProperty, c->item);
}

// ---------------------------------------------------------------------------------------------
// Menu commands

void TForm1::menu_FileNewClick()
{
    // The list is filled before add mode, which then clears the selection and the typed text.
    ShowCompanyChooser();
    FillCompanyChooser();
    SetAddMode();
}

// Shows the chooser in start mode; with an empty list it switches to add mode at once.
void TForm1::menu_FileOpenClick()
{
    SetStartMode();
    ShowCompanyChooser();
    FillCompanyChooser();
    Button_Suplier->setFocus();
    OfferAddWhenNoCompany();
}

// The open company must be in the list and open for writing, and the removal must be confirmed.
// After removal the session and last company are cleared, and the chooser opens for another
// choice.
void TForm1::menu_FileDeleteClick()
{
    const QStringList list = Companies::ReadList(*DataIni);
    if (list.isEmpty() || CurrentCompany.isEmpty() || !list.contains(CurrentCompany)) {
        MessageBox::information(LangMsg[24]);
        return;
    }
    if (ReadOnly()) {
        MessageBox::information(CompanySession::ReadOnlyText());
        return;
    }
    if (!MessageBox::confirm(LangMsg[32] + QStringLiteral("\r\r") + CurrentCompany))
        return;
    CloseCurrentScreen();
    const QString name = CurrentCompany;
    // The sample company's folder stays: the installation check at start-up looks for it.
    const Companies::Removal r = Companies::Remove(*ProgramIni, *DataIni, DataRootFolder(*ProgramIni, ProgramFolder), name,
                                                   Clock::now(), ProgramFolder + QStringLiteral("Test_database/"));
    if (!r.removed) {
        MessageBox::error(r.error);
        return;
    }
    MessageBox::information(Companies::RemovedMessage(name, r.movedTo, r.keptAt, r.settingsFile));
    // The session of the removed company is let go only after the removal succeeded.
    CurrentSession.reset();
    CurrentCompany.clear();
    ProgramIni->WriteString(Settings::Options, QStringLiteral("LastSuplier"), QString());
    SetCaption(CaptionBase());
    menu_FileOpenClick();
}

// Preferences, rename, backup and revert share one dialog, told apart by its panel.
void TForm1::menu_FileOptionsClick() { RunOptionsDialog(TFormOptions::OptionsPanel); }
void TForm1::menu_ToolsRenameClick() { RunOptionsDialog(TFormOptions::RenamePanel); }
void TForm1::menu_ToolsBackupBackupClick() { RunOptionsDialog(TFormOptions::BackupPanel); }
void TForm1::menu_ToolsBackupRevertClick() { RunOptionsDialog(TFormOptions::RevertPanel); }

void TForm1::RunOptionsDialog(int use)
{
    // Preferences leave the hosted screen open, so that a new language shows on it at once;
    // renaming, backup and revert change the data files under a screen, so it is closed first.
    if (use != TFormOptions::OptionsPanel) {
        // Every panel but Preferences needs a company folder; a read-only company allows only
        // backup.
        if (ChooserOnScreen() || CurrentCompany.isEmpty())
            return; // no company folder to work on
        if (ReadOnly() && use != TFormOptions::BackupPanel) {
            MessageBox::information(CompanySession::ReadOnlyText());
            return;
        }
        CloseCurrentScreen();
    }
    // Preferences use help context 14 while open; the old context comes back only if a screen is
    // still hosted.
    const int helpBefore = m_helpContext;
    if (use == TFormOptions::OptionsPanel)
        SetHelpContext(14);
    TFormOptions dialog(this);
    dialog.setProperty("HelpContext", 14);
    dialog.Prepare(use, CurrentCompany);
    // The hours per day are read before and after the dialog to see whether they changed.
    const int oldHours = DataIni->ReadInteger(CurrentCompany, QStringLiteral("HoursPerDay"), Settings::DefaultHoursPerDay);
    // A language accepted in the dialog is applied at once through ChangeLanguage, while the
    // dialog is still open.
    connect(&dialog, &TFormOptions::LanguageAccepted, this, [this](const QString& language, const QString& company) {
        ChangeLanguage(language, company);
    });
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (CurrentScreen())
        SetHelpContext(helpBefore);
    // Only accepted Preferences go on to pick up the new working days and hours.
    if (use != TFormOptions::OptionsPanel || !ok)
        return;
    const int newHours = DataIni->ReadInteger(CurrentCompany, QStringLiteral("HoursPerDay"), Settings::DefaultHoursPerDay);
    DaysPerWeek = DataIni->ReadInteger(CurrentCompany, QStringLiteral("DaysPerWeek"), Settings::DefaultDaysPerWeek);
    // The new hours count from now on, also for products entered before the next start.
    HoursPerDay = newHours;
    if (newHours != oldHours && QFileInfo::exists(DataFilePath(DataFile::Produtos))) {
        // A screen open on the products would go on showing the old daily quantities: it is closed
        // while they are rewritten and opened again.
        const QString reopen = HostedCommand();
        // The hosted command was read before closing, so the same screen can be reopened once the
        // products are rewritten.
        CloseCurrentScreen();
        const QStringList problems = DailyQuantities::RewriteDailyQuantities(Session(), newHours);
        if (!problems.isEmpty())
            MessageBox::warning(problems.join(QLatin1Char('\r')));
        if (!reopen.isEmpty())
            RunMenuCommand(reopen);
    }
}

// The menu command the hosted screen was opened with, or empty without one.
QString TForm1::HostedCommand() const
{
    const ScreenForm* screen = CurrentScreen();
    return screen ? screen->property(kMenuCommandProperty).toString() : QString();
}

// History titles are matched to menu commands in the old language before ApplyLanguage changes the
// titles. Entry i maps to history[i - 2]: with five entries, entries 2, 3 and 4 map to 0, 1 and 2,
// and a title with no command keeps its text.
void TForm1::ChangeLanguage(const QString& language, const QString& company)
{
    // The history list names screens by their titles, which change with the language: each entry is
    // told by its title in the old language and takes the new one.
    std::vector<const MenuCommand*> history;
    for (int i = kCleanListIndex + 1; i < ComboBox_Historic->count(); ++i) {
        const MenuCommand* titled = nullptr;
        for (const MenuCommand& c : MenuTable())
            if (!titled && c.ScreenTitle() == ComboBox_Historic->itemText(i))
                titled = &c;
        history.push_back(titled);
    }
    // Menu, chooser and toolbar texts take the new language first.
    ApplyLanguage(language);
    ApplyToolbarHints(language);
    for (int i = kCleanListIndex + 1; i < ComboBox_Historic->count(); ++i)
        if (const MenuCommand* c = history[size_t(i - kCleanListIndex - 1)])
            ComboBox_Historic->setItemText(i, c->ScreenTitle());
    // The company part is this company's caption, or the name the dialog reported when it differs.
    QString caption = windowTitle() + QStringLiteral(" - ") + (company == CurrentCompany ? CompanyCaption() : company);
    // Every other window takes the new language at once (the hosted screen, a result list, the
    // shared button captions), and the hosted screen's title with it.
    QEvent change(QEvent::LanguageChange);
    // Every other widget gets a LanguageChange event, so open windows retranslate before the
    // hosted screen's title is read.
    for (QWidget* w : QApplication::allWidgets())
        if (w != this)
            QCoreApplication::sendEvent(w, &change);
    if (CurrentScreen()) {
        if (const MenuCommand* c = FindMenuCommand(HostedCommand())) {
            if (CurrentGrid)
                CurrentGrid->setScreenTitle(c->ScreenTitle());
            caption += QStringLiteral(" : ") + c->ScreenTitle();
        }
    }
    SetCaption(caption);
}

// Nothing prints without a handler or a hosted grid. The handler gets true for preview, meaning
// any sender other than menu_FilePrint.
void TForm1::menu_FilePrintClick(QObject* sender)
{
    const GridPrintHandler& print = InstalledGridPrintHandler();
    if (!print || !CurrentGrid)
        return;
    print(sender != MenuItem(QStringLiteral("menu_FilePrint")));
}

// Saves the hosted grid's list under its screen title.
void TForm1::menu_FileSaveAsClick()
{
    if (CurrentGrid)
        ListFiles::SaveGridAs(CurrentGrid.data(), CurrentGrid->ScreenTitle(), this);
}

// Copies through CopyToMemory, shared by the menu item and its toolbar button.
void TForm1::menu_CopytoMemoryClick()
{
    CopyToMemory();
}

// Exit goes through close, and so through Shutdown.
void TForm1::menu_FileExitClick() { close(); }

void TForm1::menu_EditMateriaPrimaClick() { RunScreenCommand(QStringLiteral("menu_EditMateriaPrima")); }
void TForm1::menu_EditProdutoClick() { RunScreenCommand(QStringLiteral("menu_EditProduto")); }
void TForm1::menu_EditFornecedorClick() { RunScreenCommand(QStringLiteral("menu_EditFornecedor")); }
void TForm1::menu_EditClienteClick() { RunScreenCommand(QStringLiteral("menu_EditCliente")); }
void TForm1::menu_EditEquipClick() { RunScreenCommand(QStringLiteral("menu_EditEquip")); }
void TForm1::menu_EditStockMatPrimaClick() { RunScreenCommand(QStringLiteral("menu_EditStockMatPrima")); }
void TForm1::menu_EditStockProdutoClick() { RunScreenCommand(QStringLiteral("menu_EditStockProduto")); }
void TForm1::menu_EditProducaoEntradasClick() { RunScreenCommand(QStringLiteral("menu_EditProducaoEntradas")); }
void TForm1::menu_EditEncomMatPrimaClick() { RunScreenCommand(QStringLiteral("menu_EditEncomMatPrima")); }
void TForm1::menu_EditEncomProdutoClick() { RunScreenCommand(QStringLiteral("menu_EditEncomProduto")); }
void TForm1::menu_PlanStockMatPrimaClick() { RunScreenCommand(QStringLiteral("menu_PlanStockMatPrima")); }
void TForm1::menu_PlanEncomendaClick() { RunScreenCommand(QStringLiteral("menu_PlanEncomenda")); }
void TForm1::menu_PlanProducaoClick() { RunScreenCommand(QStringLiteral("menu_PlanProducao")); }
void TForm1::menu_ViewGlobalClick() { RunScreenCommand(QStringLiteral("menu_ViewGlobal")); }
void TForm1::menu_ViewOverviewClick() { RunScreenCommand(QStringLiteral("menu_ViewOverview")); }
void TForm1::menu_ViewStockMatPrimaClick() { RunScreenCommand(QStringLiteral("menu_ViewStockMatPrima")); }
void TForm1::menu_ViewStockProdutoClick() { RunScreenCommand(QStringLiteral("menu_ViewStockProduto")); }
void TForm1::menu_ViewProdDefinicaoClick() { RunScreenCommand(QStringLiteral("menu_ViewProdDefinicao")); }
void TForm1::menu_ViewMovimMatPrimaClick() { RunScreenCommand(QStringLiteral("menu_ViewMovimMatPrima")); }
void TForm1::menu_ViewMovimProdutoClick() { RunScreenCommand(QStringLiteral("menu_ViewMovimProduto")); }
void TForm1::menu_ViewEncomMatPrimaClick() { RunScreenCommand(QStringLiteral("menu_ViewEncomMatPrima")); }
void TForm1::menu_ViewEncomProdutoClick() { RunScreenCommand(QStringLiteral("menu_ViewEncomProduto")); }
void TForm1::menu_ToolsCustosProdutoClick() { RunScreenCommand(QStringLiteral("menu_ToolsCustosProduto")); }
void TForm1::menu_ViewProducIndicesUtilClick() { RunScreenCommand(QStringLiteral("menu_ViewProducIndicesUtil")); }
void TForm1::menu_ViewProducQuantidadesClick() { RunScreenCommand(QStringLiteral("menu_ViewProducQuantidades")); }

// Starts the desktop's calculator, or warns when it cannot.
void TForm1::menu_ToolsCalculatorClick() { StartToolOrWarn(DesktopServices::Tool::Calculator); }

// The toolbar button does exactly what the menu item does.
void TForm1::SpeedButton_CalculatorClick() { menu_ToolsCalculatorClick(); }

// The text editor starts the same way as the calculator.
void TForm1::menu_ToolsNotepadClick() { StartToolOrWarn(DesktopServices::Tool::TextEditor); }

// The hourglass lives only in the inner block, so it is gone before any message box. A read error,
// a check with no findings and one with findings each get their own answer; findings are listed in
// a modal TForm2 placed below the window.
void TForm1::menu_ToolsCheckFilesClick()
{
    CompanyCheck::Result result;
    {
        Hourglass wait;
        result = CompanyCheck::Check(DatabaseFolder, true);
    }
    if (!result.error.isEmpty()) {
        MessageBox::error(LangText(QStringLiteral("msg_CheckFailed"), QStringLiteral("The company files could not be read:"))
                          + QLatin1Char('\r') + result.error);
        return;
    }
    if (result.findings.empty()) {
        MessageBox::information(LangText(QStringLiteral("msg_CheckClean"),
                                         QStringLiteral("No problems were found in the %1 records of the company files."))
                                    .arg(result.records));
        return;
    }
    TForm2 lists(this);
    lists.ShowCheckFindings(result, CurrentCompany);
    lists.PlaceBelow(this);
    lists.ShowModal();
}

// A missing help file shows a message. Contents and index open with context 0. Context help needs
// a non-zero context and uses the active window's, or the main window's when none is active.
void TForm1::ShowHelp(int command)
{
    const QString file = ProgramFolder + QStringLiteral("Quorvale.chm");
    if (!QFileInfo::exists(file)) {
        MessageBox::information(LangMsg[29]);
        return;
    }
    const auto cmd = DesktopServices::HelpCommand(command);
    if (cmd != DesktopServices::HelpCommand::Context) {
        DesktopServices::instance().showHelp(file, cmd, 0);
        return;
    }
    if (m_helpContext == 0)
        return;
    QWidget* active = QApplication::activeWindow();
    DesktopServices::instance().showHelp(file, cmd, HelpContextOf(active ? active : this));
}

void TForm1::menu_HelpContentsClick() { ShowHelp(int(DesktopServices::HelpCommand::Contents)); }
void TForm1::menu_HelpKeywordSearchClick() { ShowHelp(int(DesktopServices::HelpCommand::Index)); }
void TForm1::menu_HelpTopicClick() { ShowHelp(int(DesktopServices::HelpCommand::Context)); }

// Context help for the main window's own context, refused while a message box is active or the
// context is 0.
void TForm1::SpeedButton_HelpContextClick()
{
    if (m_helpContext == 0 || IsMessageBox(QApplication::activeWindow()))
        return;
    DesktopServices::instance().showHelp(ProgramFolder + QStringLiteral("Quorvale.chm"),
                                         DesktopServices::HelpCommand::Context, m_helpContext);
}

// Hosts the feedback form like a screen, without a grid. Prepare runs after the form is shown and
// raised.
void TForm1::menu_HelpFeedbackClick()
{
    CloseCurrentScreen();
    auto* screen = new TForm_Feedback(m_client);
    screen->setGeometry(0, 1, m_client->width(), qMax(0, m_client->height() - 1));
    CurrentCloseButton = screen->CloseButton();
    CurrentGrid = nullptr;
    SetHelpContext(63);
    screen->show();
    screen->raise();
    screen->Prepare();
}

// open shows the dialog window-modal and returns without waiting.
void TForm1::menu_HelpAboutClick()
{
    auto* about = new TFormAbout(this);
    about->open();
}

// ---------------------------------------------------------------------------------------------
// Message hook and key preview

void TForm1::InstallMessageHook() { m_hookInstalled = true; }

// True for widgets whose top-level window is this one.
bool TForm1::BelongsToMe(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    return w && w->window() == this;
}

// Every event of the application passes through here; returning true swallows it. The wheel is
// handled only after FormShow installed the hook.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        if (m_hookInstalled && HandleWheel(watched, event))
            return true;
        break;
    case QEvent::KeyPress:
        if (HandleKeyPress(watched, event))
            return true;
        break;
    // Activation of the main window itself reloads a read-only company at once, without waiting
    // for the timer.
    case QEvent::WindowActivate:
        // Back to the program: a read-only company shows what its holder wrote meanwhile.
        if (watched == this && ReadOnly())
            FollowDisk();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::HandleWheel(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Angle steps are used first and pixel steps otherwise.
    const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->pixelDelta().y();
    if (delta == 0)
        return false; // a sideways wheel is not turned into keys

    // The wheel acts on what is under the pointer (the widget the event is delivered to), never on
    // the control that merely has the focus. Over a grid it moves that grid's current row one row a
    // step, as the arrow keys do; a drop-down list or spin box steps only while it has the focus
    // itself; lists, pages and scroll areas scroll as they always do.
    for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
        // Walks from the widget under the pointer up to its window. The first grid, combo box or
        // spin box met decides.
        if (auto* grid = qobject_cast<StringGrid*>(w)) {
            if (grid->isEnabled()) {
                // A positive delta, the wheel turned away from the user, moves up a row; a
                // negative one moves down.
                QKeyEvent key(QEvent::KeyPress, delta <= 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
                QApplication::sendEvent(grid, &key);
            }
            // The wheel is taken even from a disabled grid, so a grid is never scrolled by the
            // wheel.
            return true;
        }
        // A combo box or spin box without focus swallows the wheel, so its value cannot change by
        // accident; with focus it steps as usual.
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return !w->hasFocus();
        if (w->isWindow())
            break;
    }
    return false;
}

bool TForm1::HandleKeyPress(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // F1 works in every window of the program once the hook is installed. A message box keeps its
    // own F1, and otherwise the active window's help context is shown.
    if (m_hookInstalled && key->key() == Qt::Key_F1) {
        QWidget* active = QApplication::activeWindow();
        if (!active)
            active = static_cast<QWidget*>(watched)->window();
        if (IsMessageBox(active))
            return false;
        DesktopServices::instance().showHelp(ProgramFolder + QStringLiteral("Quorvale.chm"),
                                             DesktopServices::HelpCommand::Context, HelpContextOf(active));
        return true;
    }
    // The keys below apply only to this window's widgets, and not while another modal window is
    // open.
    if (!BelongsToMe(watched))
        return false;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this)
        return false;
    // The keypad's Enter carries the keypad modifier: both Enter keys do the same.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter with only the keypad modifier counts; Shift+Enter or Ctrl+Enter passes through
    // untouched.
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (ChooserOnScreen()) {
            Button_Suplier->click();
            return true;
        }
        // Enter moves on like Tab; buttons and text boxes of several lines keep it.
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            focus = focusWidget();
        // Buttons keep Enter to press themselves, and text boxes of several lines keep it for new
        // lines.
        if (qobject_cast<QAbstractButton*>(focus) || qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus))
            return false;
        focusNextChild();
        return true;
    }
    // Escape on the chooser acts as its Cancel button.
    if (key->key() == Qt::Key_Escape && ChooserOnScreen()) {
        Button_SuplierCancel->click();
        return true;
    }
    return false;
}
