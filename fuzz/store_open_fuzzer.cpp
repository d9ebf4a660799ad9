// Opens arbitrary bytes as a store's data file. Either the open succeeds, keeping a prefix of
// the bytes (the damaged rest set aside beside the store) whose every value reads back and
// which reopens unchanged, or it fails with one of the errors a malformed frame is allowed to
// raise. Anything else aborts as a finding.

#include "core/storage/store.h"
#include "core/storage/store_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

using penwick::Store;
using penwick::StoreError;

// What replay may say about an intact frame it cannot decode.
constexpr const char* kMalformedFrameErrors[] = {
    "Unsupported key type. Frame might be corrupted.",
    "Not enough bytes available.",
    "Malformed UTF-8",
    "unknown type",
    "Malformed big integer",
    "nested more than",
};

const QString kStoreName = QStringLiteral("fuzz");

const QString& directory()
{
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        std::abort();
    }
    static const QString path = dir.path();
    return path;
}

QString dataPath() { return directory() + QLatin1Char('/') + kStoreName + QLatin1String(Store::kDataExtension); }

[[noreturn]] void finding(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "\n*** store_open_fuzzer finding: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

void removeEverything()
{
    QDir dir(directory());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        finding("cannot read back a file the store left", path);
    return f.readAll();
}

bool isMalformedFrameError(const QString& message)
{
    for (const char* expected : kMalformedFrameErrors) {
        if (message.contains(QLatin1String(expected)))
            return true;
    }
    return false;
}

std::shared_ptr<Store> openOrFinding(const char* when)
{
    try {
        return Store::open(kStoreName, directory());
    } catch (const std::exception& e) {
        finding(when, QString::fromUtf8(e.what()));
    }
}

void checkEveryValueReads(const Store& store)
{
    for (const penwick::StoreKey& key : store.keys()) {
        try {
            store.get(key);
        } catch (const std::exception& e) {
            finding("get() of a key the replay accepted threw", key.toDisplayString() + QLatin1String(": ")
                                                                     + QString::fromUtf8(e.what()));
        }
    }
}

// The bytes the open cut off must sit in the one side file, byte for byte.
void checkDamagedTailKept(const QByteArray& input, qsizetype kept)
{
    const QStringList sideFiles = QDir(directory()).entryList({kStoreName + QLatin1String(".store.damaged-*")}, QDir::Files);
    if (kept == input.size()) {
        if (!sideFiles.isEmpty())
            finding("an intact file left a damaged-tail file beside it");
        return;
    }
    if (sideFiles.size() != 1)
        finding("a cut tail was not set aside in exactly one file", sideFiles.join(QLatin1String(", ")));
    if (readFile(directory() + QLatin1Char('/') + sideFiles.first()) != input.mid(kept))
        finding("the set-aside tail differs from the bytes cut off");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The engine warns about every damaged file it opens; the fuzzer makes thousands a second.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    removeEverything();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(dataPath());
        if (!f.open(QIODevice::WriteOnly) || f.write(input) != input.size())
            finding("cannot write the input as a data file", dataPath());
    }

    std::shared_ptr<Store> store;
    try {
        store = Store::open(kStoreName, directory());
    } catch (const StoreError& e) {
        if (!isMalformedFrameError(e.message()))
            finding("open failed with an unexpected error", e.message());
        return 0;
    } catch (const std::exception& e) {
        finding("open threw something other than a StoreError", QString::fromUtf8(e.what()));
    }

    const QByteArray kept = readFile(dataPath());
    if (!input.startsWith(kept))
        finding("the data file after open is not a prefix of the input",
                QStringLiteral("input %1 bytes, file %2 bytes").arg(input.size()).arg(kept.size()));
    checkDamagedTailKept(input, kept.size());
    checkEveryValueReads(*store);

    const QList<penwick::StoreKey> keys = store->keys();
    store.reset();
    store = openOrFinding("reopening a store that opened once failed");
    if (store->keys() != keys)
        finding("reopening yields other keys");
    if (readFile(dataPath()) != kept)
        finding("reopening changed the data file");
    store.reset();
    return 0;
}
