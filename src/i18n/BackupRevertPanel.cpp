/*
 * A panel in a dialog for backing up data files, or putting the backups back, chosen by kind of
 * data. Each kind has a check box and, beside it, a label with the backup date and a tool tip
 * listing its backup files; these are refreshed whenever the panel is shown or its language or
 * direction changes. Button_Backup copies the ticked kinds through Backup::Copy in the current
 * direction and reports the outcome. Both buttons hide the panel and end the dialog, accepting it
 * after a backup and rejecting it after cancel.
 */
#include "i18n/BackupRevertPanel.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "shell/ConnectGuarded.h"
#include "shell/Globals.h"
#include "shell/MessageBox.h"
#include "store/DateText.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Built-in captions of the check boxes (the dialog's texts replace them).
const char* const kCaptions[Backup::KindCount] = {
    "Definições de Produtos", "Definições de Mat. Primas", "Definições de Clientes", "Definições de Fornecedores",
    "Stocks de Mat. Primas",  "Stocks de Produto",         "Horas de Utilização",    "Encomendas Mat. Prima",
    "Encomendas Produto",     "Movimentos",
};

QString momentText(const QDateTime& t) { return DateText::DateToStr(t.date()) + QLatin1Char(' ') + DateText::TimeToStr(t.time()); }

} // namespace

BackupRevertPanel::BackupRevertPanel(QDialog* dialog) : QFrame(dialog), m_dialog(dialog)
{
    setObjectName(QStringLiteral("Panel_Backup"));
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(1);
    QFont dateFont = font();
    dateFont.setPointSizeF(7);
    for (int kind = 0; kind < Backup::KindCount; ++kind) {
        CheckBox[kind] = new QCheckBox(QString::fromUtf8(kCaptions[kind]), this);
        // Object names count from 11, so kind 0 is CheckBox11 with Label_Backup11, and kind 9 is
        // CheckBox20 with Label_Backup20.
        CheckBox[kind]->setObjectName(QStringLiteral("CheckBox%1").arg(11 + kind));
        DateLabel[kind] = new QLabel(this);
        DateLabel[kind]->setObjectName(QStringLiteral("Label_Backup%1").arg(11 + kind));
        DateLabel[kind]->setFont(dateFont);
        QPalette grey = DateLabel[kind]->palette();
        grey.setColor(QPalette::WindowText, QColor(80, 80, 80));
        DateLabel[kind]->setPalette(grey);
        grid->addWidget(CheckBox[kind], kind, 0);
        grid->addWidget(DateLabel[kind], kind, 1);
    }
    Button_Backup = new TRe2Buttn(QStringLiteral("Backup ..."), this);
    Button_Backup->setObjectName(QStringLiteral("Button_Backup"));
    Button_cancel1 = new TRe2Buttn(QStringLiteral("cancel"), this);
    Button_cancel1->setObjectName(QStringLiteral("Button_cancel1"));
    for (TRe2Buttn* b : {Button_Backup, Button_cancel1})
        b->setMinimumSize(72, 23);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button_Backup);
    buttons->addWidget(Button_cancel1);
    // A row at least 6 pixels high separates the last kind from the button row placed below it.
    grid->setRowMinimumHeight(Backup::KindCount, 6);
    grid->addLayout(buttons, Backup::KindCount + 1, 0, 1, 2);
    // Only the date column stretches, so the check boxes keep their width and any extra width goes
    // to the dates.
    grid->setColumnStretch(1, 1);

    ConnectGuarded(Button_Backup, &QAbstractButton::clicked, this, &BackupRevertPanel::Button_BackupClick);
    ConnectGuarded(Button_cancel1, &QAbstractButton::clicked, this, &BackupRevertPanel::Button_cancel1Click);
    ApplyLanguage();
}

void BackupRevertPanel::SetDirection(Backup::Direction direction)
{
    // Changing direction also renames the button, from "Backup ..." to "Revert ..." or back.
    m_direction = direction;
    ApplyLanguage();
}

void BackupRevertPanel::ApplyLanguage()
{
    Button_Backup->setText(m_direction == Backup::Save ? LangText(QStringLiteral("button_backup"), QStringLiteral("Backup ..."))
                                                       : LangText(QStringLiteral("button_revert"), QStringLiteral("Revert ...")));
    ShowBackupDates();
}

void BackupRevertPanel::ShowBackupDates()
{
    const QString folder = DatabaseFolder;
    for (int kind = 0; kind < Backup::KindCount; ++kind) {
        // With no database folder there are no backup times, so every kind shows "no backup".
        const QList<QDateTime> times = folder.isEmpty() ? QList<QDateTime>() : Backup::BackupTimes(folder, kind);
        // The oldest of its files: a revert brings back data at least that old.
        DateLabel[kind]->setText(times.isEmpty() ? LangText(QStringLiteral("label_nobackup"), QStringLiteral("no backup"))
                                                 : momentText(times.first()));
        // The tool tip lists each existing backup file of the kind with its modification time, one
        // file per line.
        QStringList each;
        for (const QString& name : Backup::DataFilesOf(kind)) {
            const QFileInfo backup(folder + Backup::BackupFileName(name));
            if (backup.isFile())
                each << backup.fileName() + QStringLiteral(": ") + momentText(backup.lastModified());
        }
        DateLabel[kind]->setToolTip(each.join(QLatin1Char('\n')));
    }
}

void BackupRevertPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The dates are read again at every show, so files made since the last time are shown.
    ShowBackupDates();
}

QList<int> BackupRevertPanel::TickedKinds() const
{
    QList<int> kinds;
    for (int kind = 0; kind < Backup::KindCount; ++kind)
        if (CheckBox[kind]->isChecked())
            kinds << kind;
    return kinds;
}

void BackupRevertPanel::Button_BackupClick()
{
    const QList<int> kinds = TickedKinds();
    // With nothing ticked the click does nothing at all: no message is shown and the dialog stays
    // open.
    if (kinds.isEmpty())
        return; // nothing chosen: the dialog stays open
    if (m_direction == Backup::Revert
        && !MessageBox::confirm(LangText(QStringLiteral("msg_RevertSure"), QStringLiteral("Sure to Replace actual DataFile"))
                                + QLatin1Char('\r')
                                + LangText(QStringLiteral("msg_RevertWith"), QStringLiteral("with BackUp file ??")))) {
        hide();
        m_dialog->accept();
        return;
    }
    Backup::Outcome outcome;
    {
        // The Hourglass lives only inside this block, so it is gone before any message box
        // appears.
        Hourglass hourglass;
        outcome = Backup::Copy(Session(), kinds, m_direction);
    }
    const QString copied = LangText(QStringLiteral("msg_FilesCopied"), QStringLiteral("Files copied: %1")).arg(outcome.copied);
    // Only one message is shown: failures first, then "nothing copied", then the count; for
    // example, 3 copied with 1 failure shows only the warning.
    if (!outcome.failures.isEmpty())
        MessageBox::warning(LangText(QStringLiteral("msg_NotCopied"), QStringLiteral("The files could not be copied:"))
                            + QLatin1Char('\r') + outcome.failures.join(QLatin1Char('\r')));
    else if (outcome.copied == 0)
        MessageBox::information(m_direction == Backup::Save
                                    ? LangText(QStringLiteral("msg_NoDataToBackup"), QStringLiteral("None of the ticked data files exists: nothing was copied."))
                                    : LangText(QStringLiteral("msg_NoBackupToRevert"), QStringLiteral("None of the ticked data files has a backup: nothing was copied.")));
    else
        MessageBox::information(copied);
    hide();
    m_dialog->accept();
}

void BackupRevertPanel::Button_cancel1Click()
{
    // Cancel closes the dialog with reject, so the caller can tell it apart from a backup, which
    // accepts.
    hide();
    m_dialog->reject();
}
