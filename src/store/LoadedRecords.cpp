/*
 * Keeps, for the whole process, the last image of each data file loaded for a screen, keyed by its
 * cleaned absolute path, so that two spellings of one path find the same image.
 */
#include "store/LoadedRecords.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace LoadedRecords {

namespace {

struct Image {
    int recordSize = 0;
    QByteArray bytes;
};

QHash<QString, Image>& images()
{
    static QHash<QString, Image> loaded;
    return loaded;
}

QString key(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

void Remember(const QString& path, int recordSize, const QByteArray& image)
{
    if (recordSize > 0)
        images().insert(key(path), {recordSize, image});
}

std::optional<QByteArray> Record(const QString& path, qint64 index)
{
    const auto it = images().constFind(key(path));
    // The record must lie wholly inside the image: with records of 142 bytes and an image of 284,
    // indices 0 and 1 are found and index 2 (3 × 142 = 426 > 284) is not.
    if (it == images().constEnd() || index < 0 || (index + 1) * it->recordSize > it->bytes.size())
        return std::nullopt;
    return it->bytes.mid(index * it->recordSize, it->recordSize);
}

void Forget(const QString& path) { images().remove(key(path)); }

} // namespace LoadedRecords
