/*
 * Sets the application's name and its version from the three build version macros. Every delivered
 * event goes through notify, which catches any exception a handler throws, clears all override
 * cursors and shows an error box. ShowErrorOf picks that box's text by exception type; for a
 * changed record it first drops the current screen's selection and reloads it.
 */
#include "shell/Application.h"

#include "i18n/core/Language.h"
#include "shell/MessageBox.h"
#include "shell/ScreenForm.h"
#include "shell/ShellHost.h"
#include "shell/TForm1.h"
#include "store/CompanySession.h"
#include "store/StoreError.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quorvale"));
    setApplicationVersion(QStringLiteral("%1.%2.%3")
                              .arg(QUORVALE_VERSION_MAJOR)
                              .arg(QUORVALE_VERSION_MINOR)
                              .arg(QUORVALE_VERSION_PATCH));
}

// The reload runs only when the shell, a TForm1 main window and a current screen all exist. The
// error box is shown either way.
void ShowErrorOf(const std::exception& e)
{
    // A record changed on disk under the screen: the screen shows the files as they are now.
    if (dynamic_cast<const RecordChangedError*>(&e))
        if (ShellHost* shell = Shell())
            if (auto* main = qobject_cast<TForm1*>(shell->MainWindow()))
                if (ScreenForm* screen = main->CurrentScreen()) {
                    screen->ForgetSelection();
                    screen->Reload();
                }
    // StoreError is tested before ConversionError, and any other std::exception shows its what()
    // text decoded from the local 8-bit encoding.
    if (const auto* s = dynamic_cast<const StoreError*>(&e))
        MessageBox::error(s->message());
    else if (const auto* c = dynamic_cast<const ConversionError*>(&e))
        MessageBox::error(c->message());
    else
        MessageBox::error(QString::fromLocal8Bit(e.what()));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        // The hourglass of the interrupted action must not stay on.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        ShowErrorOf(e);
    } catch (...) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        MessageBox::error(LangText(QStringLiteral("msg_UnexpectedError"), QStringLiteral("Unexpected error")));
    }
    // A caught exception makes the event count as not handled.
    return false;
}
