#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

// The greeting of the news window's head, "您好 , [ nick ]", white on a rounded dark strip as wide as the
// text.
class Welcome_Nick : public QWidget {
    Q_OBJECT
public:
    explicit Welcome_Nick(QWidget* parent);

    // A nick longer than 6 characters shows as its first 5 and "...".
    void SetNickName(const QString& nick);
    QString GetText() const;

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_backGrid = nullptr;
    QWidget* m_back = nullptr;
    QWidget* m_backLeft = nullptr;
    QWidget* m_backMiddle = nullptr;
    QWidget* m_backRight = nullptr;
    QLabel* m_label = nullptr;
};
