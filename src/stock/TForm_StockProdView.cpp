/*
 * Shows product stock from the StockProduto data file in a grid with stock, available and ordered
 * quantities, filtered by the product picked in the list, and can mail the listed stock to a
 * client. LoadData reads the records, keeps their product items for FillLists to put into the pick
 * list, and fills the grid. Each change of the pick list reads the file again, with the choice as
 * the filter. The e-mail button builds mail lines from the grid's current rows and shows a client
 * chooser panel. Ok or a double click on a client parks the panel and opens a mail link to that
 * client, Cancel or the caption's close button only parks it, and the form's Close button stays
 * disabled while the panel shows.
 */
#include "stock/TForm_StockProdView.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "i18n/core/SettingsFiles.h"
#include "shell/ConnectGuarded.h"
#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/PopupPanel.h"
#include "shell/ScreenControls.h"
#include "stock/core/StockLists.h"
#include "store/AccessPatterns.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace StockLists;

namespace {

// The chooser panel's size in pixels, handed to PopupPanel::Create.
constexpr int kChooserWidth = 305;
constexpr int kChooserHeight = 196;
// The client grid's normal width; the mail button switches it to kClientGridWide when the grid
// holds more than five rows, heading included.
constexpr int kClientGridWidth = 273;
constexpr int kClientGridWide = 289; // room for the scroll bar

} // namespace

TForm_StockProdView::TForm_StockProdView(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_StockProdView"));
    StringGrid13 = Named(new StringGrid(this), "StringGrid13");
    StringGrid13->setColCount(ProductColumns);
    StringGrid13->setRowTexts(0, {QStringLiteral("Produto"), QStringLiteral("Stock"), QStringLiteral("Disponivel"),
                                  QStringLiteral("Encomendas")});
    // The date and record columns get zero width, so they are hidden, but StringGrid13Click still
    // reads the last-movement date from the date column.
    StringGrid13->setColWidths(ProdDate, 0);
    StringGrid13->setColWidths(ProdRecord, 0);
    // A shortfall in red.
    StringGrid13->setCellStyler([this](int col, int row, CellStyle& style) {
        // Only data rows of the Available column are styled, and none while the first data row's
        // product cell is empty.
        if (row < 1 || col != ProdAvailable || StringGrid13->Cells(0, 1).isEmpty())
            return;
        // A cell that does not parse keeps the default colour; "-3" turns red, while "0" stays as
        // it is.
        const auto value = DecimalText::parse(StringGrid13->Cells(col, row));
        if (value && *value < 0)
            style.foreground = QColor(255, 0, 0);
    });

    Label79 = NewLabel(this, "Label79", QStringLiteral("Produto"));
    ComboBox_StockProdView = NewPickList(this, "ComboBox_StockProdView");
    SetListSorted(ComboBox_StockProdView);
    Label80 = NewLabel(this, "Label80", QStringLiteral("Ultimo Movim."));
    Edit_StockProdViewDate = NewEdit(this, "Edit_StockProdViewDate", 10);
    Edit_StockProdViewDate->setReadOnly(true);
    Button_StockProdViewEmail = NewButton(this, "Button_StockProdViewEmail", QStringLiteral("e-mail  stocks"));
    Button_StockProdViewClose = NewButton(this, "Button_StockProdViewClose", Caption::Close());
    Button_StockProdViewEmail->setFixedWidth(100);
    Button_StockProdViewClose->setFixedWidth(100);

    // Captions sit above the product list and the date field, and the stretch in column 2 keeps
    // both at their own widths; below them the grid sits beside a column with the mail button at
    // the top and Close at the bottom.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 8);
    outer->setSpacing(6);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(10);
    top->setVerticalSpacing(1);
    top->addWidget(Label79, 0, 0);
    top->addWidget(ComboBox_StockProdView, 1, 0);
    top->addWidget(Label80, 0, 1);
    top->addWidget(Edit_StockProdViewDate, 1, 1);
    top->setColumnStretch(2, 1);
    ComboBox_StockProdView->setMinimumWidth(330);
    Edit_StockProdViewDate->setFixedWidth(90);
    outer->addLayout(top);
    auto* body = new QHBoxLayout;
    body->setSpacing(10);
    body->addWidget(StringGrid13, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Button_StockProdViewEmail);
    side->addStretch(1);
    side->addWidget(Button_StockProdViewClose);
    body->addLayout(side);
    outer->addLayout(body, 1);

    // The client chooser, parked until the mail is asked for.
    m_chooser = PopupPanel::Create(this, "Panel_StockProdView_Clients", "Panel_StockProdView_ClientsCaption",
                                                  "Label116", "SpeedButton_StockProdView_ClientsClose",
                                                  QStringLiteral("Choose Client to email to :"),
                                                  QSize(kChooserWidth, kChooserHeight));
    // The panel's parts are also kept in named members, so the handlers and ApplyFormLanguage
    // reach them directly.
    Panel_StockProdView_Clients = m_chooser.panel;
    Panel_StockProdView_ClientsCaption = m_chooser.captionBar;
    Label116 = m_chooser.caption;
    SpeedButton_StockProdView_ClientsClose = m_chooser.closeButton;
    StringGrid_StockProdView_Clients = Named(new StringGrid(Panel_StockProdView_Clients), "StringGrid_StockProdView_Clients");
    StringGrid_StockProdView_Clients->setColCount(3);
    // Fixed positions inside the panel: the grid below the caption bar, and the Cancel and Ok
    // buttons side by side under it.
    StringGrid_StockProdView_Clients->setGeometry(16, 30, kClientGridWidth, 122);
    // Three columns: client, contact, and the mail address that
    // StringGrid_StockProdView_ClientsDblClick reads from column 2, whose heading is left empty.
    StringGrid_StockProdView_Clients->setColWidths(0, 110);
    StringGrid_StockProdView_Clients->setColWidths(1, 75);
    StringGrid_StockProdView_Clients->setColWidths(2, 84);
    Button_StockProdView_ClientsCancel = Named(new TRe2Buttn(Caption::PanelCancel(), Panel_StockProdView_Clients),
                                               "Button_StockProdView_ClientsCancel");
    Button_StockProdView_ClientsCancel->setGeometry(58, 162, 80, 25);
    Button_StockProdView_ClientsOk = Named(new TRe2Buttn(Caption::PanelOk(), Panel_StockProdView_Clients),
                                           "Button_StockProdView_ClientsOk");
    Button_StockProdView_ClientsOk->setGeometry(166, 162, 80, 25);

    // The share of the grid's width for each shown column, with the product taking most of it.
    setColumnShares({0.54, 0.17, 0.16, 0.13});
    setInitialSortColumn(ProdProduct);
    setFirstInput(ComboBox_StockProdView);

    ConnectGuarded(ComboBox_StockProdView, &QComboBox::currentIndexChanged, this,
                   &TForm_StockProdView::ComboBox_StockProdViewChange);
    // Both keyboard moves and clicks update the date field.
    ConnectGuarded(StringGrid13, &StringGrid::currentCellChanged, this,
                   [this](int, int row) { StringGrid13Click(row); });
    ConnectGuarded(StringGrid13, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid13Click(row); });
    ConnectGuarded(Button_StockProdViewEmail, &QAbstractButton::clicked, this,
                   &TForm_StockProdView::Button_StockProdViewEmailClick);
    // A double click on the heading row does nothing.
    ConnectGuarded(StringGrid_StockProdView_Clients, &StringGrid::cellDoubleClicked, this, [this](int, int row) {
        if (row >= 1)
            StringGrid_StockProdView_ClientsDblClick();
    });
    // Ok does the same as a double click, acting on the grid's current row.
    ConnectGuarded(Button_StockProdView_ClientsOk, &QAbstractButton::clicked, this,
                   &TForm_StockProdView::StringGrid_StockProdView_ClientsDblClick);
    ConnectGuarded(Button_StockProdView_ClientsCancel, &QAbstractButton::clicked, this,
                   &TForm_StockProdView::Button_StockProdView_ClientsCancelClick);
    // Cancel and the caption's close button only park the panel and send nothing.
    ConnectGuarded(SpeedButton_StockProdView_ClientsClose, &QToolButton::clicked, this,
                   &TForm_StockProdView::Button_StockProdView_ClientsCancelClick);
}

QAbstractButton* TForm_StockProdView::CloseButton() const { return Button_StockProdViewClose; }

void TForm_StockProdView::ApplyFormLanguage()
{
    TranslateShowAllItem(ComboBox_StockProdView);
    SetCaption(Label79, QStringLiteral("label_31"), QStringLiteral("Produto"));
    SetCaption(Label116, QStringLiteral("label_67"), QStringLiteral("Choose Client to email to :"));
    SetCaption(Label80, QStringLiteral("label_45"), QStringLiteral("Ultimo Movim."));
    // The product heading copies the translated label text, so the label and the grid read the
    // same.
    StringGrid13->setCells(ProdProduct, 0, Label79->text());
    SetHeading(StringGrid13, ProdAvailable, QStringLiteral("label_96"), QStringLiteral("Disponivel"));
    SetHeading(StringGrid13, ProdOrdered, QStringLiteral("label_14"), QStringLiteral("Encomendas"));
    SetCaption(Button_StockProdViewEmail, QStringLiteral("button_StockMail"), QStringLiteral("e-mail  stocks"));
}

bool TForm_StockProdView::ChooserShown() const { return m_chooser.IsShown(); }

void TForm_StockProdView::ListRecords(const QString& item)
{
    // Each call reads the whole file again. An empty item is what the callers pass to show every
    // product.
    const auto records = ReadAllRecordsIfExists<StockProdutoRecord>(DataFilePath(DataFile::StockProduto));
    // The items come from all records, not from the filtered rows, so the pick list keeps every
    // product after a filter.
    m_items = ProductItems(records);
    SetDataRows(StringGrid13, ProductStockRows(records, item));
}

void TForm_StockProdView::LoadData()
{
    // Parking first means a reload never leaves the chooser open with Close disabled.
    ParkChooser();
    ListRecords(QString());
}

void TForm_StockProdView::FillLists()
{
    // Names and types in two columns, the types 100 pixels to the right, or further when a name
    // needs the room.
    int offset = 100;
    // Items hold name and type split by a tab. A name 150 pixels wide moves the types to 162,
    // while names narrower than 88 pixels leave them at 100.
    const QFontMetrics metrics(ComboBox_StockProdView->font());
    for (const QString& item : m_items)
        offset = qMax(offset, metrics.horizontalAdvance(item.section(QLatin1Char('\t'), 0, 0)) + 12);
    SetTwoColumnItems(ComboBox_StockProdView, offset);
    // The blocker keeps clearing and refilling the list from firing ComboBox_StockProdViewChange
    // and reloading the grid.
    const QSignalBlocker block(ComboBox_StockProdView);
    ComboBox_StockProdView->clear();
    AddUniqueItems(ComboBox_StockProdView, m_items);
    AddShowAllItem(ComboBox_StockProdView, true);
}

// The date field starts at today and keeps it until a row is clicked.
void TForm_StockProdView::AfterShow() { Edit_StockProdViewDate->setText(DateText::DateToStr(Clock::today())); }

void TForm_StockProdView::ComboBox_StockProdViewChange()
{
    Hourglass hourglass;
    // The file is read again with the chosen text as the filter, then the first column is fitted
    // and the rows are sorted by product.
    ListRecords(ShowsAll(ComboBox_StockProdView) ? QString() : ComboBox_StockProdView->currentText());
    StringGrid13->FitFirstColumn();
    SortGridByColumn(StringGrid13, ProdProduct);
}

void TForm_StockProdView::StringGrid13Click(int row)
{
    // Clicks on the heading, past the last row or on a row with no product leave the date
    // unchanged.
    if (row >= 1 && row < StringGrid13->RowCount() && !StringGrid13->Cells(ProdProduct, row).isEmpty())
        Edit_StockProdViewDate->setText(StringGrid13->Cells(ProdDate, row));
}

void TForm_StockProdView::Button_StockProdViewEmailClick()
{
    // The products listed now: a filter limits the mail to the product chosen.
    std::vector<ListedStock> listed;
    // Only rows with a product go into the mail, so the mail follows the current filter and sort
    // of the grid.
    for (int r = 1; r < StringGrid13->RowCount(); ++r)
        if (!StringGrid13->Cells(ProdProduct, r).isEmpty())
            listed.push_back({StringGrid13->Cells(ProdProduct, r), StringGrid13->Cells(ProdStock, r)});
    // The lines are kept until a client is chosen, so the mail carries the stock as listed when
    // the button was pressed.
    m_mailLines = StockMailLines(listed);

    StringGrid* clients = StringGrid_StockProdView_Clients;
    clients->setRowTexts(0, {LangText(QStringLiteral("label_4"), QStringLiteral("Cliente")),
                             LangText(QStringLiteral("label_5"), QStringLiteral("Contacto")), QString()});
    // Clients are read from the Clientes file as FornecedorRecord each time the chooser opens.
    SetDataRows(clients, ClientRows(ReadAllRecordsIfExists<FornecedorRecord>(DataFilePath(DataFile::Clientes))));
    // Seven clients make eight rows, so the grid takes the wider width and leaves room for its
    // scroll bar.
    clients->setFixedWidth(clients->RowCount() > 5 ? kClientGridWide : kClientGridWidth);
    // The first client is preselected, so Ok without a click takes that client.
    clients->setRow(1);
    m_chooser.Show(ChooserLeft, ChooserTop);
    // Close stays disabled while the chooser shows; ParkChooser enables it again.
    Button_StockProdViewClose->setEnabled(false);
    clients->setFocus();
}

void TForm_StockProdView::ParkChooser()
{
    m_chooser.Park();
    Button_StockProdViewClose->setEnabled(true);
}

void TForm_StockProdView::StringGrid_StockProdView_ClientsDblClick()
{
    // The panel is parked before anything else, so it also closes when the client has no address.
    ParkChooser();
    const StringGrid* clients = StringGrid_StockProdView_Clients;
    // A blank or whitespace-only address gives the message and sends no mail.
    const QString address = clients->Cells(2, clients->Row()).trimmed();
    if (address.isEmpty()) {
        MessageBox::information(LangText(QStringLiteral("msg_NoClientEmail"), QStringLiteral("No 'Email' on this Client !"))
                                + QLatin1Char('\r')
                                + LangText(QStringLiteral("msg_CreateClientEmail"), QStringLiteral("Please  create  it  first ..")));
        return;
    }
    // The sender is read for CurrentCompany, and is empty when there is no DataIni.
    const QString from = DataIni ? ReadStockMailFrom(*DataIni, CurrentCompany) : QString();
    // The link carries the address, today's date, the stored stock lines and the sender.
    OpenMailOrWarn(StockMailLink(address, Clock::today(), m_mailLines, from), address);
}

void TForm_StockProdView::Button_StockProdView_ClientsCancelClick() { ParkChooser(); }
