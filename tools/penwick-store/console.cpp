/*
 * Writes raw bytes and lines to stdout and prefixed messages to stderr; finishOutput flushes
 * stdout at the end so that a failed write can become an exit status.
 */
#include "console.h"

#include <cstdio>

namespace penwick::storetool {

void writeOut(const QByteArray& utf8)
{
    std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stdout);
}

void writeLine(const QString& line)
{
    writeOut(line.toUtf8() + '\n');
}

void report(const QString& message)
{
    // Flushed first so that earlier data appears before the message when both streams share a
    // terminal.
    std::fflush(stdout);
    const QByteArray bytes = QByteArrayLiteral("penwick-store: ") + message.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool finishOutput()
{
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

} // namespace penwick::storetool
