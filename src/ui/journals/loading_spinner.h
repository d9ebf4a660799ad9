#pragma once
// LoadingSpinner: a turning arc in the accent colour, shown while a list loads.

#include <QTimer>
#include <QWidget>

namespace penwick {

// Contract: a 28 px turning arc in the current accent colour, centred in its place; it turns
// only while visible.
class LoadingSpinner final : public QWidget {
public:
    explicit LoadingSpinner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer timer_;
    int angle_ = 0;
};

} // namespace penwick
