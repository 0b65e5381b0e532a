// Settings files with the desktop's private-profile rules.
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "store/StoreError.h"
#include "support/TestSupport.h"

#include <QTest>
#include <unistd.h>

using testsupport::readFile;
using testsupport::TempFolder;
using testsupport::writeFile;

// The slots check how IniFile reads, writes and stays in step with the file on disk.
class TestIniFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readingRules()
    {
        TempFolder dir;
        const QString path = dir.file("Quorvale.ini");
        // The content mixes a comment, blanks around names and values, quoted values, a quote left
        // open, text and hex numbers, LF-only lines and a single-byte accented letter.
        writeFile(path, "; a comment\r\n[Options]\r\n  SavePosition = 1 \r\nLanguage=\"  Portuguese \"\r\n"
                        "Quoted='x'\r\nHalf=\"x\r\nNumber=abc\r\nHex=0x10\r\n[Supliers]\nNumber=2\nSup1=Caf\xe9\n");
        IniFile ini(path);
        // Section and key names match whatever their case, and "1 " with its trailing blank still
        // reads as true.
        QCOMPARE(ini.ReadBool("options", "SAVEPOSITION", false), true);
        // The surrounding double quotes are removed, but the blanks inside them stay.
        QCOMPARE(ini.ReadString("Options", "Language", ""), QString("  Portuguese "));
        QCOMPARE(ini.ReadString("Options", "Quoted", ""), QString("x"));
        // A quote that is never closed stays part of the value.
        QCOMPARE(ini.ReadString("Options", "Half", ""), QString("\"x"));
        // Text that is not a number gives back the default, 7.
        QCOMPARE(ini.ReadInteger("Options", "Number", 7), 7);
        // A "0x" prefix is read as hexadecimal: 0x10 gives 16.
        QCOMPARE(ini.ReadInteger("Options", "Hex", 0), 16);
        QCOMPARE(ini.ReadInteger("Supliers", "Number", 0), 2); // LF-only lines read too
        // The byte E9 is decoded as one letter, é.
        QCOMPARE(ini.ReadString("Supliers", "Sup1", ""), QString::fromUtf8("Café"));
        QCOMPARE(ini.ReadString("Missing", "Sup1", "(none)"), QString("(none)"));
        // Keys keep the case and order they have in the file.
        QCOMPARE(ini.ReadSection("Supliers"), QStringList({"Number", "Sup1"}));
        QCOMPARE(ini.ReadSections(), QStringList({"Options", "Supliers"}));
        QVERIFY(ini.ValueExists("OPTIONS", "quoted"));

        // A missing file reads as empty.
        IniFile none(dir.file("none.ini"));
        QCOMPARE(none.ReadBool("Options", "BlueTheme", true), true);
        // Reading a missing file does not create it.
        QVERIFY(!QFileInfo::exists(dir.file("none.ini")));
    }

    void writesKeepEveryOtherLine()
    {
        TempFolder dir;
        const QString path = dir.file("Quorvale.ini");
        const QByteArray original = "; keep me\r\n[Options]\r\nLanguage = English   \r\nBlueTheme=1\r\n\r\n[Company A]\r\nQuorvale=Manual\r\n";
        writeFile(path, original);
        IniFile ini(path);
        // The line is replaced where it stands, using the caller's spelling of the key and no
        // blanks around "="; every other byte of the file is kept.
        ini.WriteString("options", "LANGUAGE", "Portuguese");
        QCOMPARE(readFile(path), QByteArray("; keep me\r\n[Options]\r\nLANGUAGE=Portuguese\r\nBlueTheme=1\r\n\r\n"
                                            "[Company A]\r\nQuorvale=Manual\r\n"));
        // A new key goes after the last key of its section, before the blank line that ends it.
        ini.WriteBool("Options", "NeutralFormat", true);
        QCOMPARE(readFile(path), QByteArray("; keep me\r\n[Options]\r\nLANGUAGE=Portuguese\r\nBlueTheme=1\r\nNeutralFormat=1\r\n\r\n"
                                            "[Company A]\r\nQuorvale=Manual\r\n"));
        // A new section is added at the end of the file, its name written with one byte per
        // accented letter.
        ini.WriteInteger(QString::fromUtf8("Fábrica"), "HoursPerDay", 16);
        QVERIFY(readFile(path).endsWith("Quorvale=Manual\r\n[F\xe1" "brica]\r\nHoursPerDay=16\r\n"));
        // Case is ignored for accented letters too: "FÁBRICA" finds the section written as
        // "Fábrica".
        QCOMPARE(ini.ReadInteger(QString::fromUtf8("FÁBRICA"), "hoursperday", 24), 16);
        ini.DeleteKey("Company A", "Quorvale");
        QVERIFY(!ini.ValueExists("Company A", "Quorvale"));
        ini.EraseSection("Company A");
        QVERIFY(!ini.SectionExists("Company A"));
        // Deleting a key and erasing a section leave the comment and the other sections in place.
        QVERIFY(readFile(path).startsWith("; keep me\r\n[Options]"));
    }

    void newFileAndSharedView()
    {
        TempFolder dir;
        const QString path = dir.file("new.ini");
        // Two objects on one path that does not exist yet: the first write creates the file.
        IniFile a(path);
        IniFile b(path);
        a.WriteString("Supliers", "Number", "1");
        QCOMPARE(readFile(path), QByteArray("[Supliers]\r\nNumber=1\r\n")); // on disk at once
        QCOMPARE(b.ReadInteger("Supliers", "Number", 0), 1);
        // A line break in a value cannot start a section of its own.
        a.WriteString("Supliers", "Sup1", "A\r\n[Options]\nNumber=9");
        QCOMPARE(a.ReadString("Supliers", "Sup1", ""), QString("A  [Options] Number=9"));
        QCOMPARE(a.ReadSections(), QStringList({"Supliers"}));
        a.DeleteKey("Supliers", "Sup1");
        // A change by another program is picked up.
        writeFile(path, "[Supliers]\nNumber=3\nextra=1\n");
        QCOMPARE(a.ReadInteger("Supliers", "Number", 0), 3);
        a.WriteString("Supliers", "Sup1", "X");
        // The added line follows the file's own LF endings, not CRLF.
        QCOMPARE(readFile(path), QByteArray("[Supliers]\nNumber=3\nextra=1\nSup1=X\n"));
    }

    void firstSectionAndFirstKeyOfANameCount()
    {
        TempFolder dir;
        const QString path = dir.file("Quorvale.LNG");
        // The key before any section and the second, lower-case [english] section test which entry
        // a lookup finds first.
        writeFile(path, "Lost=1\r\n[English]\r\nhint1=First\r\nHINT1=Second\r\n[Portuguese]\r\nhint1=Primeiro\r\n"
                        "[english]\r\nhint1=Later\r\nhint2=Only later\r\n");
        IniFile ini(path);
        QCOMPARE(ini.ReadString("ENGLISH", "Hint1", ""), QString("First"));
        // Lookups stop at the first matching section, so hint2 from the later one is not found.
        QCOMPARE(ini.ReadString("English", "hint2", "none"), QString("none")); // only the first [English] counts
        QCOMPARE(ini.ReadString("Portuguese", "hint1", ""), QString("Primeiro"));
        // An empty section name does not reach keys that come before the first header.
        QCOMPARE(ini.ReadString("", "Lost", "none"), QString("none")); // before any section
        // Every write is seen by the next read: a new key, a key deleted, a section erased.
        ini.WriteString("Portuguese", "hint2", "Segundo");
        QCOMPARE(ini.ReadString("portuguese", "HINT2", ""), QString("Segundo"));
        ini.DeleteKey("English", "hint1");
        // DeleteKey removed one line only, so the second key of that name is now found.
        QCOMPARE(ini.ReadString("English", "hint1", ""), QString("Second"));
        ini.EraseSection("English");
        // After the first [English] is erased, the lower-case one is the first match.
        QCOMPARE(ini.ReadString("English", "hint2", ""), QString("Only later")); // the later one is now the first
        QCOMPARE(ini.ReadString("Portuguese", "hint2", ""), QString("Segundo"));
    }

    void keysWithAStrayCarriageReturnAreWrittenBack()
    {
        TempFolder dir;
        const QString path = dir.file("Quorvale.ini");
        writeFile(path, "[Options]\r\nSave\rPos=1\r\n\r=old\r\nLast=x\r\n");
        IniFile ini(path);
        const QStringList keys = ini.ReadSection("Options");
        // A CR inside a key, or a key that is only a CR, is read as part of the name.
        QCOMPARE(keys, QStringList({"Save\rPos", "\r", "Last"}));
        for (const QString& key : keys)
            ini.WriteString("Options", key, "new");
        // Each key with a stray CR is found and rewritten in place, with no new lines added.
        QCOMPARE(readFile(path), QByteArray("[Options]\r\nSave\rPos=new\r\n\r=new\r\nLast=new\r\n"));
        // A new key named by a line break alone would be a line that is no key: refused.
        QVERIFY_THROWS_EXCEPTION(StoreError, ini.WriteString("Options", "\n", "v"));
        QCOMPARE(ini.ReadSection("Options"), keys);
    }

    void unwritableFileThrowsWithTheSystemText()
    {
        TempFolder dir;
        IniFile ini(dir.path() + "missing-folder/Quorvale.ini");
        // The folder is missing, so the write fails with a StoreError.
        QVERIFY_THROWS_EXCEPTION(StoreError, ini.WriteString("Options", "x", "1"));

        // A file that no longer fits (as on a full disk) is left as it was, not cut short.
        const QString path = dir.file("Quorvale.ini");
        // More than 2000 bytes, so rewriting the whole file cannot fit under the 1000-byte limit
        // set below.
        const QByteArray original = "[Options]\r\n; " + QByteArray(2000, 'x') + "\r\nLanguage=English\r\n";
        writeFile(path, original);
        IniFile full(path);
        try {
            testsupport::FileSizeLimit limit(1000);
            full.WriteString("Options", "Language", "Portuguese");
            QFAIL("wrote beyond the limit");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains("File too large"), qPrintable(e.message()));
        }
        // The failed write left the file byte for byte as it was.
        QCOMPARE(readFile(path), original);
    }

    void languageLookupFallsBackToBuiltIns()
    {
        TempFolder dir;
        const QString path = dir.file("Quorvale.LNG");
        // The upper-case key MSG23 is still found; the quoted value keeps its leading blanks,
        // while the unquoted msg4 loses them.
        writeFile(path, "[Portuguese]\r\nMSG23=\"  Nenhum registo seleccionado !\"\r\nmsg4=  sem aspas\r\n");
        CurrentLanguage = "Portuguese";
        OpenLanguageFile(path);
        LoadLanguageTables();
        // The tables are indexed from 0 while the keys count from 1: msg23 fills LangMsg[22].
        QCOMPARE(LangMsg[22], QString("  Nenhum registo seleccionado !"));
        QCOMPARE(LangMsg[3], QString("sem aspas"));
        // msg1 is absent from the section, so the built-in text is used.
        QCOMPARE(LangMsg[0], QString("New data file !"));
        QCOMPARE(LangTitle[19], QString::fromUtf8("Produção"));
        QCOMPARE(ProductionClient(), QString::fromUtf8("Produção"));
        // There is no section for this language, so loading falls back to the built-in texts.
        CurrentLanguage = "Klingon";
        LoadLanguageTables();
        QCOMPARE(LangMsg[22], QString("No record selected !"));
        // A key with no text anywhere returns the default passed in.
        QCOMPARE(LangText("label_31", QString::fromUtf8("Produto")), QString::fromUtf8("Produto"));
        CloseLanguageFile();
        CurrentLanguage = "English";
        // After the file is closed and the tables reset, the English built-in texts are back.
        ResetLanguageTables();
        QCOMPARE(LangMsg[72], QString("Can't edit 'production' orders."));
        QCOMPARE(LangMsg[50], QString("Ilegal characters in product designation * : / | \\ ;"));
    }
};

// The ini tests need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
