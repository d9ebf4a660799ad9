#pragma once
// EntryCard: one entry in the entry list: its marks, title and mood, the start of its text, its
// creation date and time and its first tags. A tap opens it; a long press starts picking
// entries for a bulk delete.

#include "models/entry.h"
#include "ui/entries/entry_card_content.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

namespace penwick {

// Contract: draws the card on rounded corners, filled with the accent colour at 12 % opacity
// while selected and transparent otherwise:
//   1. a pin mark (accent) when pinned, a bookmark mark (warning) when bookmarked, the title
//      (13 points, semi-bold, one line with an ellipsis; accent when selected, text otherwise)
//      and at the end the mood's symbol;
//   2. only with plain text: that text, at most two lines with an ellipsis (11 points, muted);
//   3. the creation date "MMM d, yyyy" (10 points, muted) and time "h:mm a" (muted at 60 %),
//      then at the end the first two tags as small accent labels and "+n" for the rest.
// Sizes in points count as logical pixels. The height follows the width (the preview takes
// one or two lines).
//
// Press and release of the left button without moving further than the drag distance is a
// tap (onTap). Holding it for the platform's press-and-hold interval is a long press
// (onLongPress) and then the release is not also a tap. Moving further than the drag distance
// cancels both. Colours follow CurrentTheme.
class EntryCard final : public QWidget {
    Q_OBJECT
public:
    EntryCard(std::function<void(const QString&)> onTap, std::function<void(const QString&)> onLongPress,
              QWidget* parent = nullptr);

    // Shows entry; repaints and re-measures only when what it shows changes.
    void setEntry(const JournalEntry& entry, bool selected);

    const QString& entryId() const { return entryId_; }
    const EntryCardContent& content() const { return content_; }
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void longPressed();
    void cancelPress();
    int previewLines(int width) const;

    std::function<void(const QString&)> onTap_;
    std::function<void(const QString&)> onLongPress_;
    QString entryId_;
    EntryCardContent content_;
    bool selected_ = false;

    bool pressed_ = false;
    QPoint pressPos_;
    QTimer holdTimer_;

    // heightForWidth lays the preview out; layouts ask for it often, so the answers for the
    // last two widths (the list with and without its scroll bar) are kept.
    struct Measure {
        int width = -1;
        int height = 0;
    };
    mutable std::array<Measure, 2> measured_{};
};

} // namespace penwick
