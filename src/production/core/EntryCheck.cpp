/*
 * Runs the checks of one production entry as a chain that can be resumed. Next() enters a switch
 * at the stored stage and falls through each later stage, so every call picks up just after the
 * last question or the last warning it told. stop() and ask() build the step for the screen and
 * set the stage where the next call resumes, which is Done for a stop. checkNumbers() rewrites the
 * typed numbers in m_form and fills m_entryHours and m_shift. checkDayHours() and the shift fit
 * read those values, so they must run after it. When every check passes, the checked form is
 * copied into m_input and the answer is Book.
 */
#include "production/core/EntryCheck.h"

#include "i18n/core/Language.h"
#include "production/core/ProductionEntrySummary.h"
#include "shell/core/InputRules.h"
#include "store/AccessPatterns.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

namespace Production {

namespace {

// Text of spaces alone counts as blank here. checkNumbers tests plain emptiness instead, without
// trimming.
bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

// The pattern '0.##' gives at most two decimals, so 7.5 shows as 7.5 and 6 shows as 6.
QString HoursText(double hours) { return DecimalText::FormatFloat(QStringLiteral("0.##"), hours); }

} // namespace

EntryCheck::EntryCheck(EntryForm form, QString folder, int hoursPerDay)
    : m_form(std::move(form)), m_folder(std::move(folder)), m_hoursPerDay(hoursPerDay)
{
}

EntryStep EntryCheck::stop(const QString& message, EntryBox focus, int hoursIndex)
{
    // Any stop ends the chain: a later Next() reaches Done and returns an empty Stop.
    m_stage = Done;
    EntryStep step;
    step.kind = EntryStep::Stop;
    step.message = message;
    step.focus = focus;
    step.hoursIndex = hoursIndex;
    return step;
}

EntryStep EntryCheck::ask(const QString& question, Stage next)
{
    // Next() resumes at the given stage when the screen calls it again after OK; after Cancel the
    // screen does not call it.
    m_stage = next;
    EntryStep step;
    step.kind = EntryStep::Ask;
    step.message = question;
    return step;
}

EntryStep EntryCheck::Next()
{
    // The lambda lets every case return its own step, while the zeroed boxes below are attached to
    // whichever step comes out.
    EntryStep step = [this]() -> EntryStep {
        switch (m_stage) {
        case Start: {
            const EntryForm& f = m_form;
            // Entered and rejected count as given when either one holds text. hours[0] is the
            // production hours box, the only hour box that is required.
            if (Blank(f.product) || Blank(f.type) || (Blank(f.entered) && Blank(f.rejected)) || Blank(f.hours[0])
                || f.equipment.isEmpty() || Blank(f.date) || Blank(f.shift)) {
                m_stage = Done;
                EntryStep missing;
                missing.kind = EntryStep::Missing;
                missing.focus = EntryBox::Entered;
                return missing;
            }
            [[fallthrough]];
        }
        case Date:
            if (const auto problem = DateInputProblem(m_form.date))
                return stop(*problem, EntryBox::Date);
            [[fallthrough]];
        case Product: {
            // Products match on name and type joined by one space, compared as whole texts against
            // each record of Produtos.DAT.
            const QString reference = m_form.product + QLatin1Char(' ') + m_form.type;
            bool found = false;
            for (const ProdutoRecord& r : ReadAllRecordsIfExists<ProdutoRecord>(m_folder + DataFile::Produtos))
                if (r.Produto.text() + QLatin1Char(' ') + r.Tipo.text() == reference) {
                    found = true;
                    break;
                }
            if (!found)
                return stop(LangMsg[9]);
            [[fallthrough]];
        }
        case Equipment: {
            // The entry keeps the first 10 characters of the name, which must be those of no other
            // equipment.
            const QString shared = SharedEquipmentStartText(m_form.equipment, EquipmentByEntry(m_form.listedEquipment));
            if (!shared.isEmpty())
                return stop(shared, EntryBox::Equipment);
            // A name missing from the list is a new equipment. The question is asked once, and the
            // answer resumes at NewEquipmentAsked, which goes straight on to the numbers.
            m_newEquipment = !m_form.listedEquipment.contains(m_form.equipment);
            if (m_newEquipment)
                return ask(LangMsg[42], NewEquipmentAsked);
            [[fallthrough]];
        }
        case NewEquipmentAsked:
        case Numbers:
            if (auto refused = checkNumbers())
                return *refused;
            [[fallthrough]];
        case DayHours:
            if (auto told = checkDayHours(false))
                return *told;
            [[fallthrough]];
        case DayHoursTold:
            // When this case is reached by fall-through, m_stage still holds an earlier stage and
            // the day check has already run above. Only a resume after the Tell step checks here,
            // reusing the hours read before.
            if (m_stage == DayHoursTold)
                if (auto refused = checkDayHours(true))
                    return *refused;
            [[fallthrough]];
        case Shift:
            // This uses the parsed shift and the summed hours from checkNumbers(). Too many hours
            // stop with a warning; too few ask and resume at ShiftAsked.
            switch (FitShift(m_shift, m_entryHours)) {
            case ShiftFit::TooMany: {
                EntryStep tooMany = stop(LangMsg[53]);
                tooMany.warning = true;
                return tooMany;
            }
            case ShiftFit::TooFew: return ask(LangMsg[54], ShiftAsked);
            case ShiftFit::Exact: break;
            }
            [[fallthrough]];
        case ShiftAsked:
            if (m_form.operationOnly)
                return ask(LangMsg[20], OperationAsked);
            [[fallthrough]];
        case OperationAsked: {
            // m_form holds the numbers as checkNumbers() left them, so an empty box is booked as
            // '0'. The shift is booked as the parsed number, not the typed text.
            m_input.product = m_form.product;
            m_input.type = m_form.type;
            m_input.entered = m_form.entered;
            m_input.rejected = m_form.rejected;
            m_input.date = m_form.date;
            m_input.equipment = m_form.equipment;
            m_input.hours = m_form.hours;
            m_input.operationOnly = m_form.operationOnly;
            m_input.shift = m_shift;
            m_input.operatorName = m_form.operatorName;
            m_stage = Done;
            EntryStep book;
            book.kind = EntryStep::Book;
            return book;
        }
        case Done: break;
        }
        // Only a call made after Done gets here, and it receives an empty Stop.
        return stop(QString());
    }();
    // Boxes set to '0' during this call travel with its step, whatever its kind. The list is
    // cleared so a later step does not repeat them.
    step.zeroed = std::move(m_zeroed);
    m_zeroed.clear();
    return step;
}

std::optional<EntryStep> EntryCheck::checkNumbers()
{
    // Every number of the entry, in the order of the boxes; an empty box reads "0".
    auto check = [this](QString& text, EntryBox box, int index) -> std::optional<EntryStep> {
        // Only a truly empty text becomes '0'; a text of spaces goes on to NumberInputProblem.
        if (text.isEmpty()) {
            text = QStringLiteral("0");
            // The box is recorded with its hours index (0 for the unit boxes) so the screen can
            // show '0' in that box.
            m_zeroed.emplace_back(box, index);
            return std::nullopt;
        }
        if (const auto problem = NumberInputProblem(text))
            return stop(*problem, box, index);
        return std::nullopt;
    };
    // The first problem found stops the check, so boxes are checked in screen order: entered,
    // rejected, then each hours box by index.
    if (auto refused = check(m_form.entered, EntryBox::Entered, 0))
        return refused;
    if (auto refused = check(m_form.rejected, EntryBox::Rejected, 0))
        return refused;
    for (int h = 0; h < HoursCount; ++h)
        if (auto refused = check(m_form.hours[size_t(h)], EntryBox::Hours, h))
            return refused;
    // Units are whole.
    for (const auto& [text, box] : {std::pair{m_form.entered, EntryBox::Entered}, std::pair{m_form.rejected, EntryBox::Rejected}})
        if (const QString notWhole = NotWholeUnitsText(text); !notWhole.isEmpty())
            return stop(notWhole, box);
    // No more rejected than made.
    if (DecimalText::StrToFloat(m_form.rejected) > DecimalText::StrToFloat(m_form.entered))
        return stop(LangMsg[62], EntryBox::Rejected);
    // All hour boxes add up: 6, 1.5 and four empty boxes give 7.5.
    m_entryHours = 0;
    for (const QString& hours : m_form.hours)
        m_entryHours += DecimalText::StrToFloat(hours);
    // An unreadable shift is quoted ahead of LangMsg[4]; for example, x becomes 'x' followed by
    // that message.
    const QString shiftText = m_form.shift.trimmed();
    const auto shift = DecimalText::parseInt(shiftText);
    if (!shift)
        return stop(QLatin1Char('\'') + shiftText + QLatin1Char('\'') + LangMsg[4], EntryBox::Shift);
    m_shift = *shift;
    return std::nullopt;
}

std::optional<EntryStep> EntryCheck::checkDayHours(bool told)
{
    // The hours the equipment already has that day, and these.
    const QDate day = DateText::StrToDate(m_form.date);
    // When told is true, the hours were read on the earlier call and the bad texts already shown,
    // so the file is not read again.
    if (!told) {
        const Production::DayHours hours = HoursOnDay(
            ReadAllRecordsIfExists<HorasProducaoRecord>(m_folder + DataFile::HorasProducao), m_form.equipment, day);
        m_alreadyHours = hours.hours;
        // Bad texts are told before the day limit is checked. The stage is set so that the next
        // Next() comes back here with told set to true.
        if (!hours.bad.empty()) {
            m_stage = DayHoursTold;
            EntryStep tell;
            tell.kind = EntryStep::Tell;
            tell.message = BadTextsMessage(hours.bad);
            return tell;
        }
    }
    // The first arg() fills %1 to %4 with the equipment, the hours already entered, the date and
    // this entry's hours; the second fills %5 with the hours of a day.
    if (PassesDay(m_alreadyHours, m_entryHours, m_hoursPerDay))
        return stop(LangMsg[63] + QStringLiteral("\r\r")
                    + LangText(QStringLiteral("msg_DayHours"),
                               QStringLiteral("%1 has %2 hours entered on %3; this entry would add %4, and a working "
                                              "day has %5 hours."))
                          .arg(m_form.equipment, HoursText(m_alreadyHours), DateText::DateToStr(day), HoursText(m_entryHours))
                          .arg(m_hoursPerDay));
    return std::nullopt;
}

} // namespace Production
