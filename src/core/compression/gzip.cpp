/*
 * Compresses and decompresses gzip streams in memory through zlib. compress deflates into one
 * buffer sized by deflateBound in a single Z_FINISH call. decompress checks the gzip magic bytes,
 * then inflates into a buffer that doubles as needed, turning each zlib outcome into a GzipError.
 * The zlib stream is ended on each path before a throw or return.
 */
#include "core/compression/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace penwick::gzip {

namespace {

// Window bits 15 with 16 added: a gzip header and trailer instead of zlib's.
constexpr int kGzipWindowBits = 15 + 16;
// This is both the first size of the output buffer and the free space below which it grows.
constexpr qsizetype kChunk = 256 * 1024;

} // namespace

QByteArray compress(const QByteArray& data, int level)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw GzipError(QStringLiteral("Could not start compressing (zlib %1).").arg(QString::fromLatin1(zlibVersion())));
    QByteArray out;
    // deflateBound is an upper bound on the output, so one deflate call with Z_FINISH is expected
    // to reach Z_STREAM_END.
    out.resize(qsizetype(deflateBound(&stream, uLong(data.size()))));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    // total_out is read before deflateEnd releases the stream.
    const qsizetype written = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END)
        throw GzipError(QStringLiteral("Could not compress the data (zlib error %1).").arg(rc));
    out.resize(written);
    return out;
}

QByteArray decompress(const QByteArray& input)
{
    // 0x1f 0x8b are the gzip magic bytes; inputs shorter than two bytes are rejected here without
    // calling zlib.
    if (input.size() < 2 || quint8(input[0]) != 0x1f || quint8(input[1]) != 0x8b)
        throw GzipError(QStringLiteral("The file is not gzip-compressed."));
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK)
        throw GzipError(QStringLiteral("Could not start decompressing."));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = uInt(input.size());
    QByteArray out;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        const qsizetype used = qsizetype(stream.total_out);
        // Growth trace: the first pass resizes from 0 to 256 KiB; once under 256 KiB is free it
        // grows to 512 KiB, then 1 MiB, and so on.
        if (out.size() - used < kChunk) {
            // Doubling stops once the buffer passes half of INT_MAX, about 1 GiB.
            if (out.size() > std::numeric_limits<int>::max() / 2) {
                inflateEnd(&stream);
                throw GzipError(QStringLiteral("The compressed data unpacks to more than 1 GiB."));
            }
            out.resize(std::max<qsizetype>(out.size() * 2, kChunk));
        }
        // The pointer is recomputed every pass because resize may move the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = uInt(out.size() - used);
        rc = inflate(&stream, Z_NO_FLUSH);
        // With input left, Z_BUF_ERROR only means the output is full and the loop grows it; with
        // no input left, the stream ended before its trailer.
        if (rc == Z_BUF_ERROR && stream.avail_in == 0) {
            inflateEnd(&stream);
            throw GzipError(QStringLiteral("The compressed data ends early: the file is cut short."));
        }
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            const QString reason = stream.msg ? QString::fromLatin1(stream.msg) : QStringLiteral("error %1").arg(rc);
            inflateEnd(&stream);
            throw GzipError(QStringLiteral("The compressed data is damaged (%1).").arg(reason));
        }
    }
    // Leftover input after Z_STREAM_END, such as a second gzip member, is rejected.
    const bool trailing = stream.avail_in != 0;
    out.resize(qsizetype(stream.total_out));
    inflateEnd(&stream);
    if (trailing)
        throw GzipError(QStringLiteral("Unexpected bytes follow the compressed data."));
    return out;
}

} // namespace penwick::gzip
