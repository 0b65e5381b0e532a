/*
 * Holds the message and title tables and answers every screen-text request from the open language
 * file, falling back to built-in texts compiled in here. LangText is the one reader:
 * LoadLanguageTables fills the two tables through it, while the Caption functions call it on every
 * use. A caption therefore follows the file and CurrentLanguage at that moment, whereas LangMsg
 * and LangTitle change only when they are reloaded. The order that matters is OpenLanguageFile,
 * set CurrentLanguage, then LoadLanguageTables; with no file open every lookup gives the built-in
 * text.
 */
#include "i18n/core/Language.h"

#include "i18n/core/IniFile.h"

#include <memory>

// These are defined before kTablesReady on purpose: within one file, globals are constructed in
// the order written, so the arrays already exist when its initializer assigns into them.
QString LangMsg[LangMsgCount];
QString LangTitle[LangTitleCount];
// This is the section name of every lookup; changing it alone leaves LangMsg and LangTitle as they
// are until LoadLanguageTables runs again.
QString CurrentLanguage = QStringLiteral("English");

namespace {

// Entry N is the built-in text of LangMsg[N]; the size must stay LangMsgCount, since BuiltInMsg
// indexes it up to LangMsgCount - 1.
const char* const kBuiltInMsg[73] = {
    /* 0 */ "New data file !",
    /* 1 */ "Missing Data... check again ",
    /* 2 */ "Can't compose Product from/with itself... try again!!",
    /* 3 */ "  is not a valid Quantity ..!  Please correct.",
    /* 4 */ "  is not a valid Value ..!  Please correct.",
    /* 5 */ "  is a negative (not logical) Value ..!  Please correct.",
    /* 6 */ "No Supplier... exiting program  :(",
    /* 7 */ "Production Entries should be done elsewere ...",
    /* 8 */ "   note: this is the only warning you'll get..  :-/",
    /* 9 */ "Product does not exist... try again  :)",
    /* 10 */ "'To' date is lower than 'From' date ..!  Please correct.",
    /* 11 */ "  is not a valid Date ..!  Please correct.",
    /* 12 */ "Create 'Suppliers' first !",
    /* 13 */ "Create 'Raw Materials' first !",
    /* 14 */ "Create 'Products' first !",
    /* 15 */ "Create 'Clients' first !",
    /* 16 */ "No 'Products' to view !",
    /* 17 */ "No 'Stocks' to view, yet !",
    /* 18 */ "No 'Raw Material Orders' yet !",
    /* 19 */ "No 'Product Orders' yet !",
    /* 20 */ "Sure to add only the hour control ?",
    /* 21 */ "No  'Transfer Movm.s'  yet !",
    /* 22 */ "No record selected !",
    /* 23 */ "No 'Orders' to chart !",
    /* 24 */ "No Companies yet !  Please create one...",
    /* 25 */ "Create 'Equipments' first !",
    /* 26 */ "No 'Production Hours' to view !",
    /* 27 */ "No 'Production' to view !",
    /* 28 */ "Option 'Control Prod. Hours' is 'On' :",
    /* 29 */ "Help file not found",
    /* 30 */ "Choose Company to work with :",
    /* 31 */ "Create a new Company :",
    /* 32 */ "Sure to delete this Company ??",
    /* 33 */ "Sure to add new 'Supplier' ?",
    /* 34 */ "Sure to add new 'Raw Material' ?",
    /* 35 */ "Sure to add new 'Client' ?",
    /* 36 */ "The 'Order' does not correspond to 'Raw Material' !",
    /* 37 */ "The 'Order' does not correspond to 'Product' !",
    /* 38 */ "Can only delete unused records (=0) !",
    /* 39 */ "No Name. Please check !",
    /* 40 */ "No Name. Please select !",
    /* 41 */ "Record in use by some 'Orders' !",
    /* 42 */ "Sure to add new 'Resource (equipment)' ?",
    /* 43 */ "Sure to Re-activate this 'Order' ?",
    /* 44 */ "Quantity is more than needed for this 'Order',",
    /* 45 */ "Want to apply all to this 'Order' anyway ?",
    /* 46 */ "Not enough 'Data files' to calculate !",
    /* 47 */ "Equipments, Raw Materials and Production Hours",
    /* 48 */ "Not enough 'Data ' to calculate !",
    /* 49 */ "Record in use by some 'Products' !",
    /* 50 */ "Ilegal characters in product designation * : / | \\ ;",
    /* 51 */ "already exists. Want to modify it ?",
    /* 52 */ "re-calculate all 'Product Orders' !",
    /* 53 */ "Too many hours for this shift! Please correct.",
    /* 54 */ "Too few hours for this shift! Accept ?",
    /* 55 */ "Nothing to change ..",
    /* 56 */ "Sure to change this ?",
    /* 57 */ "Sure to add new 'Operation' ?",
    /* 58 */ "Not enough Stock for this operation !",
    /* 59 */ "Can only delete inactive orders !",
    /* 60 */ "Material-Supplier pair does not exist yet...",
    /* 61 */ "Order quantity has already been delivered totaly.",
    /* 62 */ "Rejected quantity is larger than total - please check...",
    /* 63 */ "This equipment has already used up all daily available hours !",
    /* 64 */ "If you change the path and already had data previously,",
    /* 65 */ "you won't be able to access it again, any more.",
    /* 66 */ "If you also want to control production and equipment hours",
    /* 67 */ "to have statistical data and costs, click this option.",
    /* 68 */ "All hours that you do not input but are in defect from the working",
    /* 69 */ "timetable hours will be considered as 'no work' hours and not ignored.",
    /* 70 */ "'Stock calculation' option is in 'Manual' :",
    /* 71 */ "Transfers in 'Automatic' !",
    /* 72 */ "Can't edit 'production' orders.",
};
// BuiltInTitle reads these bytes as UTF-8, so the accented titles come out right only while this
// file is saved as UTF-8.
const char* const kBuiltInTitle[24] = {
    /* 0 */ "Definições de Matéria Prima",
    /* 1 */ "Definições de Produtos",
    /* 2 */ "Definições de Fornecedores",
    /* 3 */ "Definições de Clientes",
    /* 4 */ "Definições de Equipamentos",
    /* 5 */ "Stocks de Matéria Prima",
    /* 6 */ "Stocks de Produto",
    /* 7 */ "Entradas de Produção",
    /* 8 */ "Encomendas de Mat. Prima",
    /* 9 */ "Encomendas de Produto",
    /* 10 */ "Planeamento de Matérias Primas",
    /* 11 */ "Planeamento de Encomendas",
    /* 12 */ "Planeamento de Produção",
    /* 13 */ "Composição de Produto",
    /* 14 */ "Movimentos de Matérias Primas",
    /* 15 */ "Movimentos de Produtos",
    /* 16 */ "Índices de Utilização",
    /* 17 */ "Quantidades Produzidas",
    /* 18 */ "Custos de Produção",
    /* 19 */ "Produção",
    /* 20 */ " Necessidades de Mat. Primas",
    /* 21 */ " Datas de Entrega",
    /* 22 */ " Utiliz. (%)  - by month",
    /* 23 */ "Global View",
};

// Null means no language file, and LangText then gives built-ins. As a function-local static it is
// built on its first call, so it exists whenever any code reaches it.
std::unique_ptr<IniFile>& languageFile()
{
    static std::unique_ptr<IniFile> file;
    return file;
}

// The tables hold their built-in texts from the start.
const bool kTablesReady = [] {
    ResetLanguageTables();
    return true;
}();

} // namespace

QString BuiltInMsg(int index)
{
    // An index outside the table gives a null string instead of reading past it; for example,
    // BuiltInMsg(73) is empty.
    return index >= 0 && index < LangMsgCount ? QString::fromUtf8(kBuiltInMsg[index]) : QString();
}

QString BuiltInTitle(int index)
{
    return index >= 0 && index < LangTitleCount ? QString::fromUtf8(kBuiltInTitle[index]) : QString();
}

void ResetLanguageTables()
{
    for (int i = 0; i < LangMsgCount; ++i)
        LangMsg[i] = BuiltInMsg(i);
    for (int i = 0; i < LangTitleCount; ++i)
        LangTitle[i] = BuiltInTitle(i);
}

// This replaces any file opened before it; the tables keep their old texts until
// LoadLanguageTables is called.
void OpenLanguageFile(const QString& path) { languageFile() = std::make_unique<IniFile>(path); }
void CloseLanguageFile() { languageFile().reset(); }

namespace {
// The set is not owned here: the caller keeps it alive until it passes nullptr again.
QSet<QString>* requestedKeys = nullptr;
}

void RecordRequestedKeys(QSet<QString>* keys) { requestedKeys = keys; }

QString LangText(const QString& key, const QString& builtIn)
{
    // The key is recorded before the file check, so keys are collected even when no language file
    // is open.
    if (requestedKeys)
        requestedKeys->insert(key);
    const auto& file = languageFile();
    if (!file)
        return builtIn;
    // A key present with an empty value yields an empty text, not builtIn; only an absent section
    // or key falls back to it.
    return file->ReadString(CurrentLanguage, key, builtIn);
}

void LoadLanguageTables()
{
    // Table entry i comes from key i+1: LangMsg[0] from "msg1", LangTitle[19] from "hint20".
    for (int i = 0; i < LangMsgCount; ++i)
        LangMsg[i] = LangText(QStringLiteral("msg%1").arg(i + 1), BuiltInMsg(i));
    for (int i = 0; i < LangTitleCount; ++i)
        LangTitle[i] = LangText(QStringLiteral("hint%1").arg(i + 1), BuiltInTitle(i));
}

namespace Caption {

namespace {

// Holds the key and built-in text of one shared caption, both plain ASCII, since text() reads them
// as Latin-1.
struct Shared {
    const char* key;
    const char* builtIn;
};

// Every shared caption, in the order of the functions below.
const Shared kShared[] = {
    {"button_add", "Add"},       {"button_edit", "Edit"},         {"button_delete", "Delete"},
    {"button_close", "Close"},   {"button_duplicate", "Duplicate"}, {"button_tofile", "To File"},
    {"button_start", "Start"},   {"button_cancel", "Cancel"},     {"button_send", "Send"},
    {"button_print", "Print"},   {"button_panelok", "ok"},        {"button_panelcancel", "cancel"},
    {"button_file", "File"},     {"button_copy", "Copy"},         {"button_panelclose", "close"},
};

QString text(const Shared& c) { return LangText(QLatin1String(c.key), QLatin1String(c.builtIn)); }

} // namespace

// Each index must match this function's row in kShared, and each call goes through LangText, so
// the caption follows a change of language without a reload of the tables.
QString Add() { return text(kShared[0]); }
QString Edit() { return text(kShared[1]); }
QString Delete() { return text(kShared[2]); }
QString Close() { return text(kShared[3]); }
QString Duplicate() { return text(kShared[4]); }
QString ToFile() { return text(kShared[5]); }
QString Start() { return text(kShared[6]); }
QString Cancel() { return text(kShared[7]); }
QString Send() { return text(kShared[8]); }
QString Print() { return text(kShared[9]); }
QString PanelOk() { return text(kShared[10]); }
QString PanelCancel() { return text(kShared[11]); }
QString File() { return text(kShared[12]); }
QString Copy() { return text(kShared[13]); }
QString PanelClose() { return text(kShared[14]); }

// The comparison uses the text in the language in use, so only captions made under that language
// map back. It is case-sensitive: "close" gives button_panelclose and "Close" gives button_close.
// When two keys read the same, the earlier row wins. Each comparison is a LangText call, so while
// keys are recorded every row up to the match is recorded.
QString KeyOf(const QString& caption)
{
    for (const Shared& c : kShared)
        if (text(c) == caption)
            return QLatin1String(c.key);
    return {};
}

// The key must match exactly, and only the matching row is looked up in the file.
QString OfKey(const QString& key)
{
    for (const Shared& c : kShared)
        if (key == QLatin1String(c.key))
            return text(c);
    return {};
}

} // namespace Caption
