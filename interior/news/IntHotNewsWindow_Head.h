#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QWidget>

class IntHotNewsWindow;
class IntWelcome_Nick;
class My_button;
class QGridLayout;

// The dark head bar of the Interior news window, 800 x 45: the logo, the greeting and the minimise and close
// buttons. Dragging the head moves the window. It has no menu tabs, so choosing a menu changes nothing.
class IntHotNewsWindow_Head : public QWidget {
    Q_OBJECT
public:
    explicit IntHotNewsWindow_Head(IntHotNewsWindow* window);

    // The menu button of id n marked and unclickable, the others plain and clickable.
    void SelectMenu(int n);
    void SetNickName(const QString& nick);
    IntWelcome_Nick* GetNick() const { return m_nick; }
    My_button* GetMinimizeButton() const { return m_minimize; }
    My_button* GetCloseButton() const { return m_close; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    My_button* m_minimize = nullptr;
    My_button* m_close = nullptr;
    QWidget* m_separator1 = nullptr;
    QWidget* m_separator2 = nullptr;
    QMutex m_menuMutex;
    QList<My_button*> m_menus;
    IntWelcome_Nick* m_nick = nullptr;
    IntHotNewsWindow* m_window = nullptr;
};
