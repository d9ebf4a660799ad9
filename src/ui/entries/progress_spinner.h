#pragma once
// ProgressSpinner: the turning arc shown while the entry list loads.

#include <QTimer>
#include <QWidget>

namespace penwick {

// Contract: a 28 px circle with a turning arc in the accent colour; it turns only while
// visible. Colours follow CurrentTheme.
class ProgressSpinner final : public QWidget {
public:
    explicit ProgressSpinner(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer tick_;
    int angle_ = 0;
};

} // namespace penwick
