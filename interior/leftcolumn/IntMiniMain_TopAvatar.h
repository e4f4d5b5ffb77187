#pragma once

#include <QWidget>

class C_TextButton_A;
class My_button;
class QGridLayout;
class QLabel;
class UI_UserAvatar;

// The avatar box of the Interior user box: the round head picture, the user's name, the fixed role
// "室内设计师" and a logout button that shows only while the mouse is over the box. The user box connects
// the name, the picture and the button.
class IntMiniMain_TopAvatar : public QWidget {
    Q_OBJECT
public:
    explicit IntMiniMain_TopAvatar(QWidget* parent);

    UI_UserAvatar* GetHeadPicture() const { return m_headPicture; }
    C_TextButton_A* GetName() const { return m_name; }
    My_button* GetLogoutButton() const { return m_logoutButton; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_textGrid = nullptr;
    UI_UserAvatar* m_headPicture = nullptr;
    C_TextButton_A* m_name = nullptr;
    QLabel* m_role = nullptr;
    My_button* m_logoutButton = nullptr;
    QWidget* m_parent = nullptr;
};
