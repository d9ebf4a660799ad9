/*
 * Tests MindmapPainter by painting a fixed two-node graph into a fresh 400 by 200 white image and
 * reading single pixels back. The tests check disc and rim colours for plain, hovered and selected
 * nodes, the edge colour, the arrowhead at the edge midpoint, labels dropped at small scale, nodes
 * culled by the visible rectangle, and label size growing with radius. The fixture builds the
 * graph once per test, and a test may edit `graph` before calling `paint`. Each call starts a new
 * image, so the results of earlier calls are unaffected.
 */
#include "ui/mindmap/mindmap_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// Two red nodes of radius 30 at (50, 50) and (250, 50), the first linking to the second, painted
// on white.
class MindmapPainterTest : public ::testing::Test {
protected:
    MindmapPainterTest()
    {
        // 0xFFFF0000u is opaque red in ARGB, so each node's fill and rim are tints of pure red
        // over white. Both nodes also get the same id and title.
        for (const QPointF place : {QPointF(50, 50), QPointF(250, 50)})
            graph.nodes.append({QStringLiteral("id"), QStringLiteral("Harbour walk"), 0xFFFF0000u, false, 30, place, {}});
        graph.edges.append({QStringLiteral("id"), QStringLiteral("id"), 0, 1});
    }

    // The painter is scaled before painting, and the same scale is handed to MindmapPainter, so
    // image pixels are content coordinates times `scale`. At 0.5 the first node lands at (25, 25)
    // with a 15 px radius. `visible` is the content rectangle used for culling.
    QImage paint(std::optional<qsizetype> selected, std::optional<qsizetype> hovered, double scale = 1,
                 QRectF visible = QRectF(0, 0, 400, 200))
    {
        QImage image(400, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        MindmapPainter().paint(painter, graph, selected, hovered, colors, scale, visible);
        return image;
    }

    // Whether any pixel within reach of centre (inside the disc) differs from the disc's colour.
    static bool hasLabel(const QImage& image, QPoint centre, QRgb disc, int reach)
    {
        // Scans a square of side 2 * reach + 1 around the centre. `reach` must keep the square
        // inside the disc, or rim, edge or background pixels count as label.
        for (int y = centre.y() - reach; y <= centre.y() + reach; ++y) {
            for (int x = centre.x() - reach; x <= centre.x() + reach; ++x) {
                if (image.pixel(x, y) != disc)
                    return true;
            }
        }
        return false;
    }

    static void expectNear(QRgb actual, QColor expected, const char* what)
    {
        // A tolerance of 3 per channel absorbs antialiasing and rounding of the blended colour.
        EXPECT_NEAR(qRed(actual), expected.red(), 3) << what;
        EXPECT_NEAR(qGreen(actual), expected.green(), 3) << what;
        EXPECT_NEAR(qBlue(actual), expected.blue(), 3) << what;
    }

    MindmapGraph graph;
    // The tests below expect black for a selected rim, blue for hovered rims and edges, and grey
    // for a plain edge.
    const MindmapColors colors{QColor(Qt::black), QColor(0, 0, 255), QColor(128, 128, 128)};
};

TEST_F(MindmapPainterTest, DiscsRimsAndEdgesShowHoverAndSelection)
{
    const QImage plain = paint(std::nullopt, std::nullopt);
    // Red at 70 % over white gives a green and blue of 255 * 0.3 = 76.5, hence 77. (50, 74) is 24
    // px below the centre: inside the radius of 30 and clear of the label.
    expectNear(plain.pixel(50, 74), QColor(255, 77, 77), "a disc at 70 %");
    // x = 20 lies exactly on the rim, so a nearly pure red is expected there.
    EXPECT_LT(qGreen(plain.pixel(50 - 30, 50)), 60) << "a rim of its own colour at 90 %";
    EXPECT_GT(qRed(plain.pixel(50 - 30, 50)), 240);
    const QRgb plainEdge = plain.pixel(110, 50);
    EXPECT_LT(std::abs(qRed(plainEdge) - qBlue(plainEdge)), 4) << "a grey edge";
    EXPECT_LT(qRed(plainEdge), 250);

    const QImage hovered = paint(std::nullopt, 1);
    // At 90 % the green and blue are 255 * 0.1 = 25.5, hence 26.
    expectNear(hovered.pixel(250, 74), QColor(255, 26, 26), "the hovered disc at 90 %");
    EXPECT_GT(qBlue(hovered.pixel(250 + 30, 50)), qRed(hovered.pixel(250 + 30, 50))) << "an accent rim";
    // (110, 50) lies on the edge between the discs. Hovering its target node turns the edge to the
    // accent colour.
    EXPECT_GT(qBlue(hovered.pixel(110, 50)), qRed(hovered.pixel(110, 50)) + 40) << "an accent edge";
    expectNear(hovered.pixel(50, 74), QColor(255, 77, 77), "the other disc stays at 70 %");

    // Node 0 is selected while node 1 is still hovered. Selection wins for node 0's rim on both
    // sides.
    const QImage selected = paint(0, 1);
    EXPECT_LT(qRed(selected.pixel(50 + 30, 50)), 60) << "a rim in the text colour";
    EXPECT_LT(qRed(selected.pixel(50 - 30, 50)), 60);
}

TEST_F(MindmapPainterTest, ArrowheadSitsAtTheMidpointPointingAtTheTarget)
{
    const QImage image = paint(std::nullopt, std::nullopt);
    // The corners are (156, 50), (145.2, 53.6) and (145.2, 46.4): at y = 52 it spans x 145 to 150.
    const QRgb behind = image.pixel(147, 52);
    const QRgb ahead = image.pixel(153, 52);
    // (147, 52) falls inside the triangle. (153, 52) is beyond its span and too far from y = 50 to
    // touch the edge line, so it stays pure white.
    EXPECT_LT(qRed(behind), 220);
    EXPECT_EQ(ahead, qRgb(255, 255, 255));
}

TEST_F(MindmapPainterTest, LabelsAreSkippedBelowSixPixelsAndOffScreenNodesNotDrawn)
{
    graph.edges.clear();  // an edge would show through the discs
    // Samples the disc 24 px below the centre, away from the label, to use as the reference
    // colour.
    const QRgb disc = paint(std::nullopt, std::nullopt).pixel(50, 74);
    EXPECT_TRUE(hasLabel(paint(std::nullopt, std::nullopt), QPoint(50, 50), disc, 12));
    const QImage small = paint(std::nullopt, std::nullopt, 0.5);
    // At scale 0.5 the centre is (25, 25), and the disc is sampled 12 px below it. Per the test
    // name, a label that would be drawn below six pixels is skipped.
    EXPECT_FALSE(hasLabel(small, QPoint(25, 25), small.pixel(25, 37), 8));

    // The visible rectangle ends at x = 150. The second disc spans x 220 to 280, so it is culled
    // and its pixel stays white.
    const QImage culled = paint(std::nullopt, std::nullopt, 1, QRectF(0, 0, 150, 200));
    expectNear(culled.pixel(50, 74), QColor(255, 77, 77), "the visible node");
    EXPECT_EQ(culled.pixel(250, 74), qRgb(255, 255, 255)) << "the node off screen";
}

TEST_F(MindmapPainterTest, LabelsAreSetInTheirOwnSize)
{
    // "Ab" on a node of radius 20 (9 px) and of radius 60 (14 px): the second's letters stand
    // taller.
    graph.edges.clear();
    graph.nodes[0].title = graph.nodes[1].title = QStringLiteral("Ab");
    graph.nodes[0].radius = 20;
    graph.nodes[1].radius = 60;
    // Moved down so the 60 px disc spans y 40 to 160 and fits inside the 200 px image.
    graph.nodes[1].position = QPointF(250, 100);
    const QImage image = paint(std::nullopt, std::nullopt);
    // Counts the rows of the square that hold any pixel differing from the disc colour. That
    // colour is sampled at the square's bottom centre, which must be bare disc.
    const auto inkRows = [&](QPoint centre, int reach) {
        const QRgb disc = image.pixel(centre.x(), centre.y() + reach);
        int rows = 0;
        for (int y = centre.y() - reach; y <= centre.y() + reach; ++y) {
            bool ink = false;
            for (int x = centre.x() - reach; x <= centre.x() + reach && !ink; ++x)
                ink = image.pixel(x, y) != disc;
            rows += ink ? 1 : 0;
        }
        return rows;
    };
    // Reach 13 stays inside the radius-20 disc, and reach 40 stays inside the radius-60 disc.
    const int small = inkRows(QPoint(50, 50), 13);
    const int large = inkRows(QPoint(250, 100), 40);
    EXPECT_GT(small, 4);
    EXPECT_GE(large, small + 3);
}

} // namespace
} // namespace penwick
