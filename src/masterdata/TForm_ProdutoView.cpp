/*
 * A read-only view of the product composition in Produtos.DAT. ListLines reads every record, puts
 * the lines of one product (or all of them) in StringGrid4 and, when asked, refills the product
 * list with every name and type. Choosing in the list runs ComboBox_ProdutoViewChange, which
 * relists the grid, clears the side boxes and sorts. Clicking a row copies its hidden moulds,
 * cycles and daily quantity cells into the read-only boxes, and shows the composite picture when
 * that row's hidden ColComposto cell is "True". The cell styler and the click handler both depend
 * on that "True"/"False" column, which only ListLines writes.
 */
#include "masterdata/TForm_ProdutoView.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "report/TForm2.h"
#include "shell/ConnectGuarded.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/ScreenControls.h"
#include "store/AccessPatterns.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The text ListLines writes in ColComposto for a record whose Composto is 1. The styler and the
// click handler compare against this same string, so all three must agree.
const QString kTrue = QStringLiteral("True");

// The mark of a composite line: a product made of two others.
QPixmap CompositePicture()
{
    // A 40 by 40 transparent pixmap: a red box on top, joined by lines to two blue boxes below.
    // Its size matches the 40 by 40 geometry given to Image_ProdutoViewCompst.
    QPixmap picture(40, 40);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.drawLine(20, 14, 20, 20);
    p.drawLine(9, 20, 31, 20);
    p.drawLine(9, 20, 9, 25);
    p.drawLine(31, 20, 31, 25);
    p.setBrush(QColor(255, 0, 0));
    p.drawRoundedRect(QRectF(12, 3, 16, 11), 2, 2);
    p.setBrush(QColor(70, 130, 200));
    p.drawRoundedRect(QRectF(2, 25, 14, 11), 2, 2);
    p.drawRoundedRect(QRectF(24, 25, 14, 11), 2, 2);
    return picture;
}

// The side boxes only show the clicked line's values, so they are created disabled;
// StringGrid4Click fills them with setText.
QLineEdit* NewReadOnlyBox(QWidget* parent, const char* name)
{
    QLineEdit* box = NewEdit(parent, name, 10);
    box->setEnabled(false);
    return box;
}

} // namespace

TForm_ProdutoView::TForm_ProdutoView(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_ProdutoView"));
    StringGrid4 = Named(new StringGrid(this), "StringGrid4");
    StringGrid4->setColCount(ColumnCount);
    StringGrid4->setRowTexts(0, {QStringLiteral("Produto"), QStringLiteral("Tipo"), QString::fromUtf8("Matéria Prima"),
                                 QStringLiteral("Qnt/un."), QStringLiteral("un."), QString::fromUtf8("Peças/h"),
                                 QStringLiteral("RawM/dia"), QString(), QStringLiteral("Moldes")});
    StringGrid4->setColWidths(ColQuantDia, 64);
    // Position, moulds, the composite flag and the last column get width 0. They carry data for
    // the click handler and the styler without being shown.
    for (int col : {int(ColPosition), int(ColMoldes), int(ColComposto), ColumnCount - 1})
        StringGrid4->setColWidths(col, 0);
    // Components of composite products stand out in red.
    StringGrid4->setCellStyler([this](int col, int row, CellStyle& style) {
        // Row 0 is the title row, so only data rows are tested. The test reads the hidden
        // ColComposto of the same row.
        if (row >= 1 && col == ColMateriaPrima && StringGrid4->Cells(ColComposto, row) == kTrue)
            style.foreground = QColor(255, 0, 0);
    });

    Label22 = NewLabel(this, "Label22", QStringLiteral("Produto"));
    ComboBox_ProdutoView = NewPickList(this, "ComboBox_ProdutoView");
    SetListSorted(ComboBox_ProdutoView);
    Label100 = NewLabel(this, "Label100", QStringLiteral("Moldes"));
    Label23 = NewLabel(this, "Label23", QString::fromUtf8("Peças/h"));
    Label24 = NewLabel(this, "Label24", QStringLiteral("RawM/dia"));
    Edit_ProdutoViewMoldes = NewReadOnlyBox(this, "Edit_ProdutoViewMoldes");
    Edit_ProdutoViewCiclo = NewReadOnlyBox(this, "Edit_ProdutoViewCiclo");
    Edit_ProdutoViewQuantDia = NewReadOnlyBox(this, "Edit_ProdutoViewQuantDia");
    Bevel_ProdutoViewCompst = Named(new QFrame(this), "Bevel_ProdutoViewCompst");
    Bevel_ProdutoViewCompst->setFrameShape(QFrame::Panel);
    Bevel_ProdutoViewCompst->setFrameShadow(QFrame::Sunken);
    Bevel_ProdutoViewCompst->setFixedSize(52, 52);
    Image_ProdutoViewCompst = Named(new QLabel(Bevel_ProdutoViewCompst), "Image_ProdutoViewCompst");
    Image_ProdutoViewCompst->setPixmap(CompositePicture());
    // The picture sits 6 pixels inside the 52-pixel bevel (6 + 40 + 6). It stays hidden until a
    // composite row is clicked.
    Image_ProdutoViewCompst->setGeometry(6, 6, 40, 40);
    Image_ProdutoViewCompst->hide();
    Button_ProdutoViewFile = NewButton(this, "Button_ProdutoViewFile", Caption::ToFile());
    Button_ProdutoViewClose = NewButton(this, "Button_ProdutoViewClose", Caption::Close());

    // The list on top; the grid with the clicked line's data and the buttons at its right.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 8);
    outer->setSpacing(6);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(8);
    top->setVerticalSpacing(1);
    top->addWidget(Label22, 0, 0);
    top->addWidget(ComboBox_ProdutoView, 1, 0);
    top->setColumnStretch(1, 1);
    ComboBox_ProdutoView->setMinimumWidth(330);
    outer->addLayout(top);
    auto* body = new QHBoxLayout;
    body->setSpacing(10);
    body->addWidget(StringGrid4, 1);
    auto* side = new QVBoxLayout;
    side->setSpacing(1);
    // Each read-only box gets a fixed 80-pixel width and stands under its caption, with 6 pixels
    // between the pairs.
    for (auto [label, box] : {std::pair{Label100, Edit_ProdutoViewMoldes}, std::pair{Label23, Edit_ProdutoViewCiclo},
                              std::pair{Label24, Edit_ProdutoViewQuantDia}}) {
        box->setFixedWidth(80);
        side->addWidget(label);
        side->addWidget(box);
        side->addSpacing(6);
    }
    side->addSpacing(6);
    side->addWidget(Bevel_ProdutoViewCompst, 0, Qt::AlignHCenter);
    side->addStretch(1);
    side->addWidget(Button_ProdutoViewFile);
    side->addSpacing(4);
    side->addWidget(Button_ProdutoViewClose);
    body->addLayout(side);
    outer->addLayout(body, 1);

    // Six shares, one for each column from ColProduto to ColCiclo, adding up to 1 (0.23 + 0.23 +
    // 0.32 + 0.11 + 0.04 + 0.07). ColQuantDia was given its own 64 pixels above.
    setColumnShares({0.23, 0.23, 0.32, 0.11, 0.04, 0.07});
    setInitialSortColumn(ColProduto);
    setFirstInput(ComboBox_ProdutoView);

    // ListLines and FillLists block this signal while they rebuild the list, so a refill does not
    // relist the grid through this handler.
    ConnectGuarded(ComboBox_ProdutoView, &QComboBox::currentIndexChanged, this,
                   &TForm_ProdutoView::ComboBox_ProdutoViewChange);
    ConnectGuarded(StringGrid4, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid4Click(row); });
    ConnectGuarded(Button_ProdutoViewFile, &QAbstractButton::clicked, this,
                   &TForm_ProdutoView::Button_ProdutoViewFileClick);
}

QAbstractButton* TForm_ProdutoView::CloseButton() const { return Button_ProdutoViewClose; }

void TForm_ProdutoView::ApplyFormLanguage()
{
    TranslateShowAllItem(ComboBox_ProdutoView);
    SetCaption(Label22, QStringLiteral("label_31"), QStringLiteral("Produto"));
    SetCaption(Label100, QStringLiteral("label_24"), QStringLiteral("Moldes"));
    SetCaption(Label23, QStringLiteral("label_3"), QString::fromUtf8("Peças/h"));
    SetCaption(Label24, QStringLiteral("label_34"), QStringLiteral("RawM/dia"));
    // The columns of the boxes take the boxes' captions.
    StringGrid4->setCells(ColProduto, 0, Label22->text());
    StringGrid4->setCells(ColCiclo, 0, Label23->text());
    StringGrid4->setCells(ColQuantDia, 0, Label24->text());
    StringGrid4->setCells(ColMoldes, 0, Label100->text());
    SetHeading(StringGrid4, ColTipo, QStringLiteral("label_6"), QStringLiteral("Tipo"));
    SetHeading(StringGrid4, ColMateriaPrima, QStringLiteral("label_23"), QString::fromUtf8("Matéria Prima"));
    SetHeading(StringGrid4, ColQuant, QStringLiteral("label_33"), QStringLiteral("Qnt/un."));
    SetHeading(StringGrid4, ColUn, QStringLiteral("label_unit"), QStringLiteral("un."));
    SetHint(Image_ProdutoViewCompst, QStringLiteral("hint_composite"), QStringLiteral("Composite product"));
}

// The entry is split at its first tab into name and type, the form in which this method fills the
// list. With no tab, indexOf gives -1, so left(-1) and mid(0) both return the whole entry, and
// name and type are the same text.
qint64 TForm_ProdutoView::ListLines(const QString& entry, bool fillList)
{
    const qsizetype tab = entry.indexOf('\t');
    // An empty entry, from LoadData or from the show-all item, lists every record.
    const bool all = entry.isEmpty();
    const QString name = entry.left(tab);
    const QString type = entry.mid(tab + 1);
    const std::vector<ProdutoRecord> records = ReadAllRecordsIfExists<ProdutoRecord>(DataFilePath(DataFile::Produtos));
    QStringList products;
    qint64 listed = 0;
    {
        GridUpdate update(StringGrid4);
        auto& rows = StringGrid4->rows();
        // Keeps only the title row. Every data row is rebuilt from the file, so no row from a
        // previous choice remains.
        rows.resize(1);
        rows.reserve(records.size() + 1);
        for (const ProdutoRecord& r : records) {
            // Every record's name and type is collected before the filter below, so the list
            // always holds all products, whatever is shown.
            if (fillList)
                products << r.Produto.text() + '\t' + r.Tipo.text();
            if (!all && !(r.Produto.equals(name) && r.Tipo.equals(type)))
                continue;
            // listed counts only the rows shown, so ColPosition numbers them 1, 2, ... in file
            // order, before any sort. For example, a filter matching the file's records 4 and 9
            // gives them positions 1 and 2.
            ++listed;
            // Ten texts, one for each named column in enum order; a record whose Composto is not 1
            // is marked "False".
            const QStringList texts{r.Produto.text(), r.Tipo.text(),  r.MateriaPrima.text(),    r.Quant.text(),
                                    r.Un.text(),      r.Ciclo.text(), r.QuantDia.text(),        QString::number(listed),
                                    r.Moldes.text(),  r.Composto == 1 ? kTrue : QStringLiteral("False")};
            rows.emplace_back(texts.begin(), texts.end());
        }
    }
    if (fillList) {
        // Signals are blocked while the list is cleared and refilled; otherwise clear() would run
        // ComboBox_ProdutoViewChange and relist the grid in the middle of this listing. products
        // holds one entry per record, so a product with three materials appears three times before
        // AddUniqueItems.
        const QSignalBlocker block(ComboBox_ProdutoView);
        ComboBox_ProdutoView->clear();
        AddUniqueItems(ComboBox_ProdutoView, products);
    }
    return listed;
}

void TForm_ProdutoView::LoadData()
{
    // Lists every record and fills the product list from the same read of the file.
    ListLines(QString(), true);
    if (StringGrid4->RowCount() < 2)
        StringGrid4->setRowCount(2); // a title row and one empty row
}

void TForm_ProdutoView::FillLists()
{
    // Names and types in two columns, the types 110 pixels to the right, or further when a name
    // needs the room.
    int offset = 110;
    // offset becomes the widest name part (the text before the tab) plus 12 pixels, and at least
    // 110. For example, names 90 and 140 pixels wide give max(110, 102, 152) = 152.
    const QFontMetrics metrics(ComboBox_ProdutoView->font());
    for (int i = 0; i < ComboBox_ProdutoView->count(); ++i)
        offset = qMax(offset, metrics.horizontalAdvance(ComboBox_ProdutoView->itemText(i).section('\t', 0, 0)) + 12);
    SetTwoColumnItems(ComboBox_ProdutoView, offset, 2);
    // Blocked so that adding the show-all item does not run ComboBox_ProdutoViewChange and relist
    // the grid.
    const QSignalBlocker block(ComboBox_ProdutoView);
    // The grid holds every line: the list says so.
    AddShowAllItem(ComboBox_ProdutoView, true);
}

void TForm_ProdutoView::ComboBox_ProdutoViewChange()
{
    Hourglass hourglass;
    // The show-all item lists every record; any other item's text goes to ListLines to be split
    // into name and type. fillList is false, so choosing an item leaves the list's contents as
    // they are.
    ListLines(ShowsAll(ComboBox_ProdutoView) ? QString() : ComboBox_ProdutoView->currentText(), false);
    // The boxes and the picture belong to the previously clicked row, which the relisting
    // replaced, so they are emptied.
    for (QLineEdit* box : {Edit_ProdutoViewMoldes, Edit_ProdutoViewCiclo, Edit_ProdutoViewQuantDia})
        box->clear();
    Image_ProdutoViewCompst->hide();
    StringGrid4->FitFirstColumn();
    // Sorting reorders the rows, while ColPosition still holds each row's listing order.
    SortGridByColumn(StringGrid4, ColProduto);
}

void TForm_ProdutoView::StringGrid4Click(int row)
{
    // Row 0 is the title. A click outside the data rows leaves the boxes as they are.
    if (row < 1 || row >= StringGrid4->RowCount())
        return;
    Edit_ProdutoViewMoldes->setText(StringGrid4->Cells(ColMoldes, row));
    Edit_ProdutoViewCiclo->setText(StringGrid4->Cells(ColCiclo, row));
    Edit_ProdutoViewQuantDia->setText(StringGrid4->Cells(ColQuantDia, row));
    // The picture is shown only when the row's hidden ColComposto holds exactly "True".
    Image_ProdutoViewCompst->setVisible(StringGrid4->Cells(ColComposto, row) == kTrue);
}

// Hands the grid to TForm2's export in its current state, filtered and sorted.
void TForm_ProdutoView::Button_ProdutoViewFileClick() { TForm2::ExportGridText(StringGrid4); }
