#pragma once
// QueryField: the search view's single-line query field: a magnifier at its start, the hint
// while it is empty, and a clear button at its end while it holds text.

#include <QWidget>

class QLineEdit;

namespace penwick {

class RoundIconButton;

// Contract: kHeight high, the surface colour inside a rounded outline in the accent colour
// while the line edit has focus and in the border colour otherwise. The clear button
// ("clearQuery") shows only while the edit holds text, never takes the focus, and emits
// clearClicked(); what clearing means is the owner's. Colours follow CurrentTheme.
class QueryField final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit QueryField(const QString& hint, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    RoundIconButton* clearButton() const { return clear_; }

signals:
    void clearClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();

    QLineEdit* edit_;
    RoundIconButton* clear_;
};

} // namespace penwick
