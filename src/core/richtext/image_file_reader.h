#pragma once
// readImageFile: reads the image an embed's path names, without ever waiting on something that
// is not a plain file: a FIFO, a device or a directory is refused before it is opened, and a
// file larger than the cap is refused before it is read. Embedded paths come from stored
// content, so anything may stand there.

#include <QImage>
#include <QString>

namespace penwick::richtext {

// Images bigger than this on disk are not shown (the embed is drawn as a placeholder).
inline constexpr qint64 kMaxImageFileSize = 50 * 1024 * 1024;

// The image in the regular file at path (symbolic links followed), decoded with its orientation
// applied and reduced to maxWidth pixels wide when wider; a null image when path is no regular
// file, is larger than maxFileSize, cannot be read or holds no image Qt can decode. Blocks for
// as long as the file system takes (a hung network mount may never answer): call it off the
// UI thread.
QImage readImageFile(const QString& path, int maxWidth, qint64 maxFileSize = kMaxImageFileSize);

} // namespace penwick::richtext
