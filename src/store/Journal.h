#pragma once

#include "store/WritePlan.h"

#include <QByteArray>

// The journal of a company: the whole plan of the write in progress, written and synced before any
// data file is touched, so that the next open of the company can complete the write (a committed
// journal) or knows that nothing was changed yet (any other).
//
// Layout (numbers little-endian):
//     "QVJRNL01"                                  8 bytes
//     operation code, detail                      each a u16 length and UTF-8 bytes
//     u32 number of changes, then per change:
//         u8 kind (0 records, 1 replace, 2 create), the file name (u16 length, UTF-8)
//         records: u32 record size, u32 count, then per record u64 index and its bytes
//         replace: u64 size and the 32-byte SHA-256 of the new contents (which wait in the
//                  temporary file of the file's name)
//     the 32-byte SHA-256 of everything before it
//     "QVCOMMIT"                                  the commit mark
// The journal is committed when it ends in the mark, its checksum matches and every part reads.
namespace Journal {

QByteArray Digest(const QByteArray& bytes);

// The journal of a plan (the digests of replaced contents are worked out here).
QByteArray Encode(const WritePlan& plan);

struct Contents {
    bool committed = false;
    // Committed: the plan (replaced files with their size and digest, no contents). Otherwise the
    // operation and detail when the start of the journal still reads, else Operation::Write.
    WritePlan plan;
};
Contents Decode(const QByteArray& bytes);

} // namespace Journal
