#include "accessories/ChmFile.h"

#include "store/Cp1252.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <chm_lib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

QString DecodeEntities(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QHash<QString, QString> named{
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", QString(QChar(0xA0))},
    };
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|[A-Za-z]+);"));
    QString out;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString e = m.captured(1);
        bool ok = false;
        uint code = 0;
        if (e.startsWith(QLatin1String("#x")))
            code = e.mid(2).toUInt(&ok, 16);
        else if (e.startsWith(QLatin1Char('#')))
            code = e.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF)
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        else if (named.contains(e))
            out += named.value(e);
        else
            out += m.captured(0);
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

// A path inside the help file, absolute ("/x.html"); links of other kinds are kept as they are.
QString InsidePath(QString local)
{
    local = local.trimmed();
    if (local.isEmpty() || local.contains(QLatin1String("://")) || local.startsWith(QLatin1String("mailto:")))
        return local;
    while (local.startsWith(QLatin1String("./")))
        local.remove(0, 2);
    if (!local.startsWith(QLatin1Char('/')))
        local.prepend(QLatin1Char('/'));
    return local;
}

// The file named by a path inside the help file, without the anchor ("/a.html#part" -> "/a.html");
// the special files of the format start with "#" ("/#SYSTEM") and keep it.
QString FilePart(const QString& path)
{
    QString file = path;
    const qsizetype hash = file.lastIndexOf(QLatin1Char('#'));
    if (hash > 0 && file.at(hash - 1) != QLatin1Char('/'))
        file.truncate(hash);
    if (!file.startsWith(QLatin1Char('/')))
        file.prepend(QLatin1Char('/'));
    return file;
}

QHash<QString, QString> Attributes(const QString& text)
{
    static const QRegularExpression attr(QStringLiteral("([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"));
    QHash<QString, QString> out;
    auto it = attr.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        QString value = m.captured(2);
        if (!m.captured(3).isNull() && m.capturedLength(3))
            value = m.captured(3);
        if (!m.captured(4).isNull() && m.capturedLength(4))
            value = m.captured(4);
        out.insert(m.captured(1).toLower(), DecodeEntities(value));
    }
    return out;
}

// The text of help files written by the build is UTF-8; files of other origin may be in the
// Windows code page, which invalid UTF-8 gives away.
QString DecodeText(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = Cp1252::decode(bytes);
    return text;
}

} // namespace

QList<HelpEntry> ParseSitemap(const QByteArray& html)
{
    const QString text = DecodeText(html);
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z]+)([^>]*)>"));
    QList<HelpEntry> root;
    QList<QList<HelpEntry>*> levels;
    bool inObject = false;
    HelpEntry entry;
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (name == QLatin1String("ul")) {
            if (closing) {
                if (!levels.isEmpty())
                    levels.removeLast();
            } else if (levels.isEmpty()) {
                levels.append(&root);
            } else if (!levels.last()->isEmpty()) {
                levels.append(&levels.last()->last().children);
            } else {
                levels.append(levels.last());
            }
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                const auto a = Attributes(m.captured(3));
                inObject = a.value(QStringLiteral("type")).compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
                entry = HelpEntry();
            } else if (inObject) {
                inObject = false;
                if (!entry.name.isEmpty() || !entry.locals.isEmpty())
                    (levels.isEmpty() ? root : *levels.last()).append(entry);
            }
        } else if (name == QLatin1String("param") && inObject) {
            const auto a = Attributes(m.captured(3));
            const QString key = a.value(QStringLiteral("name")).toLower();
            const QString value = a.value(QStringLiteral("value"));
            if (key == QLatin1String("name") && entry.name.isEmpty())
                entry.name = value.simplified();
            else if (key == QLatin1String("local") && !value.trimmed().isEmpty())
                entry.locals << InsidePath(value);
        }
    }
    return root;
}

QString TopicTitle(const QByteArray& html)
{
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = title.match(DecodeText(html));
    return m.hasMatch() ? DecodeEntities(m.captured(1)).simplified() : QString();
}

QHash<int, QString> ParseContextMap(const QByteArray& text)
{
    QHash<int, QString> map;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        const int eq = line.indexOf('=');
        if (eq <= 0 || line.startsWith('#') || line.startsWith(';'))
            continue;
        bool ok = false;
        const int context = line.left(eq).trimmed().toInt(&ok);
        const QString topic = QString::fromUtf8(line.mid(eq + 1).trimmed());
        if (ok && !topic.isEmpty() && !map.contains(context))
            map.insert(context, InsidePath(topic));
    }
    return map;
}

ChmFile::~ChmFile() = default;

namespace {

// What the reading process may take: the files it hands over, in all, and its time.
constexpr qint64 kMostBytes = 256LL * 1024 * 1024;
constexpr int kMostSeconds = 20;

// Writes all of the bytes to the pipe; false when the reader has gone.
bool WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

struct ReaderState {
    chmFile* file;
    int fd;
    qint64 total;
    bool ok;
};

// Each file of the help file as: length of its path (4 bytes), the path, length of its bytes (8
// bytes), the bytes; a path length of 0 ends the list.
int SendObject(chmFile* file, chmUnitInfo* ui, void* context)
{
    auto* state = static_cast<ReaderState*>(context);
    const quint64 length = ui->length;
    if (length > quint64(kMostBytes) || state->total + qint64(length) > kMostBytes) {
        state->ok = false;
        return CHM_ENUMERATOR_FAILURE;
    }
    std::vector<unsigned char> data(static_cast<size_t>(length));
    if (length > 0 && chm_retrieve_object(file, ui, data.data(), 0, LONGINT64(length)) != LONGINT64(length)) {
        state->ok = false;
        return CHM_ENUMERATOR_FAILURE;
    }
    state->total += qint64(length);
    const quint32 pathLength = quint32(std::strlen(ui->path));
    if (pathLength == 0)
        return CHM_ENUMERATOR_CONTINUE;
    if (!WriteAll(state->fd, &pathLength, sizeof pathLength) || !WriteAll(state->fd, ui->path, pathLength)
        || !WriteAll(state->fd, &length, sizeof length) || !WriteAll(state->fd, data.data(), data.size())) {
        state->ok = false;
        return CHM_ENUMERATOR_FAILURE;
    }
    return CHM_ENUMERATOR_CONTINUE;
}

// The reading process: opens the help file and sends every file in it down the pipe. Its address
// space is kept to what it has plus a little more, and its time to kMostSeconds, so that a damaged
// file ends it (by a signal or an exit status other than 0) rather than filling the machine.
[[noreturn]] void ReadInChild(const QByteArray& path, int fd)
{
    // A fault ends this process at once, whatever handler the program has set for its own.
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM, SIGPIPE})
        std::signal(sig, SIG_DFL);
    ::alarm(kMostSeconds);
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    if (pages > 0) {
        const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + rlim_t(kMostBytes) * 2;
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_AS, &rl);
    }
    chmFile* file = chm_open(path.constData());
    if (!file)
        ::_exit(3);
    ReaderState state{file, fd, 0, true};
    chm_enumerate(file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_SPECIAL | CHM_ENUMERATE_FILES, SendObject, &state);
    const quint32 end = 0;
    if (!state.ok || !WriteAll(fd, &end, sizeof end))
        ::_exit(4);
    chm_close(file);
    ::_exit(0);
}

// The files of the help file at path, read by a process of its own; false with the problem when
// that process could not read them all.
bool ReadAllFiles(const QString& path, QHash<QString, QByteArray>& files, QString& problem)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        problem = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QByteArray encoded = QFile::encodeName(path);
    const pid_t pid = ::fork();
    if (pid < 0) {
        problem = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        ReadInChild(encoded, fds[1]);
    }
    ::close(fds[1]);

    // Everything the reader sends, until it closes the pipe, sends too much or takes too long.
    QByteArray stream;
    QDeadlineTimer deadline(std::chrono::seconds(kMostSeconds + 5));
    bool tooMuch = false, tooLong = false;
    char buffer[65536];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            tooLong = true;
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        stream.append(buffer, n);
        if (stream.size() > kMostBytes + 1024 * 1024) {
            tooMuch = true;
            break;
        }
    }
    ::close(fds[0]);
    if (tooLong || tooMuch)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (tooLong || tooMuch || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (WIFSIGNALED(status) && !tooLong && !tooMuch)
            problem = QStringLiteral("reading it ended with signal %1 (%2)").arg(WTERMSIG(status)).arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
        else if (tooLong)
            problem = QStringLiteral("reading it took longer than %1 seconds").arg(kMostSeconds);
        else if (tooMuch)
            problem = QStringLiteral("it holds more than %1 MB").arg(kMostBytes / (1024 * 1024));
        else
            problem = WEXITSTATUS(status) == 3 ? QStringLiteral("it is not a compiled help file")
                                               : QStringLiteral("its contents cannot be read");
        return false;
    }

    // The files, as the reader sent them.
    qsizetype at = 0;
    for (;;) {
        quint32 pathLength = 0;
        if (at + qsizetype(sizeof pathLength) > stream.size())
            break;
        std::memcpy(&pathLength, stream.constData() + at, sizeof pathLength);
        at += sizeof pathLength;
        if (pathLength == 0)
            return true;
        quint64 length = 0;
        if (at + qsizetype(pathLength) + qsizetype(sizeof length) > stream.size())
            break;
        const QString name = QString::fromUtf8(stream.constData() + at, pathLength);
        at += pathLength;
        std::memcpy(&length, stream.constData() + at, sizeof length);
        at += sizeof length;
        if (length > quint64(stream.size() - at))
            break;
        QByteArray data = length == 0 ? QByteArray("") : stream.mid(at, qsizetype(length));
        at += qsizetype(length);
        files.insert(name.toCaseFolded(), data);
    }
    problem = QStringLiteral("its contents cannot be read");
    files.clear();
    return false;
}

} // namespace

std::unique_ptr<ChmFile> ChmFile::open(const QString& path, QString* problem)
{
    if (problem)
        problem->clear();
    if (!QFileInfo(path).isFile())
        return nullptr;
    std::unique_ptr<ChmFile> chm(new ChmFile);
    QString why;
    if (!ReadAllFiles(path, chm->m_files, why)) {
        if (problem)
            *problem = why;
        return nullptr;
    }
    chm->readSystemFile();
    if (chm->m_contentsFile.isEmpty() || !chm->contains(chm->m_contentsFile))
        chm->m_contentsFile = QStringLiteral("/Quorvale.hhc");
    if (chm->m_indexFile.isEmpty() || !chm->contains(chm->m_indexFile))
        chm->m_indexFile = QStringLiteral("/Quorvale.hhk");
    chm->m_contents = ParseSitemap(chm->read(chm->m_contentsFile));
    chm->m_index = ParseSitemap(chm->read(chm->m_indexFile));
    chm->m_contexts = ParseContextMap(chm->read(QString::fromLatin1(ContextMapName)));
    if (chm->m_defaultTopic.isEmpty() && !chm->m_contents.isEmpty() && !chm->m_contents.first().locals.isEmpty())
        chm->m_defaultTopic = chm->m_contents.first().locals.first();
    return chm;
}

QByteArray ChmFile::read(const QString& path) const
{
    if (path.isEmpty())
        return {};
    return m_files.value(FilePart(path).toCaseFolded());
}

bool ChmFile::contains(const QString& path) const
{
    return !path.isEmpty() && m_files.contains(FilePart(path).toCaseFolded());
}

// The #SYSTEM file: a version word, then records of a 16-bit code, a 16-bit length and the data.
// Code 0 names the contents file, 1 the index file, 2 the default topic and 3 the title.
void ChmFile::readSystemFile()
{
    const QByteArray system = read(QStringLiteral("/#SYSTEM"));
    qsizetype at = 4;
    while (at + 4 <= system.size()) {
        const quint16 code = qFromLittleEndian<quint16>(system.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(system.constData() + at + 2);
        at += 4;
        if (at + length > system.size())
            break;
        QByteArray value = system.mid(at, length);
        at += length;
        const int nul = value.indexOf('\0');
        if (nul >= 0)
            value.truncate(nul);
        const QString text = DecodeText(value);
        switch (code) {
        case 0: m_contentsFile = InsidePath(text); break;
        case 1: m_indexFile = InsidePath(text); break;
        case 2: m_defaultTopic = InsidePath(text); break;
        case 3: m_title = text; break;
        default: break;
        }
    }
}
