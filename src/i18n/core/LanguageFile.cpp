/*
 * Locates the language file, names the offered languages and opens one of them: OpenLanguage sets
 * CurrentLanguage, warns through showMissing when the file is absent, then opens the file and
 * loads the tables.
 */
#include "i18n/core/LanguageFile.h"

#include "i18n/core/Language.h"
#include "i18n/core/ProgramState.h"

#include <QFileInfo>

// ProgramFolder is joined with no separator added, so it must already end in one.
QString LanguageFilePath() { return ProgramFolder + QStringLiteral("Quorvale.LNG"); }

QStringList OfferedLanguages() { return {QStringLiteral("English"), QStringLiteral("Portuguese")}; }

QString MissingLanguageFileText(const QString& language)
{
    if (language == QLatin1String("English"))
        return QStringLiteral("No language file !  Please reinstall.");
    if (language == QLatin1String("Portuguese"))
        return QStringLiteral("Sem ficheiro de linguagem !  Reinstale, por favor.");
    // Any other language has no text, so OpenLanguage shows no message for it.
    return QString();
}

bool OpenLanguage(const QString& language, const std::function<void(const QString& text)>& showMissing)
{
    CurrentLanguage = language;
    const QString path = LanguageFilePath();
    const bool present = QFileInfo(path).isFile();
    if (!present) {
        const QString text = MissingLanguageFileText(language);
        if (!text.isEmpty() && showMissing)
            showMissing(text);
    }
    // The file is opened even when absent: a missing file reads as empty, so the tables get the
    // built-in texts, and the return value still tells the caller it was missing.
    OpenLanguageFile(path);
    LoadLanguageTables();
    return present;
}
