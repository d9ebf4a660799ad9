#pragma once
// EmbedRenderer: draws the embedded objects of a rich-text document inside its layout. An
// image is drawn at its own size, scaled down to the width the text has; an image whose file
// has moved or cannot be read is drawn as a small framed label with its file name; any other
// embed as a framed label naming its kind.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QTextObjectInterface>

class QTextDocument;

namespace penwick::richtext {

class EmbedRenderer : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Registers a renderer, owned by the document, with the document's layout; does nothing
    // when one is registered already. A QTextEdit showing the document keeps its layout.
    static void install(QTextDocument& document);

    // natural scaled down (keeping its proportions) to fit availableWidth; unchanged when it
    // fits or when the width is unknown (0 or less).
    static QSizeF fitToWidth(const QSizeF& natural, qreal availableWidth);

    // The label drawn for an embed that is not a readable image.
    static QString placeholderLabel(const QTextFormat& format);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    explicit EmbedRenderer(QObject* parent) : QObject(parent) {}

    // The image an embed shows, read once per path; null when it has none or cannot be read.
    const QImage* imageFor(const QTextFormat& format);
    qreal availableWidth(QTextDocument* document, int position) const;

    QHash<QString, QImage> images_;  // by path; a null image for a file that could not be read
};

} // namespace penwick::richtext
