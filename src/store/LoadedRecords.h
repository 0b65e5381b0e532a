#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The records of a data file as a screen last loaded them, so that an Edit or a Delete of a record
// the user picked by its number can make sure the record still holds those bytes when it is
// written (WritePlan::Expect): another program may have changed or removed it in between.
namespace LoadedRecords {

// The whole image of the file (path), records of recordSize bytes, as just read for a screen.
void Remember(const QString& path, int recordSize, const QByteArray& image);
// The bytes of record index (from 0) as loaded; none when the file was not loaded for a screen or
// had no such record.
std::optional<QByteArray> Record(const QString& path, qint64 index);
void Forget(const QString& path);

} // namespace LoadedRecords
