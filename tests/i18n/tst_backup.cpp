// Backup and revert of a company's data files, and the backup panel run from the Tools menu.
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Backup.h"
#include "i18n/BackupRevertPanel.h"
#include "i18n/TFormOptions.h"
#include "masterdata/MasterTestSupport.h"
#include "shell/MessageBox.h"
#include "store/CompanySession.h"
#include "store/DateText.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

using namespace testsupport;

namespace {

// Every data file but the equipment, each holding its own name.
void fill(const QString& folder)
{
    // Each file's content names the file itself, so a later read shows exactly which copy came
    // back from a backup or revert.
    for (int kind = 0; kind < Backup::KindCount; ++kind)
        for (const QString& f : Backup::DataFilesOf(kind))
            writeFile(folder + f, "data of " + f.toLatin1());
    // The equipment file gets content of its own outside the kind loop, so it never matches the
    // "data of" pattern that the reads below check for.
    writeFile(folder + DataFile::Equipamentos, "machines");
}

QStringList backupFiles(const QString& folder)
{
    // Only files that start with the backup prefix are listed, sorted by name, so the expected
    // lists can be compared in a fixed order.
    return QDir(folder).entryList({Backup::Prefix + "*"}, QDir::Files, QDir::Name);
}

} // namespace

// Each slot builds its own temporary company folder with fill(), so no test depends on files left
// by another.
class TestBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backupAndRevert()
    {
        TempFolder dir;
        const QString f = dir.path();
        fill(f);
        // With MovimMateria gone, the Movements kind has a single existing file, which is why the
        // first backup counts exactly one copy.
        QFile::remove(f + DataFile::MovimMateria);
        CompanySession session(f);
        // Only "Movimentos": the movement file that exists is copied, nothing else.
        Backup::Outcome o = Backup::Copy(session, {Backup::Movements}, Backup::Save);
        QCOMPARE(o.copied, 1);
        QVERIFY(o.failures.isEmpty());
        // No file is created for the removed MovimMateria; only the file that existed gets a
        // backup.
        QCOMPARE(backupFiles(f), QStringList({"_BaK_MovimProduto.DAT"}));
        QCOMPARE(readFile(f + "_BaK_MovimProduto.DAT"), QByteArray("data of MovimProduto.DAT"));
        writeFile(f + DataFile::MovimMateria, "new movements");
        // Movements now has both its files and ProductDefinitions adds Produtos: 2 + 1 = 3 copies.
        QCOMPARE(Backup::Copy(session, {Backup::Movements, Backup::ProductDefinitions}, Backup::Save).copied, 3);
        // The backup is overwritten with the current data, not kept from the earlier run.
        QCOMPARE(readFile(f + "_BaK_MovimMateria.DAT"), QByteArray("new movements"));

        // Revert: what has a backup comes back; a kind without one changes nothing.
        writeFile(f + DataFile::Produtos, "changed");
        // ProductOrders was never backed up, so this change must survive the revert below.
        writeFile(f + DataFile::EncomProduto, "orders now");
        o = Backup::Copy(session, {Backup::ProductDefinitions, Backup::ProductOrders}, Backup::Revert);
        QCOMPARE(o.copied, 1);
        // The outcome names the data files that were restored, not the backup files.
        QCOMPARE(o.copiedFiles, QStringList({DataFile::Produtos}));
        QCOMPARE(readFile(f + DataFile::Produtos), QByteArray("data of Produtos.DAT"));
        QCOMPARE(readFile(f + DataFile::EncomProduto), QByteArray("orders now"));
        QVERIFY(QFileInfo::exists(f + "_BaK_Produtos.DAT")); // a revert keeps the backup
    }

    // A copy that cannot be written is named with the system's reason and changes nothing: the
    // files of a backup, or of a revert, are copied all together or not at all.
    void failuresAreReportedAndChangeNothing()
    {
        TempFolder dir;
        const QString f = dir.path();
        fill(f);
        CompanySession session(f);
        // This first copy leaves an older StockProduto backup on disk, so the test can check later
        // that a failed save keeps it.
        QCOMPARE(Backup::Copy(session, {Backup::ProductStocks}, Backup::Save).copied, 1);
        // 5000 bytes is larger than the 4000-byte limit set next, so writing its backup must fail.
        writeFile(f + DataFile::StockProduto, QByteArray(5000, 's'));
        {
            FileSizeLimit limit(4000);
            // The ClientDefinitions file is small and would fit on its own, yet copied stays 0:
            // one failing file stops the whole set.
            const Backup::Outcome o = Backup::Copy(session, {Backup::ClientDefinitions, Backup::ProductStocks}, Backup::Save);
            QCOMPARE(o.copied, 0);
            QCOMPARE(o.failures.size(), 1);
            QVERIFY2(o.failures[0].contains("_BaK_StockProduto.DAT") && o.failures[0].contains("File too large")
                         && o.failures[0].endsWith("Nothing was changed."),
                     qPrintable(o.failures[0]));
        }
        // The earlier backup is still byte for byte the same, so the failed save did not leave it
        // cut short or emptied.
        QCOMPARE(readFile(f + "_BaK_StockProduto.DAT"), QByteArray("data of StockProduto.DAT")); // the old backup
        // No Clientes backup was left behind by the failed save.
        QCOMPARE(backupFiles(f), QStringList({"_BaK_StockProduto.DAT"}));
        // A data file that cannot be written (a folder in its place): neither file is reverted.
        QVERIFY(Backup::Copy(session, {Backup::ClientDefinitions}, Backup::Save).failures.isEmpty());
        writeFile(f + DataFile::StockProduto, "stock now");
        QFile::remove(f + DataFile::Clientes);
        // A directory now sits where the Clientes data file was, so restoring it cannot succeed.
        QDir(f).mkdir(DataFile::Clientes);
        const Backup::Outcome o = Backup::Copy(session, {Backup::ClientDefinitions, Backup::ProductStocks}, Backup::Revert);
        QCOMPARE(o.copied, 0);
        QCOMPARE(o.failures.size(), 1);
        QVERIFY2(o.failures[0].contains("Clientes.DAT") && o.failures[0].contains("directory"), qPrintable(o.failures[0]));
        QVERIFY(QFileInfo(f + DataFile::Clientes).isDir());
        // StockProduto could have been restored, but it keeps its current content because its
        // partner in the same revert failed.
        QCOMPARE(readFile(f + DataFile::StockProduto), QByteArray("stock now"));
        // A failed revert leaves both backups in place.
        QCOMPARE(backupFiles(f).size(), 2);
    }

    void backupTimes()
    {
        TempFolder dir;
        fill(dir.path());
        // A kind with no backup files reports no times at all.
        QVERIFY(Backup::BackupTimes(dir.path(), Backup::Movements).isEmpty());
        CompanySession session(dir.path());
        Backup::Copy(session, {Backup::Movements}, Backup::Save);
        const QDateTime older(QDate(2024, 5, 12), QTime(14, 32, 5));
        auto setTime = [&](const QString& name, const QDateTime& t) {
            // setFileTime needs an open file, so the file is opened before its modification time
            // is set.
            QFile file(dir.file(name));
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(t, QFileDevice::FileModificationTime));
        };
        setTime("_BaK_MovimMateria.DAT", older);
        // Two backup files 20 seconds apart yield a single time, the earlier one.
        setTime("_BaK_MovimProduto.DAT", older.addSecs(20)); // one backup
        QCOMPARE(Backup::BackupTimes(dir.path(), Backup::Movements), QList<QDateTime>({older}));
        // Three days apart, the two files count as separate backups, listed oldest first.
        setTime("_BaK_MovimProduto.DAT", older.addDays(3)); // two
        QCOMPARE(Backup::BackupTimes(dir.path(), Backup::Movements), QList<QDateTime>({older, older.addDays(3)}));
    }

    // Tools > Backup and Revert: the check boxes, the dates beside them, the question, the report.
    void backupPanel()
    {
        MasterScreens app;
        fill(app.companyFolder());
        // The zero-delay timer is queued before the menu item is triggered, so the action runs
        // from the event loop with the options dialog present; a dialog still visible afterwards
        // is rejected, and run returns whether it was still open.
        auto run = [&](const char* item, const std::function<void(TFormOptions&, BackupRevertPanel&)>& act) {
            bool open = false;
            QTimer::singleShot(0, app.form.get(), [&] {
                auto* d = app.form->findChild<TFormOptions*>();
                act(*d, *d->Panel_Backup);
                open = d->isVisible();
                if (open)
                    d->reject();
            });
            app.form->MenuItem(item)->trigger();
            return open;
        };
        // Every run is expected to return false: a completed backup or revert, or a cancelled
        // question, closes the dialog by itself.
        QVERIFY(!run("menu_ToolsBackupBackup", [&](TFormOptions& d, BackupRevertPanel& p) {
            QCOMPARE(d.windowTitle(), QString("Firma"));
            QVERIFY(p.isVisible() && p.pos() == QPoint(0, 0) && d.size() == p.size());
            QCOMPARE(p.Button_Backup->text(), QString("Backup ..."));
            // The check boxes are indexed by backup kind.
            QCOMPARE(p.CheckBox[Backup::Movements]->objectName(), QString("CheckBox20"));
            QCOMPARE(p.DateLabel[Backup::Movements]->text(), QString("no backup"));
            // With no box ticked the click neither closes the dialog nor shows a message.
            p.Button_Backup->click(); // nothing ticked: nothing happens
            QVERIFY(d.isVisible() && MessageBox::shown().isEmpty());
            QCOMPARE(backupFiles(app.companyFolder()), QStringList());
            p.CheckBox[Backup::Movements]->setChecked(true);
            p.Button_Backup->click();
        }));
        // Both Movements files exist in this company, giving two copies.
        QCOMPARE(MessageBox::lastText(), QString("Files copied: 2"));
        QCOMPARE(backupFiles(app.companyFolder()), QStringList({"_BaK_MovimMateria.DAT", "_BaK_MovimProduto.DAT"}));

        writeFile(app.path(DataFile::MovimProduto), "later");
        QVERIFY(!run("menu_ToolsBackupRevert", [&](TFormOptions&, BackupRevertPanel& p) {
            QCOMPARE(p.Button_Backup->text(), QString("Revert ..."));
            // value(0) is the oldest backup time; the label shows it with the program's own date
            // and time formats.
            const QDateTime t = Backup::BackupTimes(app.companyFolder(), Backup::Movements).value(0);
            QCOMPARE(p.DateLabel[Backup::Movements]->text(), DateText::DateToStr(t.date()) + " " + DateText::TimeToStr(t.time()));
            QCOMPARE(p.DateLabel[Backup::ProductOrders]->text(), QString("no backup"));
            p.CheckBox[Backup::Movements]->setChecked(true);
            // The answer given to the confirmation question is Cancel, so no file may change.
            MessageBox::setNextAnswer(MessageBox::Cancel);
            p.Button_Backup->click();
        }));
        QCOMPARE(MessageBox::lastText(), QString("Sure to Replace actual DataFile\rwith BackUp file ??"));
        QCOMPARE(readFile(app.path(DataFile::MovimProduto)), QByteArray("later"));

        QVERIFY(!run("menu_ToolsBackupRevert", [&](TFormOptions&, BackupRevertPanel& p) {
            p.CheckBox[Backup::Movements]->setChecked(true);
            // Orders has no backup, so the count below stays at 2, both from Movements.
            p.CheckBox[Backup::ProductOrders]->setChecked(true); // no backup: skipped
            p.Button_Backup->click();
        }));
        QCOMPARE(MessageBox::lastText(), QString("Files copied: 2"));
        QCOMPARE(readFile(app.path(DataFile::MovimProduto)), QByteArray("data of MovimProduto.DAT"));
    }
};

// QTEST_MAIN creates the application object the panel test needs before running the slots.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
