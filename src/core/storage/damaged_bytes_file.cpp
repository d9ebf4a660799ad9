/*
 * Writes and reads the side file that keeps the bytes of a store file that could not be read.
 * newPathFor picks a name beside the store that is not yet taken. write puts a text header listing
 * the source and each span, copies every span's bytes from the store file right after it, and
 * flushes. read checks the title and "from:" lines, collects span lines up to the empty line, then
 * reads each span's bytes in the listed order and rejects any mismatch. Every failure is thrown as
 * a StoreError.
 */
#include "core/storage/damaged_bytes_file.h"

#include "core/storage/store_error.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace penwick::damagedbytes {

namespace {

constexpr char kTitle[] = "Penwick store bytes that could not be read";
constexpr std::size_t kCopyBufferSize = 64000;

[[noreturn]] void notAFile(const QString& path, const QString& why)
{
    throw StoreError(QStringLiteral("\"%1\" is not a file of damaged store bytes: %2").arg(path, why));
}

} // namespace

QString newPathFor(const QString& dataPath)
{
    const QString base = QStringLiteral("%1.damaged-%2")
                             .arg(dataPath, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    QString path = base;
    // Each numbered try is built from base, not from the last try, so a taken "X.damaged-T" leads
    // to "X.damaged-T-2", then "X.damaged-T-3", and suffixes never pile up.
    for (int n = 2; fileops::exists(path); ++n)
        path = QStringLiteral("%1-%2").arg(base).arg(n);
    return path;
}

void write(const QString& path, const StoreFile& data, qint64 fileLength, const std::vector<DamagedSpan>& spans)
{
    // The layout is the title, one from line, one line per span and an empty line; read depends on
    // exactly this order.
    QByteArray header = QByteArray(kTitle) + '\n';
    header += QStringLiteral("from: %1, %2 bytes\n").arg(data.path()).arg(fileLength).toUtf8();
    for (const DamagedSpan& span : spans)
        header += QStringLiteral("span: byte %1, %2 bytes\n").arg(span.offset).arg(span.length).toUtf8();
    header += '\n';

    StoreFile out(path, StoreFile::Mode::ReadWriteCreateTruncate);
    out.writeAt(0, header.constData(), std::size_t(header.size()));
    // written is the output offset. Span bytes follow the header back to back with no separators,
    // so read can split them only by the lengths in the header.
    qint64 written = header.size();
    std::unique_ptr<char[]> buffer(new char[kCopyBufferSize]);
    for (const DamagedSpan& span : spans) {
        // Each span is copied in reads of at most kCopyBufferSize bytes, advancing by what readAt
        // returned. A 150,000-byte span read in full each time takes 64,000, 64,000 and then
        // 22,000 bytes.
        for (qint64 at = span.offset, end = span.offset + span.length; at < end;) {
            const std::size_t got = data.readAt(at, buffer.get(), std::size_t(std::min<qint64>(end - at, kCopyBufferSize)));
            // A read of zero bytes before the span's end means the store file is shorter than the
            // span claims. Stopping here keeps the header's lengths from disagreeing with the
            // bytes written.
            if (got == 0)
                throw StoreError(QStringLiteral("Could not copy the damaged bytes of \"%1\": the file ended at byte %2.")
                                     .arg(data.path())
                                     .arg(at));
            out.writeAt(written, buffer.get(), got);
            written += qint64(got);
            at += qint64(got);
        }
    }
    out.syncData();
}

std::vector<KeptSpan> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Could not open \"%1\": %2").arg(path, file.errorString()));
    // readLine keeps the newline, so trimmed() is needed before comparing the line with the title.
    if (file.readLine().trimmed() != kTitle)
        notAFile(path, QStringLiteral("its first line is not \"%1\".").arg(QLatin1String(kTitle)));
    // Only the prefix of the from line is checked; its path and length are not parsed.
    if (!file.readLine().startsWith("from: "))
        notAFile(path, QStringLiteral("the line \"from: \" is missing."));

    static const QRegularExpression spanLine(QStringLiteral("^span: byte (\\d+), (\\d+) bytes$"));
    std::vector<KeptSpan> spans;
    std::vector<qint64> lengths;
    for (;;) {
        if (file.atEnd())
            notAFile(path, QStringLiteral("the header does not end."));
        // chopped(1) drops the newline, so the empty line that ends the header is the only one
        // that comes out empty here.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.isEmpty())
            break;
        const QRegularExpressionMatch match = spanLine.match(line);
        if (!match.hasMatch())
            notAFile(path, QStringLiteral("\"%1\" is not a span line.").arg(line));
        // Only the offset is stored for now. Each span's bytes are filled in by the second loop,
        // which reads them in header order using the lengths kept beside it.
        spans.push_back({match.captured(1).toLongLong(), {}});
        lengths.push_back(match.captured(2).toLongLong());
    }
    for (std::size_t i = 0; i < spans.size(); ++i) {
        spans[i].bytes = file.read(lengths[i]);
        // A short read means the file ends before the listed lengths are covered.
        if (spans[i].bytes.size() != lengths[i])
            notAFile(path, QStringLiteral("the bytes of span %1 are cut short.").arg(i + 1));
    }
    // Bytes beyond the sum of all span lengths also reject the file, so header and body must match
    // exactly.
    if (!file.atEnd())
        notAFile(path, QStringLiteral("there are more bytes than the spans hold."));
    return spans;
}

} // namespace penwick::damagedbytes
