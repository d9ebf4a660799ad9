#pragma once
// BusySpinner: the small turning arc the metadata bar shows while an AI action runs.

#include <QTimer>
#include <QWidget>

namespace penwick::metadata {

// Contract: a 16 px arc in the accent colour that turns while the widget is shown and stops
// its timer while hidden.
class BusySpinner final : public QWidget {
    Q_OBJECT
public:
    explicit BusySpinner(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer timer_;
    int angle_ = 0;
};

} // namespace penwick::metadata
