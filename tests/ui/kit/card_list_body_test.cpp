#include "ui/kit/card_list_body.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// A body with an empty view and two columns of labels; every label made is counted.
struct LabelList {
    LabelList()
    {
        body.resize(240, 400);
        empty->setObjectName(QStringLiteral("empty"));
        first = &body.addColumn<QLabel>(QMargins(8, 4, 8, 4), 2, [this] { ++made; return new QLabel; });
        second = &body.addColumn<QLabel>(QMargins(8, 4, 8, 4), 2, [this] { ++made; return new QLabel; });
        body.show();
    }

    void render(CardColumn<QLabel>& column, const QStringList& texts)
    {
        column.render(texts.size(), [&](QLabel& label, qsizetype i) { label.setText(texts[i]); });
    }

    static QStringList shownTexts(const CardColumn<QLabel>& column)
    {
        QStringList texts;
        for (QLabel* label : column.shownCards()) {
            EXPECT_FALSE(label->isHidden()) << label->text().toStdString();
            texts.append(label->text());
        }
        return texts;
    }

    QWidget* empty = new QWidget;
    CardListBody body{empty, 28};
    CardColumn<QLabel>* first = nullptr;
    CardColumn<QLabel>* second = nullptr;
    int made = 0;
};

// Cards are made only when a render needs more than ever before, the card at an index stays
// the same widget, and the ones past the shown count hide, in either direction.
TEST(CardListBodyTest, RendersReuseTheCardsByIndex)
{
    LabelList list;
    list.render(*list.first, {"a", "b", "c"});
    EXPECT_EQ(list.made, 3);
    const QList<QLabel*> before = list.first->shownCards();

    list.render(*list.first, {"x"});
    EXPECT_EQ(LabelList::shownTexts(*list.first), QStringList{"x"});
    EXPECT_EQ(list.first->shownCards().first(), before[0]);
    EXPECT_TRUE(before[1]->isHidden());
    EXPECT_TRUE(before[2]->isHidden());

    list.render(*list.first, {"p", "q", "r", "s"});
    EXPECT_EQ(list.made, 4);
    EXPECT_EQ(LabelList::shownTexts(*list.first), (QStringList{"p", "q", "r", "s"}));
    EXPECT_EQ(list.first->shownCards().mid(0, 3), before);

    list.render(*list.first, {});
    EXPECT_TRUE(list.first->shownCards().isEmpty());
    EXPECT_EQ(list.first->cardCount(), 4);
    for (QLabel* label : before)
        EXPECT_TRUE(label->isHidden());
}

// The cards stand top to bottom in the scroll area, inside the column's padding.
TEST(CardListBodyTest, CardsStandInOrderInsideThePadding)
{
    LabelList list;
    list.render(*list.first, {"a", "b", "c"});
    list.body.showState(false, 3);
    QCoreApplication::processEvents();
    const QList<QLabel*> cards = list.first->shownCards();
    EXPECT_EQ(cards[0]->geometry().topLeft(), QPoint(8, 4));
    EXPECT_EQ(cards[1]->y(), cards[0]->geometry().bottom() + 1 + 2);
    EXPECT_LT(cards[1]->y(), cards[2]->y());
    EXPECT_EQ(list.body.scrollArea().widget(), list.first);
}

// The body shows the page for the state; swapping columns keeps the hidden column's cards.
TEST(CardListBodyTest, PagesAndColumnsSwitchWithoutLosingCards)
{
    LabelList list;
    list.render(*list.first, {"a", "b"});
    list.render(*list.second, {"one"});

    // Loading wins over what the list holds; an empty list shows the empty view.
    QWidget* spinner = list.body.findChild<QWidget*>(QStringLiteral("loadingSpinner"));
    list.body.showState(true, 2);
    EXPECT_TRUE(spinner->isVisible());
    list.body.showState(false, 0);
    EXPECT_TRUE(list.empty->isVisible());
    EXPECT_FALSE(spinner->isVisible());
    list.body.showState(false, 2);
    EXPECT_TRUE(list.body.scrollArea().isVisible());
    EXPECT_FALSE(list.empty->isVisible());

    list.body.showColumn(*list.second);
    EXPECT_EQ(list.body.scrollArea().widget(), list.second);
    EXPECT_TRUE(list.second->isVisible());
    EXPECT_FALSE(list.first->isVisible());
    list.body.showColumn(*list.first);
    EXPECT_EQ(list.body.scrollArea().widget(), list.first);
    EXPECT_FALSE(list.second->isVisible());
    EXPECT_EQ(LabelList::shownTexts(*list.first), (QStringList{"a", "b"}));
    EXPECT_EQ(LabelList::shownTexts(*list.second), QStringList{"one"});
    EXPECT_FALSE(list.first->autoFillBackground());  // the panel's colour shows through
    EXPECT_EQ(list.body.findChildren<QLabel*>().size(), 3);
}

} // namespace
} // namespace penwick
