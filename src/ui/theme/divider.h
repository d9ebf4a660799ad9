#pragma once
// Divider: the one-pixel line between two parts of a view, in the theme's border colour.

#include <QWidget>

namespace penwick {

// Contract: a vertical divider is 1 px wide and as tall as its place, a horizontal one 1 px
// high and as wide as its place; it follows the border colour of CurrentTheme.
class Divider final : public QWidget {
public:
    explicit Divider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace penwick
