// Writes the fuzzer's seed corpus: small data files built byte by byte, which between them
// hold every value type a store can read, integer and text keys, overwrites, a deletion and a
// damaged tail, and one value nested too deep. Each file is opened afterwards to prove replay
// reads (or refuses) what was meant.
//   store_seed_corpus OUTPUT_DIRECTORY

#include "core/storage/frame_format.h"
#include "core/storage/store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::string;
using Type = penwick::Value::Type;

// Every helper returns raw bytes, so a seed file is simply these pieces joined end to end.
Bytes u8(std::uint8_t v) { return Bytes(1, char(v)); }
// Little-endian order: 0x01020304 becomes the bytes 04 03 02 01.
Bytes u32(std::uint32_t v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
// Copies the double's eight bytes in the host's byte order.
Bytes f64(double d)
{
    Bytes out(8, '\0');
    std::memcpy(out.data(), &d, 8);
    return out;
}
// A four-byte length that counts bytes, not characters, followed by the bytes themselves.
Bytes sized(const Bytes& utf8) { return u32(std::uint32_t(utf8.size())) + utf8; }

// Keys.
Bytes textKey(const Bytes& utf8) { return u8(1) + u8(std::uint8_t(utf8.size())) + utf8; }
// Type byte 0 and four bytes for an integer key, whereas a text key uses type byte 1 and a single
// length byte.
Bytes integerKey(std::uint32_t n) { return u8(0) + u32(n); }

// Values, by type byte.
Bytes null() { return u8(0); }
// Integers are written as an eight-byte double after type byte 1, the same payload a double
// carries under byte 2.
Bytes integer(double n) { return u8(1) + f64(n); }
Bytes floating(double d) { return u8(2) + f64(d); }
Bytes boolean(bool b) { return u8(3) + u8(b ? 1 : 0); }
Bytes text(const Bytes& utf8) { return u8(4) + sized(utf8); }
// Raw bytes are laid out like text and differ only in the type byte, so embedded zero bytes are
// kept.
Bytes bytes(const Bytes& raw) { return u8(5) + sized(raw); }
// The type byte, the element count, then one eight-byte double per element.
Bytes integers(const std::vector<double>& list)
{
    Bytes out = u8(6) + u32(std::uint32_t(list.size()));
    for (double d : list)
        out += f64(d);
    return out;
}
Bytes doubles(const std::vector<double>& list)
{
    Bytes out = u8(7) + u32(std::uint32_t(list.size()));
    for (double d : list)
        out += f64(d);
    return out;
}
// One byte per element: 1 for true, 0 for false.
Bytes booleans(const std::vector<bool>& list)
{
    Bytes out = u8(8) + u32(std::uint32_t(list.size()));
    for (bool b : list)
        out += u8(b ? 1 : 0);
    return out;
}
// Each element carries its own four-byte length.
Bytes texts(const std::vector<Bytes>& list)
{
    Bytes out = u8(9) + u32(std::uint32_t(list.size()));
    for (const Bytes& s : list)
        out += sized(s);
    return out;
}
// Items are already encoded values with their own type bytes, which is what lets lists nest inside
// lists.
Bytes list(const std::vector<Bytes>& items)
{
    Bytes out = u8(10) + u32(std::uint32_t(items.size()));
    for (const Bytes& item : items)
        out += item;
    return out;
}
// Each map key here is a whole encoded value, text or integer, not a store key.
Bytes map(const std::vector<std::pair<Bytes, Bytes>>& pairs)
{
    Bytes out = u8(11) + u32(std::uint32_t(pairs.size()));
    for (const auto& [k, v] : pairs)
        out += k + v;
    return out;
}
// The count comes before the store name, whose length fits in one byte; then come the store keys,
// in key encoding.
Bytes references(const Bytes& storeName, const std::vector<Bytes>& keys)
{
    Bytes out = u8(12) + u32(std::uint32_t(keys.size())) + u8(std::uint8_t(storeName.size())) + storeName;
    for (const Bytes& key : keys)
        out += key;
    return out;
}
// Milliseconds as a double after type byte 16.
Bytes dateTime(double ms) { return u8(16) + f64(ms); }
// The digits are stored as text with a one-byte length.
Bytes bigInteger(const Bytes& digits) { return u8(17) + u8(std::uint8_t(digits.size())) + digits; }
// The trailing byte is 1 for UTC.
Bytes dateTimeWithZone(double ms, bool utc) { return u8(18) + f64(ms) + u8(utc ? 1 : 0); }

// A frame: length, key, value (none for a deletion), CRC-32 of everything before it.
Bytes frame(const Bytes& key, const Bytes& value = Bytes())
{
    // The length counts its own four bytes and the checksum's, so textKey a (3 bytes) with
    // integer(1) (9 bytes) gives 4 + 3 + 9 + 4 = 20.
    Bytes out = u32(std::uint32_t(4 + key.size() + value.size() + 4)) + key + value;
    // The CRC-32 also covers the length field, since it is computed over everything built so far.
    return out + u32(penwick::frameformat::crc32(out.data(), out.size()));
}

struct Seed {
    // The name the file is written under in the output directory.
    const char* file;
    // The exact bytes, used both for the replay check and for the corpus file.
    Bytes content;
    std::vector<std::pair<penwick::StoreKey, Type>> live;  // what replay must find, in key order
    const char* refusal = nullptr;                           // or the error open must fail with
};

// Builds each seed together with the state replay must reach; each expected key list is in the
// order keys() returns, because the check compares them position by position.
std::vector<Seed> seeds()
{
    // One timestamp in milliseconds, shared by both date-time types and the damaged tail.
    const double created = 1767348672123.0;  // 2026-01-02T10:11:12.123 UTC
    std::vector<Seed> out;

    // One frame per scalar type, plus an integer key holding empty text; the expected list puts
    // the integer key first and the text keys after it in alphabetical order.
    out.push_back({"scalars.store",
                   frame(textKey("null"), null()) + frame(textKey("integer"), integer(-42))
                       + frame(textKey("double"), floating(3.25)) + frame(textKey("bool"), boolean(true))
                       + frame(textKey("text"), text("h\xC3\xA9llo, \xE6\x97\xA5\xE8\xA8\x98 \xF0\x9F\x8C\xBF"))
                       + frame(textKey("bytes"), bytes(Bytes("\x00\xFF\x10", 3)))
                       + frame(textKey("date-time"), dateTime(created))
                       + frame(textKey("big-integer"), bigInteger("-123456789012345678901234567890"))
                       + frame(textKey("date-time-zone"), dateTimeWithZone(created, true))
                       + frame(integerKey(7), text("")),
                   {{penwick::StoreKey(7u), Type::Text},
                    {"big-integer", Type::BigInteger},
                    {"bool", Type::Bool},
                    {"bytes", Type::Bytes},
                    {"date-time", Type::DateTime},
                    {"date-time-zone", Type::DateTimeWithZone},
                    {"double", Type::Double},
                    {"integer", Type::Integer},
                    {"null", Type::Null},
                    {"text", Type::Text}}});

    // An empty text list still reads back as TextList, and the mixed list nests one list with an
    // element and one empty list.
    out.push_back({"lists.store",
                   frame(textKey("integers"), integers({1, -2, 4503599627370496.0}))
                       + frame(textKey("doubles"), doubles({0.5, -1e300}))
                       + frame(textKey("booleans"), booleans({true, false, true}))
                       + frame(textKey("texts"), texts({"a", "\xC3\x9F", "\xF0\x9F\x8E\xB6", ""}))
                       + frame(textKey("list"), list({null(), integer(1), text("x"), list({boolean(false)}), list({})}))
                       + frame(textKey("empty"), texts({})),
                   {{"booleans", Type::BoolList},
                    {"doubles", Type::DoubleList},
                    {"empty", Type::TextList},
                    {"integers", Type::IntegerList},
                    {"list", Type::List},
                    {"texts", Type::TextList}}});

    const Bytes entryId = "5f0c6a52-3f3e-4d7a-9a4c-1b2e3d4f5a6b";
    // The map mixes text keys with one integer key, whose value nests a map holding a list of a
    // double and a big integer.
    const Bytes entry = map({
        {text("id"), text(entryId)},
        {text("journalId"), text("0e8b9c1d-2a3b-4c5d-8e6f-7a8b9c0d1e2f")},
        {text("title"), text("Caf\xC3\xA9 by the river")},
        {text("content"), text("{\"ops\":[{\"insert\":\"Caf\xC3\xA9 by the river\\n\"}]}")},
        {text("plainText"), text("Caf\xC3\xA9 by the river")},
        {text("tags"), texts({"travel", "\xE5\xA4\xA2"})},
        {text("mood"), null()},
        {text("isPinned"), boolean(false)},
        {text("isBookmarked"), boolean(false)},
        {text("createdAt"), text("2026-01-02T10:11:12.123")},
        {text("modifiedAt"), text("2026-01-02T10:11:12.123")},
        {integer(3), map({{text("nested"), list({floating(1.5), bigInteger("99")})}})},
    });
    // The reference list names the store entries and holds one integer key and one text key.
    out.push_back({"entry-and-references.store",
                   frame(textKey(entryId), entry)
                       + frame(textKey("journal-entries"), references("entries", {integerKey(3), textKey(entryId)})),
                   {{penwick::StoreKey(QString::fromStdString(entryId)), Type::Map},
                    {"journal-entries", Type::ReferenceList}}});

    // Overwrites and a deletion: only the last write of each key counts.
    out.push_back({"history.store",
                   frame(integerKey(1), text("first")) + frame(integerKey(2), boolean(true))
                       + frame(integerKey(1), text("second")) + frame(integerKey(2))
                       + frame(textKey("settings"), map({{text("theme"), text("dark")}}))
                       + frame(textKey("settings"), map({{text("theme"), text("light")}, {text("theme"), text("dim")}})),
                   {{penwick::StoreKey(1u), Type::Text}, {"settings", Type::Map}}});

    // Lists nested as deep as a value may be; one level more is refused.
    Bytes deep = null();
    // Starting from null, 512 wraps give 512 levels of list.
    for (int i = 0; i < 512; ++i)
        deep = list({deep});
    out.push_back({"deepest-nesting.store", frame(textKey("deep"), deep), {{"deep", Type::List}}});
    // No live keys are expected; the check passes only if open throws with this text somewhere in
    // its message.
    out.push_back({"too-deep-nesting.store", frame(textKey("deep"), list({deep})), {}, "nested more than"});

    // Two whole frames, then a frame cut short by a crash mid-write.
    const Bytes torn = frame(textKey("torn"), text("never finished"));
    // The surviving half of the torn frame still holds its length field, which reaches past the
    // end of the file; open must still succeed, with only a and b.
    out.push_back({"damaged-tail.store",
                   frame(textKey("a"), integer(1)) + frame(textKey("b"), dateTime(created))
                       + torn.substr(0, torn.size() / 2),
                   {{"a", Type::Integer}, {"b", Type::DateTime}}});
    return out;
}

// Opens a copy of the seed and compares what replay found with what was meant.
bool replaysAsMeant(const Seed& seed)
{
    // The temporary directory and the copy inside it are removed when dir goes out of scope.
    QTemporaryDir dir;
    // Store::open below is given the name seed and this directory, so the copy is given the
    // matching file name.
    const QString path = dir.path() + QLatin1String("/seed.store");
    QFile f(path);
    // A short write counts as a failed seed.
    if (!f.open(QIODevice::WriteOnly) || f.write(seed.content.data(), qint64(seed.content.size())) != qint64(seed.content.size()))
        return false;
    f.close();
    std::shared_ptr<penwick::Store> store;
    try {
        store = penwick::Store::open(QStringLiteral("seed"), dir.path());
    } catch (const std::exception& e) {
        // A refusal is recognised by substring; any other exception, or an exception from a seed
        // that expected none, is a failure.
        if (seed.refusal && std::strstr(e.what(), seed.refusal))
            return true;
        std::fprintf(stderr, "%s: %s\n", seed.file, e.what());
        return false;
    }
    // Opening without an error is a failure when a refusal was expected.
    if (seed.refusal) {
        std::fprintf(stderr, "%s: opened, expected a refusal\n", seed.file);
        return false;
    }
    const QList<penwick::StoreKey> keys = store->keys();
    // The key count is checked first, so the loop below can index the expected list by position.
    if (keys.size() != qsizetype(seed.live.size())) {
        std::fprintf(stderr, "%s: %lld keys, expected %zu\n", seed.file, static_cast<long long>(keys.size()), seed.live.size());
        return false;
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto& [key, type] = seed.live[std::size_t(i)];
        // Both the key at each position and the type its value reads back as must match.
        if (!(keys[i] == key) || store->get(key).type() != type) {
            std::fprintf(stderr, "%s: key %s is not the expected %s\n", seed.file,
                         keys[i].toDisplayString().toUtf8().constData(),
                         penwick::Value::typeName(type).toUtf8().constData());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Exits with 2 on wrong usage, as distinct from 1 for failed seeds.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    // All Qt log messages are dropped, so the output holds only this program's own lines.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    // Creates the directory along with any missing parents.
    QDir().mkpath(outDir);
    int failures = 0;
    // A seed is written to the corpus only after it replays as meant; a failure is counted and the
    // loop moves on to the next seed.
    for (const Seed& seed : seeds()) {
        if (!replaysAsMeant(seed)) {
            ++failures;
            continue;
        }
        QFile f(outDir + QLatin1Char('/') + QLatin1String(seed.file));
        if (!f.open(QIODevice::WriteOnly) || f.write(seed.content.data(), qint64(seed.content.size())) != qint64(seed.content.size())) {
            std::fprintf(stderr, "cannot write %s\n", seed.file);
            ++failures;
            continue;
        }
        // Each written seed is listed on standard output with its size.
        std::printf("%s: %zu bytes\n", seed.file, seed.content.size());
    }
    // Nonzero if any seed failed its check or could not be written.
    return failures == 0 ? 0 : 1;
}
