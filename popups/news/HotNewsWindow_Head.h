#pragma once

#include <QMap>
#include <QMutex>
#include <QString>
#include <QWidget>

class HotNewsWindow;
class My_button;
class QGridLayout;
class Welcome_Nick;

// The head of the news window: the greeting, six menu tabs and the minimise and close buttons. Dragging
// the head moves the window.
class HotNewsWindow_Head : public QWidget {
    Q_OBJECT
public:
    explicit HotNewsWindow_Head(HotNewsWindow* window);

    // Tab n shows its chosen picture and takes no clicks; every other tab is clickable and plain.
    void SetCurrentMenu(int n);
    void SetNick(const QString& nick);
    My_button* GetMenu(int n);
    Welcome_Nick* GetNick() const { return m_nick; }

signals:
    // Declared for the head's own use; its buttons go straight to the window.
    void signal_btn_window_minimize_clicked();
    void signal_btn_window_close_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitThisUI();

    My_button* m_minimize = nullptr;
    My_button* m_close = nullptr;
    QWidget* m_separator1 = nullptr;
    QWidget* m_separator2 = nullptr;
    Welcome_Nick* m_nick = nullptr;
    QMutex m_menuMutex;
    QMap<int, My_button*> m_menus;
    QGridLayout* m_grid = nullptr;
    HotNewsWindow* m_window = nullptr;
};
