#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// One entry of a help file's contents tree or keyword index: the text shown, the topics it leads
// to (paths inside the help file, such as "/stock_raw.html#detail"), and the entries below it.
struct HelpEntry {
    QString name;
    QStringList locals;
    QList<HelpEntry> children;
};

// Reads the contents tree or the keyword index of a compiled help file: nested lists of
// <object type="text/sitemap"> blocks with "Name" and "Local" parameters. Paths are made absolute
// inside the file (a leading "/").
QList<HelpEntry> ParseSitemap(const QByteArray& html);

// The title of a topic: the text of its <title> element, entities decoded, blanks collapsed.
QString TopicTitle(const QByteArray& html);

// The context map of the help file: lines "number=topic path"; other lines are ignored.
QHash<int, QString> ParseContextMap(const QByteArray& text);

// A compiled help file (Quorvale.chm) opened for reading: its files, its contents tree, its
// keyword index, its default topic and the topic of each help context number.
//
// The file is read whole when it is opened, by a process of its own: the library that decodes the
// format trusts the file's numbers (a block length of 0 divides by zero, a wrong offset reads past
// a buffer, a wrong size allocates gigabytes), so a damaged file may end the process that reads it,
// and that must never be the program.
class ChmFile {
public:
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    // Null when the file cannot be opened as a compiled help file: `problem` (when given) is then
    // empty for a file that does not exist, otherwise it says what went wrong reading it.
    static std::unique_ptr<ChmFile> open(const QString& path, QString* problem = nullptr);

    // The bytes of a file inside the help file ("/products.html"); null when there is none.
    QByteArray read(const QString& path) const;
    bool contains(const QString& path) const;

    QString title() const { return m_title; }
    QString defaultTopic() const { return m_defaultTopic; }
    const QList<HelpEntry>& contents() const { return m_contents; }
    const QList<HelpEntry>& index() const { return m_index; }
    // The topic of a help context number; empty when the number has none.
    QString topicOfContext(int context) const { return m_contexts.value(context); }

    // The name of the file with the context map that the build puts into the help file.
    static constexpr const char* ContextMapName = "/context.map";

private:
    ChmFile() = default;
    void readSystemFile();

    // The files inside, by their case-folded paths ("/#system", "/products.html"): names inside a
    // help file match in any letter case.
    QHash<QString, QByteArray> m_files;
    QString m_title;
    QString m_defaultTopic;
    QString m_contentsFile;
    QString m_indexFile;
    QList<HelpEntry> m_contents;
    QList<HelpEntry> m_index;
    QHash<int, QString> m_contexts;
};
