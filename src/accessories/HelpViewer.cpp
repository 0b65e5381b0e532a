/*
 * Shows a compiled help file in a window. HelpBrowser renders the topics and pulls each page,
 * picture and style sheet through loadResource from the ChmFile given by setHelpFile; it keeps
 * help-file links inside itself and sends other links to DesktopServices. HelpViewer builds the
 * toolbar, the contents and index trees and the page, and fills the trees from the file's entries
 * once openFile succeeds. Clicks on the trees become showTopic calls, which set a "chm:" URL on
 * the browser. topicShown runs on every source change to update the window title and to select the
 * matching contents line through m_contentsItems. Open keeps one viewer for the program in a
 * guarded static pointer.
 */
#include "accessories/HelpViewer.h"

#include "i18n/core/Language.h"
#include "shell/DesktopServices.h"
#include "shell/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each tree line stores its topics here; a title line below a keyword holds exactly one.
constexpr int PathRole = Qt::UserRole;        // the topics of an item (QStringList)
// URLs with this scheme are served from the help file; other schemes go to the desktop.
const QString kScheme = QStringLiteral("chm");

// Adds the leading slash that ChmFile paths and m_contentsItems keys use, so "chm:products.html"
// gives "/products.html".
QString PathOf(const QUrl& url)
{
    QString path = url.path();
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return path;
}

// QPointer turns null when the viewer is deleted on close, so Open and Current never see a closed
// window.
QPointer<HelpViewer>& currentViewer()
{
    static QPointer<HelpViewer> viewer;
    return viewer;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The page

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    // Links only emit anchorClicked, so followLink decides where each one goes instead of the
    // browser loading it itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

// Splits at the first '#', so "/stock_raw.html#detail" gives path "/stock_raw.html" and fragment
// "detail"; a path without '#' is used whole.
QUrl HelpBrowser::UrlOf(const QString& path)
{
    QUrl url;
    url.setScheme(kScheme);
    const qsizetype hash = path.indexOf(QLatin1Char('#'));
    url.setPath(hash < 0 ? path : path.left(hash));
    if (hash >= 0)
        url.setFragment(path.mid(hash + 1));
    return url;
}

void HelpBrowser::followLink(const QUrl& link)
{
    QUrl url = link;
    // A relative link is resolved against the shown topic, so "b.html" clicked on
    // "chm:/dir/a.html" becomes "chm:/dir/b.html".
    if (url.isRelative())
        url = source().resolved(link);
    if (url.scheme() == kScheme) {
        // setSource records the step in the browser history that the back and forward buttons use.
        setSource(url);
        return;
    }
    DesktopServices::instance().openUrl(url.toString());
}

// Returns an empty variant when no file is set, the scheme is foreign, or the file holds no such
// path.
QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (!m_chm)
        return {};
    QUrl url = name;
    if (url.isRelative()) {
        const QUrl base(document()->metaInformation(QTextDocument::DocumentUrl));
        // Resolves against the document's own URL when it is a help-file URL, otherwise against
        // the browser's source.
        url = (base.scheme() == kScheme ? base : source()).resolved(name);
    }
    // A URL with no scheme at all is still looked up in the help file.
    if (url.scheme() != kScheme && !url.scheme().isEmpty())
        return {};
    const QByteArray data = m_chm->read(PathOf(url));
    if (data.isNull())
        return {};
    // Pages and style sheets are returned as UTF-8 text; pictures and anything else as raw bytes.
    if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
        return QString::fromUtf8(data);
    return data;
}

// ---------------------------------------------------------------------------------------------
// The window

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    // Deleting on close clears the static pointer, so the next Open builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    // Buttons are added to the bar in call order; their texts come later from ApplyFormLanguage.
    auto button = [&](const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    m_back = button("Button_HelpBack", QStyle::SP_ArrowBack);
    m_forward = button("Button_HelpForward", QStyle::SP_ArrowForward);
    m_home = button("Button_HelpHome", QStyle::SP_DirHomeIcon);
    bar->addStretch(1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabControl_Help"));
    m_contents = new QTreeWidget(m_tabs);
    m_contents->setObjectName(QStringLiteral("TreeView_HelpContents"));
    m_contents->setHeaderHidden(true);
    m_contents->setUniformRowHeights(true);
    // Tab texts are set by ApplyFormLanguage at indexes 0 and 1, so contents must stay first and
    // the index second.
    m_tabs->addTab(m_contents, QString());

    m_indexPage = new QWidget(m_tabs);
    auto* indexLayout = new QVBoxLayout(m_indexPage);
    indexLayout->setContentsMargins(4, 6, 4, 4);
    m_indexLabel = new QLabel(m_indexPage);
    m_indexLabel->setWordWrap(true);
    m_keyword = new QLineEdit(m_indexPage);
    m_keyword->setObjectName(QStringLiteral("Edit_HelpKeyword"));
    m_index = new QTreeWidget(m_indexPage);
    m_index->setObjectName(QStringLiteral("ListBox_HelpIndex"));
    m_index->setHeaderHidden(true);
    m_index->setRootIsDecorated(true);
    m_index->setUniformRowHeights(true);
    indexLayout->addWidget(m_indexLabel);
    indexLayout->addWidget(m_keyword);
    indexLayout->addWidget(m_index, 1);
    // The label's shortcut puts the focus in the keyword field.
    m_indexLabel->setBuddy(m_keyword);
    m_tabs->addTab(m_indexPage, QString());

    m_browser = new HelpBrowser(this);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Label_HelpNote"));
    m_note->setWordWrap(true);
    // The note stays hidden until showContext reports a missing context; showTopic hides it again.
    m_note->hide();
    auto* page = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(m_note);
    pageLayout->addWidget(m_browser, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(page);
    // Only the page grows when the window is resized; 270 and 650 are the starting widths.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({270, 650});
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    // Back and forward stay disabled until the browser reports history in that direction.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    // Before a file is open the Home button does nothing.
    connect(m_home, &QToolButton::clicked, this, [this] {
        if (m_chm)
            showTopic(m_chm->defaultTopic());
    });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    // Back, forward and link steps all pass through topicShown.
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::topicShown);
    connect(m_contents, &QTreeWidget::itemActivated, this, &HelpViewer::openItem);
    connect(m_contents, &QTreeWidget::itemClicked, this, &HelpViewer::openItem);
    connect(m_index, &QTreeWidget::itemActivated, this, &HelpViewer::openItem);
    connect(m_index, &QTreeWidget::itemClicked, this, &HelpViewer::openItem);
    connect(m_keyword, &QLineEdit::textEdited, this, &HelpViewer::findKeyword);
    // Enter opens the line findKeyword selected; with no current line, openItem returns at once.
    connect(m_keyword, &QLineEdit::returnPressed, this, [this] { openItem(m_index->currentItem()); });

    // Before any file is shown, topicShown only sets the default window title.
    ApplyFormLanguage();
    resize(940, 640);
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::ApplyFormLanguage()
{
    m_tabs->setTabText(0, LangText(QStringLiteral("help_contents"), QStringLiteral("Contents")));
    m_tabs->setTabText(1, LangText(QStringLiteral("help_index"), QStringLiteral("Index")));
    m_indexLabel->setText(LangText(QStringLiteral("help_keyword"), QStringLiteral("Type in the keyword to find:")));
    m_back->setText(LangText(QStringLiteral("help_back"), QStringLiteral("Back")));
    m_forward->setText(LangText(QStringLiteral("help_forward"), QStringLiteral("Forward")));
    m_home->setText(LangText(QStringLiteral("help_home"), QStringLiteral("Home")));
    // Rebuilds the window title in the new language.
    topicShown(m_browser->source());
}

void HelpViewer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyFormLanguage();
    QWidget::changeEvent(event);
}

// On failure the file already loaded stays in place, since m_chm is replaced only after a
// successful open.
bool HelpViewer::openFile(const QString& path, QString* problem)
{
    auto chm = ChmFile::open(path, problem);
    if (!chm)
        return false;
    m_chm = std::move(chm);
    m_path = path;
    m_browser->setHelpFile(m_chm.get());
    // Clearing the history and page keeps back and forward from reaching topics of the previous
    // file.
    m_browser->clearHistory();
    m_browser->clear();
    fillContents();
    fillIndex();
    return true;
}

namespace {

// Recursive and depth-first: a null parent makes a top-level line, index adds title lines, and a
// null byPath skips the path map.
QTreeWidgetItem* AddEntry(const HelpEntry& entry, QTreeWidgetItem* parent, QTreeWidget* tree,
                          const ChmFile& chm, bool index, QHash<QString, QTreeWidgetItem*>* byPath)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, entry.name);
    item->setData(0, PathRole, entry.locals);
    // The entry of a topic is its own line rather than the heading above it that leads to it too.
    if (byPath && !entry.locals.isEmpty())
        byPath->insert(entry.locals.first().section(QLatin1Char('#'), 0, 0), item);
    // A keyword of several topics lists them by title below itself.
    if (index && entry.locals.size() > 1) {
        for (const QString& local : entry.locals) {
            auto* topic = new QTreeWidgetItem(item);
            // Reads each topic for its title and falls back to its path when the title comes out
            // empty.
            const QString title = TopicTitle(chm.read(local));
            topic->setText(0, title.isEmpty() ? local : title);
            topic->setData(0, PathRole, QStringList{local});
        }
    }
    for (const HelpEntry& child : entry.children)
        AddEntry(child, item, tree, chm, index, byPath);
    return item;
}

} // namespace

void HelpViewer::fillContents()
{
    m_contents->clear();
    m_contentsItems.clear();
    for (const HelpEntry& e : m_chm->contents())
        AddEntry(e, nullptr, m_contents, *m_chm, false, &m_contentsItems);
    // Only the top-level lines are opened.
    m_contents->expandToDepth(0);
}

void HelpViewer::fillIndex()
{
    m_index->clear();
    // The index builds no path map, so topicShown selects lines in the contents tree only.
    for (const HelpEntry& e : m_chm->index())
        AddEntry(e, nullptr, m_index, *m_chm, true, nullptr);
}

// Selects the first top-level keyword that starts with the typed text in any letter case, so "st"
// finds "Stock"; blank text or no match leaves the selection as it is.
void HelpViewer::findKeyword(const QString& text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return;
    for (int i = 0; i < m_index->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_index->topLevelItem(i);
        if (item->text(0).startsWith(wanted, Qt::CaseInsensitive)) {
            m_index->setCurrentItem(item);
            m_index->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// One topic is shown at once; several topics, or children alone, expand the line and select its
// first child so that Enter opens it; a line with neither does nothing.
void HelpViewer::openItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QStringList locals = item->data(0, PathRole).toStringList();
    if (locals.size() == 1) {
        showTopic(locals.first());
    } else if (locals.size() > 1 || item->childCount() > 0) {
        item->setExpanded(true);
        if (item->childCount() > 0)
            item->treeWidget()->setCurrentItem(item->child(0));
    }
}

void HelpViewer::showContents()
{
    m_tabs->setCurrentIndex(0);
    // The default topic appears only while no page is shown, so switching tabs keeps the current
    // page.
    if (m_browser->source().isEmpty() && m_chm)
        showTopic(m_chm->defaultTopic());
    m_contents->setFocus();
}

void HelpViewer::showIndex()
{
    m_tabs->setCurrentIndex(1);
    if (m_browser->source().isEmpty() && m_chm)
        showTopic(m_chm->defaultTopic());
    m_keyword->setFocus();
    // Selecting the text lets new typing replace the previous keyword.
    m_keyword->selectAll();
}

bool HelpViewer::showContext(int context)
{
    if (context == 0) { // a window without a topic of its own
        showContents();
        return true;
    }
    // Without a file the topic is empty, so the check below stops before calling contains.
    const QString topic = m_chm ? m_chm->topicOfContext(context) : QString();
    if (topic.isEmpty() || !m_chm->contains(topic)) {
        if (m_chm && m_browser->source().isEmpty())
            showTopic(m_chm->defaultTopic());
        m_note->setText(LangText(QStringLiteral("help_nocontext"), QStringLiteral("There is no help topic for help context %1."))
                            .arg(context));
        m_note->show();
        return false;
    }
    // The contents tab shows the line that topicShown selects.
    m_tabs->setCurrentIndex(0);
    showTopic(topic);
    return true;
}

void HelpViewer::showTopic(const QString& path)
{
    // An empty path, such as a missing default topic, is ignored.
    if (path.isEmpty())
        return;
    m_note->hide();
    // The HTML type makes loadResource return the page as text.
    m_browser->setSource(HelpBrowser::UrlOf(path), QTextDocument::HtmlResource);
}

QString HelpViewer::currentTopic() const { return PathOf(m_browser->source()); }

QString HelpViewer::currentTitle() const { return m_browser->documentTitle(); }

// Sets the title as "help name - topic title", for example "Quorvale Help - Products", or the help
// name alone when the topic has no title.
void HelpViewer::topicShown(const QUrl& url)
{
    const QString name = m_chm && !m_chm->title().isEmpty() ? m_chm->title()
                                                            : LangText(QStringLiteral("help_title"), QStringLiteral("Quorvale Help"));
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? name : name + QStringLiteral(" - ") + title);
    if (url.isEmpty())
        return;
    // Looks up the path without its fragment; a topic absent from the contents leaves the
    // selection unchanged.
    if (QTreeWidgetItem* item = m_contentsItems.value(PathOf(url))) {
        // Tree signals are blocked while the selection follows the page.
        QSignalBlocker block(m_contents);
        m_contents->setCurrentItem(item);
        m_contents->scrollToItem(item);
    }
}

HelpViewer* HelpViewer::Current() { return currentViewer().data(); }

HelpViewer* HelpViewer::Open(const QString& path, QWidget* owner)
{
    // The owner is reduced to its top-level window; help asked for from the viewer itself takes
    // the viewer's own owner, so the viewer never owns itself.
    QPointer<HelpViewer>& viewer = currentViewer();
    if (owner)
        owner = owner->window();
    // Help asked for from the viewer itself keeps its owner.
    if (viewer && owner == viewer.data())
        owner = viewer->parentWidget() ? viewer->parentWidget()->window() : nullptr;
    // A different file closes the old viewer and builds a new one.
    if (viewer && viewer->fileName() != path) {
        viewer->close();
        viewer = nullptr;
    }
    if (!viewer) {
        auto* created = new HelpViewer(owner);
        QString problem;
        if (!created->openFile(path, &problem)) {
            delete created;
            // An empty problem means the file is missing and shows the missing-file message;
            // otherwise the damaged-file message names the path.
            if (problem.isEmpty())
                MessageBox::information(LangMsg[29]);
            else
                MessageBox::information(LangText(QStringLiteral("msg_HelpFileDamaged"),
                                                 QStringLiteral("The help file is damaged and cannot be shown:"))
                                        + QLatin1Char('\r') + QDir::toNativeSeparators(path));
            return nullptr;
        }
        viewer = created;
        if (owner) {
            const QRect area = owner->geometry();
            // Centres the viewer over the owner, 30 pixels below its top: an owner at x 100 and
            // 1200 wide with a 940-wide viewer gives x 230; a wider viewer starts at the owner's
            // left edge.
            created->move(area.x() + qMax(0, (area.width() - created->width()) / 2), area.y() + 30);
        }
    } else if (viewer->parentWidget() != owner) {
        // A dialog asking for help owns the viewer while it is open, so the viewer takes input
        // above it; the viewer keeps its place on the screen.
        const QPoint at = viewer->pos();
        // setParent hides the widget, which is why show is called below.
        viewer->setParent(owner, Qt::Window);
        viewer->move(at);
    }
    // Texts are refreshed on every call before the viewer is shown and raised.
    viewer->ApplyFormLanguage();
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}
