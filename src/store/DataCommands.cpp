/*
 * Implements the quorvale-data command line. Run parses the arguments, finds the command in the
 * static table and checks its options and operand count. ResolveCompany turns the company operand
 * or --company into a folder, data root and regional formats. Run then sets the program-wide
 * globals (folders, settings files, company, language, formats) as the program does when it opens
 * a company, and opens a company session, which first settles any interrupted write. Only after
 * that does the command's function run with a Context. ProgramStateScope puts the previous globals
 * back when Run returns. The writing commands send a single WritePlan through Session().Write, so
 * each of their writes is all or nothing.
 */
#include "store/DataCommands.h"

#include "accessories/core/ProgramInfo.h"
#include "i18n/core/IniFile.h"
#include "i18n/core/LanguageFile.h"
#include "i18n/core/ProgramState.h"
#include "i18n/core/Settings.h"
#include "i18n/core/SettingsFiles.h"
#include "i18n/core/UserProgramFolder.h"
#include "masterdata/core/DailyQuantities.h"
#include "shell/core/Companies.h"
#include "store/CompanyCheck.h"
#include "store/CompanySession.h"
#include "store/CsvRecords.h"
#include "store/DiskWrites.h"
#include "store/RecordFile.h"
#include "store/RecordLayout.h"
#include "store/StoreError.h"
#include "stock/core/StockCalculation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <memory>

namespace DataCommands {

namespace {

// Used as the prefix of every error line, in the usage line and in the help texts.
const QString kProgram = QStringLiteral("quorvale-data");
// Operand placeholder matched by value: Run finds the company operand at its position and drops it
// from the expected operands when --company is given.
const QString kCompany = QStringLiteral("COMPANY");
// The options every command takes, with a value.
const QStringList kValueOptions{QStringLiteral("--data-root"), QStringLiteral("--company"), QStringLiteral("--locale")};

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// --- check ---------------------------------------------------------------------------------------

const char* const kCheckHelp = R"(Reads the company's twelve data files and reports every fault, one line each:
"file:record: field: text" (record numbers from 1, as the screens show them). It finds a file
that is not a whole number of records, a length byte above its field's capacity, a number or date
that does not read in the company's formats, a flag other than 0 and 1, an order state other than
0, 1 and 2, two stock records for one item, a product stock record whose available is not
stock - ordered, an order, stock record, movement, production entry, composition line or raw
material naming a product, raw material, supplier, client or equipment the master files do not
hold, and a composite line naming a product that does not exist or itself. It writes nothing of
its own; like every command it first completes or undoes a write that was interrupted in the
company (see "Interrupted writes" in quorvale-data --help).

Options:
  --json    the findings as JSON lines: {"file":...,"record":...,"field":...,"kind":...,"text":...}
            with kind one of size, length, number, date, flag, state, duplicate, available,
            reference, component

Exit status: 0 nothing found, 1 findings, 2 the folder or a file could not be read, or an
interrupted write could not be completed.)";

// Each finding is printed as soon as CompanyCheck reports it, so output comes while the check
// runs. The summary goes to the error output, which keeps standard output to findings only; that
// matters for --json. A non-empty result.error means the check itself could not run, as opposed to
// having found faults.
int RunCheck(Context& c)
{
    const bool json = c.has(QStringLiteral("--json"));
    const CompanyCheck::Result result = CompanyCheck::Check(c.company().folder, false, [&](const CompanyCheck::Finding& f) {
        c.print(json ? QString::fromUtf8(f.json()) : f.line());
    });
    if (!result.error.isEmpty())
        return c.fail(result.error);
    // For example "Acme: 3 finding(s) in 120 records of 12 data files (formats of the session:
    // decimal separator ',', ...)".
    c.error(QStringLiteral("%1: %2 finding(s) in %3 records of %4 data files (%5)")
                .arg(c.company().name)
                .arg(result.found)
                .arg(result.records)
                .arg(result.files)
                .arg(c.company().formatsOrigin));
    return result.found == 0 ? Done : Found;
}

// --- export --------------------------------------------------------------------------------------

const char* const kExportHelp = R"(Writes one UTF-8 CSV file per data file into OUTDIR (made when missing): Produtos.csv for
Produtos.DAT and so on, a header row with the record's field names, then one row per record.
Texts, numbers and dates are written as stored; flags and order states as their values. A missing
data file gives a file with the header only. The twelve files are first written in full to
temporary files beside them (Produtos.csv.new ...) and only then renamed over their names, one
after the other: a failure while writing changes nothing in OUTDIR, one while renaming (or a crash
then) can leave some files of the new export and some of an older one, and the message says how
many were replaced. A damaged data file (not a whole number of records, or a length byte above its
field's capacity) is refused and nothing is written: `quorvale-data check` names the damage.

Exit status: 0 written, 2 a data file could not be read or is damaged, or OUTDIR could not be written.)";

// Builds every CSV text in memory first, one per data file in RecordLayout::Files() order, and
// collects damage across all twelve. It writes only when no file is damaged. Index i of files and
// counts matches RecordLayout::Files()[i], and the report at the end relies on that.
int RunExport(Context& c)
{
    // The trailing '/' lets out + csvName() form each file's path directly.
    const QString out = QDir(c.operand(0)).absolutePath() + '/';
    std::vector<std::pair<QString, QByteArray>> files;
    std::vector<qint64> counts;
    QStringList damage;
    try {
        for (const RecordLayout::File& layout : RecordLayout::Files()) {
            const QString path = c.company().folder + layout.name;
            // A missing data file becomes empty bytes, which WriteRecords turns into a header-only
            // CSV and a count of 0.
            const QByteArray bytes = QFileInfo::exists(path) ? ReadFileContents(path) : QByteArray();
            for (const CompanyCheck::Finding& f : CompanyCheck::Damage(layout, bytes, false))
                damage.append(f.line());
            files.emplace_back(out + layout.csvName(), CsvRecords::WriteRecords(layout, bytes));
            // Integer division: 1000 bytes with a 200-byte record give 5 records.
            counts.push_back(bytes.size() / layout.recordSize);
        }
    } catch (const StoreError& e) {
        return c.fail(e.message());
    }
    // Every damage line is printed before the single failure line, so one run names all the damage
    // rather than only the first fault.
    if (!damage.isEmpty()) {
        for (const QString& line : damage)
            c.error(line);
        return c.fail(QStringLiteral("%1 damaged field(s) or file(s); nothing written").arg(damage.size()));
    }
    // The output folder is created only after the damage check, so a refused export leaves no new
    // OUTDIR behind.
    if (!QDir().mkpath(out))
        return c.fail(QStringLiteral("cannot create the folder %1").arg(native(out)));
    try {
        DiskWrites::WriteOutputFiles(files);
    } catch (const StoreError& e) {
        // Carriage returns in the message become spaces so the error stays on one line.
        return c.fail(QString(e.message()).replace('\r', ' '));
    }
    for (size_t i = 0; i < files.size(); ++i)
        c.print(QStringLiteral("%1: %2 records -> %3")
                    .arg(RecordLayout::Files()[i].name)
                    .arg(counts[i])
                    .arg(native(files[i].first)));
    return Done;
}

// --- recalculate ---------------------------------------------------------------------------------

const char* const kRecalculateHelp = R"(Brings the daily quantities of the product lines up to date with the company's HoursPerDay
(Produtos.DAT: moulds x quantity x cycles x hours, as Preferences does when the hours change), then
runs the order calculation and the raw-material stock calculation on the company's files, as
"Calculate" of the stock calculation screen does: the ordered and available quantities of every
product with active client orders (StockProduto.DAT), then the on-order quantities of the active
purchase orders and the reservations of every product in shortfall (StockMateria.DAT), with the
company's HoursPerDay, DaysPerWeek and StockAuto. Everything is computed first; the files that
change are then replaced whole in one write through the company's journal, all of them or none,
whatever stops it (see "Interrupted writes" in quorvale-data --help). It prints, per file, the
records rewritten and appended, and each product line whose daily quantity had to be left as it
was. A text that does not read as a number or a date stops it before any file is changed.

Options:
  --dry-run   compute and print what would change; write nothing

Exit status: 0 done (or nothing to calculate), 2 a data file could not be read, holds a text that
does not convert, or could not be written (the message says whether nothing was changed, or the
journal completes the write at the next command or opening of the company).)";

// Reads the stock files and recomputes the daily quantities first. It then plans the stock
// calculation on the updated products and gathers every change into one WritePlan. A dry run skips
// only the Write, so it prints the same report with "to rewrite" in place of "rewritten".
int RunRecalculate(Context& c)
{
    const bool dryRun = c.has(QStringLiteral("--dry-run"));
    const QString& folder = c.company().folder;
    // Hours per day and the other values come from the program state that Run set from the
    // company's settings.
    const OrderCalculation::Settings settings = OrderCalculation::Settings::FromProgram();
    DailyQuantities::Recalculation daily;
    StockCalculation::Recalculation done;
    WritePlan plan(WritePlan::Operation::Recalculation);
    try {
        StockCalculation::StockFiles files = StockCalculation::ReadStockFiles(folder);
        // The daily quantities first: the reservations go by them.
        daily = DailyQuantities::RecalculateDailyQuantities(files.products, settings.hoursPerDay);
        // Without this step PlanStockRecalculation would compute reservations from the old daily
        // quantities.
        files.products = daily.products;
        done = StockCalculation::PlanStockRecalculation(files, settings);
    } catch (const StoreError& e) {
        return c.fail(e.message() + QStringLiteral("; no file was changed"));
    }
    // A calculation error stops the command before the plan is written.
    if (done.outcome.error)
        return c.fail(OrderCalculation::ErrorText(*done.outcome.error));
    // Produtos.DAT, StockProduto.DAT and StockMateria.DAT in one write: all of it or nothing.
    if (daily.changed())
        plan.Replace(DataFile::Produtos, daily.products);
    // The stock files' changes go into the same plan after the Produtos.DAT replacement, so all
    // three files are written in one journalled write.
    plan.Append(done.plan);
    try {
        if (!dryRun)
            Session().Write(plan);
    } catch (const StoreError& e) {
        // The session's text says whether nothing was changed or the journal completes the write.
        return c.fail(QString(e.message()).replace('\r', ' '));
    }
    const QString hours = QStringLiteral("%1 hours per day").arg(settings.hoursPerDay);
    if (daily.changed())
        c.print(QStringLiteral("%1: %2 daily quantities %3 (%4)")
                    .arg(DataFile::Produtos)
                    .arg(daily.rewritten)
                    .arg(dryRun ? QStringLiteral("to rewrite") : QStringLiteral("rewritten"), hours));
    else
        c.print(QStringLiteral("%1: daily quantities unchanged (%2)").arg(DataFile::Produtos, hours));
    // These are the product lines whose daily quantity had to be left as it was.
    for (const QString& problem : daily.problems)
        c.print(QStringLiteral("%1: %2").arg(DataFile::Produtos, problem));
    // When no product orders exist, the per-file stock lines are replaced by this single line.
    if (done.outcome.noProductOrders) {
        c.print(QStringLiteral("%1 holds no order: no stock to calculate, %2 and %3 unchanged")
                    .arg(DataFile::EncomProduto, DataFile::StockProduto, DataFile::StockMateria));
    } else {
        for (const StockCalculation::FileChange& f : done.changes) {
            // A file whose records would not change is reported as unchanged and is not part of
            // the plan's output counts.
            if (!f.written)
                c.print(QStringLiteral("%1: unchanged").arg(f.file));
            else
                c.print(QStringLiteral("%1: %2 records %3, %4 appended")
                            .arg(f.file)
                            .arg(f.rewritten)
                            .arg(dryRun ? QStringLiteral("to rewrite") : QStringLiteral("rewritten"))
                            .arg(f.appended));
        }
    }
    if (dryRun)
        c.print(QStringLiteral("dry run: nothing written"));
    return Done;
}

// --- import --------------------------------------------------------------------------------------

const char* const kImportHelp = R"(Writes the company's twelve data files from the CSV files of CSVDIR, such as export writes
them (Produtos.csv for Produtos.DAT and so on, all twelve present). Every field is checked first:
a text must fit its field and have a Windows-1252 character for each of its own (it is refused,
never cut), numbers and dates must read in the company's formats, flags must be 0 or 1 and order
states 0, 1 or 2. Each fault is told as "file:line: field Name: problem", and then nothing is
written. Otherwise the twelve files are replaced in one write through the company's journal: each
new file is written in full to a temporary file and synced, the journal naming them all is written
and synced, and only then are they renamed over the company's files. Whatever stops the import (a
crash, a kill, a power cut), the next command on the company, or the program opening it, finds
either all twelve new files or all twelve as they were. Export then import gives the same bytes
(the unused bytes after each text aside).

Options:
  --dry-run   check the CSV files only; write nothing

Exit status: 0 written (or, with --dry-run, all valid), 1 faults in the CSV files (nothing
written), 2 CSVDIR missing or the files could not be written (the message says whether nothing was
changed, or the journal completes the import at the next command or opening of the company).)";

// Validates every CSV file in Regional format, that is with RegionalSettings::current(), which Run
// set from the company's formats. Any fault means nothing is written and the command returns
// Found. The per-file report uses index i of contents.files as RecordLayout::Files()[i], because
// ReadFolder returns the files in that order.
int RunImport(Context& c)
{
    const QString sources = QDir(c.operand(0)).absolutePath();
    // This is false both for a missing path and for a path that is a file.
    if (!QFileInfo(sources).isDir())
        return c.fail(QStringLiteral("the folder %1 does not exist").arg(native(sources)));
    const CsvRecords::FolderContents contents = CsvRecords::ReadFolder(sources, CsvRecords::Format::Regional);
    if (!contents.problems.isEmpty()) {
        // Caps the printed problems. With 1500 problems, 1000 lines are printed, then "... and 500
        // more", then a total of 1500.
        constexpr int kShown = 1000;
        for (int i = 0; i < contents.problems.size() && i < kShown; ++i)
            c.error(contents.problems[i]);
        if (contents.problems.size() > kShown)
            c.error(QStringLiteral("... and %1 more").arg(contents.problems.size() - kShown));
        c.error(QStringLiteral("%1 fault(s) in the CSV files (%2); nothing written")
                    .arg(contents.problems.size())
                    .arg(c.company().formatsOrigin));
        return Found;
    }
    // --dry-run is read only after validation, so a dry run performs the full check and reports
    // faults the same way.
    const bool dryRun = c.has(QStringLiteral("--dry-run"));
    if (!dryRun) {
        try {
            Session().Write(CsvRecords::DataFilesPlan(contents.files));
        } catch (const StoreError& e) {
            // The session's text says whether nothing was changed or the journal completes the import.
            return c.fail(QString(e.message()).replace('\r', ' '));
        }
    }
    // The record count is bytes divided by record size. In a dry run these are the records that
    // would be written.
    for (size_t i = 0; i < contents.files.size(); ++i) {
        const RecordLayout::File& layout = RecordLayout::Files()[i];
        c.print(QStringLiteral("%1: %2 records %3 %4")
                    .arg(layout.csvName())
                    .arg(contents.files[i].second.size() / layout.recordSize)
                    .arg(dryRun ? QStringLiteral("would be written to") : QStringLiteral("->"))
                    .arg(native(c.company().folder + layout.name)));
    }
    return Done;
}

// --- The command line ----------------------------------------------------------------------------

QString findProgramFolder()
{
    // An empty QUORVALE_HOME counts as unset.
    const QByteArray home = qgetenv("QUORVALE_HOME");
    if (!home.isEmpty())
        return WithTrailingSlash(QDir(QString::fromLocal8Bit(home)).absolutePath());
    // Without a QCoreApplication instance, the current directory stands in for the executable's
    // folder.
    const QString executable = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return WithTrailingSlash(UserProgramFolder::Find(executable, UserProgramFolder::DefaultLocation()));
}

// "Acme" is a name, while "./Acme", "..", "." or, on Windows, "C:\Acme" (native separator) are
// paths.
bool isPath(const QString& operand)
{
    return operand.contains('/') || operand.contains(QDir::separator()) || operand == QLatin1String(".")
           || operand == QLatin1String("..");
}

// canonicalFilePath is empty for a path that does not exist, so this falls back to the absolute
// path. Folder comparisons still work for missing folders, but links are resolved only for
// existing ones.
QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// The program's folders, settings files, company and regional settings while a command runs.
class ProgramStateScope {
public:
    // Saves the current globals. The session and ini files are moved out, which leaves those
    // globals empty until Run sets them for the command.
    ProgramStateScope()
        : m_programFolder(ProgramFolder), m_databaseFolder(DatabaseFolder), m_company(CurrentCompany),
          m_session(std::move(CurrentSession)), m_programIni(std::move(ProgramIni)), m_dataIni(std::move(DataIni)),
          m_formats(RegionalSettings::current())
    {
    }
    // Runs on every return from Run after the scope is made, including early failures and
    // exceptions. It replaces the command's session and ini files with the saved ones and restores
    // the regional settings.
    ~ProgramStateScope()
    {
        ProgramFolder = m_programFolder;
        DatabaseFolder = m_databaseFolder;
        CurrentCompany = m_company;
        CurrentSession = std::move(m_session);
        ProgramIni = std::move(m_programIni);
        DataIni = std::move(m_dataIni);
        RegionalSettings::setCurrent(m_formats);
    }
    // Copying is refused: two copies would both hold the saved unique_ptrs and restore twice.
    ProgramStateScope(const ProgramStateScope&) = delete;
    ProgramStateScope& operator=(const ProgramStateScope&) = delete;

private:
    QString m_programFolder, m_databaseFolder, m_company;
    std::unique_ptr<CompanySession> m_session;
    std::unique_ptr<IniFile> m_programIni, m_dataIni;
    RegionalSettings m_formats;
};

// A non-empty error means parse stopped at that argument; the other fields then hold only what
// came before it.
struct Parsed {
    QString command;
    QStringList positional;
    QStringList flags;
    QString dataRoot, company, locale;
    bool help = false, version = false;
    QString error;
};

// The first word that is not an option is the command and later words are positional; a lone "-"
// counts as a word. Value options take "=value" or the next argument. Any other dash word becomes
// a flag, which Run checks against the command. For example, ["check","--company","Acme","--json"]
// gives command check, company Acme and flags [--json].
Parsed parse(const QStringList& arguments)
{
    Parsed p;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString a = arguments[i];
        // Everything after "--" is positional even when it starts with '-', such as a folder named
        // "-x".
        if (a == QLatin1String("--")) {
            p.positional += arguments.mid(i + 1);
            break;
        }
        if (!a.startsWith('-') || a == QLatin1String("-")) {
            if (p.command.isEmpty())
                p.command = a;
            else
                p.positional.append(a);
            continue;
        }
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            p.help = true;
            continue;
        }
        if (a == QLatin1String("--version")) {
            p.version = true;
            continue;
        }
        // Splits at the first '=': "--locale=pt_PT" gives --locale with value pt_PT. A flag such
        // as "--json=1" stays whole and is later refused as unknown.
        const qsizetype eq = a.indexOf('=');
        const QString name = eq < 0 ? a : a.left(eq);
        if (kValueOptions.contains(name)) {
            QString value;
            if (eq >= 0) {
                value = a.mid(eq + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                p.error = QStringLiteral("%1 needs a value").arg(name);
                return p;
            }
            (name == kValueOptions[0] ? p.dataRoot : name == kValueOptions[1] ? p.company : p.locale) = value;
            continue;
        }
        p.flags.append(a);
    }
    return p;
}

// The name must match exactly, case included. The returned pointer points into the static table
// and so stays valid for the program's life.
const Command* findCommand(const QString& name)
{
    for (const Command& c : Commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

QString commandHelp(const Command& c)
{
    return QStringLiteral("Usage: %1\n\n%2\n\nCOMPANY and the options --data-root, --company and --locale: see %3 --help.\n")
        .arg(c.usage(), c.help, kProgram);
}

RegionalSettings neutralFormats() { return RegionalSettings::pointLocale(); }

} // namespace

// -------------------------------------------------------------------------------------------------

const std::vector<Command>& Commands()
{
    // name, operands, own options, summary, help, function
    static const std::vector<Command> commands = {
        {"check", {kCompany}, {"--json"}, "report every fault of the company's data files", kCheckHelp, RunCheck, true},
        {"recalculate", {kCompany}, {"--dry-run"},
         "bring the daily quantities up to date, run the order and raw-material stock calculations",
         kRecalculateHelp, RunRecalculate},
        {"export", {kCompany, "OUTDIR"}, {}, "write one CSV file per data file into OUTDIR", kExportHelp, RunExport, true},
        {"import", {"CSVDIR", kCompany}, {"--dry-run"}, "write the data files from the CSV files of CSVDIR", kImportHelp,
         RunImport},
    };
    // The table is built once on first call. check and export carry a trailing true, while
    // recalculate and import leave that member at its default.
    return commands;
}

// For example, "quorvale-data export [options] COMPANY OUTDIR".
QString Command::usage() const
{
    return QStringLiteral("%1 %2 [options] %3").arg(kProgram, name, operands.join(' '));
}

// Every command error line is prefixed with the program and command names, as in "quorvale-data
// check: ...".
void Context::error(const QString& message) { m_err << kProgram << ' ' << m_command << ": " << message << '\n'; }

// The command list is built from Commands(), so the help always follows the table.
QString ProgramHelp()
{
    QString commands;
    for (const Command& c : Commands())
        commands += QStringLiteral("  %1 %2\n      %3\n").arg(c.name, c.operands.join(' '), c.summary);
    return QStringLiteral(R"(Usage: %1 COMMAND [options] OPERANDS...

The data files of a Quorvale company from the command line, read and written as the program
reads and writes them.

Commands:
%2
COMPANY is the name of a company as the data settings list it (Quorvale.ini in the data root,
[Supliers]), or the path of its folder (anything holding a "/", such as ./Acme). A folder that the
Quorvale.ini of the folder above it lists is read with that company's settings; check and export
also read a folder that it does not list (a copy, a backup), with the default company settings, and
say so. recalculate and import work only on a listed company.

Options of every command:
  --data-root DIR   the data root holding the companies and their settings (default: DataPath of
                    the program's Quorvale.ini, else the program folder)
  --company NAME    the company by name (COMPANY is then left out)
  --locale NAME     numbers and dates in the formats of the locale NAME (pt_PT, de_DE, en_US ...),
                    or "neutral" (a point and dd/mm/yyyy); default: those of the session, or
                    neutral for the sample company the program has not yet converted
  -h, --help        this help; with a command, the command's help
  --version         the program's version

The program folder (Quorvale.ini, Quorvale.LNG) is the folder of this program, or QUORVALE_HOME.

Interrupted writes: every write of a company, by this program or by Quorvale, goes first into
the company's journal (Quorvale.journal in its folder) and is then carried out; a write stopped
half way (a crash, a kill, a power cut) leaves the journal behind. Before any command reads a
company, a journal that was written in full is carried out to the end and one that was not is
thrown away (the files are then as they were before that write), together with the temporary
files it left; temporary files left by older versions (such as Produtos.DAT.KGVMFF) are removed.
One line on the error output says what was completed or undone. This is the only write that
check and export make. A journal that cannot be carried out (a folder that may not be written)
stops the command with status 2, and the journal is kept.

One program at a time: recalculate and import hold the company's lock (Quorvale.lock in its
folder, the lock the program takes when it opens the company) while they run, and refuse a
company that another program holds (status 2, naming who holds it, on which machine and since
when); a lock whose process has ended on this machine is taken over. check and export read a held
company without the lock, and then leave an interrupted write to its holder.

Exit status: 0 done (check: nothing found), 1 found something (check: findings; import: faults
in its CSV files, nothing written), 2 the command could not run (bad command line, missing or
unreadable folder, a company name the settings do not list, a damaged file, a failed write).

See "%1 COMMAND --help" for each command.
)")
        .arg(kProgram, commands);
}

// Resolves in this order: the company name (from --company, else a path operand, else a name
// operand), the data root, whether the name is listed, the folder, then the regional formats. It
// returns at the first problem with r.error set and the company only partly filled.
Resolution ResolveCompany(const QString& programFolder, const QString& operand, const QString& companyOption,
                          const QString& dataRootOption, const QString& localeOption, bool unlistedFolders)
{
    Resolution r;
    Company& c = r.company;
    c.programFolder = WithTrailingSlash(programFolder);
    // Read for the default data root and the NeutralFormat option.
    const IniFile programIni(c.programFolder + Settings::FileName);

    // The data root and the company's name.
    QString name;
    QString givenFolder;
    bool outsideRoot = false; // a folder path outside the data root that --data-root names
    // --company wins; Run has already dropped COMPANY from the operands in that case, so operand
    // is then empty.
    if (!companyOption.isEmpty()) {
        name = companyOption;
    } else if (isPath(operand)) {
        givenFolder = QDir(operand).absolutePath();
        const QString parent = QFileInfo(givenFolder).absolutePath();
        // Only --data-root can put a folder outside the root; without it the folder's parent
        // becomes the data root. For example, ./backups/Acme with --data-root /data is outside.
        outsideRoot = !dataRootOption.isEmpty() && canonical(dataRootOption) != canonical(parent);
        if (outsideRoot && !unlistedFolders) {
            r.error = QStringLiteral("the folder %1 is not in the data root %2").arg(native(givenFolder), native(dataRootOption));
            return r;
        }
        // The folder's last name is taken as the company's name.
        name = QFileInfo(givenFolder).fileName();
        if (!outsideRoot)
            c.dataRoot = WithTrailingSlash(parent);
    } else {
        name = operand;
    }
    // Filled here only when no path operand gave the data root.
    if (c.dataRoot.isEmpty())
        c.dataRoot = dataRootOption.isEmpty() ? DataRootFolder(programIni, c.programFolder)
                                              : WithTrailingSlash(QDir(dataRootOption).absolutePath());
    if (!QFileInfo(c.dataRoot).isDir()) {
        r.error = QStringLiteral("the data root %1 does not exist").arg(native(c.dataRoot));
        return r;
    }

    // Listed in the data settings.
    const QString dataSettings = c.dataRoot + Settings::FileName;
    const QStringList listed = Companies::ReadList(IniFile(dataSettings));
    // Matching ignores case and keeps the first listed spelling, so "acme" becomes "Acme", which
    // then forms the folder path.
    for (const QString& entry : listed)
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && c.name.isEmpty())
            c.name = entry;
    // A listed name that Companies reports a problem with is treated as not listed.
    if (!c.name.isEmpty() && !Companies::ListedNameProblem(c.name).isEmpty())
        c.name.clear();
    // A name operand that is listed always counts. A path counts only when it is the same folder
    // as dataRoot + name, compared canonically.
    const bool listedFolder = !c.name.isEmpty() && !outsideRoot
                              && (givenFolder.isEmpty() || canonical(givenFolder) == canonical(c.dataRoot + c.name));
    // Only commands that read unlisted folders accept such a path; it is then read as an unlisted
    // company under its folder's name.
    if (!givenFolder.isEmpty() && !listedFolder && unlistedFolders) {
        // A copy on a stick, a backup, a folder sent by a colleague: a company all the same, with
        // the default company settings.
        c.name = name;
        c.folder = WithTrailingSlash(givenFolder);
        c.listed = false;
    } else if (c.name.isEmpty()) {
        r.error = QStringLiteral("'%1' is not a company of %2 (%3)")
                      .arg(name, native(dataSettings),
                           listed.isEmpty() ? QStringLiteral("it lists none")
                                            : QStringLiteral("it lists: ") + listed.join(QStringLiteral(", ")));
        return r;
    } else {
        c.folder = WithTrailingSlash(c.dataRoot + c.name);
        if (!listedFolder) {
            r.error = QStringLiteral("the folder %1 is not the folder of the company '%2' (%3)")
                          .arg(native(givenFolder), c.name, native(c.folder));
            return r;
        }
    }
    // The existence check follows every branch, so even a listed company whose folder is missing
    // is refused here.
    const QFileInfo folder(c.folder);
    if (!folder.isDir()) {
        r.error = QStringLiteral("the folder %1 of the company '%2' does not exist").arg(native(c.folder), c.name);
        return r;
    }
    // The folder must be both readable and executable, that is traversable, to list and open the
    // files inside it.
    if (!folder.isReadable() || !folder.isExecutable()) {
        r.error = QStringLiteral("the folder %1 of the company '%2' cannot be read").arg(native(c.folder), c.name);
        return r;
    }

    // The regional formats its files are written in.
    const bool unconvertedSample = canonical(c.folder) == canonical(c.programFolder + QStringLiteral("Test_database"))
                                   && !programIni.ReadBool(Settings::Options, QStringLiteral("NeutralFormat"), false);
    // Precedence: --locale neutral, then a named --locale, then the unconverted sample, then the
    // session's formats.
    if (localeOption == QLatin1String("neutral")) {
        c.formats = neutralFormats();
        c.formatsOrigin = QStringLiteral("neutral formats");
    } else if (!localeOption.isEmpty()) {
        // QLocale gives "C" for a name it does not know, so a name such as "xx_YY" is refused
        // unless it was C or POSIX itself.
        const QLocale locale(localeOption);
        const bool isC = localeOption == QLatin1String("C") || localeOption == QLatin1String("POSIX");
        if (locale.name() == QLatin1String("C") && !isC) {
            r.error = QStringLiteral("unknown locale '%1'").arg(localeOption);
            return r;
        }
        c.formats = RegionalSettings::fromLocale(isC ? QLocale::c() : locale);
        c.formatsOrigin = QStringLiteral("formats of %1").arg(localeOption);
    } else if (unconvertedSample) {
        c.formats = neutralFormats();
        c.formatsOrigin = QStringLiteral("neutral formats: the program has not converted the sample yet");
    } else {
        c.formats = RegionalSettings::fromSystem();
        c.formatsOrigin = QStringLiteral("formats of the session");
    }
    // This is appended to every origin, for example "formats of de_DE: decimal separator ','".
    c.formatsOrigin += QStringLiteral(": decimal separator '%1', dates %2")
                           .arg(c.formats.decimalSeparator)
                           .arg(c.formats.shortDatePattern);
    return r;
}

// Order: parse, version, help, command lookup, flags, operand count, company resolution, program
// state, company session, then the command. Every failure before the command returns Failed
// without touching the company.
int Run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const Parsed p = parse(arguments);
    // Writes the message and a pointer to the relevant help, naming the command when one is known.
    const auto usageError = [&](const QString& message, const Command* command) {
        const QString who = command ? kProgram + QStringLiteral(" ") + command->name : kProgram;
        err << who << ": " << message << '\n' << "See \"" << who << " --help\".\n";
        return int(Failed);
    };
    if (!p.error.isEmpty())
        return usageError(p.error, nullptr);
    // --version wins over everything else on the line, a command included.
    if (p.version) {
        out << kProgram << ' ' << ProgramVersionText() << '\n';
        return Done;
    }
    QString commandName = p.command;
    QStringList positional = p.positional;
    bool help = p.help;
    // "help export" acts as "export --help"; any further operands are dropped.
    if (commandName == QLatin1String("help")) {
        help = true;
        commandName = positional.value(0);
        positional.clear();
    }
    // With no command, the help goes to standard output on request, otherwise to the error output
    // with Failed.
    if (commandName.isEmpty()) {
        if (help) {
            out << ProgramHelp();
            return Done;
        }
        err << ProgramHelp();
        return Failed;
    }
    const Command* command = findCommand(commandName);
    if (!command)
        return usageError(QStringLiteral("unknown command '%1'").arg(commandName), nullptr);
    if (help) {
        out << commandHelp(*command);
        return Done;
    }
    // Value options were already taken out by parse; only the command's own flags are accepted
    // here.
    for (const QString& flag : p.flags)
        if (!command->flags.contains(flag))
            return usageError(QStringLiteral("unknown option '%1'").arg(flag), command);

    // The operands: COMPANY is left out when --company names it.
    QStringList expected = command->operands;
    const bool companyByOption = !p.company.isEmpty();
    if (companyByOption)
        expected.removeAll(kCompany);
    // For example, export with --company expects only OUTDIR and so exactly one operand.
    if (positional.size() != expected.size())
        return usageError(QStringLiteral("expects %1, got %2 operand(s)").arg(expected.join(' ')).arg(positional.size()),
                          command);
    QString companyOperand;
    QStringList others;
    // Operands map by position: import expects CSVDIR COMPANY, so positional[0] is the CSV folder.
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i] == kCompany)
            companyOperand = positional[i];
        else
            others.append(positional[i]);
    }
    // Catches an empty operand such as "" given without --company.
    if (companyOperand.isEmpty() && !companyByOption && command->operands.contains(kCompany))
        return usageError(QStringLiteral("no company given"), command);

    // From here on, every return path restores the globals saved by the scope.
    ProgramStateScope scope;
    Resolution resolved;
    // For a command without COMPANY, resolved keeps its default company.
    if (command->operands.contains(kCompany)) {
        resolved = ResolveCompany(findProgramFolder(), companyOperand, p.company, p.dataRoot, p.locale,
                                  command->readsUnlistedFolders);
        if (!resolved.error.isEmpty()) {
            err << kProgram << ' ' << command->name << ": " << resolved.error << '\n';
            return Failed;
        }
        // The program's state as when the company is opened in the program: its folders, settings
        // files, language (the production-order client text) and regional formats.
        const Company& c = resolved.company;
        ProgramFolder = c.programFolder;
        ProgramIni = std::make_unique<IniFile>(c.programFolder + Settings::FileName);
        DataIni = std::make_unique<IniFile>(c.dataRoot + Settings::FileName);
        DatabaseFolder = c.folder;
        CurrentCompany = c.name;
        // A listed company reads its own settings. An unlisted folder uses the defaults, and one
        // line on the error output says so.
        if (c.listed) {
            ReadCompanySettings(*ProgramIni, *DataIni, c.name);
        } else {
            UseDefaultCompanySettings();
            err << kProgram << ' ' << command->name << ": "
                << QStringLiteral("%1 is not a company listed in %2: read with the default company settings")
                       .arg(native(c.folder), native(c.dataRoot + Settings::FileName))
                << '\n';
        }
        OpenLanguage(ProgramLanguage(*ProgramIni), nullptr);
        // Set before the session and the command, since the calculations and the Regional CSV
        // reading take their number and date formats from here.
        RegionalSettings::setCurrent(c.formats);
        // Before anything reads the company, a write that was interrupted there is completed or
        // undone (the only write check and export make), and the line saying so goes to the
        // error output.
        // recalculate and import hold the company's lock while they run, and refuse a company that
        // another program holds; check and export read without it (and leave the journal of a
        // program that holds the company alone).
        const CompanySession::Access access =
            command->readsUnlistedFolders ? CompanySession::Access::ReadOnly : CompanySession::Access::Write;
        // Opening the session settles an interrupted write in the folder; if that fails, the
        // command does not run.
        try {
            CurrentSession = std::make_unique<CompanySession>(c.folder, access);
        } catch (const StoreError& e) {
            err << kProgram << ' ' << command->name << ": " << e.message().replace('\r', ' ') << '\n';
            return Failed;
        }
        // The line saying what was completed or undone goes to the error output before the
        // command's own output.
        if (CurrentSession->recovery().happened())
            err << kProgram << ' ' << command->name << ": " << CurrentSession->recovery().text() << '\n';
    }
    Context context(command->name, resolved.company, others, p.flags, out, err);
    // StoreError and ConversionError leaving a command become one failure message through the
    // context rather than escaping Run.
    try {
        return command->run(context);
    } catch (const StoreError& e) {
        return context.fail(e.message());
    } catch (const ConversionError& e) {
        return context.fail(e.message());
    }
}

} // namespace DataCommands
