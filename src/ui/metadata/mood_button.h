#pragma once
// MoodButton: the metadata bar's button that shows the entry's mood symbol with a drop-down
// arrow and opens the mood menu.

#include "ui/kit/kit_button.h"

namespace penwick::metadata {

// Contract: text() is the mood symbol shown; the arrow follows it in the muted text colour. A
// wash of the muted text colour lies under it while hovered or focused, twice as strong while
// pressed.
// Emits clicked() like any button; follows CurrentTheme.
class MoodButton final : public KitButton {
    Q_OBJECT
public:
    explicit MoodButton(QWidget* parent = nullptr);

    // base with the colour emoji font put first, so that every mood symbol is drawn in colour
    // (general fonts carry some of them as black-and-white glyphs); other text falls through to
    // base's family.
    static QFont withColourEmoji(QFont base);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont symbolFont() const;
};

} // namespace penwick::metadata
