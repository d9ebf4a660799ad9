#include "ui/editor/toolbar_button.h"
#include "ui/kit/dialog_buttons.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/round_icon_button.h"
#include "ui/metadata/bar_button_look.h"
#include "ui/metadata/mood_button.h"
#include "ui/theme/material_icons.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace penwick {
namespace {

QImage look(QWidget& widget) { return widget.grab().toImage(); }

void hover(QWidget& widget, bool over)
{
    // What the application sets while the pointer is over the widget, followed by the events it sends.
    widget.setAttribute(Qt::WA_UnderMouse, over);
    if (over) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

// Every painted button takes hover and press from Qt's own state, and drops the look as soon
// as the state is gone (no flag of its own that could go stale).
TEST(KitButtonTest, VariantsShowHoverAndPressFromQtsStateOnly)
{
    struct Case {
        const char* name;
        std::function<KitButton*()> make;
        bool pressLooksDifferent;
    };
    const Case cases[] = {
        {"flat", [] { return new FlatButton(MaterialIcons::add, 16, QStringLiteral("Add"), ColorRole::accent); }, false},
        {"round icon",
         [] { return metadata::newBarButton(MaterialIcons::pushPin, QStringLiteral("Pin"), ColorRole::accent, nullptr); },
         true},
        {"toolbar", [] { return new editor::ToolbarButton(MaterialIcons::formatBold, QStringLiteral("Bold")); }, false},
        {"mood",
         [] {
             auto* mood = new metadata::MoodButton;
             mood->setText(QStringLiteral("x"));
             return mood;
         },
         true},
        {"dialog text",
         [] { return new DialogButton(QStringLiteral("Cancel"), DialogButton::Kind::text, ColorRole::textMuted); }, false},
        {"dialog filled", [] { return new DialogButton(QStringLiteral("Save"), DialogButton::Kind::filled); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        KitButton* button = c.make();
        layout->addWidget(button);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        button->clearFocus();  // a focused filled choice is lit like a hovered one

        const QImage idle = look(*button);
        hover(*button, true);
        EXPECT_TRUE(button->isHovered());
        const QImage hovered = look(*button);
        EXPECT_NE(hovered, idle);
        button->setDown(true);
        EXPECT_EQ(look(*button) != hovered, c.pressLooksDifferent);
        button->setDown(false);
        hover(*button, false);
        EXPECT_FALSE(button->isHovered());
        EXPECT_EQ(look(*button), idle);
    }
}

// The round buttons wash on focus the user can see: focus reached with Tab, not focus given by
// the program while nobody used the keyboard.
TEST(KitButtonTest, RoundIconButtonWashesOnKeyboardFocusOnly)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new RoundIconButton(MaterialIcons::add, 16, ColorRole::accent, QStringLiteral("First"));
    auto* second = new RoundIconButton(MaterialIcons::add, 16, ColorRole::accent, QStringLiteral("Second"));
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const QImage idle = look(*second);
    first->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_FALSE(first->hasKeyboardFocus());
    EXPECT_EQ(look(*first), idle);

    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_TRUE(second->hasKeyboardFocus());
    EXPECT_NE(look(*second), idle);
}

// Return presses the dialog's filled choice wherever the focus is, even on another choice of
// the row; Cancel rejects.
TEST(KitButtonTest, DialogRowReturnPressesTheFilledChoiceAndCancelRejects)
{
    QDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    auto* row = new DialogButtonRow(dialog);
    column->addLayout(row);
    row->addStretch(1);
    QPushButton* cancel = row->addCancel();
    QPushButton* other = row->addText(QStringLiteral("Later"), ColorRole::accent, QStringLiteral("laterButton"));
    QPushButton* save = row->addFilled(QStringLiteral("Save"), QStringLiteral("saveButton"));
    int saved = 0;
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] { ++saved; });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    EXPECT_EQ(cancel->objectName(), "cancelButton");
    EXPECT_EQ(cancel->text(), "Cancel");
    other->setFocus(Qt::TabFocusReason);
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(dialog.isVisible());

    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(saved, 1);
}

} // namespace
} // namespace penwick
