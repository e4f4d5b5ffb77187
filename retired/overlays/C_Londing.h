#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;

// Kept for compatibility: nothing in the client creates it.
// A loading overlay: a message, an endless busy bar and a cancel button that hides the overlay and emits
// this_delete(). It starts hidden.
class C_Londing : public QWidget {
    Q_OBJECT
public:
    explicit C_Londing(QWidget* parent = nullptr);

    // Kind 0 remote data, 1 signing in, 2 user data (cancel hidden for 1 and 2); 3 and 4 show the text
    // (cancel hidden for 3, shown for 4); any other kind changes nothing. Only kinds 3 and 4 read the text.
    void SetMessage(const QString& text, int kind);
    // The message with its markup.
    QString Text() const;

signals:
    void this_delete();

public slots:
    void slot_click();

private:
    QGridLayout* m_grid = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_busy = nullptr;
};
