#pragma once
// MoodButton: the metadata bar's button that shows the entry's mood symbol with a drop-down
// arrow and opens the mood menu.

#include <QAbstractButton>

namespace penwick::metadata {

// Contract: text() is the mood symbol shown; the arrow follows it in the muted text colour.
// Emits clicked() like any button; follows CurrentTheme.
class MoodButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit MoodButton(QWidget* parent = nullptr);

    // base with the colour emoji font put first, so that every mood symbol is drawn in colour
    // (general fonts carry some of them as black-and-white glyphs); other text falls through to
    // base's family.
    static QFont withColourEmoji(QFont base);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont symbolFont() const;

    bool hovered_ = false;
};

} // namespace penwick::metadata
