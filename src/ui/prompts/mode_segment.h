#pragma once
// ModeSegment: one segment of the pool dialog's delivery-mode choice: an icon and a label,
// washed in the accent colour while chosen.

#include "ui/kit/kit_button.h"

namespace penwick {

// Contract: a checkable button; checked, it draws on an accent wash in the accent colour,
// otherwise in muted text inside a border-coloured outline; 8 px rounded.
class ModeSegment final : public KitButton {
    Q_OBJECT
public:
    ModeSegment(char16_t icon, const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    char16_t icon_;
};

} // namespace penwick
