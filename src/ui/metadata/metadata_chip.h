#pragma once
// MetadataChip: a small rounded label of the metadata bar — a tag with its close mark, or an
// attachment with its file icon.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;

namespace penwick {
class RoundIconButton;
} // namespace penwick

namespace penwick::metadata {

// Contract: shows an optional leading icon and text() in a rounded box tinted with the accent
// colour. With an onClose action it ends in a close mark (tooltip "Remove" + text) that calls
// it. Follows CurrentTheme.
class MetadataChip final : public QWidget {
    Q_OBJECT
public:
    MetadataChip(const QString& text, std::optional<char16_t> icon, std::function<void()> onClose,
                 QWidget* parent = nullptr);

    QString text() const;
    // The close mark, or nullptr for a chip without one.
    QAbstractButton* closeMark() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    QLabel* icon_ = nullptr;
    QLabel* label_;
    RoundIconButton* close_ = nullptr;
};

} // namespace penwick::metadata
