// Several programs on one company, as on the PCs sharing a data folder: real processes of the
// program started with --company, quorvale-data beside them, and this program as the next PC.
// The second opener is told who holds the company and may read it; quorvale-data recalculate is
// refused; nothing of the company changes; a holder killed with -9 leaves a lock that the next
// start takes over without a question; an Edit of a record that another process removed meanwhile
// writes nothing, and the screen shows the files as they are.
#include "i18n/core/ProgramState.h"
#include "shell/Application.h"
#include "shell/DataWrites.h"
#include "shell/MessageBox.h"
#include "shell/RecordEditing.h"
#include "shell/ScreenForm.h"
#include "shell/StringGrid.h"
#include "shell/TForm1.h"
#include "store/CompanyLock.h"
#include "store/CompanySession.h"
#include "store/Records.h"
#include "support/ProgramHome.h"
#include "support/RecordFixtures.h"
#include "support/ShellTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>

#include <csignal>
#include <QSysInfo>
#include <QTest>
#include <map>

using namespace testsupport;

namespace {

const QByteArray kSettings = "[Options]\r\nShowOverview=0\r\n[Supliers]\r\nNumber=1\r\nSup1=Acme\r\n";

MateriaPrimaRecord material(const char* name)
{
    auto r = EmptyRecord<MateriaPrimaRecord>();
    r.MateriaPrima = QString::fromLatin1(name);
    r.Referencia = QStringLiteral("R-1");
    r.Un = QStringLiteral("kg");
    r.Fornecedor = QStringLiteral("Plastex");
    return r;
}

// The company Acme in the program folder (its data root): three raw materials and their supplier.
struct Acme {
    ProgramHome home{kSettings};
    QString folder = home.file("Acme/");
    Acme()
    {
        QDir().mkpath(folder);
        WriteAllRecords<MateriaPrimaRecord>(folder + DataFile::MateriasPrimas,
                                            {material("Resin A"), material("Resin B"), material("Resin C")});
        auto supplier = EmptyRecord<FornecedorRecord>();
        supplier.Nome = QStringLiteral("Plastex");
        WriteAllRecords<FornecedorRecord>(folder + DataFile::Fornecedores, {supplier});
    }
    // Every file of the company folder and its bytes.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> all;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            all[name] = readFile(folder + name);
        return all;
    }
};

// The program, started on Acme with its message boxes answered from `answers` and written to `log`.
class Program {
public:
    explicit Program(const QString& answers)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path()); // a run of its own, as on another session
        env.insert("QUORVALE_MESSAGE_ANSWERS", answers);
        env.insert("QUORVALE_MESSAGE_LOG", log());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QUORVALE_PROGRAM_DIR "/quorvale"), {"--company", "Acme"});
        process.waitForStarted();
    }
    ~Program()
    {
        process.kill();
        process.waitForFinished();
    }
    QString log() const { return runtime.file("messages.log"); }
    QString messages() const { return QString::fromUtf8(readFile(log())); }
    qint64 pid() const { return process.processId(); }

    TempFolder runtime;
    QProcess process;
};

bool holds(const QString& folder, const Program& p) { return CompanyLock::ReadHolder(folder).pid == p.pid(); }

void startCompany(TForm1& form, const QString& company)
{
    auto* combo = control<QComboBox>(&form, "ComboBox_Suplier");
    combo->setCurrentIndex(combo->findText(company));
    emit combo->activated(combo->currentIndex());
    control<QAbstractButton>(&form, "Button_Suplier")->click();
}

} // namespace

class TestSeveralPcs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareMainWindowTests(); }
    void init() { MessageBox::clearShown(); }

    void theSecondOpenerMayOnlyRead()
    {
        Acme acme;
        Program first{QString()};
        QTRY_VERIFY_WITH_TIMEOUT(holds(acme.folder, first), 30000);
        const auto before = acme.files();

        // quorvale-data recalculate is refused, naming the holder.
        QProcess recalculate;
        recalculate.start(QStringLiteral(QUORVALE_PROGRAM_DIR "/quorvale-data"),
                          {"recalculate", "Acme", "--data-root", acme.home.path()});
        QVERIFY(recalculate.waitForFinished(30000));
        QCOMPARE(recalculate.exitCode(), 2);
        const QString refused = QString::fromUtf8(recalculate.readAllStandardError());
        QVERIFY2(refused.contains(QSysInfo::machineHostName()) && refused.contains(QString::number(first.pid())),
                 qPrintable(refused));

        // A second program is told who holds the company and offered to read it; it chooses another.
        {
            Program second("No");
            QTRY_VERIFY_WITH_TIMEOUT(second.messages().contains("is open in another program"), 30000);
            const QString told = second.messages();
            QVERIFY2(told.contains(QSysInfo::machineHostName()) && told.contains(QString::number(first.pid()))
                         && told.contains("read-only"),
                     qPrintable(told));
            QVERIFY(holds(acme.folder, first));
        }

        // This program opens it read-only: its caption says so and names the holder, nothing can
        // be written, the commands that only write are off.
        {
            MessageBox::setNextAnswer(MessageBox::Yes);
            TForm1 form;
            form.show();
            startCompany(form, "Acme");
            QVERIFY(!form.ChooserOnScreen());
            QVERIFY(CurrentSession && CurrentSession->readOnly());
            QVERIFY2(form.windowTitle().contains("(read-only, held by " + CompanyLock::ReadHolder(acme.folder).user),
                     qPrintable(form.windowTitle()));
            QVERIFY(!form.MenuItem("menu_ToolsRename")->isEnabled());
            MessageBox::clearShown();
            form.MenuItem("menu_EditMateriaPrima")->trigger();
            ScreenForm* screen = form.CurrentScreen();
            QVERIFY(screen);
            QCOMPARE(screen->MainGrid()->Cells(0, 1), QString("Resin A"));
            QVERIFY(!control<QAbstractButton>(screen, "Button_MateriaAdd")->isEnabled());
            QVERIFY(!control<QAbstractButton>(screen, "Button_MateriaDelete")->isEnabled());
            QVERIFY(!RunGuarded([] { AppendDataRecord(DataFile::MateriasPrimas, material("Resin D")); }));
            QCOMPARE(MessageBox::shownTexts(), QStringList(CompanySession::ReadOnlyText()));
            form.close();
        }
        QCOMPARE(acme.files(), before);
        QVERIFY(holds(acme.folder, first));
    }

    void aKilledHolderIsTakenOverWithoutAQuestion()
    {
        Acme acme;
        {
            Program first{QString()};
            QTRY_VERIFY_WITH_TIMEOUT(holds(acme.folder, first), 30000);
            first.process.kill(); // kill -9
            QVERIFY(first.process.waitForFinished());
        }
        QVERIFY(QFileInfo::exists(acme.folder + CompanyLock::FileName));
        Program third("No");
        QTRY_VERIFY_WITH_TIMEOUT(holds(acme.folder, third), 30000);
        QVERIFY2(!third.messages().contains("another program"), qPrintable(third.messages()));
        QVERIFY(CompanyLock::ReadHolder(acme.folder).tookOver.contains("its process had ended"));
    }

    // A program ended by the system (SIGTERM at a shutdown, SIGHUP as the session closes) lets go of
    // its lock and leaves the company's files as they were.
    void aProgramToldToEndLetsGoOfItsLock()
    {
        for (const int number : {SIGTERM, SIGHUP}) {
            Acme acme;
            const auto before = acme.files();
            Program first{QString()};
            QTRY_VERIFY_WITH_TIMEOUT(holds(acme.folder, first), 30000);
            QCOMPARE(::kill(pid_t(first.pid()), number), 0);
            QVERIFY(first.process.waitForFinished());
            QCOMPARE(first.process.exitStatus(), QProcess::CrashExit); // ended by the signal, as before
            QVERIFY(!QFileInfo::exists(acme.folder + CompanyLock::FileName));
            QCOMPARE(acme.files(), before);
        }
    }

    // Read-only, the open screen follows what the holder writes, keeping the picked record while
    // the records stay at their numbers.
    void aReadOnlyScreenFollowsTheWriter()
    {
        Acme acme;
        CompanyLock::Holder other;
        other.user = "maria";
        other.machine = "PC-WAREHOUSE";
        other.pid = 1;
        other.program = "quorvale";
        other.since = QDateTime::currentDateTimeUtc();
        other.token = "warehouse";
        writeFile(acme.folder + CompanyLock::FileName, other.encode());
        MessageBox::setNextAnswer(MessageBox::Yes);
        TForm1 form;
        form.show();
        startCompany(form, "Acme");
        QVERIFY(form.windowTitle().contains("(read-only, held by maria on PC-WAREHOUSE)"));
        form.MenuItem("menu_EditMateriaPrima")->trigger();
        ScreenForm* screen = form.CurrentScreen();
        StringGrid* grid = screen->MainGrid();
        clickCell(grid, 0, 2);
        auto* selected = screen->findChild<SelectedRow*>();
        QCOMPARE(selected->RecordIndex(), 1);

        // Changed in place: read again, Resin B still picked.
        QTest::qWait(20);
        auto changed = material("Resin C");
        changed.Referencia = QStringLiteral("R-2");
        WriteAllRecords<MateriaPrimaRecord>(acme.folder + DataFile::MateriasPrimas,
                                            {material("Resin A"), material("Resin B"), changed});
        form.FollowDisk();
        QCOMPARE(grid->Cells(1, 3), QString("R-2"));
        QCOMPARE(selected->RecordIndex(), 1);

        // A record added by the holder: it shows; the pick is let go, as numbers may have moved.
        AppendOne(acme.folder + DataFile::MateriasPrimas, material("Resin D"));
        form.FollowDisk();
        QCOMPARE(grid->Cells(0, 4), QString("Resin D"));
        QVERIFY(!selected->HoldsRecord());
        QCOMPARE(CompanyLock::ReadHolder(acme.folder).machine, QString("PC-WAREHOUSE"));
        form.close();
    }

    // Another process removes the first record (the file stays dense) under an open raw-material
    // screen; the Edit of the record the screen showed as the first writes nothing.
    void anEditOfARecordChangedOnDiskWritesNothing()
    {
        Acme acme;
        TForm1 form;
        form.show();
        startCompany(form, "Acme");
        QVERIFY(CurrentSession && !CurrentSession->readOnly());
        form.MenuItem("menu_EditMateriaPrima")->trigger();
        ScreenForm* screen = form.CurrentScreen();
        StringGrid* grid = screen->MainGrid();
        QCOMPARE(grid->Cells(0, 1), QString("Resin A"));
        doubleClickCell(grid, 0, 1);

        QProcess other;
        other.start(QCoreApplication::applicationFilePath(),
                    {"--remove-first", acme.folder + DataFile::MateriasPrimas, QString::number(sizeof(MateriaPrimaRecord))});
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);
        const QByteArray onDisk = readFile(acme.folder + DataFile::MateriasPrimas);
        QCOMPARE(onDisk.size(), qsizetype(2 * sizeof(MateriaPrimaRecord)));

        MessageBox::clearShown();
        replaceText(control<QLineEdit>(screen, "Edit_MatPrimaRef"), "CHANGED");
        RunGuarded([&] { click(control<QAbstractButton>(screen, "Button_MateriaAdd")); });
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList(CompanySession::RecordChangedText(acme.folder + DataFile::MateriasPrimas)));
        QCOMPARE(readFile(acme.folder + DataFile::MateriasPrimas), onDisk);
        QCOMPARE(grid->Cells(0, 1), QString("Resin B"));
        QCOMPARE(grid->Cells(0, 2), QString("Resin C"));
        QVERIFY(!QFileInfo::exists(acme.folder + CompanySession::JournalName));
        form.close();
    }
};

int main(int argc, char** argv)
{
    // The other process of the last test: removes the file's first record, as a program that
    // ignores the lock would (a restored backup, another tool).
    if (argc == 4 && qstrcmp(argv[1], "--remove-first") == 0) {
        QFile f(QString::fromLocal8Bit(argv[2]));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray rest = f.readAll().mid(QByteArray(argv[3]).toInt());
        f.close();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(rest) != rest.size())
            return 1;
        return 0;
    }
    Application app(argc, argv);
    TestSeveralPcs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_severalpcs.moc"
