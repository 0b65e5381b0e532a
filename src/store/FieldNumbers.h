#pragma once

// The distinct contents of a text field numbered in order of first appearance, in a table of its
// own: a cheap hash of the bytes and open addressing, and the last content met checked first (a
// large file repeats its dates and types record after record). Millions of records look their item,
// date or type up in a few nanoseconds each; each distinct text is then decoded or converted once.

#include "store/FixedString.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <vector>

template <int N>
class FieldNumbers {
public:
    FieldNumbers() { m_slots.assign(64, Slot{}); }

    // The number of the field's content; *isNew tells whether it was met for the first time.
    qint32 number(const FixedString<N>& f, bool* isNew = nullptr) { return number(f.data, f.length(), isNew); }

    qint32 number(const char* data, int len, bool* isNew = nullptr)
    {
        if (isNew)
            *isNew = false;
        if (m_last >= 0 && same(m_keys[size_t(m_last)], data, len))
            return m_last;
        const std::uint64_t h = hash(data, len);
        const size_t mask = m_slots.size() - 1;
        size_t at = size_t(h) & mask;
        // The slot holds the content itself: one memory access finds it.
        while (true) {
            const Slot& slot = m_slots[at];
            if (slot.number < 0)
                break;
            if (same(slot.key, data, len))
                return m_last = slot.number;
            at = (at + 1) & mask;
        }
        const qint32 n = qint32(m_keys.size());
        Key& key = m_keys.emplace_back();
        key.len = std::uint8_t(len);
        std::memcpy(key.data, data, size_t(len));
        m_hashes.push_back(h);
        m_slots[at] = Slot{n, key};
        if (m_keys.size() * 2 > m_slots.size())
            grow();
        if (isNew)
            *isNew = true;
        return m_last = n;
    }

    int size() const { return int(m_keys.size()); }
    const char* data(qint32 n) const { return m_keys[size_t(n)].data; }
    int length(qint32 n) const { return m_keys[size_t(n)].len; }
    QByteArray bytes(qint32 n) const { return QByteArray(data(n), length(n)); }

private:
    struct Key {
        std::uint8_t len = 0;
        char data[N];
    };
    struct Slot {
        qint32 number = -1; // -1: a free slot
        Key key;
    };

    static bool same(const Key& key, const char* data, int len)
    {
        return key.len == len && std::memcmp(key.data, data, size_t(len)) == 0;
    }

    static std::uint64_t hash(const char* data, int len)
    {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ std::uint64_t(len);
        int i = 0;
        for (; i + 8 <= len; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, data + i, 8);
            h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        if (i < len) {
            std::uint64_t w = 0;
            std::memcpy(&w, data + i, size_t(len - i));
            h = (h ^ w) * 0x94D049BB133111EBull;
            h ^= h >> 29;
        }
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 32);
    }

    void grow()
    {
        m_slots.assign(m_slots.size() * 2, Slot{});
        const size_t mask = m_slots.size() - 1;
        for (size_t n = 0; n < m_keys.size(); ++n) {
            size_t at = size_t(m_hashes[n]) & mask;
            while (m_slots[at].number >= 0)
                at = (at + 1) & mask;
            m_slots[at] = Slot{qint32(n), m_keys[n]};
        }
    }

    std::vector<Key> m_keys;
    std::vector<std::uint64_t> m_hashes;
    std::vector<Slot> m_slots; // a power of two of them
    qint32 m_last = -1;
};
