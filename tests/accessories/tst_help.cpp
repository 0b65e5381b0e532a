// The help file as the build compiles it, its reader and the help viewer: every help context of the
// program opens the topic of its screen, contents and index hold every topic, links and pictures
// resolve inside the file, and a missing or damaged file is reported.
#include "accessories/ChmFile.h"
#include "accessories/HelpViewer.h"
#include "i18n/core/Language.h"
#include "shell/DesktopServices.h"
#include "shell/MenuTable.h"
#include "shell/MessageBox.h"
#include "support/ShellTestSupport.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using testsupport::ScriptedMessages;
using testsupport::TempFolder;
using testsupport::writeFile;

namespace {

// Walks a contents or index tree depth-first. It collects every entry's name and, for each of the
// entry's pages, the path with its "#anchor" cut off, so "/sub/a.html#part" counts as
// "/sub/a.html". An entry without pages adds only its name.
void Flatten(const QList<HelpEntry>& entries, QStringList* topics, QStringList* names)
{
    for (const HelpEntry& e : entries) {
        for (const QString& l : e.locals)
            *topics << l.section(QLatin1Char('#'), 0, 0);
        *names << e.name;
        // Children are visited after their parent's own name is added, so nested entries at any
        // depth land in the same flat lists.
        Flatten(e.children, topics, names);
    }
}

// Lists the .html files of the help sources, each prefixed with "/" so they compare directly with
// the reader's paths: "stock.html" becomes "/stock.html". Subfolders are not searched.
QStringList SourcePages()
{
    QStringList pages;
    for (const QString& f : QDir(QStringLiteral(QUORVALE_SOURCE_DIR "/docs/help")).entryList({"*.html"}, QDir::Files))
        pages << QStringLiteral("/") + f;
    return pages;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Loads the English tables from the source language file. Later tests compare English texts
    // such as LangMsg[29] and switch CurrentLanguage back to "English", so this has to run first.
    void initTestCase()
    {
        OpenLanguageFile(QStringLiteral(QUORVALE_SOURCE_DIR "/data/Quorvale.LNG"));
        CurrentLanguage = QStringLiteral("English");
        LoadLanguageTables();
    }

    void sitemapsAndContextMap()
    {
        // The sample mixes upper and lower case tags, unquoted and single-quoted attribute values,
        // entities, a "./" path, two pages in one entry, a "site properties" object and an entry
        // without a page, each checked below.
        const QByteArray hhc = "<HTML><BODY><UL>\n"
                               "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Stock &amp; orders\">"
                               "<param name=\"Local\" value=\"stock.html\"></OBJECT>\n"
                               "  <UL><LI><object type='text/sitemap'><param name=Name value=\"Caf&#233; &lt;1&gt;\">"
                               "<param name=\"Local\" value=\"./sub/a.html#part\"><param name=\"Local\" value=\"/b.html\"></object></UL>\n"
                               "<LI><OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"ignored\"></OBJECT>\n"
                               "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Second\"></OBJECT>\n"
                               "</UL></BODY></HTML>";
        const QList<HelpEntry> tree = ParseSitemap(hhc);
        QCOMPARE(tree.size(), 2);
        QCOMPARE(tree[0].name, QString("Stock & orders"));
        // A bare "stock.html" comes back rooted as "/stock.html".
        QCOMPARE(tree[0].locals, QStringList{"/stock.html"});
        QCOMPARE(tree[0].children.size(), 1);
        // Both the numeric entity and the named ones are decoded in the name.
        QCOMPARE(tree[0].children[0].name, QString::fromUtf8("Café <1>"));
        // "./" is dropped and the anchor kept; a path already starting with "/" stays as it is.
        QCOMPARE(tree[0].children[0].locals, QStringList({"/sub/a.html#part", "/b.html"}));
        // The "site properties" object is skipped, so the second top-level entry is "Second".
        QCOMPARE(tree[1].name, QString("Second"));
        QVERIFY(tree[1].locals.isEmpty());
        // A cut file gives what could be read, never a crash.
        QCOMPARE(ParseSitemap(hhc.left(hhc.indexOf("</OBJECT>") + 15)).size(), 1);
        QVERIFY(ParseSitemap(QByteArray()).isEmpty());

        // The title is found in upper case, with no closing head; surrounding blanks and newlines
        // are trimmed and "&amp;" is decoded.
        QCOMPARE(TopicTitle("<html><head><TITLE>\n Raw &amp; more\n</TITLE>"), QString("Raw & more"));
        // CRLF and LF lines both count, the "#" line and the non-numeric key "x" are skipped,
        // blanks around "=" are allowed, and for the repeated 211 the first mapping wins. That
        // leaves two entries, each rooted with "/".
        const auto map = ParseContextMap("211=rawmaterials.html\r\n# note\nx=y.html\n12 = /main.html\n211=other.html\n");
        QCOMPARE(map.size(), 2);
        QCOMPARE(map.value(211), QString("/rawmaterials.html"));
        QCOMPARE(map.value(12), QString("/main.html"));
    }

    void everyHelpContextOpensTheTopicOfItsScreen()
    {
        auto chm = ChmFile::open(QStringLiteral(QUORVALE_HELP_FILE));
        QVERIFY(chm);
        QCOMPARE(chm->title(), QString("Quorvale Help"));
        // The screens of the menu table: the title of the topic names the screen as its title does.
        QHash<int, QStringList> expected;
        // Several commands may share a help context, so each context collects a list of screen
        // titles; the topic title must name every one of them.
        for (const MenuCommand& c : MenuTable())
            expected[c.helpContext] << c.ScreenTitle();
        // Four contexts without a menu command are added by hand with the name their topic has to
        // contain.
        expected[12] << "main window";
        expected[14] << "Preferences";
        expected[15] << "Print Preview";
        expected[63] << "Feedback";
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QString topic = chm->topicOfContext(it.key());
            // An unmapped context fails here with its number before any title is read.
            QVERIFY2(!topic.isEmpty(), qPrintable(QString::number(it.key())));
            const QString title = TopicTitle(chm->read(topic));
            for (const QString& name : it.value())
                QVERIFY2(title.contains(name, Qt::CaseInsensitive),
                         qPrintable(QStringLiteral("%1: %2 does not name %3").arg(it.key()).arg(title, name)));
        }
    }

    void contentsAndIndexHoldEveryTopicAndEveryLinkResolves()
    {
        // Opens the help file the build produced, not the sources, so the check covers what ships.
        auto chm = ChmFile::open(QStringLiteral(QUORVALE_HELP_FILE));
        QVERIFY(chm);
        QStringList inContents, names, inIndex, keywords;
        Flatten(chm->contents(), &inContents, &names);
        Flatten(chm->index(), &inIndex, &keywords);
        // These lower bounds keep an empty or truncated build from passing the loops below
        // vacuously.
        QVERIFY(keywords.size() > 100);
        const QStringList pages = SourcePages();
        QVERIFY(pages.size() >= 35);
        // Captures each href or src value up to the first quote, "#" or ":". A link such as "#top"
        // has no character before "#" and yields no match.
        static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#:]+)"));
        for (const QString& page : pages) {
            QVERIFY2(inContents.contains(page), qPrintable(page));
            QVERIFY2(inIndex.contains(page), qPrintable(page));
            const QByteArray html = chm->read(page);
            QVERIFY2(!TopicTitle(html).isEmpty(), qPrintable(page));
            auto it = link.globalMatch(QString::fromUtf8(html));
            while (it.hasNext()) {
                // Links are taken relative to the root, so "images/x.png" is looked up as
                // "/images/x.png".
                const QString target = "/" + it.next().captured(1);
                QVERIFY2(chm->contains(target), qPrintable(page + " -> " + target));
            }
        }
        QCOMPARE(chm->defaultTopic(), QString("/index.html"));
        // A missing page reads as a null array, unlike an existing page that could be empty.
        QVERIFY(chm->read("/no-such-page.html").isNull());
    }

    void viewerShowsTopicsLinksPicturesAndHistory()
    {
        // Records the desktop calls instead of opening anything, so the mail link below can be
        // checked.
        ScopedRecordingDesktop desktop;
        HelpViewer v;
        QVERIFY(v.openFile(QStringLiteral(QUORVALE_HELP_FILE)));
        v.show();
        // Returns true when the number maps to a topic; 242 maps to the product orders page.
        QVERIFY(v.showContext(242));
        QCOMPARE(v.currentTopic(), QString("/orders_product.html"));
        QCOMPARE(v.currentTitle(), QString("Product Orders"));
        QVERIFY(v.windowTitle().endsWith(" - Product Orders"));
        // The contents tree follows the topic shown.
        QCOMPARE(v.contentsTree()->currentItem()->text(0), QString("Product Orders"));

        // A link to another topic, back and forward.
        emit v.browser()->anchorClicked(QUrl("products.html"));
        // The click is emitted as a signal, so no layout is needed; the relative "products.html"
        // resolves to "/products.html".
        QCOMPARE(v.currentTopic(), QString("/products.html"));
        QVERIFY(v.browser()->toPlainText().contains("RawM/day"));
        QVERIFY(v.browser()->isBackwardAvailable());
        // Back and forward walk the browser's own history, which the two topic changes above
        // filled.
        v.findChild<QAbstractButton*>("Button_HelpBack")->click();
        QCOMPARE(v.currentTopic(), QString("/orders_product.html"));
        v.findChild<QAbstractButton*>("Button_HelpForward")->click();
        QCOMPARE(v.currentTopic(), QString("/products.html"));
        // A mail link goes to the desktop.
        emit v.browser()->anchorClicked(QUrl("mailto:someone@example.org"));
        // A mail link is handed to the desktop and does not replace the topic shown.
        QCOMPARE(desktop->calls, QStringList{"openUrl mailto:someone@example.org"});
        QCOMPARE(v.currentTopic(), QString("/products.html"));

        // Pictures and the style sheet come from the file.
        v.showTopic("/mainwindow.html");
        // Resources resolve relative to the current topic and are read from inside the help file;
        // the bytes must decode as an image.
        const QVariant picture = v.browser()->loadResource(QTextDocument::ImageResource, QUrl("images/mainwindow.png"));
        QVERIFY(!QImage::fromData(picture.toByteArray()).isNull());
        QVERIFY(v.browser()->loadResource(QTextDocument::StyleSheetResource, QUrl("help.css")).toString().contains("h1"));

        // A number without a topic leaves the page and says so.
        QVERIFY(!v.showContext(9999));
        // A failed showContext keeps the earlier topic and shows the note with the number asked
        // for.
        QCOMPARE(v.currentTopic(), QString("/mainwindow.html"));
        QVERIFY(v.findChild<QLabel*>("Label_HelpNote")->isVisible());
        QVERIFY(v.findChild<QLabel*>("Label_HelpNote")->text().contains("9999"));
    }

    void keywordIndex()
    {
        HelpViewer v;
        QVERIFY(v.openFile(QStringLiteral(QUORVALE_HELP_FILE)));
        v.show();
        v.showIndex();
        // Tab 1 is the index and tab 0 the contents, as the desktop-services test checks too.
        QCOMPARE(v.findChild<QTabWidget*>("TabControl_Help")->currentIndex(), 1);
        auto* keyword = v.findChild<QLineEdit*>("Edit_HelpKeyword");
        // Typing a prefix selects the matching keyword without pressing anything; Return then
        // opens that keyword's topic.
        QTest::keyClicks(keyword, "run-o");
        QCOMPARE(v.indexList()->currentItem()->text(0), QString("run-out date"));
        QTest::keyClick(keyword, Qt::Key_Return);
        QCOMPARE(v.currentTopic(), QString("/plan_stock.html"));
        // A keyword of several topics lists them by title.
        const auto found = v.indexList()->findItems("address book", Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // A keyword of two topics is one item with one child per topic, each labelled with its
        // topic title; a click on a child opens that topic.
        QCOMPARE(found[0]->childCount(), 2);
        QCOMPARE(found[0]->child(0)->text(0), QString("Supplier Definitions"));
        emit v.indexList()->itemClicked(found[0]->child(1), 0);
        QCOMPARE(v.currentTopic(), QString("/clients.html"));
    }

    void theDesktopServicesOpenTheViewer()
    {
        ScriptedMessages messages;
        SystemDesktopServices desktop;
        // Opens the viewer through the desktop services; HelpViewer::Current then gives the one
        // open window.
        QVERIFY(desktop.showHelp(QStringLiteral(QUORVALE_HELP_FILE), DesktopServices::HelpCommand::Context, 221));
        HelpViewer* v = HelpViewer::Current();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->currentTopic(), QString("/stock_raw.html"));
        // A new language shows on the open viewer at once.
        CurrentLanguage = QStringLiteral("Portuguese");
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(v, &change);
        CurrentLanguage = QStringLiteral("English");
        QCOMPARE(v->findChild<QAbstractButton*>("Button_HelpBack")->text(), QString("Anterior"));
        QCOMPARE(v->findChild<QTabWidget*>("TabControl_Help")->tabText(1), QString::fromUtf8("Índice"));
        // A second event, now under English, restores the English captions on the same window.
        QCoreApplication::sendEvent(v, &change);
        QCOMPARE(v->findChild<QAbstractButton*>("Button_HelpBack")->text(), QString("Back"));
        // The same window serves the next request.
        QVERIFY(desktop.showHelp(QStringLiteral(QUORVALE_HELP_FILE), DesktopServices::HelpCommand::Index, 0));
        QCOMPARE(HelpViewer::Current(), v);
        QCOMPARE(v->findChild<QTabWidget*>("TabControl_Help")->currentIndex(), 1);
        QVERIFY(desktop.showHelp(QStringLiteral(QUORVALE_HELP_FILE), DesktopServices::HelpCommand::Contents, 0));
        QCOMPARE(v->findChild<QTabWidget*>("TabControl_Help")->currentIndex(), 0);
        // Help asked for from the viewer itself (F1 there: context 0) stays in the same window.
        QVERIFY(desktop.showHelp(QStringLiteral(QUORVALE_HELP_FILE), DesktopServices::HelpCommand::Context, 0));
        QCOMPARE(HelpViewer::Current(), v);
        // Opening with the viewer itself as parent returns that same viewer, not a new window
        // parented to it.
        QVERIFY(HelpViewer::Open(QStringLiteral(QUORVALE_HELP_FILE), v) == v && v->parentWidget() != v);
        QCOMPARE(messages.count(), 0);
        v->close();

        // A missing file and a file that is no help file are reported; nothing opens.
        TempFolder folder;
        // A missing file makes showHelp return false and shows LangMsg[29]. The messages are
        // compared in call order below.
        QVERIFY(!desktop.showHelp(folder.file("Quorvale.chm"), DesktopServices::HelpCommand::Context, 12));
        writeFile(folder.file("Quorvale.chm"), "ITSF but not really a help file");
        QVERIFY(!desktop.showHelp(folder.file("Quorvale.chm"), DesktopServices::HelpCommand::Contents, 0));
        // The damaged-file message is the text, a "\r" and the native path of the file.
        QCOMPARE(messages.texts(), QStringList({LangMsg[29], "The help file is damaged and cannot be shown:\r"
                                                                  + QDir::toNativeSeparators(folder.file("Quorvale.chm"))}));
        QCOMPARE(LangMsg[29], QString("Help file not found"));
    }

    // Damaged copies of the real help file: each one opens or is refused as damaged, and the
    // program goes on (the file is read by a process of its own, which a damaged file may end).
    void damagedHelpFilesNeverEndTheProgram()
    {
        const QByteArray good = testsupport::readFile(QStringLiteral(QUORVALE_HELP_FILE));
        // The LZX reset table: version 2, block count, entry size 8, table offset 0x28, the two
        // lengths and the block length (32768) at 0x20.
        const QByteArray head = QByteArray::fromHex("0800000028000000");
        // The table starts 8 bytes before the matched pattern. The next line checks that the
        // pattern occurs only once, so the offsets below hit this table.
        const qsizetype table = good.indexOf(head) - 8;
        QVERIFY(table >= 0 && good.indexOf(head, table + 9) < 0);
        QCOMPARE(qFromLittleEndian<quint64>(good.constData() + table + 0x20), quint64(32768));
        // Overwrites bytes in a copy without changing its size, so only their meaning changes.
        const auto changed = [&](qsizetype at, const QByteArray& bytes) {
            QByteArray copy = good;
            copy.replace(at, bytes.size(), bytes);
            return copy;
        };
        QList<QPair<QByteArray, QByteArray>> copies{
            {"block length 0", changed(table + 0x20, QByteArray(8, '\0'))},
            {"block count huge", changed(table + 4, QByteArray(4, '\xff'))},
            {"uncompressed length huge", changed(table + 0x10, QByteArray::fromHex("00000000000000ff"))},
            {"directory length huge", changed(0x48, QByteArray::fromHex("ffffffff0f000000"))},
            {"cut in half", good.left(good.size() / 2)},
        };
        // A fixed seed gives the same random copies on every run, so a failure can be repeated.
        QRandomGenerator random(25);
        for (int k = 0; k < 24; ++k) {
            // Bytes of the directory, or of the compressed topics.
            const qsizetype from = k % 2 ? 0x78 : table + 0x28, to = k % 2 ? 0x400 : good.size();
            // Odd k damages the fixed range 0x78 to 0x400, even k anything from the end of the
            // table to the end of the file. Each copy gets 16 random bytes, positions may repeat.
            QByteArray copy = good;
            for (int i = 0; i < 16; ++i)
                copy[random.bounded(from, to)] = char(random.bounded(256));
            copies.append({"random bytes " + QByteArray::number(k), copy});
        }
        TempFolder folder;
        for (const auto& [name, bytes] : copies) {
            // Every copy is written under the same name, replacing the one before.
            writeFile(folder.file("Quorvale.chm"), bytes);
            QString problem;
            const auto chm = ChmFile::open(folder.file("Quorvale.chm"), &problem);
            // Each copy must either open or come with a reason; a refusal without a problem text
            // fails.
            QVERIFY2(chm || !problem.isEmpty(), name.constData());
            if (name == "block length 0")
                QVERIFY2(!chm && problem.contains("signal"), qPrintable(problem));
        }
        // Through Help > Contents: the message, and the real file opens still.
        ScriptedMessages messages;
        // copies.first() is the "block length 0" copy, which the loop above proved is refused.
        writeFile(folder.file("Quorvale.chm"), copies.first().second);
        QVERIFY(!HelpViewer::Open(folder.file("Quorvale.chm"), nullptr));
        QCOMPARE(messages.texts().value(0), LangText("msg_HelpFileDamaged", "?") + "\r" + QDir::toNativeSeparators(folder.file("Quorvale.chm")));
        // After the refused file the real one still opens with a filled contents tree, so a failed
        // open leaves nothing that blocks the next.
        HelpViewer* viewer = HelpViewer::Open(QStringLiteral(QUORVALE_HELP_FILE), nullptr);
        QVERIFY(viewer && viewer->contentsTree()->topLevelItemCount() > 0);
        viewer->close();
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
