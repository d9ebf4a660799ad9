#pragma once
// EditorToolbar: the formatting strip between the entry title and the text: history, inline
// formats, colours, alignment, headings, lists, code blocks, quotes, indentation and links,
// each acting on the editor's rich-text controller.

#include "core/richtext/rich_text_controller.h"
#include "core/storage/value.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace penwick {

using richtext::RichTextController;

namespace editor {
class FlowLayout;
class ToolbarButton;
}

// Contract: keeps no state of its own beyond the controller it is bound to (none disables every
// button). Every button acts on that controller's document and selection; active states follow
// the controller's format at the selection, and Undo and Redo its history. The strip has the
// surface background with a border line under it. While its window is wider than kWrapWidth
// logical pixels the buttons wrap onto further rows; otherwise they stay on one row that
// scrolls sideways.
class EditorToolbar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWrapWidth = 600;

    // The buttons, in the order shown; each button's accessible name and tooltip.
    static const QStringList& buttonNames();

    explicit EditorToolbar(RichTextController* controller = nullptr, QWidget* parent = nullptr);

    void setController(RichTextController* controller);
    bool isWrapping() const;

signals:
    // A button changed the document or the selection; the text view takes the focus back.
    void formatApplied();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    editor::ToolbarButton* addButton(char16_t icon, const QString& name);
    void addToggle(char16_t icon, const QString& name, const QString& attribute);
    void addLineValue(char16_t icon, const QString& name, const QString& attribute, const QString& value);
    void addListButton(char16_t icon, const QString& name, const QString& listValue);
    void addSizeMenu();
    void addColorButton(char16_t icon, const QString& name, const QString& attribute);
    void addHeadingMenu();
    void addLinkButton();
    void act(const std::function<void(RichTextController&)>& action);
    void refresh();
    void watchWindow();
    void updateMode();

    QPointer<RichTextController> controller_;
    QList<QMetaObject::Connection> controllerConnections_;
    QScrollArea* scroll_;
    QWidget* strip_;
    editor::FlowLayout* flow_;
    QList<editor::ToolbarButton*> buttons_;
    // How each button's active state is read from the format at the selection.
    QHash<editor::ToolbarButton*, std::function<bool(const ValueMap&)>> activeWhen_;
    editor::ToolbarButton* undo_ = nullptr;
    editor::ToolbarButton* redo_ = nullptr;
    QPointer<QWidget> watchedWindow_;
};

} // namespace penwick
