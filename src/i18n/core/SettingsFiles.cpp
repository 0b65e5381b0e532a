/*
 * Reads and writes the keys of the two Quorvale.ini files through IniFile, and copies the start-up
 * and company values into the in-memory globals of Settings.h. Paper settings are stored as texts
 * and mapped to indexes through two fixed lists. The language comes from the Language key when
 * present, else from the locale variables, and SettleProgramLanguage stores that choice once. The
 * globals set by ReadProgramOptions keep their initial values until it runs, and the company
 * globals change only through ReadCompanySettings or UseDefaultCompanySettings.
 */
#include "i18n/core/SettingsFiles.h"

#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "i18n/core/ProgramState.h"
#include "i18n/core/Settings.h"

#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace {

// List position is the stored index, so the order must stay A4, A5, Legal, Letter to match
// PaperSizeIndex.
const QStringList& paperSizes()
{
    static const QStringList names{QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Legal"),
                                   QStringLiteral("Letter")};
    return names;
}

const QStringList& orientations()
{
    static const QStringList names{QStringLiteral("Portrait"), QStringLiteral("Landscape")};
    return names;
}

} // namespace

int PaperSizeFromText(const QString& text)
{
    // The match is exact and case-sensitive: "Letter" gives 3, while "letter" or "B5" gives 0
    // (A4).
    const int i = int(paperSizes().indexOf(text));
    return i < 0 ? 0 : i;
}

// An index outside 0..3 reads as the first entry, e.g. 7 or -1 gives "A4".
QString PaperSizeText(int index) { return paperSizes().value(index, paperSizes().first()); }

int PaperOrientationFromText(const QString& text)
{
    const int i = int(orientations().indexOf(text));
    return i < 0 ? 0 : i;
}

QString PaperOrientationText(int orientation) { return orientations().value(orientation, orientations().first()); }

QString DataRootFolder(const IniFile& programIni, const QString& programFolder)
{
    // Surrounding blanks are dropped, and a blank DataPath falls back to the program folder.
    QString path = programIni.ReadString(Settings::Options, QStringLiteral("DataPath"), programFolder).trimmed();
    if (path.isEmpty())
        path = programFolder;
    path = QDir::fromNativeSeparators(path);
    // A relative path is joined to the program folder, e.g. "data" gives programFolder + "data/".
    if (QDir::isRelativePath(path))
        path = QDir(programFolder).absoluteFilePath(path);
    return WithTrailingSlash(path);
}

QString SessionLanguage(const QString& lcAll, const QString& lcMessages, const QString& lang)
{
    QString locale = lang;
    // The first non-empty variable wins, e.g. LC_ALL empty, LC_MESSAGES "pt_BR.UTF-8", LANG
    // "en_US" gives Portuguese.
    for (const QString& v : {lcAll, lcMessages})
        if (!v.isEmpty()) {
            locale = v;
            break;
        }
    // "pt" must stand alone or be followed by '_', '.' or '@', so "pt_PT" and "pt.UTF-8" match but
    // "ptx" gives English.
    const bool portuguese = locale.startsWith(QLatin1String("pt"))
                            && (locale.size() == 2 || QStringLiteral("_.@").contains(locale.at(2)));
    return portuguese ? QStringLiteral("Portuguese") : QStringLiteral("English");
}

QString SessionLanguage()
{
    return SessionLanguage(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
}

QString ProgramLanguage(const IniFile& programIni)
{
    const QString key = QStringLiteral("Language");
    if (programIni.ValueExists(Settings::Options, key))
        return programIni.ReadString(Settings::Options, key, QStringLiteral("English"));
    return SessionLanguage();
}

QString SettleProgramLanguage(IniFile& programIni)
{
    const QString key = QStringLiteral("Language");
    // A stored Language is returned as it is and never overwritten.
    if (programIni.ValueExists(Settings::Options, key))
        return ProgramLanguage(programIni);
    const QString language = SessionLanguage();
    // The value is written only into a file that already exists, so a missing settings file is not
    // created here.
    if (QFileInfo::exists(programIni.FileName())) {
        try {
            programIni.WriteString(Settings::Options, key, language);
        } catch (const StoreError&) {
            // A settings file the user may not write: the session's language for this run only.
        }
    }
    return language;
}

ProgramOptions ReadProgramOptions(const IniFile& ini, const QString& programFolder, int designWidth, int designHeight)
{
    const QString& o = Settings::Options;
    ProgramOptions p;
    p.savePosition = ini.ReadBool(o, QStringLiteral("SavePosition"), false);
    p.left = ini.ReadInteger(o, QStringLiteral("SavePosLeft"), Settings::DefaultLeft);
    p.top = ini.ReadInteger(o, QStringLiteral("SavePosTop"), Settings::DefaultTop);
    p.height = ini.ReadInteger(o, QStringLiteral("SavePosHeight"), designHeight);
    p.width = ini.ReadInteger(o, QStringLiteral("SavePosWidth"), designWidth);
    // Only the exact texts "fsStayOnTop" and "wsMinimized" turn these on; any other stored text
    // reads as off.
    p.stayOnTop = ini.ReadString(o, QStringLiteral("FormStyle"), QStringLiteral("fsNormal")) == QLatin1String("fsStayOnTop");
    p.minimized = ini.ReadString(o, QStringLiteral("WindowState"), QStringLiteral("wsNormal")) == QLatin1String("wsMinimized");
    p.blueTheme = ini.ReadBool(o, QStringLiteral("BlueTheme"), true);
    p.paperSize = PaperSizeFromText(ini.ReadString(o, QStringLiteral("Papersize"), QStringLiteral("A4")));
    p.paperOrientation = PaperOrientationFromText(ini.ReadString(o, QStringLiteral("Paperorient"), QStringLiteral("Portrait")));
    p.dataRoot = DataRootFolder(ini, programFolder);
    p.language = ProgramLanguage(ini);

    // The globals are set only after every key is read, from the same values returned in p.
    SavePosition = p.savePosition;
    BlueTheme = p.blueTheme;
    PaperSizeIndex = p.paperSize;
    PaperOrientation = p.paperOrientation;
    CurrentLanguage = p.language;
    return p;
}

QString StockModeOf(const IniFile& programIni, const QString& company)
{
    return programIni.ReadString(company, QStringLiteral("Quorvale"), QStringLiteral("Manual"));
}

void ReadCompanySettings(const IniFile& programIni, const IniFile& dataIni, const QString& company)
{
    // A company with no stored mode reads "Manual"; any other text, such as "Auto", turns
    // StockAuto on.
    StockAuto = StockModeOf(programIni, company) != QLatin1String("Manual");
    HourControl = dataIni.ReadBool(company, QStringLiteral("HourControl"), true);
    HourStoped = dataIni.ReadBool(company, QStringLiteral("HourStoped"), true);
    HoursPerDay = dataIni.ReadInteger(company, QStringLiteral("HoursPerDay"), Settings::DefaultHoursPerDay);
    DaysPerWeek = dataIni.ReadInteger(company, QStringLiteral("DaysPerWeek"), Settings::DefaultDaysPerWeek);
}

void UseDefaultCompanySettings()
{
    StockAuto = false;
    HourControl = true;
    HourStoped = true;
    HoursPerDay = Settings::DefaultHoursPerDay;
    DaysPerWeek = Settings::DefaultDaysPerWeek;
}

QString ReadShiftHours(const IniFile& dataIni, const QString& company)
{
    return dataIni.ReadString(company, QStringLiteral("ShiftHours"), Settings::DefaultShiftHours);
}

QString ReadShiftDefault(const IniFile& dataIni, const QString& company)
{
    return dataIni.ReadString(company, QStringLiteral("ShiftDefault"), Settings::DefaultShiftDefault);
}

void WriteShiftDefault(IniFile& dataIni, const QString& company, const QString& shift)
{
    dataIni.WriteString(company, QStringLiteral("ShiftDefault"), shift);
}

bool ReadShowOverview(const IniFile& programIni)
{
    return programIni.ReadBool(Settings::Options, QStringLiteral("ShowOverview"), true);
}

void WriteShowOverview(IniFile& programIni, bool show)
{
    programIni.WriteBool(Settings::Options, QStringLiteral("ShowOverview"), show);
}

QString ReadStockMailFrom(const IniFile& dataIni, const QString& company)
{
    return dataIni.ReadString(company, QStringLiteral("StockMailFrom"), QString());
}

void WriteStockMailFrom(IniFile& dataIni, const QString& company, const QString& address)
{
    // The address is stored trimmed, so a blank entry is saved as empty.
    dataIni.WriteString(company, QStringLiteral("StockMailFrom"), address.trimmed());
}
