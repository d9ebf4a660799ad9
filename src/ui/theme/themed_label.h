#pragma once
// ThemedLabel: the label every view writes with, in one theme role's colour at a given size and
// weight, optionally cut short with an ellipsis when it does not fit.

#include "core/theme/color_role.h"

#include <QLabel>

namespace penwick {

// Contract: shows plain text in the colour of role, pixelSize counted as logical pixels, with
// weight; the role can change later. Colours follow CurrentTheme. setText() shows a text as
// given; setFullText() also makes it the accessible name and, when elided, lets the label
// shrink below its text's width and show the text cut with "…" to fit; fullText() is always
// the whole text last given to setFullText().
class ThemedLabel final : public QLabel {
public:
    ThemedLabel(const QString& text, int pixelSize, ColorRole role, QFont::Weight weight = QFont::Normal,
                QWidget* parent = nullptr);

    ColorRole role() const { return role_; }
    void setRole(ColorRole role);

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
