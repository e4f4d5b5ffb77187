#pragma once

#include <QString>
#include <QWidget>

class Clickable_QLabel;
class My_button;
class QGridLayout;

// The Generic edition's notice that an Interior edition exists ("PopupNoticeOfChangeVersion", 800 x 600):
// "是" switches (the user is signed out to the login window set to the Interior edition), "否" closes after
// asking whether to stop the reminders. When the notice was last shown and whether it may come again live
// in tmp.ini ("LastTime_PopupNoticeOfChangeVersion", "isNever_PopupNoticeOfChangeVersion"); the page
// manager reads them after each Generic sign-in.
class PopupNoticeOfChangeVersion : public QWidget {
    Q_OBJECT
public:
    explicit PopupNoticeOfChangeVersion(QWidget* parent);

signals:
    void signal_close_clicked();

public slots:
    // The popup's own key stamps the time it is shown; the arguments are not used.
    void Slot_ReloadThisUI(QString key, QString args);
    void slot_ok_clicked();
    void slot_ok_cancel();

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    Clickable_QLabel* m_yes = nullptr;
    Clickable_QLabel* m_no = nullptr;
    My_button* m_close = nullptr;
    QWidget* m_container = nullptr;
};
