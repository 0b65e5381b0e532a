// The shipped language file, and the main window taking its texts from a language file.
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "shell/Application.h"
#include "shell/MessageBox.h"
#include "shell/TForm1.h"
#include "store/Cp1252.h"
#include "support/ShellTestSupport.h"
#include "support/ProgramHome.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDirIterator>
#include <QRegularExpression>
#include <QCheckBox>
#include <QSet>
#include <QTest>
#include <QToolButton>

using testsupport::ProgramHome;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// The path is built from the source tree, so the test checks the file that is shipped, not a copy.
const QString kShipped = QStringLiteral(QUORVALE_SOURCE_DIR "/data/Quorvale.LNG");

// Every key that the main window, the message and title tables and the screens read.
QStringList requiredKeys()
{
    // 1 caption + 54 menu items + 73 messages + 24 hints + 112 labels: label_2 to label_118 make
    // 117, minus the 5 skipped numbers, 264 keys in all.
    QStringList keys{"main_caption"};
    for (const char* m :
         {"menu_File", "menu_Plan", "menu_View", "menu_Tools", "menu_Help", "menu_FileNew", "menu_FileOpen",
          "menu_FileDelete", "menu_FileOptions", "menu_FileExit", "menu_EditDefinicoes", "menu_EditStocks",
          "menu_EditProducao", "menu_EditEncomendas", "menu_EditMateriaPrima", "menu_EditProduto", "menu_EditFornecedor",
          "menu_EditCliente", "menu_EditEquip", "menu_PlanStockMatPrima", "menu_PlanEncomenda", "menu_PlanProducao",
          "menu_ViewStock", "menu_ViewProduto", "menu_ViewMovimentos", "menu_ViewProducao", "menu_ViewEncomendas",
          "menu_ViewStockMatPrima", "menu_ViewStockProduto", "menu_ViewProdDefinicao", "menu_ViewMovimMatPrima",
          "menu_ViewMovimProduto", "menu_ViewProducIndicesUtil", "menu_ViewProducQuantidades", "menu_ViewEncomMatPrima",
          "menu_ViewEncomProduto", "menu_ToolsCalculator", "menu_ToolsNotepad", "menu_ToolsCustos",
          "menu_ToolsCustosProduto", "menu_ToolsArchive", "menu_ToolsArchiveSave", "menu_FilePrint", "menu_PrintPreview",
          "menu_CopytoMemory", "menu_EditStockMatPrima", "menu_EditStockProduto", "menu_EditProducaoEntradas",
          "menu_EditEncomMatPrima", "menu_EditEncomProduto", "menu_HelpAbout", "menu_FileBackupBackup",
          "menu_FileBackupRevert", "menu_ViewGeneral"})
        keys << QString::fromLatin1(m);
    for (int i = 1; i <= 73; ++i)
        keys << QStringLiteral("msg%1").arg(i);
    for (int i = 1; i <= 24; ++i)
        keys << QStringLiteral("hint%1").arg(i);
    for (int i = 2; i <= 118; ++i)
        if (i != 17 && i != 92 && i != 93 && i != 106 && i != 109)
            keys << QStringLiteral("label_%1").arg(i);
    return keys;
}

} // namespace

class TestLanguageFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        testsupport::PrepareMainWindowTests();
    }
    void init()
    {
        // Shown messages and the current language are reset before each slot, so no slot sees
        // state left by the one before.
        MessageBox::clearShown();
        CurrentLanguage = QStringLiteral("English");
    }

    void shippedFileHoldsEveryKeyInBothLanguages()
    {
        const IniFile lng(kShipped);
        // Exactly the two languages, in this order.
        QCOMPARE(lng.ReadSections(), QStringList({"English", "Portuguese"}));
        const QStringList required = requiredKeys();
        QCOMPARE(required.size(), 1 + 54 + 73 + 24 + 112);
        for (const QString language : {"English", "Portuguese"}) {
            const QStringList present = lng.ReadSection(language);
            // If the set of keys is smaller than the list, some key appears twice in the section.
            QCOMPARE(QSet<QString>(present.begin(), present.end()).size(), present.size()); // no key twice
            for (const QString& key : required)
                QVERIFY2(!lng.ReadString(language, key, QString()).trimmed().isEmpty(),
                         qPrintable(language + " " + key));
        }
        // Every key the code names, numbered or not ("label_31", "msg_RenameExists", "help_index"),
        // wherever a screen, a panel or the shell reads it.
        QSet<QString> named;
        // Captures any string literal made of one of these prefixes, an underscore and letters,
        // digits or underscores.
        const QRegularExpression key(QStringLiteral("\"((?:button|label|msg|hint|help|about)_[A-Za-z0-9_]+)\""));
        for (QDirIterator it(QStringLiteral(QUORVALE_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile source(it.next());
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(source.readAll());
            for (auto m = key.globalMatch(text); m.hasNext();)
                named.insert(m.next().captured(1));
        }
        // Fewer than 41 names would mean the source scan missed the tree, making the checks below
        // empty.
        QVERIFY2(named.size() > 40, qPrintable(QString::number(named.size())));
        for (const QString language : {"English", "Portuguese"})
            for (const QString& k : named)
                QVERIFY2(!lng.ReadString(language, k, QString()).trimmed().isEmpty(), qPrintable(language + " " + k));
        // The client text of production orders must not change with the language.
        QCOMPARE(lng.ReadString("English", "hint20", ""), QString("Produção"));
        QCOMPARE(lng.ReadString("Portuguese", "hint20", ""), QString("Produção"));
        // The lists tell their "show all" entry by its place, so it is translated; the movement
        // types are told by their code.
        QCOMPARE(lng.ReadString("Portuguese", "label_108", ""), QString("( mostrar todos )"));
        // label_110 to label_118 must start with the same four characters in both languages.
        for (int i = 110; i <= 118; ++i) {
            const QString key = QStringLiteral("label_%1").arg(i);
            QCOMPARE(lng.ReadString("Portuguese", key, "").left(4), lng.ReadString("English", key, "").left(4));
        }
        // The English messages are the program's own texts, word for word, blanks at either end kept.
        for (int i = 0; i < LangMsgCount; ++i)
            QCOMPARE(lng.ReadString("English", QStringLiteral("msg%1").arg(i + 1), ""), BuiltInMsg(i));
        QVERIFY(lng.ReadString("Portuguese", "msg2", "").endsWith(' '));
        QVERIFY(lng.ReadString("Portuguese", "hint21", "").startsWith(' '));
        QVERIFY(lng.ReadString("Portuguese", "label_49", "").endsWith(' '));
        // Translated: the two sections differ in most of their texts.
        int same = 0;
        for (const QString& key : required)
            same += lng.ReadString("English", key, "") == lng.ReadString("Portuguese", key, "");
        QVERIFY2(same < 25, qPrintable(QString::number(same)));
    }

    void shippedFileIsWindows1252WithCrLf()
    {
        const QByteArray bytes = readFile(kShipped);
        QVERIFY(!bytes.isEmpty());
        // ç and ã are the single bytes E7 and E3, as the Windows-1252 code page writes them.
        QVERIFY(bytes.contains("hint20=Produ\xe7\xe3o\r\n")); // one byte per accented letter
        // Every LF in the file is part of a CRLF.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        // Decoding and encoding again gives the same bytes, so every byte is valid Windows-1252.
        QCOMPARE(Cp1252::encode(Cp1252::decode(bytes)), bytes);
    }

    void mainWindowTakesItsTextsFromTheFile()
    {
        ProgramHome home("[Options]\r\nLanguage=Portuguese\r\n", {true, true, false});
        // The section and key names are in mixed case, and the English section has a msg23 that
        // Portuguese lookups must not use.
        writeFile(home.file("Quorvale.LNG"), "[portuguese]\r\nMAIN_CAPTION=Quorvale PT\r\nMenu_File=\"  &Ficheiro \"\r\n"
                                             "msg23=Nada\r\nlabel_63=Abrir\r\nlabel_49=Copiar de\r\n"
                                             "menu_ViewGeneral=Vista &Geral\r\n[English]\r\nmsg23=Nothing\r\n");
        TForm1 form;
        QVERIFY(!form.TerminateRequested());
        QCOMPARE(MessageBox::shown().size(), 0);
        QCOMPARE(form.windowTitle(), QString("Quorvale PT"));
        QCOMPARE(form.MenuItem("menu_File")->text(), QString("  &Ficheiro "));
        // The item named menu_ViewGlobal takes its text from the key menu_ViewGeneral.
        QCOMPARE(form.MenuItem("menu_ViewGlobal")->text(), QString("Vista &Geral"));
        QCOMPARE(form.MenuItem("menu_FileNew")->text(), QString("&New Company...")); // absent: built in
        QCOMPARE(LangMsg[22], QString("Nada"));
        // msg24 is missing from the Portuguese section, so the built-in English text is used.
        QCOMPARE(LangMsg[23], QString("No 'Orders' to chart !"));
        // label_63 is used as this button's tooltip.
        QCOMPARE(form.findChild<QToolButton*>("SpeedButton_OpenSupplier")->toolTip(), QString("Abrir"));
        QCOMPARE(form.findChild<QToolButton*>("SpeedButton_Exit")->toolTip(), QString("Close Program"));
        // label_49 is used as the check box caption.
        QCOMPARE(form.findChild<QCheckBox*>("CheckBox_SuplierCopy")->text(), QString("Copiar de"));
    }

    void aLanguageWithoutSectionUsesTheBuiltInTexts()
    {
        // There is no language file and no Deutsch section, so only built-in texts can appear.
        ProgramHome home("[Options]\r\nLanguage=Deutsch\r\n");
        TForm1 form;
        QVERIFY(!form.TerminateRequested());
        QCOMPARE(MessageBox::shown().size(), 0);
        QCOMPARE(form.MenuItem("menu_Plan")->text(), QString("[ &Plan ]"));
        QCOMPARE(form.MenuItem("menu_ToolsBackupRevert")->text(), QString("&Revert  (open)"));
        // The built-in titles are in Portuguese even when the language has no section.
        QCOMPARE(LangTitle[0], QString("Definições de Matéria Prima"));
        QCOMPARE(LangMsg[50], QString("Ilegal characters in product designation * : / | \\ ;"));
    }
};

int main(int argc, char** argv)
{
    // The program's own Application is created before the tests run, so TForm1 starts the way it
    // does in the program.
    Application app(argc, argv);
    TestLanguageFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_languagefile.moc"
