#pragma once
// Output of penwick-store: data on stdout, messages on stderr prefixed with the tool's name,
// both UTF-8.

#include <QByteArray>
#include <QString>

namespace penwick::storetool {

void writeOut(const QByteArray& utf8);
void writeLine(const QString& line);
// Writes "penwick-store: message" and a newline to stderr.
void report(const QString& message);
// Flushes stdout; false when the output could not be written.
bool finishOutput();

} // namespace penwick::storetool
