#pragma once

// A list as a spreadsheet holds it: the headings and the rows of the columns a grid shows, every
// cell typed (a number, a date, a text or nothing) from the text the grid shows in the regional
// formats in use, and the same list as CSV text (RFC 4180, the locale's list separator).

#include "store/RegionalSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace Sheet {

struct Cell {
    enum Kind { Empty, Text, Number, Date };
    Kind kind = Empty;
    QString text;      // the text as the grid shows it
    double number = 0; // a Number
    int decimals = 0;  // the decimals the text shows (a Number)
    bool grouped = false; // the text groups thousands ("1,234.50")
    bool scientific = false; // the text has an exponent ("1E20")
    QDate date;        // a Date
};

// The cell of a grid text: blank -> Empty; a number as the data files and the lists write it (the
// local decimal separator, optionally thousands grouped by the local separator, a sign, an exponent)
// -> Number, except a code with leading zeros ("007"), which stays a Text; a date in the local short
// date format (day, month and year all given) -> Date; anything else -> Text.
Cell TypedCell(const QString& text);

struct Table {
    QString title;           // the list's title (the sheet's name)
    QStringList headings;    // the title row of the columns taken
    std::vector<int> widths; // their widths on screen, in pixels
    std::vector<std::vector<Cell>> rows;
    std::vector<bool> bold;  // per row: a totals row
};

// The grid's rows (row 0 its titles) through the columns given, in their order: the headings as
// they stand, every data row typed; a row with nothing but blanks in those columns is left out.
// totalsMarks: texts that make a row a totals row when one of its cells holds one ("Totals  -").
Table FromRows(const std::vector<std::vector<QString>>& rows, const std::vector<int>& columns,
               const std::vector<int>& widths, const QString& title, const QStringList& totalsMarks = {});

// The list separator of the regional settings: ";" where the decimal separator is a comma, else ",".
QChar ListSeparator(const RegionalSettings& regional);

// The CSV text of the table: the headings, then every row; fields separated by `separator`, a field
// holding the separator, a double quote, a carriage return or a line feed quoted (its quotes
// doubled), lines ending in CR LF. Numbers are written without grouping, with the local decimal
// separator; dates in the local short date format; texts as shown.
QString CsvText(const Table& table, QChar separator);
// The bytes of the CSV file: UTF-8 with a byte order mark, which spreadsheets take as the sign of
// UTF-8.
QByteArray CsvFileBytes(const Table& table, QChar separator);

// A spreadsheet's number format for a number cell ("0", "0.00", "#,##0.0", "General") and for the
// dates of the regional settings ("dd/mm/yyyy").
QString NumberFormat(const Cell& cell);
QString DateFormat(const RegionalSettings& regional);

// A sheet name a spreadsheet accepts: at most 31 characters, none of []:*?/\ , not empty.
QString SheetName(const QString& title);

} // namespace Sheet
