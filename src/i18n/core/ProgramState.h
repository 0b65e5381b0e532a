#pragma once

#include <QString>
#include <memory>

class CompanySession;
class IniFile;

// The state of the program that the shell, the settings and the calculations share: its folders,
// the company in use and the two settings files (see SettingsFiles for their keys).

// The executable's folder, or the folder named by QUORVALE_HOME; always ends in "/".
QString ComputeProgramFolder();

extern QString ProgramFolder;          // ends in "/"
extern QString DatabaseFolder;         // data root while choosing, else data root + company + "/"
extern QString PreviousDatabaseFolder; // DatabaseFolder when the chooser was last opened
extern QString CurrentCompany;

// The company open in DatabaseFolder, through which its data files are written (see
// CompanySession); none before a company is opened.
extern std::unique_ptr<CompanySession> CurrentSession;
// CurrentSession, which must be the company of DatabaseFolder: when it is not (a program that set
// DatabaseFolder itself), that company is opened first, completing or undoing an interrupted
// write there. Throws StoreError when that cannot be done.
CompanySession& Session();
// Makes the open company's data file, empty, when it does not exist (an existing one is not touched).
void EnsureDataFile(const QString& fileName);

extern std::unique_ptr<IniFile> ProgramIni; // Quorvale.ini in the program folder
extern std::unique_ptr<IniFile> DataIni;    // Quorvale.ini in the data root

// DatabaseFolder + the data file's name.
QString DataFilePath(const QString& fileName);

// A folder text with a trailing "/".
QString WithTrailingSlash(const QString& folder);
