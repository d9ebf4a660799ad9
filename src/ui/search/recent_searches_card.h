#pragma once
// RecentSearchesCard: the raised card of recent searches that lies under the query field while
// the field is focused and empty: a header with "Recent Searches" and "Clear", then one row per
// recent search.

#include <QWidget>

class QVBoxLayout;

namespace penwick {

// Contract: a card in the surface colour with a border-colour outline, at most kMaxHeight
// high, its rows scrolling when they do not fit. Neither the rows nor "Clear" take the focus,
// so using them leaves the focus in the query field. A row's click emits picked(text); "Clear"
// ("clearHistory") emits clearClicked(). Rows are named "recentSearch".
class RecentSearchesCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxHeight = 240;

    explicit RecentSearchesCard(QWidget* parent = nullptr);

    void setHistory(const QStringList& history);
    const QStringList& history() const { return history_; }
    // The card's height for the rows it holds, at most kMaxHeight.
    int fittingHeight() const;

signals:
    void picked(const QString& text);
    void clearClicked();

private:
    QVBoxLayout* rows_;
    QStringList history_;
};

} // namespace penwick
