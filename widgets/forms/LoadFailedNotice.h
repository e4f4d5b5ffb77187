#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// What a list or grid shows in place of its rows (and of its no-result picture) when its last load failed:
// one line saying so and a button that loads again. Without it a failed load reads as an empty list, and the
// user takes their albums or models for gone.
class LoadFailedNotice : public QWidget {
    Q_OBJECT
public:
    static const QString& DefaultText();

    explicit LoadFailedNotice(QWidget* parent);
    // A notice that stands over the middle of the host widget (a grid whose owners lay out no room for it),
    // following the host's size.
    static LoadFailedNotice* Over(QWidget* host);

    // The line's colour (a style sheet colour): dark grey for the light pages, lighter on the dark ones.
    void SetTextColor(const QString& color);
    QString Text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

signals:
    // The retry button was clicked; the owner loads again and hides the notice once it has rows or none.
    void retryClicked();

private:
    void CentreOnHost();

    QWidget* host = nullptr; // set by Over()
    QLabel* textLabel = nullptr;
    QPushButton* retryButton = nullptr;
};
