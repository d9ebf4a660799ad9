/*
 * Draws embeds inside a QTextDocument layout and reads their image files on a shared pool of
 * worker threads. The layout calls intrinsicSize and drawObject; both go through imageFor.
 * imageFor returns a cached image, or starts a load for an unknown path and answers null so the
 * placeholder shows meanwhile. A worker reads the file and posts the result through a
 * mutex-guarded Mailbox, which the destructor empties so a late read finds nobody. loaded caches
 * the result, even a null one, and marks that path's embeds dirty so they are laid out again.
 */
#include "core/richtext/embed_renderer.h"

#include "core/richtext/image_file_reader.h"
#include "core/richtext/text_formats.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMutex>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QThreadPool>

#include <memory>

namespace penwick::richtext {

namespace {

// Images wider than this are kept reduced: the editor never shows them larger.
constexpr int kMaxStoredWidth = 2048;
// Space between the placeholder label and its frame, on each side.
constexpr qreal kPadding = 4;

QString imagePath(const QTextFormat& format)
{
    // A non-text "image" value gives an empty path, and so no image.
    const Value path = embedOf(format).value(QStringLiteral("image"));
    return path.isText() ? path.toText() : QString();
}

QFont fontOf(QTextDocument* document, const QTextFormat& format)
{
    // The character's font, with unset properties taken from the document's default font.
    return format.toCharFormat().font().resolve(document->defaultFont());
}

// The threads that read image files. A read stuck on a file system that never answers keeps
// its thread for good, so the pool is never destroyed: nothing waits for it at exit.
QThreadPool& imageReaders()
{
    // Made once, on first use; at most four files are read at the same time.
    static QThreadPool* const pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(4);
        return created;
    }();
    return *pool;
}

} // namespace

// Shared by the renderer and each queued read: the shared_ptr keeps it alive after the renderer is
// gone, and the mutex keeps the destructor from clearing renderer while a read posts to it.
struct EmbedRenderer::Mailbox {
    QMutex mutex;
    EmbedRenderer* renderer = nullptr;  // none once the renderer is gone
};

EmbedRenderer::EmbedRenderer(QTextDocument* document)
    : QObject(document), document_(document), mailbox_(std::make_shared<Mailbox>())
{
    mailbox_->renderer = this;
}

EmbedRenderer::~EmbedRenderer()
{
    // Images read after this point have nobody to go to; those already posted are dropped
    // with this object's pending events.
    QMutexLocker lock(&mailbox_->mutex);
    mailbox_->renderer = nullptr;
}

void EmbedRenderer::install(QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // Keeps the renderer already installed, with its image cache.
    if (layout->handlerForObject(kEmbedObjectType))
        return;
    // Parented to the document, so it is deleted with it.
    layout->registerHandler(kEmbedObjectType, new EmbedRenderer(&document));
}

EmbedRenderer* EmbedRenderer::of(const QTextDocument& document)
{
    // nullptr when no handler is registered or the handler is not an EmbedRenderer.
    return dynamic_cast<EmbedRenderer*>(document.documentLayout()->handlerForObject(kEmbedObjectType));
}

QSizeF EmbedRenderer::fitToWidth(const QSizeF& natural, qreal availableWidth)
{
    // A natural 1000×500 in width 400 gives 400×200; a natural width of 0 or less is returned
    // unchanged rather than divided by.
    if (availableWidth <= 0 || natural.width() <= availableWidth || natural.width() <= 0)
        return natural;
    return {availableWidth, natural.height() * availableWidth / natural.width()};
}

QString EmbedRenderer::placeholderLabel(const QTextFormat& format)
{
    const QString path = imagePath(format);
    if (!path.isEmpty()) {
        const QString name = QFileInfo(path).fileName();
        // A path ending in a separator has no file name, so the whole path is shown.
        return name.isEmpty() ? path : name;
    }
    const ValueMap embed = embedOf(format);
    // The label names the embed's first key: {"video": ...} gives "[video]".
    return embed.isEmpty() ? QStringLiteral("[?]") : QStringLiteral("[%1]").arg(embed.at(0).first.toText());
}

const QImage* EmbedRenderer::imageFor(const QTextFormat& format)
{
    const QString path = imagePath(format);
    if (path.isEmpty())
        return nullptr;
    // Failed reads are cached as null images, so they count as found and are not read again; only
    // an absent path starts a load.
    const auto found = images_.constFind(path);
    if (found == images_.constEnd()) {
        load(path);
        return nullptr;
    }
    return found->isNull() ? nullptr : &found.value();
}

void EmbedRenderer::load(const QString& path)
{
    // The layout asks many times before a read finishes; loading_ queues each path once.
    if (loading_.contains(path))
        return;
    loading_.insert(path);
    // The task captures the shared mailbox rather than this, so it can finish after the renderer
    // is gone.
    imageReaders().start([mailbox = mailbox_, path] {
        const QImage image = readImageFile(path, kMaxStoredWidth);
        // Held across invokeMethod so the destructor cannot clear renderer between the check and
        // the post; loaded then runs on the renderer's thread.
        QMutexLocker lock(&mailbox->mutex);
        if (EmbedRenderer* renderer = mailbox->renderer) {
            QMetaObject::invokeMethod(
                renderer, [renderer, path, image] { renderer->loaded(path, image); }, Qt::QueuedConnection);
        }
    });
}

void EmbedRenderer::loaded(const QString& path, const QImage& image)
{
    // Cached before the relayout below, so the new layout finds the image.
    loading_.remove(path);
    images_.insert(path, image);
    // A failed read leaves the placeholder as it was, so nothing is laid out again.
    if (!image.isNull()) {
        // Lay the embeds of this path out again at the image's size.
        for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                if (format.objectType() == kEmbedObjectType && imagePath(format) == path)
                    document_->markContentsDirty(fragment.position(), fragment.length());
            }
        }
    }
    emit imageLoaded(path);
}

qreal EmbedRenderer::availableWidth(QTextDocument* document, int position) const
{
    // Without a text width (0 or less) images keep their natural size.
    const qreal textWidth = document->textWidth();
    if (textWidth <= 0)
        return 0;
    const QTextBlock block = document->findBlock(position);
    const QTextBlockFormat format = block.blockFormat();
    // The block's indent plus its list's indent, counted in steps of indentWidth.
    int indent = format.indent();
    if (const QTextList* list = block.textList())
        indent += list->format().indent();
    // textWidth 600, margin 4, no block margins, indent 1 at indentWidth 40: 600 - 8 - 40 - 1 =
    // 551; never below 16, however narrow the page.
    const qreal width = textWidth - 2 * document->documentMargin() - format.leftMargin() - format.rightMargin()
        - indent * document->indentWidth() - 1;
    return std::max<qreal>(width, 16);
}

QSizeF EmbedRenderer::intrinsicSize(QTextDocument* document, int position, const QTextFormat& format)
{
    if (const QImage* image = imageFor(format)) {
        QSizeF natural = image->size();
        // Sized in device-independent pixels: 800×600 at ratio 2 lays out as 400×300.
        if (image->devicePixelRatio() > 0)
            natural /= image->devicePixelRatio();
        return fitToWidth(natural, availableWidth(document, position));
    }
    // The placeholder is the label's width and the font's line height, with kPadding on every
    // side.
    const QFontMetricsF metrics(fontOf(document, format));
    return {metrics.horizontalAdvance(placeholderLabel(format)) + 2 * kPadding, metrics.height() + 2 * kPadding};
}

void EmbedRenderer::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int /*position*/,
                               const QTextFormat& format)
{
    painter->save();
    // rect already has the fitted size from intrinsicSize, so the image is scaled into it.
    if (const QImage* image = imageFor(format)) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect, *image);
    } else {
        // Frame and label take the current pen color, faded, so they follow the text color.
        QColor ink = painter->pen().color();
        painter->setFont(fontOf(document, format));
        QColor frame = ink;
        frame.setAlphaF(0.4f);
        painter->setPen(QPen(frame, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel inset keeps the one-pixel frame inside rect.
        painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        ink.setAlphaF(0.7f);
        painter->setPen(ink);
        painter->drawText(rect, Qt::AlignCenter, placeholderLabel(format));
    }
    painter->restore();
}

} // namespace penwick::richtext
