/*
 * One frameless dialog carries six list panels, each built alike by BuildPanel with a grid, a date
 * label, five buttons and a grip strip. ShowPanel moves one panel to x 0 and shows it, while the
 * rest stay hidden at ParkedLeft. The caption strip moves the window through the event filter, the
 * grips resize its height, and FormResize fits panels and grids to it. ShowModal runs a nested
 * event loop that done or the destructor ends, so the window can hide during a print preview and
 * come back. Panel buttons take over the global CurrentGrid, and done gives it back.
 */
#include "report/TForm2.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "report/GridPrint.h"
#include "report/ListFiles.h"
#include "shell/ConnectGuarded.h"
#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/MessageBox.h"
#include "shell/StringGrid.h"
#include "store/DiskWrites.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/RecordFile.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

// Text colours used by the cell stylers below.
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);

// The columns of the check panel.
enum { ColCheckFile, ColCheckRecord, ColCheckField, ColCheckText, ColCheckSortKey };

// The clients picture: two small figures.
QPixmap clientsPicture()
{
    // A 16 by 14 picture on a transparent background. The orders grid paints it in column 4, 35
    // pixels into the cell.
    QPixmap pix(16, 14);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 96), 1));
    p.setBrush(QColor(90, 140, 220));
    p.drawEllipse(QRectF(8, 1, 5, 5));
    p.drawRoundedRect(QRectF(6.5, 6.5, 8, 6.5), 2.5, 2.5);
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(QRectF(2.5, 2.5, 5, 5));
    p.drawRoundedRect(QRectF(1, 8, 8, 5.5), 2.5, 2.5);
    return pix;
}

// A small close button showing a cross (its caption stays "r").
class CloseGlyphButton : public QToolButton {
public:
    // The caption stays as the button's text, but paintEvent draws a cross and never the text.
    explicit CloseGlyphButton(QWidget* parent) : QToolButton(parent) { setText(QStringLiteral("r")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Red behind a white cross while under the mouse, the button colour behind a black cross
        // otherwise. The cross sits 5 pixels in from the sides and 4 from the top and bottom.
        p.fillRect(rect(), underMouse() ? QColor(232, 17, 35) : palette().color(QPalette::Button));
        p.setPen(QPen(underMouse() ? Qt::white : Qt::black, 1.6));
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(5, 4, -5, -4);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Dark));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

bool isNumberAtMost(const QString& text, double limit)
{
    // Text that does not parse, an empty cell among it, is never "at most" anything, so it is not
    // coloured.
    const auto v = DecimalText::parse(text);
    return v && *v <= limit;
}

} // namespace

// =============================================================================================

TGripShape::TGripShape(QWidget* parent) : QWidget(parent)
{
    // The strip only reports the mouse; TForm2 does the resizing.
    setCursor(Qt::SizeVerCursor);
}

void TGripShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // A single line along the top edge.
    p.drawLine(0, 0, width(), 0);
}

void TGripShape::mousePressEvent(QMouseEvent* event)
{
    // Global positions, because FormResize moves the strip as the window grows, which would shift
    // positions measured against it during a drag.
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed(event->globalPosition().toPoint());
}

void TGripShape::mouseMoveEvent(QMouseEvent* event)
{
    // A move counts only while the left button is held.
    if (event->buttons() & Qt::LeftButton)
        Q_EMIT dragged(event->globalPosition().toPoint());
}

// Any release ends the resize; TForm2 sets m_resizing false.
void TGripShape::mouseReleaseEvent(QMouseEvent*) { Q_EMIT released(); }

// =============================================================================================

TForm2::TForm2(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Necessidades de Mat. Primas"));
    Image1 = clientsPicture();

    Panel_caption = new QFrame(this);
    Panel_caption->setObjectName(QStringLiteral("Panel_caption"));
    Panel_caption->setFrameShape(QFrame::StyledPanel);
    Panel_caption->setAutoFillBackground(true);
    Panel_caption->setCursor(Qt::SizeAllCursor);
    QPalette capPal = Panel_caption->palette();
    capPal.setColor(QPalette::Window, QColor(0, 0, 128));
    capPal.setColor(QPalette::WindowText, Qt::white);
    Panel_caption->setPalette(capPal);
    Label_caption = new QLabel(QStringLiteral("Necessidades de Mat. Primas"), Panel_caption);
    Label_caption->setObjectName(QStringLiteral("Label_caption"));
    QFont bold = Label_caption->font();
    bold.setBold(true);
    Label_caption->setFont(bold);
    SpeedButton_Close = new CloseGlyphButton(Panel_caption);
    SpeedButton_Close->setObjectName(QStringLiteral("SpeedButton_Close"));
    SpeedButton_Close->setCursor(Qt::ArrowCursor);
    // Both the strip and its label are filtered, so pressing on the caption text moves the window
    // too.
    Panel_caption->installEventFilter(this);
    Label_caption->installEventFilter(this);

    // Each panel is stored under its ListPanel value and comes back hidden at ParkedLeft.
    m_panels[PanelStock] = BuildPanel(PanelStock, "Panel_Stock", "StringGrid5", 9, "Stock", "Shape1");
    m_panels[PanelEncomenda] = BuildPanel(PanelEncomenda, "Panel_Encomenda", "StringGrid6", 12, "Encomenda", "Shape2");
    m_panels[PanelProducaoPlan] =
        BuildPanel(PanelProducaoPlan, "Panel_ProducaoPlan", "StringGrid11", 8, "ProducaoPlan", "Shape3");
    m_panels[PanelUtiliz] = BuildPanel(PanelUtiliz, "Panel_Utiliz", "StringGrid16", 9, "Utiliz", "Shape4");
    m_panels[PanelGeralView] = BuildPanel(PanelGeralView, "Panel_GeralView", "StringGrid201", 7, "GeralView", "Shape5");

    const PanelParts& stock = m_panels[PanelStock];
    Panel_Stock = stock.panel;
    StringGrid5 = stock.grid;
    Button_StockClose = stock.close;
    Button_StockPrint = stock.print;
    Button_StockFile = stock.file;
    Button_StockCopyMem = stock.copyMem;
    Label1 = stock.dateLabel;
    // BuildPanel leaves the date labels unnamed; each gets its own name here.
    Label1->setObjectName(QStringLiteral("Label1"));
    Shape1 = stock.grip;

    const PanelParts& orders = m_panels[PanelEncomenda];
    Panel_Encomenda = orders.panel;
    StringGrid6 = orders.grid;
    Button_EncomendaClose = orders.close;
    Button_EncomendaPrint = orders.print;
    Button_EncomendaFile = orders.file;
    Button_EncomendaCopyMem = orders.copyMem;
    Label4 = orders.dateLabel;
    Label4->setObjectName(QStringLiteral("Label4"));
    Shape2 = orders.grip;
    ListBox_Cliente = new QListWidget(Panel_Encomenda);
    ListBox_Cliente->setObjectName(QStringLiteral("ListBox_Cliente"));
    ListBox_Cliente->setGeometry(300, 60, 150, 60);
    ListBox_Cliente->hide();
    // Deferred by a zero timer so the grid finishes its own mouse handling before ShowClients
    // starts its nested wait. Row 0, the titles, never opens the list.
    ConnectGuarded(StringGrid6, &StringGrid::mousePressed, this,
                   [this](Qt::MouseButton button, const QPoint& pos, int col, int row) {
                       // On the clients picture, 35 pixels into the cell.
                       if (button == Qt::LeftButton && col == 4 && row >= 1 &&
                           pos.x() >= StringGrid6->CellRect(4, row).left() + 35)
                           QTimer::singleShot(0, this, [this, row] { ShowClients(row); });
                   });

    const PanelParts& plan = m_panels[PanelProducaoPlan];
    Panel_ProducaoPlan = plan.panel;
    StringGrid11 = plan.grid;
    Button_ProducaoPlanClose = plan.close;
    Button_ProducaoPlanPrint = plan.print;
    Button_ProducaoPlanFile = plan.file;
    Button_ProducaoPlanCopyMem = plan.copyMem;
    Label6 = plan.dateLabel;
    Label6->setObjectName(QStringLiteral("Label6"));
    Label5 = new QLabel(QStringLiteral("Semana # ..."), Panel_ProducaoPlan);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(110, 14, 150, 16);
    Shape3 = plan.grip;

    const PanelParts& use = m_panels[PanelUtiliz];
    Panel_Utiliz = use.panel;
    StringGrid16 = use.grid;
    Button_UtilizClose = use.close;
    Button_UtilizPrint = use.print;
    Button_UtilizFile = use.file;
    Button_UtilizCopyMem = use.copyMem;
    Label8 = use.dateLabel;
    Label8->setObjectName(QStringLiteral("Label8"));
    Label11 = new QLabel(Panel_Utiliz);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setGeometry(90, 14, 24, 16);
    Label10 = new QLabel(QStringLiteral("04-08-2001"), Panel_Utiliz);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setGeometry(114, 14, 80, 16);
    Shape4 = use.grip;

    const PanelParts& global = m_panels[PanelGeralView];
    Panel_GeralView = global.panel;
    StringGrid201 = global.grid;
    Button_GeralViewClose = global.close;
    Button_GeralViewPrint = global.print;
    Button_GeralViewFile = global.file;
    Button_GeralViewCopyMem = global.copyMem;
    Label7 = global.dateLabel;
    Label7->setObjectName(QStringLiteral("Label7"));
    Shape5 = global.grip;

    // Built after the others, but stored under PanelCheck like the rest, so the loops over
    // m_panels cover it.
    m_panels[PanelCheck] = BuildPanel(PanelCheck, "Panel_Check", "StringGrid_Check", 5, "Check", "Shape6");
    const PanelParts& check = m_panels[PanelCheck];
    Panel_Check = check.panel;
    StringGrid_Check = check.grid;
    Button_CheckClose = check.close;
    Button_CheckPrint = check.print;
    Button_CheckFile = check.file;
    Button_CheckCopyMem = check.copyMem;
    Label_CheckDate = check.dateLabel;
    Label_CheckDate->setObjectName(QStringLiteral("Label_CheckDate"));
    Label_CheckDate->setGeometry(8, 14, 130, 16);
    Label_CheckCount = new QLabel(Panel_Check);
    Label_CheckCount->setObjectName(QStringLiteral("Label_CheckCount"));
    Label_CheckCount->setGeometry(140, 14, 195, 16);
    Shape6 = check.grip;
    // Four shares for the columns shown. The sort-key column gets width 0, and a click on the
    // Record title sorts by that key.
    StringGrid_Check->setColumnShares({0.19, 0.10, 0.15, 0.56});
    StringGrid_Check->setColWidths(ColCheckSortKey, 0);
    StringGrid_Check->setTitleSortColumn(ColCheckRecord, ColCheckSortKey);

    // Label11 and all panels exist before ApplyLanguage sets their texts. FormCreate comes last
    // and sizes the window from Panel_Stock.
    ConnectGuarded(SpeedButton_Close, &QToolButton::clicked, this, &TForm2::SpeedButton_CloseClick);
    ApplyLanguage();
    SetUpColouring();
    FormCreate();
}

TForm2::~TForm2()
{
    // A window destroyed while one of its grids is CurrentGrid hands the screen's grid back first.
    GiveBackCurrentGrid();
    // Destroyed inside ShowModal: ending the loop lets ShowModal return, and its guarded pointer
    // then sees the window gone.
    if (m_modalLoop)
        m_modalLoop->exit();
}

// Every panel starts 241 high, with the grid at 8,40 and 188 high. The five buttons are 62 wide at
// 66-pixel steps from 339 to 603, named "Button_" plus stem plus role, e.g. "Button_StockPrint".
TForm2::PanelParts TForm2::BuildPanel(ListPanel which, const char* panelName, const char* gridName, int columns,
                                      const char* buttonStem, const char* gripName)
{
    PanelParts parts;
    parts.panel = new QFrame(this);
    parts.panel->setObjectName(QLatin1String(panelName));
    parts.panel->setFrameShape(QFrame::StyledPanel);
    parts.panel->setAutoFillBackground(true);
    parts.panel->setGeometry(ParkedLeft, PanelTop, PanelWidth, 241);

    parts.dateLabel = new QLabel(QStringLiteral("04-08-2001"), parts.panel);
    parts.dateLabel->setGeometry(8, 14, 80, 16);

    parts.grid = new StringGrid(parts.panel);
    parts.grid->setObjectName(QLatin1String(gridName));
    parts.grid->setColCount(columns);
    parts.grid->setGeometry(8, 40, GridWidth, 188);

    const QString stem = QLatin1String(buttonStem);
    auto makeButton = [&](const QString& role, const QString& caption, int left) {
        auto* b = new TRe2Buttn(caption, parts.panel);
        b->setObjectName(QStringLiteral("Button_") + stem + role);
        b->setGeometry(left, 8, 62, 24);
        return b;
    };
    parts.print = makeButton(QStringLiteral("Print"), Caption::Print(), 339);
    parts.file = makeButton(QStringLiteral("File"), Caption::File(), 405);
    parts.save = makeButton(QStringLiteral("SaveAs"), SaveAsCaption(), 471);
    parts.copyMem = makeButton(QStringLiteral("CopyMem"), Caption::Copy(), 537);
    parts.close = makeButton(QStringLiteral("Close"), Caption::Close(), 603);

    parts.grip = new TGripShape(parts.panel);
    parts.grip->setObjectName(QLatin1String(gripName));
    parts.grip->setGeometry(0, 236, PanelWidth, 4);
    // Every panel's grip drives the same resize of the whole window.
    connect(parts.grip, &TGripShape::pressed, this, &TForm2::StartResize);
    connect(parts.grip, &TGripShape::dragged, this, &TForm2::DragResize);
    connect(parts.grip, &TGripShape::released, this, [this] { m_resizing = false; });

    // Each lambda carries its panel, so one set of handlers serves all six.
    ConnectGuarded(parts.close, &QPushButton::clicked, this, [this, which] { PanelCloseClick(which); });
    ConnectGuarded(parts.print, &QPushButton::clicked, this, [this, which] { PanelPrintClick(which); });
    ConnectGuarded(parts.file, &QPushButton::clicked, this, [this, which] { PanelFileClick(which); });
    ConnectGuarded(parts.save, &QPushButton::clicked, this, [this, which] { PanelSaveAsClick(which); });
    ConnectGuarded(parts.copyMem, &QPushButton::clicked, this, [this, which] { PanelCopyMemClick(which); });
    parts.panel->hide();
    return parts;
}

void TForm2::FormCreate()
{
    for (const PanelParts& p : m_panels) {
        // Panels keep their y; only x parks them.
        p.panel->move(ParkedLeft, p.panel->y());
        p.panel->hide();
    }
    // The caption strip is PanelTop high across the full width. The close button is 17 wide and
    // ends 3 pixels before the strip's right edge.
    Panel_caption->setGeometry(0, 0, Panel_Stock->width() - 1, PanelTop);
    Label_caption->setGeometry(6, 1, Panel_caption->width() - 40, PanelTop - 2);
    SpeedButton_Close->setGeometry(Panel_caption->width() - 20, 1, 17, PanelTop - 2);
    // The width is fixed to the panels' width less one, so only the grips change the size, and
    // never below MinimumHeight.
    setFixedWidth(Panel_Stock->width() - 1);
    setMinimumHeight(MinimumHeight);
    resize(Panel_Stock->width() - 1, Panel_Stock->y() + Panel_Stock->height() - 1);
    if (BlueTheme) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(205, 235, 255));
        setPalette(pal);
        for (const PanelParts& p : m_panels) {
            if (p.panel->height() > 174) {
                QPalette panelPal = p.panel->palette();
                panelPal.setColor(QPalette::Window, QColor(240, 247, 255));
                p.panel->setPalette(panelPal);
            }
        }
    }
    // Without any printer there is nothing to print on.
    if (DesktopServices::instance().printers().isEmpty()) {
        Button_StockPrint->hide();
        Button_EncomendaPrint->hide();
        Button_ProducaoPlanPrint->hide();
        Button_UtilizPrint->hide();
    }
}

void TForm2::SetUpColouring()
{
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;

    // Raw-material needs: a run-out date today or earlier, and no stock or nothing available, in red.
    StringGrid5->setTitleSortColumn(6, 8);
    // Every styler returns early while cell 0 of row 1 is empty, so an empty list with one blank
    // data row draws plain. Title clicks here map column 6 to column 8 for sorting, through
    // GridTitleClick and SortColumnFor.
    StringGrid5->setCellStyler([this](int col, int row, CellStyle& s) {
        if (row == 0 || StringGrid5->Cells(0, 1).isEmpty())
            return;
        const QString text = StringGrid5->Cells(col, row);
        if (col == 6) {
            const auto date = DateText::parse(text);
            // A run-out date of today or earlier is red; text that is not a date stays plain.
            if (date && *date <= Clock::today())
                s.foreground = Red;
        } else if ((col == 1 || col == 4) && isNumberAtMost(text, 0)) {
            // Columns 1 and 4 turn red at 0 or below, e.g. "0" or "-2".
            s.foreground = Red;
        }
    });

    // Delivery dates: nothing available in red, the clients picture in column 4.
    StringGrid6->setTitleSortColumn(8, 10);
    // Title clicks map column 8 to 10. Only column 5 is coloured: below 1, e.g. 0.5 or 0, is red.
    StringGrid6->setCellStyler([this](int col, int row, CellStyle& s) {
        if (row == 0 || col != 5 || StringGrid6->Cells(0, 1).isEmpty())
            return;
        const auto v = DecimalText::parse(StringGrid6->Cells(col, row));
        if (v && *v < 1)
            s.foreground = Red;
    });
    // The picture is drawn only while the list has data, at the same 35-pixel offset the click
    // handler tests.
    StringGrid6->setCellPainter([this](QPainter* painter, const QRect& rect, int col, int) {
        if (col == 4 && !StringGrid6->Cells(0, 1).isEmpty())
            DrawCellPicture(painter, rect, Image1, 35);
        return false;
    });

    // Utilisation by month: the totals row and column bold, in green, all months centred.
    StringGrid16->setCellStyler([this, centred](int col, int row, CellStyle& s) {
        if (StringGrid16->Cells(0, 1).isEmpty())
            return;
        if (col > 0)
            s.alignment = centred;
        if (row == 0)
            return;
        // The last row's first cell is bold in normal text colour on the button colour. The corner
        // cell of the last row and column is bold green from both tests.
        const bool lastRow = row == StringGrid16->RowCount() - 1;
        const bool lastCol = col == StringGrid16->ColCount() - 1;
        if (lastRow) {
            s.bold = true;
            if (col == 0) {
                s.foreground = StringGrid16->palette().color(QPalette::WindowText);
                s.background = StringGrid16->palette().color(QPalette::Button);
            } else {
                s.foreground = Green;
            }
        }
        if (lastCol && col > 0) {
            s.bold = true;
            s.foreground = Green;
        }
    });

    // Week plan: headings on the window colour, columns from 2 on centred, equipment rows framed.
    StringGrid11->setCellStyler([this, centred](int col, int row, CellStyle& s) {
        // Titles sit on the Base colour. A row with text in column 0 gets that cell bold and
        // framed on the button colour; its other cells are untouched.
        if (StringGrid11->Cells(0, 1).isEmpty())
            return;
        if (row == 0)
            s.background = StringGrid11->palette().color(QPalette::Base);
        if (col >= 2)
            s.alignment = centred;
        if (row > 0 && col == 0 && !StringGrid11->Cells(0, row).isEmpty()) {
            s.bold = true;
            s.background = StringGrid11->palette().color(QPalette::Button);
            s.frame = Qt::black;
        }
    });

    // Global view: negative differences in red, the "Total:" cell framed.
    StringGrid201->setCellStyler([this](int col, int row, CellStyle& s) {
        if (row == 0 || StringGrid201->Cells(0, 1).isEmpty())
            return;
        const QString text = StringGrid201->Cells(col, row);
        // Only negatives turn red: "0" stays plain, "-3" is red.
        if (col == 5 && !text.isEmpty()) {
            const auto v = DecimalText::parse(text);
            if (v && *v < 0)
                s.foreground = Red;
        }
        // Framed only when the last row's column 4 reads exactly "Total:".
        if (col == 4 && row == StringGrid201->RowCount() - 1 && text == QLatin1String("Total:")) {
            s.bold = true;
            s.background = StringGrid201->palette().color(QPalette::Button);
            s.frame = Qt::black;
        }
    });
}

// ---------------------------------------------------------------------------------------------

void TForm2::ShowPanel(ListPanel panel)
{
    // The panel shown sits at x 0. The rest are moved back to ParkedLeft as well as hidden, which
    // is the pair ShownPanel tests.
    for (int i = 0; i < PanelCount; ++i) {
        QFrame* p = m_panels[i].panel;
        if (i == panel) {
            p->move(0, p->y());
            p->show();
        } else {
            p->move(ParkedLeft, p->y());
            p->hide();
        }
    }
}

int TForm2::ShownPanel() const
{
    // -1 when no panel is both at 0 and visible, e.g. before the first ShowPanel.
    for (int i = 0; i < PanelCount; ++i)
        if (m_panels[i].panel->x() == 0 && !m_panels[i].panel->isHidden())
            return i;
    return -1;
}

void TForm2::SetCaption(const QString& caption) { Label_caption->setText(caption); }

void TForm2::PlaceBelow(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    // Starts 3 pixels right of and 293 below the main window's frame corner, then pulls back into
    // the screen's available area. With that area ending at 1079 and the window 800 high, a top of
    // 343 moves up by 63 to 280.
    const QRect main = mainWindow->frameGeometry();
    int left = main.left() + 3;
    int top = main.top() + 293;
    QScreen* screen = mainWindow->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        if (left + width() > area.right() + 1)
            left -= left + width() - (area.right() + 1);
        if (top + height() > area.bottom() + 1)
            top -= top + height() - (area.bottom() + 1);
    }
    move(left, top);
}

int TForm2::ShowModal()
{
    // Modal as a dialog's exec, but in a loop of its own: hiding the window for a preview does not
    // end it, only closing the window does (done).
    setWindowModality(Qt::ApplicationModal);
    // Stays Rejected unless done receives another result, e.g. through accept.
    setResult(QDialog::Rejected);
    m_steppedBack = false;
    show();
    // The window may be destroyed while the loop runs, since its destructor exits the loop; after
    // that none of its members are touched.
    QPointer<TForm2> self(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    // done and the destructor exit this loop. Hiding the window does not, which lets
    // StepBackForPreview hide it.
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return QDialog::Rejected;
    m_modalLoop = nullptr;
    m_steppedBack = false;
    return result();
}

void TForm2::StepBackForPreview()
{
    ReportPreviewPanel* panel = ReportPreviewPanel::current();
    // Steps back only inside ShowModal's loop, with a preview on screen and this window shown;
    // otherwise the window stays up.
    if (!m_modalLoop || !panel || !panel->IsOnScreen() || !isVisible())
        return;
    m_steppedBack = true;
    // UniqueConnection keeps a single connection however many prints step back. The connection is
    // never removed, so ComeBack checks m_steppedBack itself.
    connect(panel, &ReportPreviewPanel::previewClosed, this, &TForm2::ComeBack, Qt::UniqueConnection);
    hide();
    // Hidden while the modal loop keeps running, and focus goes to the preview's window.
    panel->window()->activateWindow();
}

void TForm2::ComeBack()
{
    // previewClosed also arrives when this window never stepped back, or was already brought back.
    if (!m_steppedBack)
        return;
    m_steppedBack = false;
    // Closed meanwhile (its screen closed with the preview open): it stays closed.
    if (!m_modalLoop)
        return;
    show();
    raise();
    activateWindow();
}

void TForm2::ApplyLanguage()
{
    // Label11 belongs to the utilisation panel. This runs again on each LanguageChange, so every
    // translated text is set here rather than in BuildPanel.
    Label11->setText(LangText(QStringLiteral("label_to"), QStringLiteral("To")));
    for (const PanelParts& parts : m_panels) {
        parts.file->setToolTip(LangText(QStringLiteral("hint_tofile"), QStringLiteral("Send to TXT file")));
        parts.save->setCaption(SaveAsCaption());
        parts.save->setToolTip(LangText(QStringLiteral("hint_saveas"), QStringLiteral("Save as a spreadsheet (.xlsx, .csv)")));
        parts.copyMem->setToolTip(LangText(QStringLiteral("label_107"), QStringLiteral("Copy to Memory")));
    }
}

void TForm2::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(event);
}

QString TForm2::PrintTitle(ListPanel panel) const
{
    switch (panel) {
    // For the check panel the company, once known, follows the title after " - ".
    case PanelStock: return QStringLiteral("Necessidades de Matérias Primas");
    case PanelEncomenda: return QStringLiteral("Datas de Entrega");
    case PanelProducaoPlan: return LangTitle[12].trimmed();
    case PanelUtiliz: return LangTitle[22].trimmed();
    case PanelGeralView: return LangTitle[23];
    case PanelCheck: {
        const QString title = LangText(QStringLiteral("label_CheckTitle"), QStringLiteral("Check of the company files"));
        return m_checkedCompany.isEmpty() ? title : title + QStringLiteral(" - ") + m_checkedCompany;
    }
    }
    return {};
}

void TForm2::ShowCheckFindings(const CompanyCheck::Result& result, const QString& company)
{
    StringGrid* grid = StringGrid_Check;
    {
        GridUpdate update(grid);
        // At least two rows, so with no findings the grid has its title row and one blank row,
        // which the stylers treat as an empty list.
        grid->setRowCount(int(std::max<size_t>(2, result.findings.size() + 1)));
        grid->setRowTexts(0, {LangText(QStringLiteral("label_CheckFile"), QStringLiteral("File")),
                              LangText(QStringLiteral("label_CheckRecord"), QStringLiteral("Record")),
                              LangText(QStringLiteral("label_CheckField"), QStringLiteral("Field")),
                              LangText(QStringLiteral("label_CheckProblem"), QStringLiteral("Problem")), QString()});
        auto& rows = grid->rows();
        for (size_t i = 0; i < result.findings.size(); ++i) {
            const CompanyCheck::Finding& f = result.findings[i];
            // Records sort by their numbers.
            const QString key = QStringLiteral("%1").arg(f.record, 12, 10, QChar('0'));
            // Zero-padded to 12 digits so text order matches number order: record 42 gives
            // "000000000042", which sorts before 100's "000000000100".
            rows[i + 1] = {f.file, QString::number(f.record), f.field, f.text, key};
        }
    }
    // %1 is the number of findings, %2 the number of records checked.
    const QString count = LangText(QStringLiteral("label_CheckCount"), QStringLiteral("%1 problem(s) in %2 records"))
                              .arg(result.findings.size())
                              .arg(result.records);
    Label_CheckCount->setText(count);
    Label_CheckDate->setText(DateText::DateToStr(Clock::today()) + QLatin1Char(' ') + DateText::TimeToStr(Clock::now().time()));
    // Stored before PrintTitle is called, since PrintTitle appends it.
    m_checkedCompany = company;
    SetCaption(PrintTitle(PanelCheck));
    // The screen title matches the caption, so a print from this panel carries the company too.
    grid->setScreenTitle(PrintTitle(PanelCheck));
    ShowPanel(PanelCheck);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void TForm2::PanelCloseClick(ListPanel panel)
{
    PanelParts& p = m_panels[panel];
    StringGrid* grid = p.grid;
    // The orders filler leaves combo boxes named ComboBox_C1 up to ComboBox_C followed by the row
    // count among this window's descendants. Each match is deleted before the grid is cleared.
    if (panel == PanelEncomenda) {
        // The order boxes its filler put on the grid go with the list.
        const int rows = grid->RowCount();
        for (int k = 1; k <= rows; ++k)
            for (QComboBox* box : findChildren<QComboBox*>(QStringLiteral("ComboBox_C") + QString::number(k)))
                delete box;
        ListBox_Cliente->hide();
    }
    grid->ClearData();
    // The grid goes back to its narrow width, since FormResize may have widened it for a scroll
    // bar.
    grid->resize(GridWidth, grid->height());
    p.panel->move(ParkedLeft, p.panel->y());
    p.panel->hide();
    // accept leads to done, which gives back the grid and ends ShowModal's loop.
    accept();
}

void TForm2::PanelPrintClick(ListPanel panel)
{
    StringGrid* grid = m_panels[panel].grid;
    // Makes this panel's grid the one printed, while keeping the screen's grid for
    // GiveBackCurrentGrid. The title is set before printing so the print carries it.
    TakeCurrentGrid(grid);
    grid->setScreenTitle(PrintTitle(panel));
    menu_FilePrintClick(true);
    // The preview covers the main window, which this window would keep blocked: it steps back.
    StepBackForPreview();
}

void TForm2::PanelFileClick(ListPanel panel) { ExportGridText(m_panels[panel].grid); }

QString TForm2::SaveAsCaption() { return LangText(QStringLiteral("button_saveas"), QStringLiteral("Save as")); }

// SaveGridAs gets the panel's title and this window as parent.
void TForm2::PanelSaveAsClick(ListPanel panel) { ListFiles::SaveGridAs(m_panels[panel].grid, PrintTitle(panel), this); }

void TForm2::PanelCopyMemClick(ListPanel panel)
{
    TakeCurrentGrid(m_panels[panel].grid);
    // The copy reads CurrentGrid, which TakeCurrentGrid has just pointed at this panel's grid.
    CopyGridToClipboard(CurrentGrid.data());
}

void TForm2::SpeedButton_CloseClick() { accept(); }

void TForm2::done(int result)
{
    // The grid is given back and the step-back flag cleared before QDialog::done hides the window.
    GiveBackCurrentGrid();
    m_steppedBack = false;
    // The pointer is cleared first, so a ComeBack arriving later finds no loop and leaves the
    // window closed. The loop is exited after QDialog::done, so ShowModal reads the result just
    // set.
    QEventLoop* loop = m_modalLoop;
    m_modalLoop = nullptr;
    QDialog::done(result);
    if (loop)
        loop->exit();
}

bool TForm2::OwnsGrid(const StringGrid* grid) const
{
    // Null belongs to no panel.
    if (!grid)
        return false;
    for (const PanelParts& p : m_panels)
        if (p.grid == grid)
            return true;
    return false;
}

void TForm2::TakeCurrentGrid(StringGrid* grid)
{
    // The screen's grid is saved only while CurrentGrid is not a panel's grid. After printing from
    // one panel and copying from another, m_screenGrid still holds the screen's grid, not the
    // first panel's.
    if (!OwnsGrid(CurrentGrid.data()))
        m_screenGrid = CurrentGrid;
    CurrentGrid = grid;
}

void TForm2::GiveBackCurrentGrid()
{
    // Only a panel's grid is replaced; a grid that something else made current meanwhile is kept.
    if (OwnsGrid(CurrentGrid.data()))
        CurrentGrid = m_screenGrid;
}

// ---------------------------------------------------------------------------------------------
// Export

QString TForm2::ExportFilePath() { return QDir::tempPath() + QStringLiteral("/stocks.txt"); }

void TForm2::ExportGridText(StringGrid* grid)
{
    if (!grid)
        return;
    // The same file in the temporary folder on every export.
    const QString path = ExportFilePath();
    // The columns shown, as the copy to memory takes them.
    const QList<int> cols = grid->VisibleColumns();
    // With no rows, last is -1, the loop is skipped and only a closing line of one dash is
    // written.
    const int last = grid->RowCount() - 1;
    QString text;
    // Every line starts with one space.
    QString line = QStringLiteral(" ");
    for (int r = 0; r <= last; ++r) {
        for (int c : cols) {
            // Five pixels per character: a 100-pixel column gets 20 characters, padded with spaces
            // or cut off.
            const int w = grid->ColWidths(c) / 5;
            line += grid->Cells(c, r).leftJustified(w, QLatin1Char(' '), true);
        }
        text += line + QLatin1Char('\n');
        if (r == 0)
            text += QString(line.size(), QLatin1Char('-')) + QLatin1Char('\n');
        // The last row's line is kept so the closing dash line matches its length.
        if (r != last)
            line = QStringLiteral(" ");
    }
    text += QString(line.size(), QLatin1Char('-')) + QLatin1Char('\n');

    // Written whole or not at all (temporary file and rename, every byte checked); the editor of a
    // previous export may still have the old one open.
    DiskWrites::WriteOutputFiles({{path, text.toUtf8()}});
    // The file stays: the editor reads it after it has started, and the next export replaces it.
    if (!DesktopServices::instance().openTextEditor(path))
        MessageBox::warning(LangText(QStringLiteral("msg_NoTextEditor"), QStringLiteral("No text editor could be started. The list is in:"))
                            + QLatin1Char('\r') + QDir::toNativeSeparators(path));
}

// ---------------------------------------------------------------------------------------------
// Sorting and the clients of an order

void TForm2::GridTitleClick(ListPanel panel, int col)
{
    StringGrid* grid = m_panels[panel].grid;
    // The clicked title's column goes through SortColumnFor, e.g. StringGrid5's column 6 to 8, as
    // SetUpColouring set it.
    SortGridByColumn(grid, grid->SortColumnFor(col));
}

void TForm2::ShowClients(int row)
{
    // The title row and rows past the end do nothing.
    if (row < 1 || row >= StringGrid6->RowCount())
        return;
    // Column 11 holds clients split by "\r", possibly followed by "\n". "A\r\nB\r" splits into
    // "A", "\nB" and an empty tail; the tail is dropped and the leading "\n" removed, leaving "A"
    // and "B".
    QString clients = StringGrid6->Cells(11, row);
    QStringList lines = clients.split(QLatin1Char('\r'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines)
        if (l.startsWith(QLatin1Char('\n')))
            l.remove(0, 1);
    ListBox_Cliente->clear();
    ListBox_Cliente->addItems(lines);

    const QRect cell = StringGrid6->CellRect(4, row);
    const QPoint cellTopRight = StringGrid6->mapTo(Panel_Encomenda, QPoint(cell.right() + 1, cell.top()));
    // The row height comes from the list's hint, or from the font height plus 2 when the hint is 0
    // or less.
    const int itemHeight = ListBox_Cliente->sizeHintForRow(0) > 0 ? ListBox_Cliente->sizeHintForRow(0)
                                                                  : ListBox_Cliente->fontMetrics().height() + 2;
    // Items times row height plus 5, but never more than the grid's height: 3 clients at 16 pixels
    // give 53.
    const int height = std::min(itemHeight * int(lines.size()) + 5, StringGrid6->height());
    // The list keeps its width and ends 46 pixels past the cell's right edge, level with the
    // cell's top.
    ListBox_Cliente->setGeometry(cellTopRight.x() + 45 - ListBox_Cliente->width(), cellTopRight.y(),
                                 ListBox_Cliente->width(), height);
    ListBox_Cliente->show();
    ListBox_Cliente->raise();

    // Shown for a moment while the program keeps running.
    QPointer<QListWidget> box = ListBox_Cliente;
    QEventLoop wait;
    QTimer::singleShot(1200, &wait, &QEventLoop::quit);
    wait.exec();
    if (box)
        box->hide();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // The window moves by the mouse's travel since the press. Pressed at (500,100) with the window
    // at (200,300), a mouse at (520,90) puts it at (220,290). Press, move and release on the strip
    // are consumed; other events pass on.
    if (watched == Panel_caption || watched == Label_caption) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                m_moving = true;
                m_moveStart = mouse->globalPosition().toPoint();
                m_moveWindowStart = pos();
            }
            return true;
        case QEvent::MouseMove:
            if (m_moving)
                move(m_moveWindowStart + mouse->globalPosition().toPoint() - m_moveStart);
            return true;
        case QEvent::MouseButtonRelease: m_moving = false; return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Sizing

int TForm2::MaximumHeightOnScreen() const
{
    const QScreen* s = screen();
    // Without a screen the height has no upper bound.
    if (!s)
        return QWIDGETSIZE_MAX;
    // Leaves 20 pixels above the screen's bottom edge, but never less than MinimumHeight: a screen
    // 1080 high with the window at y 300 gives 760.
    return std::max(MinimumHeight, s->geometry().bottom() + 1 - 20 - y());
}

void TForm2::StartResize(const QPoint& globalPosition)
{
    m_resizing = true;
    m_resizeStartY = globalPosition.y();
    m_resizeStartHeight = height();
}

void TForm2::DragResize(const QPoint& globalPosition)
{
    if (!m_resizing)
        return;
    // The new height is the start height plus the vertical travel, clamped: 400 high, pressed at y
    // 700 and dragged to 750, gives 450.
    const int h = std::clamp(m_resizeStartHeight + globalPosition.y() - m_resizeStartY, MinimumHeight,
                             MaximumHeightOnScreen());
    resize(width(), h);
}

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list was filled before the window shows: its grid makes room for the scroll bar now.
    FormResize();
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Sizes before the first show are left alone, since showEvent fits the panels then.
    if (isVisible())
        FormResize();
}

void TForm2::FormResize()
{
    // For a height of 500, panels taller than 174 become 483, grids taller than 122 become 431,
    // and the grips move to 479.
    const int clientHeight = height();
    for (const PanelParts& p : m_panels) {
        if (p.panel->height() > 174)
            p.panel->resize(p.panel->width(), clientHeight - 17);
        if (p.grid->height() > 122) {
            p.grid->resize(p.grid->width(), clientHeight - 69);
            // The width is decided after the height, since whether the grid needs a scroll bar
            // depends on its new height.
            p.grid->resize(p.grid->NeedsVerticalScrollBar() ? GridWidthWithScrollBar : GridWidth, p.grid->height());
        }
        p.grip->move(p.grip->x(), clientHeight - 21);
    }
}
