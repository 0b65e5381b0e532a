#include "accessories/ProgramIcon.h"
#include "accessories/core/ProgramInfo.h"
#include "shell/Application.h"
#include "shell/MessageBox.h"
#include "shell/core/EndSignals.h"
#include "shell/core/SingleInstance.h"
#include "store/CompanyLock.h"
#include "shell/TForm1.h"

#include <QTimer>

#include <memory>

#include <cstdio>
#include <ctime>

namespace {

// With QUORVALE_REPORT_CHOOSER set, the program writes "chooser shown <processor ms>" on standard
// output as soon as the company chooser has been painted, and ends: the start-up benchmark
// (bench_screens) times process start to the chooser on screen with it.
class ChooserReport : public QObject {
public:
    explicit ChooserReport(QWidget* chooser) { chooser->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // Runs once the paint under way has finished.
            QTimer::singleShot(0, [] {
                timespec cpu{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::printf("chooser shown %.1f\n", double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    SingleInstance instance;
    if (!instance.TryAcquire()) {
        MessageBox::information(SingleInstance::AlreadyRunningText());
        return 0;
    }
    // Ended by the system (a shutdown, the desktop session closing), the program lets go of its
    // company's lock, so that no PC finds the company held by a program that is gone.
    EndSignals endSignals([] { CompanyLock::ReleaseAllOfThisProcess(); });
    QApplication::setApplicationName(QStringLiteral("Quorvale"));
    // Ties the windows to the installed quorvale.desktop (its icon and name in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvale"));
    TForm1 form;
    // quorvale --company NAME opens that company at once (desktop shortcuts), without the chooser.
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--company") && i + 1 < arguments.size())
            form.SetStartCompany(arguments[++i]);
        else if (arguments[i].startsWith(QLatin1String("--company=")))
            form.SetStartCompany(arguments[i].mid(10));
    }
    if (form.TerminateRequested())
        return 1; // the installation is incomplete or the language file is missing; the user was told
    std::unique_ptr<ChooserReport> report;
    if (!qEnvironmentVariableIsEmpty("QUORVALE_REPORT_CHOOSER"))
        if (QWidget* chooser = form.findChild<QWidget*>(QStringLiteral("Panel_Suplier")))
            report = std::make_unique<ChooserReport>(chooser);
    form.show();
    return app.exec();
}
