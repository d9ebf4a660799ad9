#include "core/richtext/embed_renderer.h"

#include "core/richtext/text_formats.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace penwick::richtext {

namespace {

// Images wider than this are kept reduced: the editor never shows them larger.
constexpr int kMaxStoredWidth = 2048;
constexpr qreal kPadding = 4;

QString imagePath(const QTextFormat& format)
{
    const Value path = embedOf(format).value(QStringLiteral("image"));
    return path.isText() ? path.toText() : QString();
}

QFont fontOf(QTextDocument* document, const QTextFormat& format)
{
    return format.toCharFormat().font().resolve(document->defaultFont());
}

} // namespace

void EmbedRenderer::install(QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    if (layout->handlerForObject(kEmbedObjectType))
        return;
    layout->registerHandler(kEmbedObjectType, new EmbedRenderer(&document));
}

QSizeF EmbedRenderer::fitToWidth(const QSizeF& natural, qreal availableWidth)
{
    if (availableWidth <= 0 || natural.width() <= availableWidth || natural.width() <= 0)
        return natural;
    return {availableWidth, natural.height() * availableWidth / natural.width()};
}

QString EmbedRenderer::placeholderLabel(const QTextFormat& format)
{
    const QString path = imagePath(format);
    if (!path.isEmpty()) {
        const QString name = QFileInfo(path).fileName();
        return name.isEmpty() ? path : name;
    }
    const ValueMap embed = embedOf(format);
    return embed.isEmpty() ? QStringLiteral("[?]") : QStringLiteral("[%1]").arg(embed.at(0).first.toText());
}

const QImage* EmbedRenderer::imageFor(const QTextFormat& format)
{
    const QString path = imagePath(format);
    if (path.isEmpty())
        return nullptr;
    auto found = images_.constFind(path);
    if (found == images_.constEnd()) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        if (size.width() > kMaxStoredWidth)
            reader.setScaledSize(size.scaled(kMaxStoredWidth, size.height(), Qt::KeepAspectRatio));
        found = images_.insert(path, reader.read());
    }
    return found->isNull() ? nullptr : &found.value();
}

qreal EmbedRenderer::availableWidth(QTextDocument* document, int position) const
{
    const qreal textWidth = document->textWidth();
    if (textWidth <= 0)
        return 0;
    const QTextBlock block = document->findBlock(position);
    const QTextBlockFormat format = block.blockFormat();
    int indent = format.indent();
    if (const QTextList* list = block.textList())
        indent += list->format().indent();
    const qreal width = textWidth - 2 * document->documentMargin() - format.leftMargin() - format.rightMargin()
        - indent * document->indentWidth() - 1;
    return std::max<qreal>(width, 16);
}

QSizeF EmbedRenderer::intrinsicSize(QTextDocument* document, int position, const QTextFormat& format)
{
    if (const QImage* image = imageFor(format)) {
        QSizeF natural = image->size();
        if (image->devicePixelRatio() > 0)
            natural /= image->devicePixelRatio();
        return fitToWidth(natural, availableWidth(document, position));
    }
    const QFontMetricsF metrics(fontOf(document, format));
    return {metrics.horizontalAdvance(placeholderLabel(format)) + 2 * kPadding, metrics.height() + 2 * kPadding};
}

void EmbedRenderer::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int /*position*/,
                               const QTextFormat& format)
{
    painter->save();
    if (const QImage* image = imageFor(format)) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect, *image);
    } else {
        QColor ink = painter->pen().color();
        painter->setFont(fontOf(document, format));
        QColor frame = ink;
        frame.setAlphaF(0.4f);
        painter->setPen(QPen(frame, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        ink.setAlphaF(0.7f);
        painter->setPen(ink);
        painter->drawText(rect, Qt::AlignCenter, placeholderLabel(format));
    }
    painter->restore();
}

} // namespace penwick::richtext
