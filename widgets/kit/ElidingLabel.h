#pragma once

#include <QLabel>

// A one-line label that shows as much of its text as its width takes, cut with "..." and the whole text
// as its tool tip. It asks the layout for the room of the whole text but makes do with less, so a long
// text gives way instead of running under its neighbours.
class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    QString FullText() const { return fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowFitting();

    QString fullText;
};
