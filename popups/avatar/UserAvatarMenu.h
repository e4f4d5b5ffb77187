#pragma once

#include <QString>
#include <QWidget>

#include <string>

class C_System_Menu;
class My_button;
class QGridLayout;
class QLabel;

// A strip with the signed-in user's name and a drop-down button whose one-button menu logs the user out.
// Nothing in the client places it; the old title bar reaches it by the names of its slots and its signal.
class UserAvatarMenu : public QWidget {
    Q_OBJECT
public:
    explicit UserAvatarMenu(QWidget* parent);

    void SetNameStyleSheet(const QString& style);
    QString GetShownName() const;
    bool IsMenuShown() const;

signals:
    void signal_click_logout(int code);

public slots:
    // The name shows and the drop-down becomes clickable.
    void SetUserName(std::string name);
    // The same; the second text is not used.
    void SetUserName(std::string name, std::string second);
    // "用户名" shows and the drop-down stops taking clicks.
    void SetLoggedOut();
    // Hides the menu, logs out the strip and reports the code.
    void slot_click_logout(int code);
    // Shows the menu below the strip's right end.
    void slot_clicked_btn_drop_down();

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_name = nullptr;
    My_button* m_dropDown = nullptr;
    C_System_Menu* m_menu = nullptr;
    QWidget* m_parent = nullptr;
};
