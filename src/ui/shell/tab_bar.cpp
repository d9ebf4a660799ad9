/*
 * Builds the shell's tab bar from the kTabs table: one TabButton per entry in table order, then
 * stretch and the version label. A click only asks the SelectedTabNotifier to select that tab; the
 * buttons are redrawn from the notifier's state whenever it emits changed, so a selection made
 * anywhere else shows as well. Theme changes repaint the background and recolour the label.
 */
#include "ui/shell/tab_bar.h"

#include "providers/selected_tab_provider.h"
#include "ui/shell/tab_button.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace penwick {
namespace {

constexpr int kVersionTextSize = 10;  // points of one logical pixel, like the tab labels
constexpr int kVersionRightSpace = 12;

struct TabSpec {
    int tab;
    char16_t icon;
    const char* label;
};

// The order here is the order of the buttons, and showSelection relies on buttons_[i] matching
// kTabs[i].
constexpr TabSpec kTabs[] = {
    {SelectedTabNotifier::kEditorTab, MaterialIcons::edit, "Editor"},
    {SelectedTabNotifier::kSearchTab, MaterialIcons::search, "Search"},
    {SelectedTabNotifier::kMindmapTab, MaterialIcons::hub, "Mindmap"},
    {SelectedTabNotifier::kPromptsTab, MaterialIcons::quiz, "Prompts"},
    {SelectedTabNotifier::kSettingsTab, MaterialIcons::settings, "Settings"},
};

} // namespace

AppShell::TabBar::TabBar(SelectedTabNotifier& selectedTab, QWidget* parent) : QWidget(parent), selectedTab_(selectedTab)
{
    setObjectName(QStringLiteral("tabBar"));
    setFixedHeight(AppShell::kTabBarHeight);
    // Never wider than the window lets it be: in a narrow window the end of the bar is cut off.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    // Only the right margin is set, keeping the version label kVersionRightSpace px from the edge
    // while the buttons start flush left.
    layout->setContentsMargins(0, 0, kVersionRightSpace, 0);
    layout->setSpacing(0);
    for (const TabSpec& spec : kTabs) {
        const int tab = spec.tab;
        // The tab number is captured by value, so each button selects its own entry and not
        // whatever the loop variable held last.
        auto* button = new TabButton(spec.icon, QString::fromLatin1(spec.label), [this, tab] { selectedTab_.select(tab); }, this);
        buttons_.append(button);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    version_ = new QLabel(QString::fromLatin1(kVersionLabel), this);
    version_->setObjectName(QStringLiteral("versionLabel"));
    QFont versionFont = version_->font();
    // setPixelSize, not setPointSize: the 10 is used as pixels, as the comment on kVersionTextSize
    // says.
    versionFont.setPixelSize(kVersionTextSize);
    version_->setFont(versionFont);
    layout->addWidget(version_, 0, Qt::AlignVCenter);

    connect(&selectedTab_, &NotifierBase::changed, this, &TabBar::showSelection);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &TabBar::showColours);
    // Run once now so the buttons and label are right before any change signal arrives.
    showSelection();
    showColours();
}

void AppShell::TabBar::showSelection()
{
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setSelected(kTabs[i].tab == selectedTab_.state());
}

void AppShell::TabBar::showColours()
{
    QPalette palette = version_->palette();
    palette.setColor(QPalette::WindowText, CurrentTheme::color(ColorRole::textMuted));
    version_->setPalette(palette);
    update();
}

void AppShell::TabBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), CurrentTheme::color(ColorRole::surface));
}

} // namespace penwick
