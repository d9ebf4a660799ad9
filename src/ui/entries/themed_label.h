#pragma once
// ThemedLabel: a one-line label in a theme role's colour and a given size and weight,
// optionally cut short with an ellipsis when it does not fit.

#include "core/theme/color_role.h"

#include <QLabel>

namespace penwick {

// Contract: shows its text in the colour of role (at opacity), textSize counted as logical
// pixels, with weight. When elided, the label may shrink below its text's width and shows the
// text cut with "…" to fit; fullText() is always the whole text. Colours follow CurrentTheme.
class ThemedLabel final : public QLabel {
public:
    ThemedLabel(ColorRole role, int textSize, QFont::Weight weight, QWidget* parent = nullptr);

    void setElided(bool elided);
    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColor();
    void showFitted();

    ColorRole role_;
    bool elided_ = false;
    QString fullText_;
};

} // namespace penwick
