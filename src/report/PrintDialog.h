#pragma once

// Every print job asks first, through here: the desktop's print dialog with its printers (the
// built-in "PDF" printer among them, as the dialog's print to file), copies, page range, paper size
// and orientation, proposed with the paper of the settings and the printer last chosen. Cancel
// prints nothing. Tests switch to scripted mode: nothing is shown, every question is recorded, and
// the answers come from answerNext (an unscripted question is answered as if the user cancelled).

#include "report/AlReport.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPageSize;
class QPrintDialog;
class QPrinter;
class QWidget;

struct PrintSetup {
    QString printer;    // a system printer's name, or TAlPrinter::PdfPrinterName
    QString outputFile; // the file the "PDF" printer writes
    int copies = 1;
    int fromPage = 0; // the pages to print, from 1; both 0: every page
    int toPage = 0;
    tPapersize paper = alr_A4;
    TPrinterOrientation orientation = poPortrait;
};

// The report's paper of a page size; none for a size the report does not know.
std::optional<tPapersize> PaperOfPageSize(const QPageSize& size);

class PrintDialog {
public:
    // What every print proposes: the printer named, else the one chosen in the last print dialog,
    // else the default; for the "PDF" printer a file named after the title in the folder printed
    // to last; the paper and orientation given.
    static PrintSetup propose(const QString& title, tPapersize paper, TPrinterOrientation orientation,
                              const QString& printerName = QString());
    // Takes the user's choice for the next proposals: its printer, and for the "PDF" printer its
    // file's folder. The file left empty becomes the proposal's, and one without a suffix gets ".pdf".
    static void remember(PrintSetup& choice, const PrintSetup& proposal);
    // The printer chosen in the last print dialog (empty before the first).
    static QString lastPrinter();

    // The user's choice, or none when they cancelled. pageCount: the report's pages when known
    // (the range then cannot pass them), else 0.
    static std::optional<PrintSetup> ask(QWidget* parent, const PrintSetup& proposal, int pageCount);

    // The desktop's dialog set up with the proposal on `printer` (which it changes when accepted);
    // ask shows it, and pictures of it are taken from it.
    static std::unique_ptr<QPrintDialog> create(QWidget* parent, QPrinter& printer, const PrintSetup& proposal,
                                                int pageCount);
    // What the accepted dialog left on the printer, over the proposal.
    static PrintSetup chosen(const QPrinter& printer, const PrintSetup& proposal);

    // Test hooks. An answer edits the proposal and returns true to print, false to cancel.
    using Answer = std::function<bool(PrintSetup&)>;
    static void setTestMode(bool scripted);
    static bool testMode();
    static void answerNext(Answer answer); // queued, first in first out
    // Prints on the "PDF" printer into the file, the rest as proposed.
    static void printNextToPdf(const QString& file);
    static void cancelNext();
    // The proposals of the questions asked, in order.
    static QList<PrintSetup> asked();
    static void clearAsked();
};
