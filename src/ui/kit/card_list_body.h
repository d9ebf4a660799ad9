#pragma once
// CardListBody: the body of a list panel: a spinner while the list loads, a view for an empty
// list, or a scrolling column of card widgets that are kept and reused from one render to the
// next, so that a long list re-renders without making widgets again.

#include <QList>
#include <QMargins>
#include <QStackedWidget>
#include <QWidget>

#include <functional>
#include <utility>

class QScrollArea;
class QVBoxLayout;

namespace penwick {

// Contract: a column of cards top to bottom over a closing stretch, with the padding and
// spacing it was made with. Cards are made by the factory only when a render needs more than
// the column has, are never deleted while the column lives, and the card at an index is the
// same widget in every render; those past the shown count are hidden.
class CardColumnBase : public QWidget {
public:
    // How many cards the last render showed, and how many the column holds.
    qsizetype shownCount() const { return shown_; }
    qsizetype cardCount() const { return cards_.size(); }

protected:
    CardColumnBase(QMargins padding, int spacing, std::function<QWidget*()> makeCard, QWidget* parent);

    // The card at index, made (hidden) with those before it when the column has fewer.
    QWidget* cardAt(qsizetype index);
    // Shows the first count cards and hides the rest.
    void showFirst(qsizetype count);
    QWidget* shownCard(qsizetype index) const { return cards_[index]; }

private:
    std::function<QWidget*()> makeCard_;
    QVBoxLayout* layout_;
    QList<QWidget*> cards_;
    qsizetype shown_ = 0;
};

// A column of cards of type Card.
template <class Card>
class CardColumn final : public CardColumnBase {
public:
    CardColumn(QMargins padding, int spacing, std::function<Card*()> makeCard, QWidget* parent = nullptr)
        : CardColumnBase(padding, spacing, [make = std::move(makeCard)]() -> QWidget* { return make(); }, parent)
    {
    }

    // Shows count cards, calling fill(card, index) for each before it shows; a card should
    // repaint only when what it is given changes.
    template <class Fill>
    void render(qsizetype count, Fill&& fill)
    {
        for (qsizetype i = 0; i < count; ++i)
            fill(*static_cast<Card*>(cardAt(i)), i);
        showFirst(count);
    }

    // The cards the last render showed, top to bottom.
    QList<Card*> shownCards() const
    {
        QList<Card*> out;
        out.reserve(shownCount());
        for (qsizetype i = 0; i < shownCount(); ++i)
            out.append(static_cast<Card*>(shownCard(i)));
        return out;
    }
};

// Contract: a stack of three pages: loading (a ProgressSpinner named "loadingSpinner", centred),
// the empty view it was given, and the list: a frameless scroll area, scrolling only up and
// down, that shows one of the body's columns and paints no background of its own (the panel's
// shows through). showState picks the page: the spinner while loading, else the empty view when
// nothing is listed, else the list. The panel says which column the list holds (showColumn);
// the first column added is the one shown at first. Every column stays a child of the body,
// hidden while another is shown, keeping its cards.
class CardListBody final : public QStackedWidget {
public:
    CardListBody(QWidget* emptyView, int spinnerDiameter, QWidget* parent = nullptr);

    QScrollArea& scrollArea() const { return *scroll_; }

    // Adds a column of cards made by makeCard, with padding around the cards and spacing
    // between them.
    template <class Card>
    CardColumn<Card>& addColumn(QMargins padding, int spacing, std::function<Card*()> makeCard)
    {
        auto* column = new CardColumn<Card>(padding, spacing, std::move(makeCard));
        adopt(column);
        return *column;
    }

    // Shows the page for a list that is loading, or else holds count items.
    void showState(bool loading, qsizetype count);
    void showColumn(CardColumnBase& column);

private:
    void adopt(CardColumnBase* column);

    QWidget* loading_;
    QWidget* empty_;
    QScrollArea* scroll_;
};

} // namespace penwick
