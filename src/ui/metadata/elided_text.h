#pragma once
// ElidedText: a block of wrapped text limited to a number of lines, the last one cut with an
// ellipsis when the text does not fit.

#include <QString>
#include <QWidget>

namespace penwick::metadata {

// Contract: text() is the whole text as given. It is drawn in the theme's text colour without
// its surrounding white space, broken at its line breaks and wrapped at word boundaries in the
// widget's width, on at most maxLines lines; the last shown line ends in "…" when anything is
// left out. The height follows the lines shown.
class ElidedText final : public QWidget {
    Q_OBJECT
public:
    ElidedText(int maxLines, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);

    // The lines as drawn at the current width, the last one with its ellipsis if cut.
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList linesFor(int width) const;

    int maxLines_;
    QString text_;
};

} // namespace penwick::metadata
