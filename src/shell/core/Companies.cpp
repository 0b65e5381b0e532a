#include "shell/core/Companies.h"

#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "i18n/core/SettingsFiles.h"
#include "i18n/core/ProgramState.h"
#include "store/Cp1252.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Companies {

namespace {
const QString kNumber = QStringLiteral("Number");
QString supKey(int k) { return QStringLiteral("Sup%1").arg(k); }
} // namespace

QStringList ReadList(const IniFile& dataIni)
{
    const int n = dataIni.ReadInteger(Settings::Supliers, kNumber, 0);
    QStringList names;
    for (int k = 1; k <= n; ++k)
        names << dataIni.ReadString(Settings::Supliers, supKey(k), QStringLiteral("(none)"));
    return names;
}

void WriteList(IniFile& dataIni, const QStringList& names)
{
    for (int k = 1; k <= int(names.size()); ++k)
        dataIni.WriteString(Settings::Supliers, supKey(k), names[k - 1]);
    // Keys beyond the new count (left by a removal, or by a hand-edited file) go.
    const QStringList keys = dataIni.ReadSection(Settings::Supliers);
    for (const QString& key : keys) {
        if (!key.startsWith(QLatin1String("Sup"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int k = key.mid(3).toInt(&ok);
        if (ok && k > int(names.size()))
            dataIni.DeleteKey(Settings::Supliers, key);
    }
    dataIni.WriteInteger(Settings::Supliers, kNumber, int(names.size()));
}

QString Normalize(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return t;
    return t.left(1).toUpper() + t.mid(1).toLower();
}

namespace {

// The problem of a name with any of the given characters, or that is no folder name at all.
QString FolderNameProblem(const QString& t, const QString& forbidden)
{
    if (t.isEmpty())
        return QStringLiteral("empty");
    if (t == QLatin1String(".") || t == QLatin1String(".."))
        return QStringLiteral("\".\" or \"..\"");
    for (const QChar c : t) {
        if (forbidden.contains(c))
            return QStringLiteral("character %1").arg(c);
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("control character");
    }
    return QString();
}

// The sections of the settings files that the program keeps for itself (its options, the company
// list); a company's settings are the section of its name, so a company may not take one of them.
bool IsProgramSection(const QString& name)
{
    const QString t = name.trimmed();
    return t.compare(Settings::Options, Qt::CaseInsensitive) == 0 || t.compare(Settings::Supliers, Qt::CaseInsensitive) == 0;
}

} // namespace

QString ListedNameProblem(const QString& name) { return FolderNameProblem(name.trimmed(), QStringLiteral("\\/")); }

QString NameProblem(const QString& name)
{
    const QString t = name.trimmed();
    if (const QString p = FolderNameProblem(t, QStringLiteral("\\/:*?\"<>|[]")); !p.isEmpty())
        return p;
    // The settings files are Windows-1252: a name they cannot hold would no longer name its folder.
    if (Cp1252::decode(Cp1252::encode(t)) != t)
        return QStringLiteral("character outside Windows-1252");
    if (t.size() >= 2 && t.front() == QLatin1Char('\'') && t.back() == QLatin1Char('\''))
        return QStringLiteral("quoted");
    if (IsProgramSection(t))
        return QStringLiteral("a section of the program's settings");
    return QString();
}

QString BadNameMessage(const QString& name)
{
    if (IsProgramSection(name))
        return "'" + name + "'\r\r"
               + LangText(QStringLiteral("msg_ReservedCompanyName"),
                          QStringLiteral("A company keeps its settings under its name in the settings files, where "
                                         "\"Options\" holds the program's own options and \"Supliers\" the list of "
                                         "companies: choose another name."));
    return "'" + name + "'\r\r"
           + LangText(QStringLiteral("msg_BadCompanyName"),
                      QStringLiteral("A company name is also a folder name: it may not be empty, \".\" or \"..\", "
                                     "nor hold any of the characters  \\ / : * ? \" < > | [ ]  or characters "
                                     "outside the Western European set."));
}

QString ExistsMessage(const QString& name)
{
    return "'" + name + "'\r\r"
           + LangText(QStringLiteral("msg_CompanyExists"), QStringLiteral("There is already a company of this name."));
}

bool ListHolds(const QStringList& list, const QString& name)
{
    for (const QString& entry : list)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString DeletedFolderFor(const QString& dataRoot, const QString& name, const QDateTime& when)
{
    const QString base = dataRoot + QStringLiteral("_deleted_") + name + "_" + when.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString candidate = base;
    for (int k = 2; QFileInfo::exists(candidate); ++k)
        candidate = base + QStringLiteral("-%1").arg(k);
    return candidate + "/";
}

namespace {

// The keys and values of the company's section in the data settings, then those of the program
// settings (when they are another file) that the data settings do not hold already.
std::vector<std::pair<QString, QString>> CompanySettings(const IniFile& programIni, const IniFile& dataIni,
                                                         const QString& name)
{
    std::vector<std::pair<QString, QString>> entries;
    // A company called "Options" or "Supliers" shares its section with the settings of the program
    // or the list of companies: those stay.
    if (name.compare(Settings::Options, Qt::CaseInsensitive) == 0 || name.compare(Settings::Supliers, Qt::CaseInsensitive) == 0)
        return entries;
    QStringList seen;
    for (const IniFile* ini : {&dataIni, &programIni}) {
        for (const QString& key : ini->ReadSection(name)) {
            if (seen.contains(key, Qt::CaseInsensitive))
                continue;
            seen << key;
            entries.emplace_back(key, ini->ReadString(name, key, QString()));
        }
    }
    return entries;
}

} // namespace

Removal Remove(IniFile& programIni, IniFile& dataIni, const QString& dataRoot, const QString& name,
               const QDateTime& when, const QString& keepFolder)
{
    Removal r;
    QStringList list = ReadList(dataIni);
    const QString folder = dataRoot + name;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const auto settings = CompanySettings(programIni, dataIni, name);
    if (!name.isEmpty() && !canonical.isEmpty() && !keepFolder.isEmpty()
        && canonical == QFileInfo(keepFolder).canonicalFilePath()) {
        r.keptAt = WithTrailingSlash(folder);
    } else if (!name.isEmpty()) {
        const QString target = DeletedFolderFor(dataRoot, name, when);
        const QString to = target.left(target.size() - 1);
        if (QFileInfo(folder).isDir()) {
            const QByteArray fromBytes = QFile::encodeName(folder);
            const QByteArray toBytes = QFile::encodeName(to);
            if (std::rename(fromBytes.constData(), toBytes.constData()) != 0) {
                r.error = LangText(QStringLiteral("msg_CannotMoveFolder"), QStringLiteral("Cannot move the folder:")) + "\r"
                          + QDir::toNativeSeparators(folder) + "\r-> " + QDir::toNativeSeparators(to) + "\r"
                          + QString::fromLocal8Bit(std::strerror(errno));
                return r;
            }
            r.movedTo = target;
        } else if (!settings.empty() && QDir().mkpath(to)) {
            r.movedTo = target; // a folder of its own for the settings of a company that had none
        }
        // The settings go with the folder: kept there, then out of the settings files. Should they
        // not be written, they stay where they are.
        if (!r.movedTo.isEmpty() && !settings.empty()) {
            try {
                IniFile kept(r.movedTo + Settings::FileName);
                for (const auto& [key, value] : settings)
                    kept.WriteString(name, key, value);
                r.settingsFile = kept.FileName();
                for (IniFile* ini : {&dataIni, &programIni})
                    while (ini->SectionExists(name))
                        ini->EraseSection(name);
            } catch (const StoreError&) {
                r.settingsFile.clear();
            }
        }
    }
    list.removeAll(name);
    WriteList(dataIni, list);
    r.removed = true;
    return r;
}

QString RemovedMessage(const QString& name, const QString& movedTo, const QString& keptAt, const QString& settingsFile)
{
    QString text = "'" + name + "'\r\r"
                   + LangText(QStringLiteral("msg_CompanyRemoved"),
                              QStringLiteral("The company was taken out of the list; none of its data was deleted."));
    if (!movedTo.isEmpty())
        text += "\r" + LangText(QStringLiteral("msg_CompanyMovedTo"), QStringLiteral("Its folder is now:")) + "\r"
                + QDir::toNativeSeparators(movedTo);
    if (!keptAt.isEmpty())
        text += "\r"
                + LangText(QStringLiteral("msg_CompanyFolderKept"),
                           QStringLiteral("Its folder stays where it is: the program needs its sample company."))
                + "\r" + QDir::toNativeSeparators(keptAt);
    if (!settingsFile.isEmpty())
        text += "\r" + LangText(QStringLiteral("msg_CompanySettingsKept"), QStringLiteral("Its settings are kept in:")) + "\r"
                + QDir::toNativeSeparators(settingsFile);
    return text;
}

} // namespace Companies
