// penwick-store: looks into one of Penwick's stores, or rescues it, from the command line.

#include "console.h"
#include "edit_commands.h"
#include "read_commands.h"
#include "store_location.h"
#include "tool_error.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <exception>

using namespace penwick::storetool;

namespace {

// The help text, printed to stdout for --help or -h and to stderr when no command is given; it
// also lists the exit statuses the commands return.
const char kUsage[] = R"(Usage: penwick-store COMMAND DIR NAME [KEY [JSON]]

Looks into or rescues one Penwick store: the file DIR/NAME.store (NAME is lower-cased).

Commands:
  dump DIR NAME            Print every key and its value, one JSON object a line, in key
                           order: {"key":"ab","value":"xy"}. Integer keys print as numbers.
  verify DIR NAME          Check every frame and print one "label: value" line each for:
                           frames, live keys, superseded frames, intact (yes/no) and, when
                           damaged, one "damaged span at byte B: N bytes" line for every
                           stretch that cannot be read, "damaged bytes" (their sum) and
                           "last change lost" (the records whose last change lies in the
                           damage, as far as the damaged bytes still name them).
  salvage DIR NAME         Repair a damaged store as Penwick does at start: keep every frame
                           that reads, set the unreadable bytes aside and rewrite the file
                           without them. Prints the damaged spans, "damaged bytes", "records
                           recovered", "last change lost" and "damaged bytes kept in"; an
                           intact store prints "intact: yes" and its "records".
  put DIR NAME KEY JSON    Store the value JSON under the text key KEY.
  delete DIR NAME KEY      Remove the text key KEY.

dump and verify only read the file: they take no lock and change nothing, so they are safe
while Penwick runs, and damage is reported, never repaired. A frame that cannot be read is
stepped over: what follows it is read as usual. salvage, put and delete work through
Penwick's own store engine: they need Penwick closed, salvage a damaged store the way
Penwick does (its unreadable bytes go to DIR/NAME.store.damaged-<time>, a text header that
lists each span's offset and length followed by the bytes), and never create a store.

JSON for put: an integer (no '.', no exponent) is stored as an integer and any other number
as a floating-point number; an array of texts only as a list of texts, any other array as a
list of values; an object as a map with its keys in the order given.

How dump prints values:
  integer                    3
  floating-point number      3.0, 0.25, 1e+300 (always with a '.' or an exponent)
  NaN and infinities         {"$double":"NaN"}, {"$double":"Infinity"}, {"$double":"-Infinity"}
  text, list of texts        "a", ["a","b"]
  list of values, map        [1,"a"], {"k":1} (map keys in stored order)
  map with a non-text key    {"$map":[[1,"one"],["k",2]]}
  bytes (type 5)             {"$bytes":"<base64>"}
  integers (type 6)          {"$integers":[1,2]}
  doubles (type 7)           {"$doubles":[1.0,2.5]}
  booleans (type 8)          {"$booleans":[true,false]}
  references (type 12)       {"$references":{"store":"tags","keys":["a",1]}}
  date-time (type 16)        {"$dateTime":"2024-05-01T12:00:00.000Z","epochMs":1714564800000.0}
  big integer (type 17)      {"$bigInteger":"123456789012345678901234567890"}
  date-time with time zone   {"$dateTimeWithZone":"2024-05-01T12:00:00.000Z",
    (type 18)                 "epochMs":1714564800000.0,"utc":true}
Penwick itself never writes the numbered types; dump shows them so that nothing is hidden.
Date-times print in UTC; one too far from 1970 to print as a date has null as its text.

Exit status:
  0  done; dump also when the store is damaged; salvage also when it repaired damage
  1  verify found damage; salvage, put or delete refused because Penwick has the store open
  2  wrong usage, no such store, invalid JSON, a key or value the store cannot hold,
     a frame whose checksum matches but that cannot be read (salvage cannot repair it),
     salvage could not keep the damaged bytes or rewrite the file, or any other error
)";

// Arguments are read in the local 8-bit encoding, except put's JSON, which is passed on as raw
// bytes for putValue to parse as UTF-8.
QString argument(char* arg) { return QString::fromLocal8Bit(arg); }

ExitStatus usageError(const QString& message)
{
    // Every usage error returns kExitFailed and points at --help instead of printing the whole
    // text.
    report(QStringLiteral("%1 Run \"penwick-store --help\" for usage.").arg(message));
    return kExitFailed;
}

ExitStatus run(int argc, char** argv)
{
    // With no command at all, the usage goes to stderr and the run fails.
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return kExitFailed;
    }
    const QByteArray command(argv[1]);
    // Help goes to stdout and exits 0, so it can be piped.
    if (command == "--help" || command == "-h") {
        writeOut(QByteArray(kUsage));
        return kExitOk;
    }

    struct Command {
        const char* name;
        int arguments;
        const char* form;
    };
    // arguments counts what follows the command: put needs argc 6 (program, put, DIR, NAME, KEY,
    // JSON), so 6 - 2 = 4 matches its entry.
    static const Command commands[] = {
        {"dump", 2, "dump DIR NAME"},
        {"verify", 2, "verify DIR NAME"},
        {"salvage", 2, "salvage DIR NAME"},
        {"put", 4, "put DIR NAME KEY JSON"},
        {"delete", 3, "delete DIR NAME KEY"},
    };
    const Command* found = nullptr;
    // The names are distinct, so at most one entry matches and the loop need not stop early.
    for (const Command& c : commands) {
        if (command == c.name)
            found = &c;
    }
    if (!found)
        return usageError(QStringLiteral("unknown command \"%1\".").arg(argument(argv[1])));
    // Too few and too many arguments are both refused, with the expected form in the message.
    if (argc - 2 != found->arguments)
        return usageError(QStringLiteral("%1 takes %2 arguments: penwick-store %3.")
                              .arg(QLatin1String(found->name))
                              .arg(found->arguments)
                              .arg(QLatin1String(found->form)));

    // At this point the command is one of the five, so anything that is not one of the first four
    // is delete.
    const StoreLocation location = StoreLocation::fromArguments(argument(argv[2]), argument(argv[3]));
    if (command == "dump")
        return dumpStore(location);
    if (command == "verify")
        return verifyStore(location);
    if (command == "salvage")
        return salvageStore(location);
    // argv[4] and argv[5] exist here because the argument count was checked against put's entry.
    if (command == "put")
        return putValue(location, argument(argv[4]), QByteArray(argv[5]));
    return deleteKey(location, argument(argv[4]));
}

} // namespace

int main(int argc, char** argv)
{
    // Stays kExitFailed when an exception other than ToolError ends the run.
    ExitStatus status = kExitFailed;
    try {
        status = run(argc, argv);
    } catch (const ToolError& e) {
        report(e.message());
        status = e.status();
    } catch (const penwick::Error& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QString::fromLocal8Bit(e.what()));
    }
    // Checked on every path, so even a run that succeeded exits with kExitFailed if its stdout
    // could not be written.
    if (!finishOutput()) {
        report(QStringLiteral("could not write the output."));
        return kExitFailed;
    }
    return status;
}
