#pragma once

// The checks of a production entry before it is booked, in the order the entry screen makes them.
// The screen asks, this unit decides: the screen hands over what its boxes hold and calls Next()
// until the answer is Book or a step that stops; it shows each message, asks each question, puts
// the focus where a step says, and calls Next() again after a warning and after an agreed question.
//
//   1. Product, type, units made or rejected, production hours, equipment, date and shift must be
//      given (the missing-input message names the required boxes).
//   2. The date must be a date of the local format in 1900 to 2099; the product (name and type)
//      must be one of Produtos.DAT.
//   3. The equipment must be the only one whose name begins with its first 10 characters; a name
//      that is not in the list is a new equipment, once the user agrees (LangMsg[42]).
//   4. The units and every hour box must be numbers not below 0 (an empty box reads "0"); the units
//      must be whole.
//   5. No more rejected than made; the shift must be a whole number.
//   6. The hours the equipment already has on that day in HorasProducao.DAT (texts that do not read
//      are told and left out) and these must not pass the working hours of a day.
//   7. More hours than the shift stops the entry (LangMsg[53]); fewer is asked (LangMsg[54]); an
//      entry of hours only is asked too (LangMsg[20]).

#include "production/core/ProductionBooking.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace Production {

// What the entry screen's boxes hold, as typed.
struct EntryForm {
    QString product;
    QString type;
    QString entered;
    QString rejected;
    QString equipment; // trimmed
    QString date;
    QString shift;
    std::array<QString, HoursCount> hours; // production, setup, breakdown, material, personnel, other
    bool operationOnly = false;
    QString operatorName;
    QStringList listedEquipment; // the names of the equipment list
};

// A box of the entry screen a step points at.
enum class EntryBox { None, Entered, Rejected, Equipment, Date, Shift, Hours };

struct EntryStep {
    enum Kind {
        Missing, // tell the missing-input message of the required boxes; stop
        Stop,    // tell `message` (an information box, or a warning when `warning`); stop
        Tell,    // tell `message` in a warning box and go on
        Ask,     // ask `message` (OK / Cancel): Cancel stops, OK goes on
        Book,    // every check passed: book Input(), with a new equipment when NewEquipment()
    };
    Kind kind = Stop;
    QString message;
    bool warning = false;
    EntryBox focus = EntryBox::None; // the box to take the focus; with Hours, hoursIndex says which
    int hoursIndex = 0;
    // Boxes whose empty text now reads "0" (units: Entered, Rejected; hours: by index), for the
    // screen to show so.
    std::vector<std::pair<EntryBox, int>> zeroed;
};

class EntryCheck {
public:
    // folder: the company folder (ending in "/"); its Produtos.DAT and HorasProducao.DAT are read
    // when the checks come to them (a failure of the file system throws StoreError).
    EntryCheck(EntryForm form, QString folder, int hoursPerDay);

    EntryStep Next();

    // Once Next() said Book: the entry, and whether its equipment is new.
    const EntryInput& Input() const { return m_input; }
    bool NewEquipment() const { return m_newEquipment; }

private:
    enum Stage { Start, Date, Product, Equipment, NewEquipmentAsked, Numbers, DayHours, DayHoursTold, Shift, ShiftAsked,
                 OperationAsked, Done };
    EntryStep stop(const QString& message, EntryBox focus = EntryBox::None, int hoursIndex = 0);
    EntryStep ask(const QString& question, Stage next);
    std::optional<EntryStep> checkNumbers();
    std::optional<EntryStep> checkDayHours(bool told);

    EntryForm m_form;
    QString m_folder;
    int m_hoursPerDay;
    Stage m_stage = Start;
    bool m_newEquipment = false;
    double m_entryHours = 0;   // the hours of this entry
    double m_alreadyHours = 0; // the hours of the equipment's other entries that day
    int m_shift = 0;
    std::vector<std::pair<EntryBox, int>> m_zeroed;
    EntryInput m_input;
};

} // namespace Production
