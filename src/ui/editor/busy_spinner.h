#pragma once
// BusySpinner: a turning arc in the accent colour, shown while an entry is selected but its
// document is not open yet. Private to the editor.

#include <QTimer>
#include <QWidget>

namespace penwick::editor {

// Contract: turns only while visible.
class BusySpinner final : public QWidget {
public:
    explicit BusySpinner(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer timer_;
    int angle_ = 0;
};

} // namespace penwick::editor
