/*
 * Builds a fixed-size dialog with a pie chart inside a sunken bevel, an optional legend below it
 * and a close button. LoadItems hands the texts to the chart, then builds the legend from what the
 * chart reports it left unlabelled or did not draw. PlaceControls stacks the legend and button
 * under the chart and sizes the window to fit them. Because the legend's visibility and height
 * change the window size, PlaceControls runs again after every load.
 */
#include "production/TForm4.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "production/TPieChart.h"
#include "shell/ConnectGuarded.h"
#include "shell/GridRoutines.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

namespace {

// The chart control; the pie is the circle of its smaller side, centred in it.
constexpr int PieLeft = 8, PieTop = 8, PieWidth = 217, PieHeight = 153;
// Size of the close button, which is right-aligned with the chart.
constexpr int CloseWidth = 75, CloseHeight = 25;

} // namespace

TForm4::TForm4(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(LangText(QStringLiteral("label_chartCaption"), QStringLiteral("  Util Chart")));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    PieChart1 = new TPieChart(this);
    PieChart1->setObjectName(QStringLiteral("PieChart1"));
    QFont labels = PieChart1->font();
    labels.setPointSize(8);
    PieChart1->setFont(labels);
    Label_legend = new QLabel(this);
    Label_legend->setObjectName(QStringLiteral("Label_legend"));
    Label_legend->setWordWrap(true);
    Label_legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Hidden until LoadItems has something to list, so at first the button sits directly under the
    // chart.
    Label_legend->hide();
    Button_close = new TRe2Buttn(Caption::PanelClose(), this);
    Button_close->setObjectName(QStringLiteral("Button_close"));
    ConnectGuarded(Button_close, &QAbstractButton::clicked, this, &TForm4::Button_closeClick);
    FormCreate();
}

void TForm4::FormCreate()
{
    PieChart1->setGeometry(PieLeft, PieTop, PieWidth, PieHeight);
    // The bevel extends 4 pixels beyond the chart on each side, giving 4,4 and 225 by 161 pixels.
    Bevel1->setGeometry(PieLeft - 4, PieTop - 4, PieWidth + 8, PieHeight + 8);
    PlaceControls();
    if (BlueTheme) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(205, 235, 255));
        setPalette(pal);
    }
}

void TForm4::PlaceControls()
{
    // Example: 8 + 153 + 8 = 169, the top of the button when no legend is shown.
    int top = PieTop + PieHeight + 8;
    if (!Label_legend->isHidden()) {
        // The fixed width makes heightForWidth wrap the legend text at the chart's width.
        Label_legend->setFixedWidth(PieWidth);
        Label_legend->setGeometry(PieLeft, top, PieWidth, Label_legend->heightForWidth(PieWidth));
        // A 6-pixel gap separates the legend from the button.
        top = Label_legend->geometry().bottom() + 6;
    }
    // Example without a legend: the button lies at 150,169 with size 75 by 25, so the window is
    // 224 + 1 + 8 = 233 pixels wide and 193 + 1 + 3 = 197 pixels high.
    Button_close->setGeometry(PieLeft + PieWidth - CloseWidth, top, CloseWidth, CloseHeight);
    // The window fits its close button: 8 pixels right of it, 3 below.
    setFixedSize(Button_close->geometry().right() + 1 + 8, Button_close->geometry().bottom() + 1 + 3);
}

void TForm4::LoadItems(const QStringList& texts)
{
    // The chart loads first, because the two lists below are read from it after the load.
    PieChart1->LoadItems(texts);
    // The parts the pie does not show, or shows without their label.
    QStringList legend;
    if (const QStringList unlabelled = PieChart1->UnlabelledTexts(); !unlabelled.isEmpty())
        legend << LangText(QStringLiteral("label_chartUnlabelled"), QStringLiteral("Too narrow for a label:")) + QLatin1Char(' ')
                      + unlabelled.join(QStringLiteral("; "));
    if (const QStringList leftOut = PieChart1->LeftOutTexts(); !leftOut.isEmpty())
        legend << LangText(QStringLiteral("label_chartLeftOut"), QStringLiteral("Not drawn, negative:")) + QLatin1Char(' ')
                      + leftOut.join(QStringLiteral("; "));
    // Each non-empty group goes on its own line; when both are empty the label stays hidden.
    Label_legend->setText(legend.join(QLatin1Char('\n')));
    Label_legend->setVisible(!legend.isEmpty());
    PlaceControls();
}

void TForm4::Button_closeClick() { accept(); }

void TForm4::keyReleaseEvent(QKeyEvent* event)
{
    RepaintOnTabOrAlt(this, event->key());
    QDialog::keyReleaseEvent(event);
}
