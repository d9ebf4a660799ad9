#pragma once
// ProgressSpinner: the turning arc every view shows while something it waits for is not there
// yet (a list loading, a document opening, an answer on its way).

#include <QTimer>
#include <QWidget>

namespace penwick {

// Contract: a square of diameter px holding a three-quarter arc in the accent colour, which
// turns only while the widget is visible. Colours follow CurrentTheme.
class ProgressSpinner final : public QWidget {
public:
    explicit ProgressSpinner(int diameter, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer tick_;
    int angle_ = 0;
};

} // namespace penwick
