#pragma once
// EmbedRenderer: draws the embedded objects of a rich-text document inside its layout. An
// image is drawn at its own size, scaled down to the width the text has; an image whose file
// has moved or cannot be read is drawn as a small framed label with its file name; any other
// embed as a framed label naming its kind. Image files are read off the UI thread, so a path
// that never answers (a FIFO, a device, a hung mount) cannot freeze the window.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSizeF>
#include <QTextObjectInterface>

#include <memory>

class QTextDocument;

namespace penwick::richtext {

// Contract: the first time the layout asks about an image path, its file starts loading on a
// worker thread (readImageFile: regular files of up to 50 MB only) and the embed is drawn as the
// placeholder; when the image arrives, the embeds of that path are laid out again at the
// image's size and imageLoaded(path) is emitted. A path that never loads keeps the placeholder.
// Each path is read once for the life of the document.
class EmbedRenderer : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    ~EmbedRenderer() override;

    // Registers a renderer, owned by the document, with the document's layout; does nothing
    // when one is registered already. A QTextEdit showing the document keeps its layout.
    static void install(QTextDocument& document);
    // The renderer installed on document, or nullptr.
    static EmbedRenderer* of(const QTextDocument& document);

    // natural scaled down (keeping its proportions) to fit availableWidth; unchanged when it
    // fits or when the width is unknown (0 or less).
    static QSizeF fitToWidth(const QSizeF& natural, qreal availableWidth);

    // The label drawn for an embed that is not a readable image.
    static QString placeholderLabel(const QTextFormat& format);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

    // Whether the file of path has been read (successfully or not) since it was first asked for.
    bool hasLoaded(const QString& path) const { return images_.contains(path); }

signals:
    void imageLoaded(const QString& path);

private:
    // Where a worker thread hands a read image to the renderer that asked for it, as long as
    // that renderer exists.
    struct Mailbox;

    explicit EmbedRenderer(QTextDocument* document);

    // The image an embed shows; null when it has none, cannot be read or is still loading.
    const QImage* imageFor(const QTextFormat& format);
    void load(const QString& path);
    void loaded(const QString& path, const QImage& image);
    qreal availableWidth(QTextDocument* document, int position) const;

    QTextDocument* document_;
    QHash<QString, QImage> images_;  // by path; a null image for a file that could not be read
    QSet<QString> loading_;
    std::shared_ptr<Mailbox> mailbox_;
};

} // namespace penwick::richtext
