#pragma once

// The daily quantity of a product line (QuantDia of Produtos.DAT): what the line consumes in a day
// of full production, moulds x quantity per unit x cycles per hour x working hours per day. The
// product screen shows it for the line being typed; when the company's working hours per day
// change, every line of the file is brought up to date (Preferences, and quorvale-data recalculate).

#include "store/RecordImage.h"
#include "store/Records.h"

#include <QString>
#include <QStringList>
#include <optional>

class CompanySession;

namespace DailyQuantities {

// Units of the line's material used in a day: moulds x quantity x cycles x hours per day.
double LineDailyQuantity(double moulds, double quantity, double cycles, double hoursPerDay);

// The text of a daily quantity as its field stores it: in the local number format, the nearest
// text its 10 characters hold (never cut inside the digits or the exponent); none when no such
// text holds it.
std::optional<QString> DailyQuantityText(double perDay);

// Every line of the file with the daily quantity at the given hours.
struct Recalculation {
    RecordImage<ProdutoRecord> products; // Produtos.DAT as it is to be (the old tail kept)
    QStringList problems;                // one message for each line left as it was
    qint64 rewritten = 0;                // lines whose bytes change

    bool changed() const { return rewritten > 0; }
};

// QuantDia of every line := Ciclo x Quant x Moldes x hours (an empty field counts 0). A line whose
// fields are not numbers, or whose quantity no text of its field holds, keeps its value and is named
// in problems. Numbers are read and written in the regional settings in force.
Recalculation RecalculateDailyQuantities(const RecordImage<ProdutoRecord>& products, int hoursPerDay);

// At file level: Produtos.DAT of the company is read and, when a line changes, replaced whole through
// the session. Returns the problems. Throws StoreError.
QStringList RewriteDailyQuantities(CompanySession& session, int hoursPerDay);

} // namespace DailyQuantities
