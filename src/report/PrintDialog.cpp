/*
 * Keeps every print question behind static functions that share one process-wide State. propose
 * fills a PrintSetup from its arguments and from the printer and PDF folder kept earlier. ask
 * turns that proposal into the user's choice: through the real dialog (create sets it up on a
 * QPrinter, chosen reads the result back) or, in scripted mode, through the next queued Answer.
 * remember stores the choice so the next propose starts from it. Callers go propose, ask, then
 * remember with the same proposal, and ask records each proposal in both modes.
 */
#include "report/PrintDialog.h"

#include "i18n/core/Language.h"
#include "report/AlPrinter.h"
#include "report/GridPrint.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <deque>

namespace {

// Shared by every call for the program's run: the scripted switch, the queued answers, the
// recorded proposals and what remember kept.
struct State {
    bool scripted = false;
    std::deque<PrintDialog::Answer> answers;
    QList<PrintSetup> asked;
    QString lastPrinter;   // chosen in the last dialog
    QString lastPdfFolder; // of the PDF file printed to last
};

State& state()
{
    // A function-local static, built on first use, so every caller sees the same State.
    static State s;
    return s;
}

} // namespace

std::optional<tPapersize> PaperOfPageSize(const QPageSize& size)
{
    // The first of the four papers whose size is equivalent wins. A size that matches none gives
    // no paper, and chosen then keeps the proposal's.
    for (const tPapersize paper : {alr_A4, alr_A5, alr_Legal, alr_Letter})
        if (PageSizeOf(paper).isEquivalentTo(size))
            return paper;
    return std::nullopt;
}

PrintSetup PrintDialog::propose(const QString& title, tPapersize paper, TPrinterOrientation orientation,
                                const QString& printerName)
{
    const State& st = state();
    PrintSetup proposal;
    // The printer named comes first, then the one kept by the last remember, and only then the
    // default.
    proposal.printer = !printerName.isEmpty()       ? printerName
                       : !st.lastPrinter.isEmpty() ? st.lastPrinter
                                                   : TAlPrinter::DefaultPrinterName();
    // A file is proposed even for a system printer, so switching to the "PDF" printer in the
    // dialog already finds a name: the title through ReportFileName plus ".pdf", in the folder
    // printed to last or else the home folder.
    const QString folder = st.lastPdfFolder.isEmpty() ? QDir::homePath() : st.lastPdfFolder;
    proposal.outputFile = QDir(folder).filePath(ReportFileName(title) + QStringLiteral(".pdf"));
    proposal.paper = paper;
    proposal.orientation = orientation;
    return proposal;
}

// Changes the choice in place before storing it, so the caller prints with the completed setup.
void PrintDialog::remember(PrintSetup& choice, const PrintSetup& proposal)
{
    if (choice.printer.isEmpty())
        choice.printer = TAlPrinter::DefaultPrinterName();
    // Kept even when it is the "PDF" printer, so the next propose offers the PDF printer again.
    state().lastPrinter = choice.printer;
    // Only the PDF printer has a file to complete; for any other printer lastPdfFolder stays as it
    // was.
    if (choice.printer != TAlPrinter::PdfPrinterName)
        return;
    if (choice.outputFile.isEmpty())
        choice.outputFile = proposal.outputFile;
    // A name like "list" becomes "list.pdf", while "list.txt" keeps its suffix. The folder kept is
    // the file's absolute path.
    if (QFileInfo(choice.outputFile).suffix().isEmpty())
        choice.outputFile += QStringLiteral(".pdf");
    state().lastPdfFolder = QFileInfo(choice.outputFile).absolutePath();
}

QString PrintDialog::lastPrinter() { return state().lastPrinter; }

std::unique_ptr<QPrintDialog> PrintDialog::create(QWidget* parent, QPrinter& printer, const PrintSetup& proposal,
                                                  int pageCount)
{
    // The printer is set up before the dialog is made on it, so the dialog opens on the proposal's
    // printer, paper, orientation and copies.
    if (proposal.printer == TAlPrinter::PdfPrinterName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(proposal.outputFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(proposal.printer);
    }
    printer.setPageSize(PageSizeOf(proposal.paper));
    printer.setPageOrientation(proposal.orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Zero or negative copies count as one.
    printer.setCopyCount(std::max(1, proposal.copies));
    printer.setDocName(QString());
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    dialog->setWindowTitle(LangText(QStringLiteral("label_printdialog"), QStringLiteral("Print")));
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                       | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    // With pageCount 0 the dialog gets no bounds for the range.
    if (pageCount > 0)
        dialog->setMinMax(1, pageCount);
    // A range is preset only when both ends hold together, e.g. 2 to 5. A range of 3 to 1, or a
    // from of 0, leaves the dialog on all pages.
    if (proposal.fromPage > 0 && proposal.toPage >= proposal.fromPage) {
        dialog->setPrintRange(QAbstractPrintDialog::PageRange);
        dialog->setFromTo(proposal.fromPage, proposal.toPage);
    }
    return dialog;
}

PrintSetup PrintDialog::chosen(const QPrinter& printer, const PrintSetup& proposal)
{
    // Starts from the proposal so the paper survives when the dialog's page size is none of the
    // four known ones.
    PrintSetup s = proposal;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        s.printer = TAlPrinter::PdfPrinterName;
        s.outputFile = printer.outputFileName();
    } else {
        s.printer = printer.printerName();
    }
    s.copies = std::max(1, printer.copyCount());
    // All pages gives 0 and 0. A range whose end lies below its start shrinks to one page: from 4
    // to 0 prints page 4 alone.
    s.fromPage = s.toPage = 0;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        s.fromPage = printer.fromPage();
        s.toPage = std::max(printer.fromPage(), printer.toPage());
    }
    const QPageLayout layout = printer.pageLayout();
    if (const auto paper = PaperOfPageSize(layout.pageSize()))
        s.paper = *paper;
    s.orientation = layout.orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    return s;
}

std::optional<PrintSetup> PrintDialog::ask(QWidget* parent, const PrintSetup& proposal, int pageCount)
{
    State& st = state();
    // Recorded before the mode is looked at, so tests see the questions in both modes.
    st.asked << proposal;
    if (st.scripted) {
        // An empty queue answers as a cancel.
        if (st.answers.empty())
            return std::nullopt;
        // Taken off the queue before it runs, so an answer that queues further answers does not
        // meet itself again.
        const Answer answer = std::move(st.answers.front());
        st.answers.pop_front();
        // The answer edits a copy of the proposal; when it returns false its edits are dropped.
        PrintSetup s = proposal;
        if (!answer(s))
            return std::nullopt;
        return s;
    }
    // The dialog writes the user's settings onto this printer, and chosen then reads them back
    // from it.
    QPrinter printer(QPrinter::HighResolution);
    const std::unique_ptr<QPrintDialog> dialog = create(parent, printer, proposal, pageCount);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen(printer, proposal);
}

// Switching either way drops the queued answers but keeps the recorded questions; clearAsked
// empties those.
void PrintDialog::setTestMode(bool scripted)
{
    state().scripted = scripted;
    state().answers.clear();
}

bool PrintDialog::testMode() { return state().scripted; }

void PrintDialog::answerNext(Answer answer) { state().answers.push_back(std::move(answer)); }

void PrintDialog::printNextToPdf(const QString& file)
{
    answerNext([file](PrintSetup& s) {
        s.printer = TAlPrinter::PdfPrinterName;
        s.outputFile = file;
        return true;
    });
}

void PrintDialog::cancelNext()
{
    answerNext([](PrintSetup&) { return false; });
}

QList<PrintSetup> PrintDialog::asked() { return state().asked; }

void PrintDialog::clearAsked() { state().asked.clear(); }
