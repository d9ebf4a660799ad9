#pragma once
// ChartView: a fixed-height strip as wide as its parent that one chart painter draws on, again
// whenever the theme changes.

#include <QWidget>

#include <functional>

namespace penwick {

class TesselThemeExtension;

class ChartView final : public QWidget {
public:
    using Paint = std::function<void(QPainter& painter, const QSizeF& size, const TesselThemeExtension& roles)>;

    ChartView(int height, Paint paint, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint paint_;
};

} // namespace penwick
