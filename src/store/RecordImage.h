#pragma once

#include "store/RecordFile.h"
#include "store/Records.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

// A data file as a whole, in memory: its whole records, read in one pass, and the bytes after the
// last whole record (a damaged tail), which are kept so that writing the image back leaves them
// after the records as they were. Calculations that rewrite a file read its image, change or append
// records, and put the image into a write plan (WritePlan::Replace) for the company session.
template <class R>
struct RecordImage {
    static_assert(IsRecord<R>, "a record is plain bytes");

    std::vector<R> records;
    QByteArray tail; // the bytes after the last whole record; empty in a sound file

    RecordImage() = default;
    // An image of records that no file holds yet (or whose file is known to be sound).
    RecordImage(std::vector<R> r, QByteArray t = QByteArray()) : records(std::move(r)), tail(std::move(t)) {}
    RecordImage(std::initializer_list<R> r) : records(r) {}

    // The image of a file's bytes.
    static RecordImage FromBytes(const QByteArray& bytes)
    {
        RecordImage image;
        const qsizetype n = bytes.size() / qsizetype(sizeof(R));
        image.records.assign(size_t(n), EmptyRecord<R>());
        if (n > 0)
            std::memcpy(static_cast<void*>(image.records.data()), bytes.constData(), size_t(n) * sizeof(R));
        image.tail = bytes.mid(n * qsizetype(sizeof(R)));
        return image;
    }
    // The file at the path, which must exist (throws StoreError).
    // Read straight into the records (the file's bytes are not held twice).
    static RecordImage Read(const QString& path)
    {
        RecordImage image;
        const qint64 read = ReadRecordsOfFile(path, qint64(sizeof(R)), [&image](qint64 n) {
            image.records.resize(size_t(n));
            return reinterpret_cast<char*>(image.records.data());
        }, image.tail);
        image.records.resize(size_t(read));
        return image;
    }
    // The same, or an empty image when there is no file.
    static RecordImage ReadIfExists(const QString& path)
    {
        return QFileInfo::exists(path) ? Read(path) : RecordImage();
    }

    // The file's bytes as the image holds them: the records, then the kept tail.
    QByteArray Bytes() const
    {
        QByteArray bytes;
        bytes.resize(qsizetype(records.size() * sizeof(R)));
        if (!records.empty())
            std::memcpy(bytes.data(), static_cast<const void*>(records.data()), records.size() * sizeof(R));
        bytes.append(tail);
        return bytes;
    }
    // The records, as a vector's.
    size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    R& operator[](size_t i) { return records[i]; }
    const R& operator[](size_t i) const { return records[i]; }
    R& back() { return records.back(); }
    const R& back() const { return records.back(); }
    void push_back(const R& r) { records.push_back(r); }
    auto begin() { return records.begin(); }
    auto end() { return records.end(); }
    auto begin() const { return records.begin(); }
    auto end() const { return records.end(); }
    operator const std::vector<R>&() const { return records; }
};
