#pragma once

#include "IF_PushMwssageWidget.h"

#include <QImage>
#include <QRect>
#include <QWidget>

class C_TextButton_A;
class MyButtonAlphaBack;
class My_button;
class QGridLayout;
class QLabel;

// The toast of a pushed news message (page 5): a frameless 252 x 172 window 8 pixels from the lower right
// corner of the screen's available area, with the message's picture when it has one, its title and summary
// and a "查看" button. The title, the summary and the button open the message's link (web addresses only),
// hide the toast and mark the message read. It stays until the user closes or clicks it.
//
// The pushed-message driver asks for it once the message's picture download has ended, well or not. The
// picture is decoded on a worker; a picture that cannot be read then is left out and the toast shows
// without it, at once.
class PushMwssageWidget : public QWidget, public IF_PushMwssageWidget {
    Q_OBJECT
public:
    explicit PushMwssageWidget(int flag);

    // Fills the toast from the driver's current message and shows it (once its picture is decoded).
    void LoadMessage() override;

    // A text longer than the limit keeps limit - 2 characters and gets "...".
    static QString Shorten(const QString& text, int limit);

public slots:
    void slot_open_msg_on_web();
    void slot_btn_close();

private:
    void InitThisUI();
    void Fill(int load, const QImage& picture);

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_contentGrid = nullptr;
    QWidget* m_background = nullptr;
    QWidget* m_titleBar = nullptr;
    QLabel* m_caption = nullptr;
    My_button* m_closeButton = nullptr;
    QWidget* m_content = nullptr;
    My_button* m_picture = nullptr;
    C_TextButton_A* m_title = nullptr;
    C_TextButton_A* m_summary = nullptr;
    QWidget* m_bottom = nullptr;
    QLabel* m_separator = nullptr;
    MyButtonAlphaBack* m_viewButton = nullptr;
    QRect m_screenArea;
    // Each load is numbered; a picture decoded for an earlier one is dropped.
    int m_loads = 0;
};
