#pragma once
// JournalCard: one journal in the journal list: its colour bar, marks, title and description,
// and a menu to favourite, edit or delete it.

#include "models/journal.h"

#include <QWidget>

#include <functional>
#include <optional>

class QMenu;

namespace penwick {

class RoundIconButton;

// Contract: shows the journal last given to setJournal (it never reads or changes state
// itself); a list reuses one card for whichever journal stands at its place. A click anywhere
// but on the menu button runs onTap; the menu button opens a menu on the surface colour with
// "Favorite" or "Unfavorite", "Edit" and "Delete", which run onFavorite, onEdit and onDelete.
// Each action is given the journal shown when it ran.
//
// Layout: rounded corners, an accent wash at 15 % when selected; a 4 x 36 px colour bar in the
// journal's colour (accent when it has none), 12 px, then the marks (star in warning when a
// favourite, archive mark in muted text when archived, lock in warning when encrypted, each
// 14 px with 4 px after it) before the title on one line with an ellipsis (13 pt, accent and
// semi-bold when selected, text and medium otherwise), and under it, when not empty, the
// description on one line with an ellipsis (11 pt, muted, 2 px below); the menu button last.
class JournalCard final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const Journal&)> onTap;
        std::function<void(const Journal&)> onFavorite;
        std::function<void(const Journal&)> onEdit;
        std::function<void(const Journal&)> onDelete;
    };

    explicit JournalCard(Actions actions, QWidget* parent = nullptr);

    // Shows journal; repaints only when what it shows changes. A menu built for another
    // journal (or another favourite mark) is dropped and built again when next opened.
    void setJournal(const Journal& journal, bool selected);

    // The journal shown; a card is shown only once it has one.
    const Journal& journal() const { return *journal_; }
    bool isSelected() const { return selected_; }

    // The colour the bar is drawn in.
    QColor barColor() const;
    // The marks shown before the title, in order (MaterialIcons code points).
    QList<char16_t> marks() const;
    // The menu button, and the menu it opens (built when first opened; null before).
    RoundIconButton* menuButton() const { return menuButton_; }
    QMenu* menu() const { return menu_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont titleFont() const;
    QFont descriptionFont() const;
    bool hasDescription() const;
    void openMenu();
    // Runs action with a copy of the journal: the action may show another journal in this card.
    void run(const std::function<void(const Journal&)>& action) const;

    std::optional<Journal> journal_;
    bool selected_ = false;
    Actions actions_;
    RoundIconButton* menuButton_ = nullptr;
    QMenu* menu_ = nullptr;
    bool pressed_ = false;
};

} // namespace penwick
