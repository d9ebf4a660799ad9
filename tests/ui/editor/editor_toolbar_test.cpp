/*
 * Places an EditorToolbar above a stretch in a plain window and drives it with a real
 * RichTextController owned by the fixture. The tests check the toolbar's button order, how it
 * wraps around a 600-pixel window width, and how its active and enabled states follow the
 * controller. The controller is declared before the window, so it is destroyed after the window
 * and the toolbar the window owns.
 */
#include "ui/editor/editor_toolbar.h"

#include "core/richtext/rich_text_controller.h"
#include "ui/editor/toolbar_button.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace penwick {
namespace {

class EditorToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        toolbar = new EditorToolbar(&controller, window.get());
        layout->addWidget(toolbar);
        layout->addStretch(1);
    }

    void showAtWidth(int width)
    {
        // Resizes the window, then waits for it to be exposed and for pending layout events before
        // the geometry is read.
        window->resize(width, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }

    QList<QAbstractButton*> buttons() const { return toolbar->findChildren<QAbstractButton*>(); }

    int rows() const
    {
        // Buttons sharing a top edge are counted as one row.
        QSet<int> tops;
        for (QAbstractButton* button : buttons())
            tops.insert(button->geometry().top());
        return int(tops.size());
    }

    richtext::RichTextController controller;
    std::unique_ptr<QWidget> window;
    EditorToolbar* toolbar = nullptr;
};

TEST_F(EditorToolbarTest, ShowsExactlyTheListedButtonsInOrder)
{
    showAtWidth(1000);
    const QStringList expected = {
        "Undo", "Redo", "Font size", "Bold", "Italic", "Underline", "Strikethrough", "Inline code", "Text colour",
        "Background colour", "Clear format", "Align left", "Align centre", "Align right", "Justify", "Heading style",
        "Numbered list", "Bullet list", "Checklist", "Code block", "Quote", "Indent increase", "Indent decrease", "Link",
    };
    EXPECT_EQ(EditorToolbar::buttonNames(), expected);
    QList<QAbstractButton*> shown = buttons();
    // Reading order: row by row, left to right.
    std::sort(shown.begin(), shown.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList names;
    for (QAbstractButton* button : shown)
        names << button->accessibleName();
    EXPECT_EQ(names, expected);
}

TEST_F(EditorToolbarTest, WrapsOnlyWhenTheWindowIsWiderThan600Pixels)
{
    showAtWidth(600);
    EXPECT_FALSE(toolbar->isWrapping());
    EXPECT_EQ(rows(), 1);
    auto* scroll = toolbar->findChild<QWidget*>(QStringLiteral("toolbarStrip"));
    // At 600 px the toolbar stays a single row wider than the toolbar, so that row scrolls.
    EXPECT_GT(scroll->width(), toolbar->width());  // the row scrolls sideways

    // One pixel wider, the buttons wrap and each button's right edge stays within the toolbar.
    window->resize(601, 400);
    QApplication::processEvents();
    EXPECT_TRUE(toolbar->isWrapping());
    EXPECT_GT(rows(), 1);
    for (QAbstractButton* button : buttons())
        EXPECT_LE(button->geometry().right(), toolbar->width()) << button->accessibleName().toStdString();

    // Narrowing the window again returns the toolbar to one row.
    window->resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(rows(), 1);
}

TEST_F(EditorToolbarTest, ActiveStatesAndHistoryFollowTheController)
{
    showAtWidth(1000);
    auto find = [&](const QString& name) {
        for (QAbstractButton* button : buttons())
            if (button->accessibleName() == name)
                return static_cast<editor::ToolbarButton*>(button);
        return static_cast<editor::ToolbarButton*>(nullptr);
    };
    EXPECT_FALSE(find("Undo")->isEnabled());
    EXPECT_TRUE(find("Align left")->isActive());

    controller.insertText(QStringLiteral("Title"));
    controller.setSelection(0, 5);
    // Action index 2 of the heading menu is the one the test uses as Heading 2.
    find("Heading style")->menu()->actions().at(2)->trigger();  // Heading 2
    find("Align centre")->click();
    find("Quote")->click();
    // Applying a quote removes the heading style, and undo below restores it.
    EXPECT_TRUE(find("Quote")->isActive());  // a heading gives way to the quote
    EXPECT_FALSE(find("Heading style")->isActive());
    EXPECT_TRUE(find("Align centre")->isActive());
    EXPECT_FALSE(find("Align left")->isActive());
    EXPECT_TRUE(find("Undo")->isEnabled());

    find("Undo")->click();
    EXPECT_TRUE(find("Heading style")->isActive());
    EXPECT_TRUE(find("Redo")->isEnabled());

    // Without a controller, every button is disabled.
    toolbar->setController(nullptr);
    for (QAbstractButton* button : buttons())
        EXPECT_FALSE(button->isEnabled());
}

} // namespace
} // namespace penwick
