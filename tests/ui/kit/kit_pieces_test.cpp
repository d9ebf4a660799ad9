#include "core/theme/app_theme.h"
#include "core/theme/theme_state.h"
#include "ui/kit/scroll_look.h"
#include "ui/theme/current_theme.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// A thin bar is as thick as asked across, whichever way it runs, and takes a new theme's
// border colour for its handle.
TEST(ScrollLookTest, ThinBarHasTheAskedThicknessAndFollowsTheTheme)
{
    const AppTheme before = CurrentTheme::instance().theme();
    struct Case {
        Qt::Orientation orientation;
        int thickness;
        int inset;
    };
    for (const Case& c : {Case{Qt::Vertical, 8, 1}, Case{Qt::Vertical, 8, 2}, Case{Qt::Horizontal, 4, 0}}) {
        SCOPED_TRACE(c.orientation == Qt::Vertical ? "vertical" : "horizontal");
        QScrollBar bar(c.orientation);
        bar.setRange(0, 100);
        useThinScrollBar(bar, c.thickness, c.inset);
        const QSize hint = bar.sizeHint();
        EXPECT_EQ(c.orientation == Qt::Vertical ? hint.width() : hint.height(), c.thickness);

        const AppTheme other =
            AppTheme::buildTheme(ThemeState().copyWith({.familyId = QStringLiteral("nord"), .variant = ThemeVariant::light}));
        CurrentTheme::instance().show(other, other.extension());
        EXPECT_TRUE(bar.styleSheet().contains(other.extension().border().name(QColor::HexArgb)));
        CurrentTheme::instance().show(before, before.extension());
    }
}

} // namespace
} // namespace penwick
