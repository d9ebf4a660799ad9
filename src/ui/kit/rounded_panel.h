#pragma once
// RoundedPanel: a plain container drawn as a raised panel: the surface colour inside a
// border-coloured line with rounded corners.

#include <QWidget>

namespace penwick {

// Contract: fills its rectangle with the surface colour inside a 1 px border line, both with
// corners of radius pixels; children lie on top. Colours follow CurrentTheme.
class RoundedPanel final : public QWidget {
public:
    explicit RoundedPanel(int radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int radius_;
};

} // namespace penwick
