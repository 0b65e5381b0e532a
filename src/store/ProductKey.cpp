/*
 * Builds TextKey values for a product and type, laid out in place, plus their Qt hash.
 */
#include "store/ProductKey.h"

#include <cstring>

TextKey PairKey(const char* product, int productLength, const char* type, int typeLength)
{
    TextKey key;
    // PairKey of "AB" and "X": bytes 2, 1, 'A', 'B', 'X', the rest zero, used 5.
    key.bytes[0] = char(productLength);
    key.bytes[1] = char(typeLength);
    std::memcpy(key.bytes.data() + 2, product, size_t(productLength));
    std::memcpy(key.bytes.data() + 2 + productLength, type, size_t(typeLength));
    key.used = 2 + productLength + typeLength;
    return key;
}

TextKey ReferenceKey(const char* product, int productLength, const char* type, int typeLength)
{
    TextKey key;
    const int length = productLength + 1 + typeLength;
    // ReferenceKey of "AB" and "X": the length 4, then "AB X", used 5.
    key.bytes[0] = char(length);
    std::memcpy(key.bytes.data() + 1, product, size_t(productLength));
    key.bytes[size_t(1 + productLength)] = ' ';
    std::memcpy(key.bytes.data() + 2 + productLength, type, size_t(typeLength));
    key.used = 1 + length;
    return key;
}

// Only the used bytes are hashed; operator== compares all 64, which agrees because the unused
// bytes stay zero.
size_t qHash(const TextKey& key, size_t seed) noexcept { return qHashBits(key.bytes.data(), size_t(key.used), seed); }
