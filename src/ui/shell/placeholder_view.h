#pragma once
// PlaceholderView: stands in the shell for a panel or tab view that is not built yet, clearly
// labelled as such, so the window keeps its final layout meanwhile.

#include "core/theme/color_role.h"

#include <QWidget>

namespace penwick {

class AppScope;

// Contract: fills its area with the fill role's colour and shows, centred, the name of the
// view it stands for in the text colour and "Not built yet" in the muted text colour. Takes
// the scope like the view it stands for, so that view can take its place line for line.
// Colours follow CurrentTheme.
class PlaceholderView final : public QWidget {
public:
    PlaceholderView(AppScope& scope, const QString& name, ColorRole fill, QWidget* parent = nullptr);

    const QString& name() const { return name_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppScope& scope_;
    QString name_;
    ColorRole fill_;
};

} // namespace penwick
