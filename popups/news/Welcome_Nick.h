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

protected:
    // The same greeting in another edition's look: the strip's three pieces "bg_nick_back_left.png",
    // "_midd.png" and "_right.png" from the picture folder (ending in "/"), the label's style and its text
    // before the first nick.
    Welcome_Nick(QWidget* parent, const QString& pictureFolder, const QString& labelStyle,
                 const QString& sample);

private:
    void InitThisUI(const QString& pictureFolder, const QString& labelStyle, const QString& sample);

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_backGrid = nullptr;
    QWidget* m_back = nullptr;
    QWidget* m_backLeft = nullptr;
    QWidget* m_backMiddle = nullptr;
    QWidget* m_backRight = nullptr;
    QLabel* m_label = nullptr;
};
