#pragma once

// The hash key of a product and type: the two texts as the record fields hold them (Windows-1252),
// compared exactly, held in place so that building one and looking it up allocate nothing.

#include "store/FixedString.h"

#include <QByteArray>
#include <QHashFunctions>
#include <array>

// A short text key held in place: a header of lengths, then the texts, the rest zero.
struct TextKey {
    std::array<char, 64> bytes{};
    int used = 0; // bytes in use
    bool operator==(const TextKey& other) const { return bytes == other.bytes; }
};
size_t qHash(const TextKey& key, size_t seed = 0) noexcept;

// The key of a product and type: both lengths, then both texts (together at most 62 bytes; the
// record fields hold at most 30 and 20).
TextKey PairKey(const char* product, int productLength, const char* type, int typeLength);
inline TextKey PairKey(const QByteArray& product, const QByteArray& type)
{
    return PairKey(product.constData(), int(product.size()), type.constData(), int(type.size()));
}
template <int N, int M>
TextKey PairKey(const FixedString<N>& product, const FixedString<M>& type)
{
    return PairKey(product.data, product.length(), type.data, type.length());
}

// The product reference of the composition file as a key: the length of "name type", then that
// text (the name, one blank, the type), compared as one text.
TextKey ReferenceKey(const char* product, int productLength, const char* type, int typeLength);
