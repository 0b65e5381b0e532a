#pragma once

// Moulds, cycles per hour and operation belong to a product, but are stored on every line of its
// composition, and the calculations read whichever line they meet first. When one line's values
// change, the product screen offers to give every line of the product the same ones; each line's
// daily quantity (QuantDia) is then worked out again from its own quantity and the new moulds and
// cycles.

#include "store/Records.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace ProductLines {

// The lines (from 0) of the product other than `edited`: the same name and type, byte for byte.
std::vector<qint64> OtherLinesOf(const std::vector<ProdutoRecord>& lines, const QString& product, const QString& type,
                                 qint64 edited);

// The product's own fields of a line as typed.
struct SharedFields {
    QString moulds;
    QString cycles;
    QString operation;
};

// Whether the typed fields differ from those the line holds (blanks around them aside).
bool SharedFieldsChanged(const ProdutoRecord& stored, const SharedFields& typed);

// The lines with the typed fields and their daily quantity at the hours per day. A line whose
// quantity is no number keeps its daily quantity and is named in problems.
struct Applied {
    std::vector<std::pair<qint64, ProdutoRecord>> lines; // index and new record
    QStringList problems;
};
Applied ApplySharedFields(const std::vector<ProdutoRecord>& lines, const std::vector<qint64>& which,
                          const SharedFields& typed, int hoursPerDay);

} // namespace ProductLines
