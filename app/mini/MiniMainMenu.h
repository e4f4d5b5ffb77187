#pragma once

#include <QMap>
#include <QMutex>
#include <QWidget>

class My_button;
class QGridLayout;

// The mini column's main menu: twelve large buttons, ten model categories, the user's collections and the
// forum, each clicked with its page id (400 for the forum, which is no page).
class MiniMainMenu : public QWidget {
    Q_OBJECT
public:
    // The parent is not used: the menu is adopted by the middle part's layout.
    explicit MiniMainMenu(QWidget* parent);

    // Marks the button of the page id (not clickable, state 2) and restores the others.
    void SetCurrentButton(int pageId);
    My_button* GetButton(int pageId);

signals:
    void signal_btn_tab_clicked(int pageId);

private:
    QGridLayout* m_grid = nullptr;
    My_button* m_buttons[12] = {};
    QMutex m_buttonsMutex;
    QMap<int, My_button*> m_buttonByPage;
};
