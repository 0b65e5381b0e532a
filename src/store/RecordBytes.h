#pragma once

#include "store/Records.h"

#include <QByteArray>
#include <cstddef>
#include <cstring>
#include <vector>

// The records of a large file as the file holds them, read-only: a reader of a few fields of
// hundreds of thousands of records (the overview) takes them from the bytes one by one instead of
// copying the file into records first (as RecordImage does).
template <class R>
class RecordBytes {
public:
    RecordBytes() = default;
    RecordBytes(const std::vector<R>& records)
    {
        m_bytes.resize(qsizetype(records.size() * sizeof(R)));
        if (!records.empty())
            std::memcpy(m_bytes.data(), static_cast<const void*>(records.data()), records.size() * sizeof(R));
    }
    // The whole records of the bytes (a damaged tail is left out).
    static RecordBytes FromFile(const QByteArray& bytes)
    {
        RecordBytes r;
        r.m_bytes = bytes.left(bytes.size() - bytes.size() % qsizetype(sizeof(R)));
        return r;
    }
    size_t size() const { return size_t(m_bytes.size()) / sizeof(R); }
    bool empty() const { return size() == 0; }
    R at(size_t i) const
    {
        R r;
        std::memcpy(static_cast<void*>(&r), m_bytes.constData() + i * sizeof(R), sizeof(R));
        return r;
    }
    // One field of record i: its bytes at the field's offset.
    template <class F>
    F field(size_t i, size_t offset) const
    {
        F f;
        std::memcpy(static_cast<void*>(&f), m_bytes.constData() + i * sizeof(R) + offset, sizeof(F));
        return f;
    }

private:
    QByteArray m_bytes;
};
