#pragma once
// The file beside a store that keeps the bytes its open could not read, NAME.store.damaged-TIME,
// so that nothing written is destroyed outright. A short text header says where each stretch
// came from; the stretches' bytes follow, one after another in the order listed:
//
//   Penwick store bytes that could not be read
//   from: /home/me/Documents/penwick/entries.store, 20480 bytes
//   span: byte 1024, 19 bytes
//   span: byte 9000, 512 bytes
//   <an empty line, then 19 + 512 bytes>

#include "core/storage/log_replay.h"
#include "core/storage/store_file.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace penwick::damagedbytes {

// A free name for the file beside dataPath, stamped with the local time.
QString newPathFor(const QString& dataPath);

// Copies the spans of data into a new file at path and flushes it to disk. Throws StoreError.
void write(const QString& path, const StoreFile& data, qint64 fileLength, const std::vector<DamagedSpan>& spans);

struct KeptSpan {
    qint64 offset = 0;
    QByteArray bytes;
};

// Reads such a file back. Throws StoreError when path is not one.
std::vector<KeptSpan> read(const QString& path);

} // namespace penwick::damagedbytes
