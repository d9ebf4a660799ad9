// Images embedded in a document: read off the UI thread, drawn at their own size scaled down to
// the text width once read, and a file that has moved drawn as a small placeholder with its
// file name.

#include "core/richtext/delta_to_text_document.h"
#include "core/richtext/embed_renderer.h"
#include "core/richtext/entry_content.h"
#include "core/richtext/text_formats.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace penwick::richtext {
namespace {

struct EmbeddedImage {
    QTextDocument document;
    QTextFormat format;
    int position = 0;
    QString path;

    explicit EmbeddedImage(const QString& imagePath) : path(imagePath)
    {
        const QString content =
            QStringLiteral(R"([{"insert":"x"},{"insert":{"image":"%1"}},{"insert":"\n"}])").arg(path);
        loadDelta(document, parseContent(content));
        auto it = document.firstBlock().begin();
        ++it;
        format = it.fragment().charFormat();
        position = it.fragment().position();
    }

    QSizeF size()
    {
        return document.documentLayout()->handlerForObject(kEmbedObjectType)->intrinsicSize(&document, position, format);
    }

    // Asks for the image and waits until its file has been read.
    bool load()
    {
        size();
        EmbedRenderer* renderer = EmbedRenderer::of(document);
        return renderer && QTest::qWaitFor([&] { return renderer->hasLoaded(path); }, 10000);
    }
};

QString writeImage(const QTemporaryDir& dir, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("wide.png"));
    EXPECT_TRUE(image.save(path));
    return path;
}

TEST(EmbedRenderer, drawsAnImageAtItsSizeScaledDownToTheTextWidth)
{
    QTemporaryDir dir;
    EmbeddedImage embedded(writeImage(dir, 800, 200));
    ASSERT_TRUE(isEmbedFormat(embedded.format));
    // Laid out with the placeholder while the file is read, and again once the image is there.
    EXPECT_LT(embedded.document.size().height(), 60);
    ASSERT_TRUE(embedded.load());
    EXPECT_GE(embedded.document.size().height(), 200);
    EXPECT_EQ(embedded.size(), QSizeF(800, 200));  // no width set: its own size

    embedded.document.setDocumentMargin(4);
    embedded.document.setTextWidth(409);  // 400 for the text, less one so it never wraps
    EXPECT_EQ(embedded.size(), QSizeF(400, 100));

    embedded.document.setTextWidth(2000);
    EXPECT_EQ(embedded.size(), QSizeF(800, 200));  // never enlarged

    // The document lays out and paints with it.
    embedded.document.setTextWidth(409);
    QImage canvas(420, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    embedded.document.drawContents(&painter);
    painter.end();
    EXPECT_GE(embedded.document.size().height(), 100);
    const QPoint middle(int(embedded.document.size().width() / 2), int(embedded.document.size().height() / 2));
    EXPECT_EQ(canvas.pixelColor(middle), QColor(Qt::red));
}

TEST(EmbedRenderer, aMissingFileIsASmallPlaceholderWithItsFileName)
{
    QTemporaryDir dir;
    EmbeddedImage embedded(dir.filePath(QStringLiteral("moved away.jpg")));
    EXPECT_EQ(EmbedRenderer::placeholderLabel(embedded.format), QStringLiteral("moved away.jpg"));
    ASSERT_TRUE(embedded.load());
    embedded.document.setTextWidth(600);
    const QSizeF size = embedded.size();
    EXPECT_GT(size.width(), 20);
    EXPECT_LT(size.width(), 300);
    EXPECT_LT(size.height(), 60);

    QImage canvas(600, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    embedded.document.drawContents(&painter);
}

TEST(EmbedRenderer, aDocumentClosedWhileItsImageIsReadIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = writeImage(dir, 800, 200);
    {
        EmbeddedImage embedded(path);
        embedded.size();  // starts the read; then the document goes
    }
    // The read ends with nobody left to take the image (checked by the sanitizer build).
    QTest::qWait(200);
}

TEST(EmbedRenderer, anEmbedOfAnotherKindIsLabelledWithItsKind)
{
    QTextDocument document;
    loadDelta(document, parseContent(QStringLiteral(R"([{"insert":{"video":"https://v"}},{"insert":"\n"}])")));
    EXPECT_EQ(EmbedRenderer::placeholderLabel(document.firstBlock().begin().fragment().charFormat()),
              QStringLiteral("[video]"));
}

TEST(EmbedRenderer, fitToWidthKeepsTheProportions)
{
    EXPECT_EQ(EmbedRenderer::fitToWidth({1000, 500}, 250), QSizeF(250, 125));
    EXPECT_EQ(EmbedRenderer::fitToWidth({100, 50}, 250), QSizeF(100, 50));
    EXPECT_EQ(EmbedRenderer::fitToWidth({100, 50}, 0), QSizeF(100, 50));
}

} // namespace
} // namespace penwick::richtext
