#pragma once
// Writing a whole file so that its name never shows a part of it: the bytes go to a new file
// beside it, reach the disk, and only then take the name over.

#include <QByteArray>
#include <QString>

namespace penwick {

// Writes bytes to a temporary file in path's folder, readable and writable by the user only,
// flushes it to disk, renames it to path (replacing a file there) and flushes the folder, so
// that after a crash path holds either its old content or all of bytes. Throws StoreError
// naming the step and the operating system's reason; the temporary file is removed then.
void writeFileReplacing(const QString& path, const QByteArray& bytes);

} // namespace penwick
