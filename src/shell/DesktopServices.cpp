/*
 * Keeps one replaceable DesktopServices object, reached through instance(), for opening links,
 * starting a calculator or text editor, showing help, beeping and listing printers. The system
 * version finds programs on the executable search path and asks the OS launcher. The recording
 * version logs each call as a text line and returns its fixed result. ScopedRecordingDesktop
 * installs a recording version for its lifetime and then puts the previous one back.
 * OpenMailOrWarn and StartToolOrWarn call through instance() and show a warning when the call
 * fails.
 */
#include "shell/DesktopServices.h"

#include "accessories/HelpViewer.h"
#include "i18n/core/Language.h"
#include "shell/MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

std::unique_ptr<DesktopServices>& slot()
{
    // Created on first use with the system services.
    static std::unique_ptr<DesktopServices> services = std::make_unique<SystemDesktopServices>();
    return services;
}

QString helpCommandName(DesktopServices::HelpCommand c)
{
    switch (c) {
    case DesktopServices::HelpCommand::Contents: return "Contents";
    case DesktopServices::HelpCommand::Index: return "Index";
    case DesktopServices::HelpCommand::Context: return "Context";
    }
    return {};
}

} // namespace

DesktopServices& DesktopServices::instance() { return *slot(); }

std::unique_ptr<DesktopServices> DesktopServices::setInstance(std::unique_ptr<DesktopServices> services)
{
    auto previous = std::move(slot());
    // A null argument reinstalls the system services, so the slot is never left empty. The caller
    // receives the previous instance.
    slot() = services ? std::move(services) : std::make_unique<SystemDesktopServices>();
    return previous;
}

QString SystemDesktopServices::findProgram(const QStringList& candidates)
{
    // Candidates are tried in list order, and the first one found wins. If none is found the
    // result is empty.
    for (const QString& c : candidates) {
        const QString path = QStandardPaths::findExecutable(c);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QStringList SystemDesktopServices::calculatorCandidates()
{
    return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
}

QStringList SystemDesktopServices::textEditorCandidates()
{
    return {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma", "featherpad",
            "leafpad", "geany"};
}

bool SystemDesktopServices::openUrl(const QString& url)
{
    const QUrl link(url, QUrl::TolerantMode);
    // A mailto link is refused only when the handler query says no handler is set. Every other
    // scheme goes straight to the system opener.
    if (link.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0 && !mailProgramKnown())
        return false;
    return QDesktopServices::openUrl(link);
}

// Answers true whenever it cannot tell: when xdg-mime is missing, when the query takes more than 5
// seconds (the process is killed), or when it exits with a nonzero code. Otherwise the answer is
// true only if a handler name was printed.
bool SystemDesktopServices::mailProgramKnown()
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true; // nobody to ask: the launcher decides
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return true;
    }
    return process.exitCode() != 0 || !process.readAllStandardOutput().trimmed().isEmpty();
}

bool SystemDesktopServices::startTool(Tool tool)
{
    const QString program = findProgram(tool == Tool::Calculator ? calculatorCandidates() : textEditorCandidates());
    // The tool starts detached with no arguments. False means no candidate was found or the start
    // failed.
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

bool SystemDesktopServices::openTextEditor(const QString& file)
{
    const QString program = findProgram(textEditorCandidates());
    if (!program.isEmpty())
        return QProcess::startDetached(program, {file});
    // With no known editor, the file is handed to the system's default opener as a local file URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool SystemDesktopServices::showHelp(const QString& helpFile, HelpCommand command, int context)
{
    HelpViewer* viewer = HelpViewer::Open(helpFile, QApplication::activeWindow());
    // HelpViewer::Open can return null, and that is reported as a failure.
    if (!viewer)
        return false;
    switch (command) {
    case HelpCommand::Contents: viewer->showContents(); break;
    case HelpCommand::Index: viewer->showIndex(); break;
    case HelpCommand::Context: viewer->showContext(context); break;
    }
    return true;
}

void SystemDesktopServices::beep() { QApplication::beep(); }

QStringList SystemDesktopServices::WithPdfPrinter(QStringList systemPrinters)
{
    // "PDF" is added only when the system list does not already hold it, so it never appears
    // twice.
    if (!systemPrinters.contains(QStringLiteral("PDF")))
        systemPrinters << QStringLiteral("PDF");
    return systemPrinters;
}

QStringList SystemDesktopServices::printers() { return WithPdfPrinter(QPrinterInfo::availablePrinterNames()); }

bool RecordingDesktopServices::openUrl(const QString& url)
{
    calls << "openUrl " + url;
    return result;
}

bool RecordingDesktopServices::startTool(Tool tool)
{
    calls << QString("startTool ") + (tool == Tool::Calculator ? "Calculator" : "TextEditor");
    return result;
}

bool RecordingDesktopServices::openTextEditor(const QString& file)
{
    calls << "openTextEditor " + file;
    return result;
}

bool RecordingDesktopServices::showHelp(const QString& helpFile, HelpCommand command, int context)
{
    // For example, a Context request for file help with context 5 is logged as "showHelp help
    // Context 5".
    calls << QString("showHelp %1 %2 %3").arg(helpFile, helpCommandName(command)).arg(context);
    return result;
}

void RecordingDesktopServices::beep() { calls << "beep"; }

ScopedRecordingDesktop::ScopedRecordingDesktop()
{
    auto recording = std::make_unique<RecordingDesktopServices>();
    // m_recording points to the object the slot now owns. It stays valid only until the slot's
    // instance is replaced.
    m_recording = recording.get();
    m_saved = DesktopServices::setInstance(std::move(recording));
}

// Restoring the saved instance releases the recording services, which the discarded return value
// of setInstance then destroys.
ScopedRecordingDesktop::~ScopedRecordingDesktop() { DesktopServices::setInstance(std::move(m_saved)); }

bool OpenMailOrWarn(const QString& link, const QString& address)
{
    if (DesktopServices::instance().openUrl(link))
        return true;
    // address fills %1 so the user can write by hand.
    MessageBox::warning(LangText(QStringLiteral("msg_NoMailProgram"),
                                 QStringLiteral("No mail program took the message: please write to %1 from your mail program."))
                            .arg(address));
    return false;
}

void StartToolOrWarn(DesktopServices::Tool tool)
{
    if (DesktopServices::instance().startTool(tool))
        return;
    if (tool == DesktopServices::Tool::Calculator)
        MessageBox::warning(LangText(QStringLiteral("msg_NoCalculator"), QStringLiteral("Windows 'Calculator' not found !")));
    else
        MessageBox::warning(LangText(QStringLiteral("msg_NoNotepad"), QStringLiteral("Windows 'Notepad' not found !")));
}
