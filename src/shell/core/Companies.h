#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class IniFile;

// The companies: their list in the data settings ([Supliers] Number and Sup1 ... SupN, in creation
// order) and their folders under the data root (data root + name + "/").
namespace Companies {

// The names of the list; an entry whose key is missing reads "(none)".
QStringList ReadList(const IniFile& dataIni);
// Writes the names as Sup1 ... SupN with Number = N and removes any Sup key beyond N.
void WriteList(IniFile& dataIni, const QStringList& names);

// A typed name as it is stored: blanks around it dropped, the first character in upper case and
// all others in lower case.
QString Normalize(const QString& typed);

// Why a name cannot be a company (its folder name and a section of both settings files): empty,
// "." or "..", a path separator or a character no file name may hold, a character the settings
// files cannot store, quotes around it, or the name (in any letter case) of a section the program
// keeps for itself ("Options", "Supliers"). Empty when the name is acceptable.
QString NameProblem(const QString& name);

// Why a name that the list already holds cannot be opened: only what would not name one folder
// right under the data root (empty, "." or "..", a path separator, a control character). A listed
// name opens whatever else it holds (brackets, for one: older lists may have them). Empty when it
// can be opened.
QString ListedNameProblem(const QString& name);

// The message shown for a refused name (one of the program's sections is told so).
QString BadNameMessage(const QString& name);
// The message shown when the list already holds the name.
QString ExistsMessage(const QString& name);

// True when the list holds the name in any letter case.
bool ListHolds(const QStringList& list, const QString& name);

// The folder a deleted company's data is moved to: data root + "_deleted_" + name + "_" + the
// moment as yyyyMMdd-hhmmss (a counter is added when that folder exists).
QString DeletedFolderFor(const QString& dataRoot, const QString& name, const QDateTime& when);

struct Removal {
    bool removed = false;  // taken out of the list
    QString movedTo;       // where its folder went; empty when it had none or it was kept
    QString keptAt;        // the folder left in place because the program needs it
    QString settingsFile;  // where its settings went (in movedTo); empty when it had none
    QString error;         // why nothing was done
};
// Takes the company out of the list (the other keys renumbered without gaps) and moves its folder
// aside, never deleting a file. Its sections of both settings files (one file when the data root
// is the program folder) go with it: they are written to Quorvale.ini in the moved folder and
// taken out of the settings, so that a new company of the same name starts from the defaults.
// When the folder cannot be moved nothing changes. A company whose folder is keepFolder (the
// program folder's sample company, which the installation check at start-up looks for) only leaves
// the list: its folder and its settings stay as they are.
Removal Remove(IniFile& programIni, IniFile& dataIni, const QString& dataRoot, const QString& name,
               const QDateTime& when, const QString& keepFolder = QString());

// The message that says where a deleted company's data went (or that its folder stayed), and
// where its settings are kept.
QString RemovedMessage(const QString& name, const QString& movedTo, const QString& keptAt = QString(),
                       const QString& settingsFile = QString());

} // namespace Companies
