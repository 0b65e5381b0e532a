/*
 * The shared behaviour of the hosted screens, plus helpers that set captions, grid headings and
 * hints from the language file. The show handler runs once, on the first non-spontaneous show, and
 * calls the virtual steps in a fixed order; it stops early if a step has closed the screen.
 * CloseScreen runs once, guarded by m_closing, and ends with deleteLater. Reload and
 * ChangeLanguage do nothing before the first show or once the screen is closing.
 */
#include "shell/ScreenForm.h"

#include "i18n/core/Language.h"
#include "i18n/core/ProgramState.h"
#include "shell/GridRoutines.h"
#include "shell/MessageBox.h"
#include "shell/RecordEditing.h"
#include "shell/ShellHost.h"
#include "shell/StringGrid.h"
#include "store/CompanySession.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

ScreenForm::ScreenForm(QWidget* parent) : QWidget(parent) {}

ScreenForm::~ScreenForm() = default;

void ScreenForm::WireCloseButton()
{
    if (QAbstractButton* button = CloseButton())
        connect(button, &QAbstractButton::clicked, this, &ScreenForm::CloseScreen, Qt::UniqueConnection);
}

void ScreenForm::CloseScreen()
{
    // m_closing is set before any clean-up, so a second click, or a handler reached from
    // FormCloseScreen or ScreenClosed, returns here instead of running the clean-up twice.
    if (m_closing)
        return;
    m_closing = true;
    FormCloseScreen();
    Q_EMIT screenClosing();
    if (ShellHost* shell = Shell())
        shell->ScreenClosed();
    hide();
    // deleteLater rather than delete: the call comes from the button's clicked signal, so the
    // widget must outlive the event being handled.
    deleteLater();
}

void ScreenForm::setColumnShares(const QList<double>& shares)
{
    if (StringGrid* grid = MainGrid())
        grid->setColumnShares(shares);
}

void ScreenForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only the first show the program itself makes runs the handler.
    if (event->spontaneous() || m_formShown || m_closing)
        return;
    m_formShown = true;
    WireCloseButton();
    FormShow();
    // A company open read-only: the buttons that store, book, delete, copy or re-activate are off
    // (and the company session refuses any write that comes another way).
    if (CurrentSession && CurrentSession->readOnly()) {
        // The pattern must match the whole object name. "Button_ShiftAdd" matches.
        // "Button_AddShift" does not, because the verb must end the name. "Button_Shift_Add" does
        // not either, because only letters may follow the prefix.
        static const QRegularExpression writing(QStringLiteral("^Button_[A-Za-z]+(Add|Delete|Undone|Copy)$"));
        for (QAbstractButton* b : findChildren<QAbstractButton*>())
            if (writing.match(b->objectName()).hasMatch())
                b->setEnabled(false);
    }
}

void ScreenForm::FormShow()
{
    Hourglass hourglass;
    StringGrid* grid = MainGrid();
    ApplyFormLanguage();
    LoadData();
    // LoadData or FillLists may have closed the screen, and the remaining steps would then work on
    // a widget already queued for deletion.
    if (m_closing)
        return;
    if (grid)
        grid->FitFirstColumn();
    FormResize();
    if (m_firstInput)
        m_firstInput->setFocus();
    FillLists();
    if (m_closing)
        return;
    if (grid && m_initialSortColumn >= 0)
        SortGridByColumn(grid, m_initialSortColumn);
    AfterShow();
}

void ScreenForm::Reload()
{
    if (!m_formShown || m_closing)
        return;
    LoadData();
    FillLists();
    if (StringGrid* grid = MainGrid(); grid && m_initialSortColumn >= 0)
        SortGridByColumn(grid, m_initialSortColumn);
}

void ScreenForm::ForgetSelection()
{
    for (SelectedRow* selected : findChildren<SelectedRow*>())
        selected->Forget();
}

void ScreenForm::ChangeLanguage()
{
    if (!m_formShown || m_closing)
        return;
    ApplyModeCaptions(this);
    ApplyFormLanguage();
    FormResize();
    update();
}

void ScreenForm::changeEvent(QEvent* event)
{
    // ChangeLanguage checks m_formShown itself, so language events that reach a screen before its
    // first show are passed on without effect.
    if (event->type() == QEvent::LanguageChange)
        ChangeLanguage();
    QWidget::changeEvent(event);
}

void ScreenForm::FormResize()
{
    StringGrid* grid = MainGrid();
    if (!grid)
        return;
    // With shares set, ApplyColumnShares ends with FitFirstColumn itself; without them, only the
    // first column's scroll-bar cut is fitted.
    if (!grid->ColumnShares().isEmpty())
        grid->ApplyColumnShares();
    else
        grid->FitFirstColumn();
}

void ScreenForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_formShown && !m_closing)
        FormResize();
}

void ScreenForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintBlueTheme(this, painter);
    QWidget::paintEvent(event);
}

void ScreenForm::keyReleaseEvent(QKeyEvent* event)
{
    RepaintOnTabOrAlt(this, event->key());
    QWidget::keyReleaseEvent(event);
}

void SetCaption(QWidget* control, const QString& key, const QString& builtIn)
{
    const QString text = LangText(key, builtIn);
    // Controls of any other type keep their text, although the text is still looked up.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
}

void SetHeading(StringGrid* grid, int col, const QString& key, const QString& builtIn)
{
    // Row 0 of the grid is its title row, which the header shows.
    grid->setCells(col, 0, LangText(key, builtIn));
}

void SetHint(QWidget* control, const QString& key, const QString& builtIn)
{
    control->setToolTip(LangText(key, builtIn));
}
