#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class My_button;
class MyButtonAlphaBack;
class QGridLayout;
class QLabel;

// A modal question over the main window: a dark veil over the window's client area and a small grey box
// with a title strip, a close button, two centred message lines and two buttons. exec() returns 1 for OK
// and for cancel (GetResult tells them apart: 1 OK, 2 cancel) and 0 when the box was closed (result 0).
class MyMsgBox_A : public QDialog {
    Q_OBJECT
public:
    MyMsgBox_A(int boxWidth, int boxHeight, QWidget* parent = nullptr);

    void SetMessage(const QString& line1, const QString& line2);
    // An empty text keeps its button's caption ("确定", "取消").
    void SetButtonTexts(const QString& okText, const QString& cancelText);
    int GetResult() const { return m_result; }

public slots:
    virtual void slot_btn_window_close_clicked();
    virtual void slot_btn_window_mbtn_ok_clicked();
    virtual void slot_btn_window_mbtn_cancel_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* m_outerGrid = nullptr;
    QGridLayout* m_innerGrid = nullptr;
    QWidget* m_panel = nullptr;
    My_button* m_closeButton = nullptr;
    QWidget* m_titleBar = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_messageLabel1 = nullptr;
    QLabel* m_messageLabel2 = nullptr;
    MyButtonAlphaBack* m_okButton = nullptr;
    MyButtonAlphaBack* m_cancelButton = nullptr;
    int m_boxWidth = 0;
    int m_boxHeight = 0;
    QRect m_screenArea;
    QWidget* m_separator = nullptr;
    int m_result = 0;
};
