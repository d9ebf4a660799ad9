#pragma once
// ColorSwatch: one round colour choice of the journal dialog, and the row that wraps them.

#include <QAbstractButton>
#include <QWidget>

namespace penwick {

// Contract: a 32 px circle in color (six hexadecimal digits RRGGBB); when chosen, a 2.5 px
// ring in the theme's text colour and a white 16 px check mark. Clicking it emits clicked().
// Its accessible name is the colour's digits.
class ColorSwatch final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kDiameter = 32;

    ColorSwatch(const QString& color, QWidget* parent = nullptr);

    const QString& color() const { return color_; }
    bool isChosen() const { return chosen_; }
    void setChosen(bool chosen);

    QSize sizeHint() const override { return {kDiameter, kDiameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString color_;
    bool chosen_ = false;
};

// Contract: lays its swatches out left to right, 8 px apart, wrapping onto further rows (also
// 8 px apart) when the width runs out; its height follows its width.
class SwatchFlow final : public QWidget {
public:
    static constexpr int kSpacing = 8;

    explicit SwatchFlow(QWidget* parent = nullptr);

    void addSwatch(ColorSwatch* swatch);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int perRow(int width) const;

    QList<ColorSwatch*> swatches_;
};

} // namespace penwick
