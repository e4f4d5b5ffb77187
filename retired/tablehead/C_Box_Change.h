#pragma once

#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class c_Move_Box;

// Kept for compatibility: nothing in the client creates it.
// One title cell of an old table header, with a thin handle on its right edge that drags its width. Every
// width it takes, the first one included, is announced with signalchangewidth(column, width).
class C_Box_Change : public QWidget {
    Q_OBJECT
public:
    // Style 0: title on the left and the plain handle; any other style: centred title, the other handle.
    C_Box_Change(QWidget* owner, int column, int style);

    void SetText(const QString& text);
    QString Text() const;
    void SetColumn(int column);
    int Column() const { return m_column; }
    void SetWidth(int w);

signals:
    void signalchangewidth(int column, int width);

private:
    int m_style = 0;
    int m_column = 0;
    QLabel* m_title = nullptr;
    QGridLayout* m_grid = nullptr;
    QHBoxLayout* m_box = nullptr;
    c_Move_Box* m_handle = nullptr;
    QWidget* m_owner = nullptr;
};
