#pragma once

#include "store/RecordFile.h"
#include "store/RecordImage.h"
#include "store/StoreError.h"
#include "store/WritePlan.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

// The ways every screen reaches the data files: reading begins by opening the file afresh; a change
// is put into a write plan for the company session.

// Load all: calls onRecord(k, record) for k = 1, 2, ... in file order and returns the number of
// records. The file must exist.
template <class R, class F>
qint64 LoadAll(const QString& path, F&& onRecord)
{
    RecordFile<R> file(path);
    R buffer = EmptyRecord<R>();
    qint64 k = 0;
    while (!file.AtEndOfRecords()) {
        ++k;
        file.ReadNextRecord(buffer);
        onRecord(k, static_cast<const R&>(buffer));
    }
    return k;
}

// Every whole record of the file, read in one pass (the damaged tail, if any, is left out).
template <class R>
std::vector<R> ReadAllRecords(const QString& path)
{
    return RecordImage<R>::Read(path).records;
}

// The same, or nothing when the file does not exist.
template <class R>
std::vector<R> ReadAllRecordsIfExists(const QString& path)
{
    return RecordImage<R>::ReadIfExists(path).records;
}

// Nested scan on the handle of an outer scan: notes the position, reads the whole file again
// through the same handle, then returns to the noted place.
template <class R, class F>
void NestedScan(RecordFile<R>& file, F&& onRecord)
{
    const qint64 noted = file.RecordPosition();
    const QString path = file.Path();
    file.OpenRecordFile(path);
    R buffer = EmptyRecord<R>();
    while (!file.AtEndOfRecords()) {
        file.ReadNextRecord(buffer);
        onRecord(static_cast<const R&>(buffer));
    }
    file.SeekRecord(noted);
}

// The index an append to the data file of the folder goes to in the plan: after the file's whole
// records (none when it does not exist) and after what the plan appends to it already.
template <class R>
qint64 AppendIndex(const WritePlan& plan, const QString& folder, const QString& file)
{
    return plan.AppendIndex(file, int(sizeof(R)), QFileInfo(folder + file).size() / qint64(sizeof(R)));
}

// Append: the record goes after the last whole record of the file (which is made when missing).
template <class R>
void PlanAppend(WritePlan& plan, const QString& folder, const QString& file, const R& record)
{
    plan.Put(file, AppendIndex<R>(plan, folder, file), record);
}

// Removes record number index (from 0) of the file, keeping it dense: the file is replaced whole
// without it (the bytes of a damaged tail stay after the records).
template <class R>
void PlanRemoveRecordAt(WritePlan& plan, const QString& folder, const QString& file, qint64 index)
{
    RecordImage<R> image = RecordImage<R>::Read(folder + file);
    if (index < 0 || index >= qint64(image.size()))
        throw StoreError(QStringLiteral("No record %1 in \"%2\" (%3 records)")
                             .arg(index + 1)
                             .arg(QDir::toNativeSeparators(folder + file))
                             .arg(image.size()));
    image.records.erase(image.records.begin() + qsizetype(index));
    plan.Replace(file, image);
}
