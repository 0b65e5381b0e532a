// Lists saved as spreadsheets: how a grid's texts are typed, the .xlsx workbook read back (its sheet
// and styles, unpacked with CMake's archive reader), the .csv file read back in both regional
// formats, and the "Save as" of the result lists window.
#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "report/SaveFileDialog.h"
#include "report/ListFiles.h"
#include "report/TForm2.h"
#include "report/core/SheetModel.h"
#include "shell/MessageBox.h"
#include "shell/StringGrid.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

using namespace testsupport;

namespace {

// A list as a screen shows it: product, quantity, a hidden record number, date, code; a line with a
// grouped number, a text needing quotes, a blank line and the totals line.
void fillList(StringGrid* grid, const RegionalSettings& r)
{
    // The decimal and thousand separators come from the settings passed in, so one list can be
    // written in either regional format; the date is the locale's short form of 15 July 2026.
    const QString dec = r.decimalSeparator, th = r.thousandSeparator;
    const QString date = QDate(2026, 7, 15).toString(r.shortDatePattern);
    grid->setColCount(5);
    // Width 0 hides column 2, the record number, which every saved file below is expected to leave
    // out.
    grid->setColWidths(2, 0);
    grid->setRowCount(6);
    grid->setRowTexts(0, {"Product", "Qty", "record", "Date", "Code"});
    grid->setRowTexts(1, {"Copo", "12" + dec + "5", "7", date, "007"});
    // The first field always holds the active list separator (';' in both locales, plus ',' when
    // the decimal separator is a point), a quoted word and a line break, so a CSV writer must
    // quote it.
    grid->setRowTexts(2, {"Prato \"fundo\"; 2" + QString(r.decimalSeparator == ',' ? "" : ",") + "\nnovo",
                          "1" + th + "234" + dec + "50", "8", "", "-3"});
    // Cells of spaces only: the save functions treat this as a blank line and drop it, as the
    // readers below check.
    grid->setRowTexts(3, {" ", " ", "9", "", ""});
    grid->setRowTexts(4, {LangText("label_totalsrow", "Totals  -"), "1247", "", "", ""});
    // Shrinking from six rows to five drops the unfilled last row, so the totals line is the
    // grid's final row.
    grid->setRowCount(5);
    // The colon in this title is not kept in the suggested file name; the workbook test expects
    // "Stock [view] 2026".
    grid->setScreenTitle("Stock [view]: 2026");
}

// A CSV text split into its lines of fields (RFC 4180: quoted fields, doubled quotes).
QList<QStringList> parseCsv(const QString& text, QChar separator)
{
    // Only "\r\n" outside quotes ends a line. A bare '\n' stays in the field, and text after the
    // last "\r\n" is never returned, so the input must end with "\r\n".
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, two quote characters stand for one literal quote, and the second is
            // skipped.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            // A quote anywhere in an unquoted field opens quoting; the quote itself is not kept.
            quoted = true;
        } else if (c == separator) {
            fields << field, field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            fields << field, field.clear();
            lines << fields, fields.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return lines;
}

// The cells of the first sheet of a workbook: reference -> (type, value, style).
struct XlsxCell {
    // Raw attribute texts: an empty type is a plain numeric cell, "inlineStr" a text stored in the
    // cell, and style is the index of the cell's format.
    QString type, value, style;
};
QHash<QString, XlsxCell> readSheet(const QString& xlsx, QString* styles)
{
    // The workbook is a zip archive, unpacked into a temporary folder that is removed with `dir`.
    TempFolder dir;
    const QString cmake = QStandardPaths::findExecutable("cmake");
    // Running from inside the folder makes "cmake -E tar xf" unpack there. If cmake is absent or
    // unpacking fails, the empty hash returned is what callers test, and *styles is left unset.
    if (cmake.isEmpty() || QProcess::execute(cmake, {"-E", "chdir", dir.path(), cmake, "-E", "tar", "xf", xlsx}) != 0)
        return {};
    *styles = QString::fromUtf8(readFile(dir.file("xl/styles.xml")));
    QHash<QString, XlsxCell> cells;
    // Only the first worksheet is read, streamed element by element.
    QXmlStreamReader xml(readFile(dir.file("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        // Each <c> element starts a cell keyed by its reference, such as "D2", with its value
        // still empty.
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value("r").toString();
            cells[ref] = {xml.attributes().value("t").toString(), QString(), xml.attributes().value("s").toString()};
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            cells[ref].value += xml.readElementText();
        }
    }
    return cells;
}

} // namespace

class TestListFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Message texts are recorded for lastText() and shown(), and the record is emptied before
        // each test.
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
        // Each save below takes its path from answerNext and exposes the proposed name through
        // lastSuggestion.
        SaveFileDialog::setTestMode(true);
    }
    // Only the dialog is switched back; message boxes stay in test mode for the whole run.
    void cleanup() { SaveFileDialog::setTestMode(false); }

    // Per row: locale, typed text, expected kind, value, and the number format Excel should show.
    // Value and format are checked only for numbers.
    void cellsAreTypedAsTheLocaleWritesThem_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("format");
        QTest::newRow("decimal") << false << "12.5" << int(Sheet::Cell::Number) << 12.5 << "0.0";
        QTest::newRow("negative whole") << false << "-3" << int(Sheet::Cell::Number) << -3.0 << "0";
        // The format repeats what was typed: grouping present and two decimals give "#,##0.00".
        QTest::newRow("grouped") << false << "1,234.50" << int(Sheet::Cell::Number) << 1234.5 << "#,##0.00";
        // Groups after the thousand separator must have three digits, so this stays text.
        QTest::newRow("badly grouped") << false << "1,23.5" << int(Sheet::Cell::Text) << 0.0 << "";
        QTest::newRow("exponent") << false << "1E20" << int(Sheet::Cell::Number) << 1e20 << "General";
        // A leading zero marks a code, which is kept as text so the zeros survive.
        QTest::newRow("code") << false << "007" << int(Sheet::Cell::Text) << 0.0 << "";
        QTest::newRow("zero point") << false << "0.25" << int(Sheet::Cell::Number) << 0.25 << "0.00";
        QTest::newRow("date") << false << "15/07/2026" << int(Sheet::Cell::Date) << 0.0 << "";
        QTest::newRow("day and month only") << false << "15/07" << int(Sheet::Cell::Text) << 0.0 << "";
        QTest::newRow("blank") << false << "  " << int(Sheet::Cell::Empty) << 0.0 << "";
        QTest::newRow("undefined") << false << QString(QChar(0x2014)) << int(Sheet::Cell::Text) << 0.0 << "";
        QTest::newRow("comma decimal") << true << "12,5" << int(Sheet::Cell::Number) << 12.5 << "0.0";
        QTest::newRow("comma grouped") << true << "1.234,5" << int(Sheet::Cell::Number) << 1234.5 << "#,##0.0";
        // In the comma locale a point is only a thousand separator, and "1.5" is not a valid
        // grouping.
        QTest::newRow("point in comma locale") << true << "1.5" << int(Sheet::Cell::Text) << 0.0 << "";
        QTest::newRow("comma date") << true << "15-07-2026" << int(Sheet::Cell::Date) << 0.0 << "";
    }
    void cellsAreTypedAsTheLocaleWritesThem()
    {
        QFETCH(bool, comma);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(double, number);
        QFETCH(QString, format);
        // The settings hold until the end of the test, so TypedCell parses with this row's locale.
        const ScopedRegionalSettings regional(comma ? RegionalSettings::commaLocale() : RegionalSettings::pointLocale());
        const Sheet::Cell cell = Sheet::TypedCell(text);
        QCOMPARE(int(cell.kind), kind);
        if (kind == Sheet::Cell::Number) {
            QCOMPARE(cell.number, number);
            QCOMPARE(Sheet::NumberFormat(cell), format);
        }
        if (kind == Sheet::Cell::Date)
            QCOMPARE(cell.date, QDate(2026, 7, 15));
    }

    void aWorkbookReadBack()
    {
        // In either session: the C library's formatting of numbers follows the session's locale.
        const ScopedRegionalSettings point(RegionalSettings::pointLocale());
        StringGrid grid;
        fillList(&grid, RegionalSettings::pointLocale());
        TempFolder out;
        SaveFileDialog::answerNext(out.file("list")); // no suffix: a workbook
        // An empty title makes the suggestion come from the grid's screen title.
        QVERIFY(ListFiles::SaveGridAs(&grid, QString(), nullptr));
        QVERIFY(SaveFileDialog::lastSuggestion().endsWith("Stock [view] 2026.xlsx"));
        QString styles;
        const QHash<QString, XlsxCell> c = readSheet(out.file("list.xlsx"), &styles);
        QVERIFY2(!c.isEmpty(), "the workbook could not be unpacked");
        // Headings as shown, the hidden column left out.
        QCOMPARE(c["A1"].value, QString("Product"));
        QCOMPARE(c["C1"].value, QString("Date"));
        QCOMPARE(c["D1"].value, QString("Code"));
        QVERIFY(!c.contains("E1"));
        // A number, a date (days from 30 December 1899), a code kept as text.
        QCOMPARE(c["B2"].type, QString());
        QCOMPARE(c["B2"].value, QString("12.5"));
        QCOMPARE(c["C2"].value, QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 7, 15))));
        QCOMPARE(c["D2"].type, QString("inlineStr"));
        QCOMPARE(c["D2"].value, QString("007"));
        // Workbook cells keep the text exactly, with its quotes, separator and line break.
        QCOMPARE(c["A3"].value, QString("Prato \"fundo\"; 2,\nnovo"));
        // "1,234.50" is stored as the plain value 1234.5; grouping and decimals live in the style.
        QCOMPARE(c["B3"].value, QString("1234.5"));
        // The blank line is left out; the totals line follows, in bold.
        QCOMPARE(c["A4"].value, LangText("label_totalsrow", "Totals  -"));
        QCOMPARE(c["B4"].value, QString("1247"));
        // A different style index is how the bold totals line shows in the cell data.
        QVERIFY(c["A4"].style != c["A2"].style);
        QVERIFY(!c.contains("A5"));
        // One number format per typed shape ("12.5", "1,234.50") and the point locale's date
        // pattern, with its slashes escaped.
        QVERIFY(styles.contains("formatCode=\"0.0\""));
        QVERIFY(styles.contains("formatCode=\"#,##0.00\""));
        QVERIFY(styles.contains("formatCode=\"dd\\/mm\\/yyyy\""));
        QVERIFY(styles.contains("<b/>"));
    }

    void aCsvFileReadBack_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::newRow("point") << false;
        QTest::newRow("comma") << true;
    }
    void aCsvFileReadBack()
    {
        QFETCH(bool, comma);
        const RegionalSettings r = comma ? RegionalSettings::commaLocale() : RegionalSettings::pointLocale();
        const ScopedRegionalSettings regional(r);
        StringGrid grid;
        fillList(&grid, r);
        TempFolder out;
        SaveFileDialog::answerNext(out.file("list.csv"));
        QVERIFY(ListFiles::SaveGridAs(&grid, "Stock", nullptr));
        const QByteArray bytes = readFile(out.file("list.csv"));
        // The file opens with the UTF-8 byte order mark, skipped below as its three bytes.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QChar separator = comma ? ';' : ',';
        // The list separator follows the decimal separator: ';' when commas mark decimals, ','
        // otherwise.
        QCOMPARE(Sheet::ListSeparator(r), separator);
        const QList<QStringList> lines = parseCsv(QString::fromUtf8(bytes.mid(3)), separator);
        // Header, two data lines and totals; the blank line is gone.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringList({"Product", "Qty", "Date", "Code"}));
        const QString dec = r.decimalSeparator;
        QCOMPARE(lines[1], QStringList({"Copo", "12" + dec + "5", QDate(2026, 7, 15).toString(r.shortDatePattern), "007"}));
        // Quotes, separators and line breaks kept inside one field; no grouping in numbers.
        QCOMPARE(lines[2][0], grid.Cells(0, 2));
        QCOMPARE(lines[2][1], "1234" + dec + "50");
        QCOMPARE(lines[3], QStringList({LangText("label_totalsrow", "Totals  -"), "1247", "", ""}));
        // The last line ends with "\r\n" too, which parseCsv needs to return it.
        QVERIFY(bytes.endsWith("\r\n"));
    }

    void aFileThatCannotBeWrittenIsNamed()
    {
        StringGrid grid;
        fillList(&grid, RegionalSettings::current());
        TempFolder out;
        // The folder does not exist, so writing must fail.
        SaveFileDialog::answerNext(out.file("missing/folder/list.xlsx"));
        QVERIFY(!ListFiles::SaveGridAs(&grid, QString(), nullptr));
        QVERIFY(MessageBox::lastText().contains("list.xlsx"));
        // The temporary ".part" file used while writing is not left behind.
        QVERIFY(!QFileInfo::exists(out.file("missing/folder/.list.xlsx.part")));
        // Cancelled: nothing written, nothing said.
        MessageBox::clearShown();
        // No answer is queued this time, which the test treats as a cancelled dialog.
        QVERIFY(!ListFiles::SaveGridAs(&grid, QString(), nullptr));
        QCOMPARE(MessageBox::shown().size(), size_t(0));
    }

    void theResultListsSaveBesideTheirFileButton()
    {
        const ScopedRegionalSettings point(RegionalSettings::pointLocale());
        TForm2 form;
        for (int p = 0; p < TForm2::PanelCount; ++p) {
            const auto panel = TForm2::ListPanel(p);
            TRe2Buttn* save = form.SaveButtonOf(panel);
            // The panel's file button is the first child whose object name matches this pattern.
            const auto files = form.PanelOf(panel)->findChildren<TRe2Buttn*>(QRegularExpression("^Button_.*File$"));
            TRe2Buttn* file = files.value(0);
            QVERIFY(save && file);
            // Every panel places "Save as" four pixels to the right of its file button.
            QCOMPARE(save->x(), file->x() + file->width() + 4);
            QCOMPARE(save->text(), LangText("button_saveas", "Save as"));
        }
        StringGrid* g = form.StringGrid201;
        g->setRowCount(3);
        g->setRowTexts(0, {"Product", "Client"});
        g->setRowTexts(1, {"Copo Azul", "Loja"});
        // The totals row is wider than the header, so the header line ends with empty fields.
        g->setRowTexts(2, {"", "", "", "", "Total:", "110"});
        form.ShowPanel(TForm2::PanelGeralView);
        TempFolder out;
        SaveFileDialog::answerNext(out.file("detail.csv"));
        form.SaveButtonOf(TForm2::PanelGeralView)->click();
        // The suggestion is always a workbook named after the print title; the answered ".csv"
        // suffix decides the format actually written.
        QVERIFY(SaveFileDialog::lastSuggestion().endsWith(form.PrintTitle(TForm2::PanelGeralView) + ".xlsx"));
        const QString text = QString::fromUtf8(readFile(out.file("detail.csv")).mid(3));
        // The trailing comma shows the header is padded to the width of the widest row.
        QVERIFY2(text.startsWith("Product,Client,"), qPrintable(text));
        QVERIFY(text.contains("Copo Azul,Loja"));
        QVERIFY(text.contains("Total:,110"));
    }
};

QTEST_MAIN(TestListFiles)
#include "tst_listfiles.moc"
