#pragma once
// Gzip streams (RFC 1952) in memory, through zlib: backups are written and read as one.

#include "core/error.h"

#include <QByteArray>

namespace penwick::gzip {

// Bytes that are not one whole gzip stream: not gzip at all, damaged, or cut short.
class GzipError : public Error {
public:
    using Error::Error;
};

// One gzip stream of data, deflated at level (0 to 9).
QByteArray compress(const QByteArray& data, int level = 6);

// The data of one whole gzip stream. Throws GzipError when the bytes are not gzip, the stream
// is damaged or ends early, or anything follows it.
QByteArray decompress(const QByteArray& stream);

} // namespace penwick::gzip
