#pragma once

// Saving a list as a spreadsheet: an .xlsx workbook (libxlsxwriter) or a .csv file (UTF-8, RFC 4180,
// the locale's list separator), with numbers as numbers, dates as dates, the headings as the grid
// shows them, hidden columns left out and the totals row kept (in bold in a workbook).

#include "report/core/SheetModel.h"

#include <QString>

class QWidget;
class StringGrid;

namespace ListFiles {

// The table of a grid: its shown columns (wider than 1 pixel), the title given (the grid's screen
// title when empty); a row holding "Totals  -" (in the language in use) or "Total:" is a totals row.
Sheet::Table GridTable(const StringGrid* grid, const QString& title = QString());

// Each writes the whole file or nothing (a file of that name is replaced only once the new one is
// complete); the text of the failure, or empty when the file was written.
QString WriteXlsx(const Sheet::Table& table, const QString& path);
QString WriteCsv(const Sheet::Table& table, const QString& path);

// Writes by the file's suffix: ".csv" a CSV file, anything else a workbook.
QString WriteList(const Sheet::Table& table, const QString& path);

// File > Save List As ... and the result lists' "Save as": asks for the file (.xlsx or .csv,
// suggested from the title in the folder saved to last), writes it and shows a failure. False when
// the user cancelled or the file could not be written.
bool SaveGridAs(const StringGrid* grid, const QString& title, QWidget* parent);

} // namespace ListFiles
