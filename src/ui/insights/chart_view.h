#pragma once
// ChartView: a fixed-height strip as wide as its parent that one chart painter draws on. The
// drawing is kept as a picture and drawn again only when the data, the size or the theme change,
// so scrolling and exposing the panel cost a copy.

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace penwick {

class TesselThemeExtension;

class ChartView final : public QWidget {
    Q_OBJECT
public:
    using Paint = std::function<void(QPainter& painter, const QSizeF& size, const TesselThemeExtension& roles)>;

    ChartView(int height, Paint paint, QWidget* parent = nullptr);

    // The data changed: draw the chart again at the next paint.
    void redraw();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint paint_;
    QPixmap drawn_;
};

} // namespace penwick
