/*
 * Builds the editor footer as two rows: a goal row (progress bar, check icon, label) above a row
 * of counts, the Inspire Me link and the save state. The setters store what they are given and
 * rewrite labels. refreshGoal builds the whole goal row from the stored counts and goal, so both
 * setCounts and setGoal end in it. On each theme change, restyle reapplies every theme colour by
 * replaying setDirty and refreshGoal on the stored state.
 */
#include "ui/editor/editor_status_bar.h"

#include "ui/kit/flat_button.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/role_ink.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace penwick::editor {

// A thin bar: the track in border, the part done in accent, or in success once reached.
class GoalProgressBar final : public QWidget {
public:
    // Four pixels high and stretching sideways; the caller supplies the fraction and whether the
    // goal is met.
    explicit GoalProgressBar(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("goalProgress"));
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setProgress(double progress, bool reached)
    {
        // Clamping keeps the filled part inside the track: 1.5 (750 of 500 words) draws the full
        // width, and a negative value draws none.
        progress_ = std::clamp(progress, 0.0, 1.0);
        reached_ = reached;
        update();
    }
    double progress() const { return progress_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(CurrentTheme::color(ColorRole::border));
        painter.drawRoundedRect(rect(), 2, 2);
        // With nothing done, only the track is drawn.
        if (progress_ <= 0)
            return;
        painter.setBrush(CurrentTheme::color(reached_ ? ColorRole::success : ColorRole::accent));
        // The fill width scales with the fraction: 0.25 on a 200 px bar fills 50 px.
        painter.drawRoundedRect(QRectF(0, 0, width() * progress_, height()), 2, 2);
    }

private:
    double progress_ = 0;
    bool reached_ = false;
};

namespace {

constexpr int kSparkleSize = 14;

QLabel* label(const QString& name, QWidget* parent)
{
    auto* out = new QLabel(parent);
    out->setObjectName(name);
    return out;
}

} // namespace

EditorStatusBar::EditorStatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("editorStatusBar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(6);

    goalRow_ = new QWidget(this);
    auto* goalLayout = new QHBoxLayout(goalRow_);
    goalLayout->setContentsMargins(0, 0, 0, 0);
    goalLayout->setSpacing(8);
    progress_ = new GoalProgressBar(goalRow_);
    goalIcon_ = label(QStringLiteral("goalIcon"), goalRow_);
    goalIcon_->setText(MaterialIcons::glyph(MaterialIcons::checkCircle));
    goalIcon_->setFont(MaterialIcons::font(14));
    goalLabel_ = label(QStringLiteral("goalLabel"), goalRow_);
    goalLayout->addWidget(progress_, 1);
    goalLayout->addWidget(goalIcon_);
    goalLayout->addWidget(goalLabel_);
    column->addWidget(goalRow_);

    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(16);
    words_ = label(QStringLiteral("wordCount"), this);
    characters_ = label(QStringLiteral("characterCount"), this);
    readingTime_ = label(QStringLiteral("readingTime"), this);
    inspireMe_ = new FlatButton(MaterialIcons::autoAwesome, kSparkleSize, QStringLiteral("Inspire Me"), ColorRole::accent,
                                this);
    inspireMe_->setObjectName(QStringLiteral("inspireMe"));
    // The link's text takes the pixel size of the bar's own font, so it matches the count labels
    // beside it.
    inspireMe_->setTextFont(QFontInfo(font()).pixelSize(), QFont::Normal);
    inspireMe_->setLinkLook(true);
    // Clicking it leaves keyboard focus where it was.
    inspireMe_->setFocusPolicy(Qt::NoFocus);
    connect(inspireMe_, &QAbstractButton::clicked, this, &EditorStatusBar::inspireMeRequested);
    saved_ = label(QStringLiteral("saveState"), this);
    countRow->addWidget(words_);
    countRow->addWidget(characters_);
    countRow->addWidget(readingTime_);
    countRow->addWidget(inspireMe_);
    // The stretch pushes the save state to the right end of the row.
    countRow->addStretch(1);
    countRow->addWidget(saved_);
    column->addLayout(countRow);

    // Fills every label before the first paint: default counts, "Saved", and a hidden goal row,
    // since no goal is set yet.
    setCounts({});
    setDirty(false);
    refreshGoal();
    restyle();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &EditorStatusBar::restyle);
}

void EditorStatusBar::setCounts(const TextCounts& counts)
{
    counts_ = counts;
    words_->setText(QStringLiteral("%1 words").arg(counts.words));
    characters_->setText(QStringLiteral("%1 chars").arg(counts.characters));
    readingTime_->setText(counts.readingTimeLabel());
    refreshGoal();
}

void EditorStatusBar::setGoal(std::optional<qint64> goalWords)
{
    goal_ = goalWords;
    refreshGoal();
}

void EditorStatusBar::setDirty(bool dirty)
{
    dirty_ = dirty;
    saved_->setText(dirty ? QStringLiteral("Unsaved") : QStringLiteral("Saved"));
    setInk(*saved_, dirty ? ColorRole::warning : ColorRole::success);
}

void EditorStatusBar::refreshGoal()
{
    goalRow_->setVisible(goal_.has_value());
    if (!goal_)
        return;
    const qint64 goal = *goal_;
    const bool reached = counts_.words >= goal;
    // A goal of zero or less shows a full bar. For example, 150 words against 600 give 0.25 and
    // "150 / 600 words"; 600 or more counts as reached.
    progress_->setProgress(goal > 0 ? double(counts_.words) / double(goal) : 1.0, reached);
    goalIcon_->setVisible(reached);
    goalLabel_->setText(reached ? QStringLiteral("Goal reached!")
                                : QStringLiteral("%1 / %2 words").arg(counts_.words).arg(goal));
    setInk(*goalLabel_, reached ? ColorRole::success : ColorRole::textMuted);
}

void EditorStatusBar::restyle()
{
    // Inks come from the current theme, so each theme change sets them again; setDirty and
    // refreshGoal below redo the ones that depend on state.
    for (QLabel* each : {words_, characters_, readingTime_})
        setInk(*each, ColorRole::textMuted);
    setInk(*goalIcon_, ColorRole::success);
    setDirty(dirty_);
    refreshGoal();
    update();
}

void EditorStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
    // A one-pixel border line along the top edge separates the bar from the text above.
    painter.fillRect(QRect(0, 0, width(), 1), CurrentTheme::color(ColorRole::border));
}

} // namespace penwick::editor
