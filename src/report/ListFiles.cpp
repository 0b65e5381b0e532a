/*
 * Turns a grid into a Sheet::Table and writes it either as an .xlsx workbook through libxlsxwriter
 * or as a CSV file through DiskWrites. SaveGridAs asks for the file and remembers its folder for
 * the next suggestion. It then calls WriteList, which picks the writer by suffix. WriteXlsx has
 * WriteWorkbook write a hidden ".part" file beside the target and renames it onto the target only
 * once the workbook has closed without error. During that write, NumbersInCLocale holds LC_NUMERIC
 * at "C" and Workbook closes the book on every return.
 */
#include "report/ListFiles.h"

#include "i18n/core/Language.h"
#include "report/SaveFileDialog.h"
#include "report/GridPrint.h"
#include "shell/Globals.h"
#include "shell/MessageBox.h"
#include "shell/StringGrid.h"
#include "store/DiskWrites.h"
#include "store/RecordFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <xlsxwriter.h>

#include <clocale>
#include <string>

namespace ListFiles {

namespace {

// The longest text a cell of a workbook holds.
constexpr int kMaxCellText = 32767;

// The folder of the last file saved, kept for the whole session; it stays empty until the first
// save, so SaveGridAs falls back to the home folder.
QString& lastFolder()
{
    static QString folder;
    return folder;
}

// A text as a cell of a workbook holds it: control characters (a line break kept) would make the
// sheet unreadable, and a cell holds at most 32767 characters.
QByteArray CellText(const QString& text)
{
    // Cut before the clean-up, so a 40000-character text keeps its first 32767 characters.
    QString t = text.left(kMaxCellText);
    // Tab and line feed stay; a carriage return or any other character below 0x20 becomes a blank.
    for (QChar& c : t)
        if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return t.toUtf8();
}

QString XlsxError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

QString CannotWrite(const QString& path, const QString& reason)
{
    // The message, the path with native separators and the reason, each on its own line, split by
    // carriage returns.
    return LangText(QStringLiteral("msg_ListNotSaved"), QStringLiteral("The list could not be saved in the file:")) + QLatin1Char('\r')
           + QDir::toNativeSeparators(path) + QLatin1Char('\r') + reason;
}

// The library writes numbers with the C library's formatting, which follows the session's locale
// (the program sets it): a decimal comma would make the sheet unreadable. While a workbook is
// written the numbers are formatted in the C locale.
class NumbersInCLocale {
public:
    NumbersInCLocale()
    {
        // A null locale only queries the current setting; the name is copied into a std::string
        // because a later setlocale call may overwrite the returned text.
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        m_saved = current ? current : "C";
        std::setlocale(LC_NUMERIC, "C");
    }
    // The saved locale comes back however WriteWorkbook returns.
    ~NumbersInCLocale() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
    NumbersInCLocale(const NumbersInCLocale&) = delete;
    NumbersInCLocale& operator=(const NumbersInCLocale&) = delete;

private:
    std::string m_saved;
};

// The workbook being written; closed (and so freed) on every way out.
class Workbook {
public:
    explicit Workbook(const QString& path)
    {
        // Options left unset stay zero, the library's defaults.
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE; // rows go to the file as they are written
        options.use_zip64 = LXW_TRUE;       // however long the list
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    }
    // Closes only when close() was not called, since close() clears m_book first.
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    lxw_error close()
    {
        // Cleared before closing, so the destructor never closes the same book twice.
        lxw_workbook* book = m_book;
        m_book = nullptr;
        return workbook_close(book);
    }

    // The format of a number format and weight, made once.
    lxw_format* format(const QString& numberFormat, bool bold)
    {
        // The weight is part of the key: "0.00|b" and "0.00|" are two formats, and "|b" is plain
        // bold.
        const QString key = numberFormat + (bold ? QStringLiteral("|b") : QStringLiteral("|"));
        if (lxw_format* f = m_formats.value(key))
            return f;
        // The workbook owns the formats it adds, so the hash keeps plain pointers and frees
        // nothing.
        lxw_format* f = workbook_add_format(m_book);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook* m_book = nullptr;
    QHash<QString, lxw_format*> m_formats;
};

// Writes the table into a workbook at path; the failure, or empty.
QString WriteWorkbook(const Sheet::Table& table, const QString& path)
{
    // Declared before the workbook, so it is destroyed after ~Workbook, and a close made there
    // still writes numbers in the C locale.
    const NumbersInCLocale cNumbers;
    Workbook book(path);
    // A null book means the file could not be created.
    if (!book.get())
        return XlsxError(LXW_ERROR_CREATING_XLSX_FILE);
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), Sheet::SheetName(table.title).toUtf8().constData());
    if (!sheet)
        return XlsxError(LXW_ERROR_MEMORY_MALLOC_FAILED);
    const QString dateFormat = Sheet::DateFormat(RegionalSettings::current());

    // Columns about as wide as on screen (a character is some 7 pixels).
    for (size_t c = 0; c < size_t(table.headings.size()) && c < table.widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::clamp(table.widths[c] / 7.0, 6.0, 80.0), nullptr);
    // The widths above turn pixels into characters: 140 pixels gives 20, 20 pixels is raised to 6
    // and 700 is lowered to 80. Freezing the pane below row 0 keeps the headings in view.
    worksheet_freeze_panes(sheet, 1, 0);

    lxw_error error = LXW_NO_ERROR;
    // Keeps only the first error. Every heading is still attempted, and the row loop stops before
    // the next row once an error is set.
    auto check = [&error](lxw_error e) {
        if (e != LXW_NO_ERROR && error == LXW_NO_ERROR)
            error = e;
    };
    lxw_format* heading = book.format(QString(), true);
    for (qsizetype c = 0; c < table.headings.size(); ++c)
        check(worksheet_write_string(sheet, 0, lxw_col_t(c), CellText(table.headings[c]).constData(), heading));
    // Data starts at sheet row 1, below the headings; a row with no entry in bold is not bold.
    for (size_t r = 0; r < table.rows.size() && error == LXW_NO_ERROR; ++r) {
        const bool bold = r < table.bold.size() && table.bold[r];
        const lxw_row_t row = lxw_row_t(r + 1);
        const auto& cells = table.rows[r];
        for (size_t c = 0; c < cells.size(); ++c) {
            const Sheet::Cell& cell = cells[c];
            const lxw_col_t col = lxw_col_t(c);
            switch (cell.kind) {
            case Sheet::Cell::Empty:
                // An empty cell is written only in a bold row, so the bold runs across the whole
                // totals row; elsewhere it stays unwritten.
                if (bold)
                    check(worksheet_write_blank(sheet, row, col, book.format(QString(), true)));
                break;
            case Sheet::Cell::Number:
                check(worksheet_write_number(sheet, row, col, cell.number, book.format(Sheet::NumberFormat(cell), bold)));
                break;
            case Sheet::Cell::Date: {
                // The time fields are zero, so only the date is stored.
                lxw_datetime when{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0.0};
                // A workbook counts days from 1900: an earlier date stays the text it was.
                if (cell.date.year() >= 1900)
                    check(worksheet_write_datetime(sheet, row, col, &when, book.format(dateFormat, bold)));
                else
                    check(worksheet_write_string(sheet, row, col, CellText(cell.text).constData(), book.format(QString(), bold)));
                break;
            }
            case Sheet::Cell::Text:
                check(worksheet_write_string(sheet, row, col, CellText(cell.text).constData(), book.format(QString(), bold)));
                break;
            }
        }
    }
    // Returns without close(); the destructor still closes the book, and WriteXlsx removes the
    // part file.
    if (error != LXW_NO_ERROR)
        return XlsxError(error);
    // Closing writes the remaining parts of the file, so a failure here also counts as a failure
    // to save.
    const lxw_error closed = book.close();
    return closed == LXW_NO_ERROR ? QString() : XlsxError(closed);
}

} // namespace

Sheet::Table GridTable(const StringGrid* grid, const QString& title)
{
    // Same rule as PrintableColumns (wider than 1 pixel) but without its nine-column limit;
    // columns and widths stay index for index.
    std::vector<int> columns, widths;
    for (int c = 0; c < grid->ColCount(); ++c) {
        if (grid->ColWidths(c) > 1) {
            columns.push_back(c);
            widths.push_back(grid->ColWidths(c));
        }
    }
    // The translated label, the English one and "Total:" all mark a totals row, so the row is
    // recognised whichever language produced it.
    const QStringList totals{LangText(QStringLiteral("label_totalsrow"), QStringLiteral("Totals  -")), QStringLiteral("Totals  -"),
                             QStringLiteral("Total:")};
    return Sheet::FromRows(grid->rows(), columns, widths, title.isEmpty() ? grid->ScreenTitle() : title, totals);
}

QString WriteXlsx(const Sheet::Table& table, const QString& path)
{
    // The workbook is made beside its place and takes it only when complete.
    const QFileInfo target(path);
    // "/home/u/Sales.xlsx" is written first as "/home/u/.Sales.xlsx.part". It sits in the same
    // folder, so the rename stays on one file system.
    const QString part = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part");
    // Clears a part file left by an earlier failed write.
    QFile::remove(part);
    const QString error = WriteWorkbook(table, part);
    if (!error.isEmpty()) {
        QFile::remove(part);
        return error;
    }
    // QFile::rename does not overwrite an existing file, so the old one is removed first.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        QFile::remove(part);
        return QFile(path).errorString();
    }
    QFile moved(part);
    if (!moved.rename(path)) {
        const QString reason = moved.errorString();
        QFile::remove(part);
        return reason;
    }
    return QString();
}

QString WriteCsv(const Sheet::Table& table, const QString& path)
{
    try {
        // WriteOutputFiles reports a failure by throwing StoreError, whose message becomes the
        // returned text.
        DiskWrites::WriteOutputFiles({{path, Sheet::CsvFileBytes(table, Sheet::ListSeparator(RegionalSettings::current()))}});
    } catch (const StoreError& e) {
        return e.message();
    }
    return QString();
}

QString WriteList(const Sheet::Table& table, const QString& path)
{
    // The suffix is compared without case: "list.CSV" is written as CSV, and "list.txt" becomes a
    // workbook.
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return WriteCsv(table, path);
    return WriteXlsx(table, path);
}

bool SaveGridAs(const StringGrid* grid, const QString& title, QWidget* parent)
{
    // With no grid nothing is asked and nothing is written.
    if (!grid)
        return false;
    const Sheet::Table table = GridTable(grid, title);
    const QString folder = lastFolder().isEmpty() ? QDir::homePath() : lastFolder();
    const QString suggestion = QDir(folder).filePath(ReportFileName(table.title) + QStringLiteral(".xlsx"));
    const QString filter = LangText(QStringLiteral("label_xlsxfiles"), QStringLiteral("Excel workbook")) + QStringLiteral(" (*.xlsx);;")
                           + LangText(QStringLiteral("label_csvfiles"), QStringLiteral("CSV, UTF-8")) + QStringLiteral(" (*.csv)");
    QString file = SaveFileDialog::ask(parent, LangText(QStringLiteral("label_savelistas"), QStringLiteral("Save List As")),
                                       suggestion, filter);
    if (file.isEmpty())
        return false;
    const QString suffix = QFileInfo(file).suffix().toLower();
    // Any other suffix is kept and ".xlsx" is appended: "list" becomes "list.xlsx" and "list.txt"
    // becomes "list.txt.xlsx".
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("xlsx"))
        file += QStringLiteral(".xlsx");
    // Stored before writing, so a failed save still sets the folder suggested next time.
    lastFolder() = QFileInfo(file).absolutePath();
    QString error;
    {
        // Scoped so the hourglass ends before a failure message is shown.
        Hourglass busy;
        error = WriteList(table, file);
    }
    if (!error.isEmpty()) {
        MessageBox::error(CannotWrite(file, error));
        return false;
    }
    return true;
}

} // namespace ListFiles
