#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>

class My_button;
class MyButtonAlphaBack;
class QGridLayout;
class QLabel;

// Kept for compatibility: nothing in the client creates a MyMsgBox.
//
// A frameless message dialog: a white box with a shadow, a blue title bar, a close button, a message and OK
// and cancel. It opens centred over the main window's 1123 x 700 client area and always comes to rest inside
// the available screen area, measured with the box size. OK accepts; close and cancel reject.
class MyMsgBox : public QDialog {
    Q_OBJECT
public:
    MyMsgBox(int boxWidth, int boxHeight, QWidget* parent = nullptr);

    // The message label gets the width min(8 x the text's GBK byte count, box width - 60).
    void SetMessage(const QString& text);
    // An empty text keeps its button's caption ("确定", "取消").
    void SetButtonTexts(const QString& okText, const QString& cancelText);

public slots:
    void slot_btn_window_close_clicked();
    void slot_btn_window_mbtn_ok_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitThisUI();
    // The point brought into [0, available size - box size] on each axis.
    QPoint InsideScreen(QPoint point) const;

    QGridLayout* m_outerGrid = nullptr;
    QGridLayout* m_innerGrid = nullptr;
    QWidget* m_panel = nullptr;
    My_button* m_closeButton = nullptr;
    QWidget* m_titleBar = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_messageLabel = nullptr;
    MyButtonAlphaBack* m_okButton = nullptr;
    MyButtonAlphaBack* m_cancelButton = nullptr;
    int m_boxWidth = 0;
    int m_boxHeight = 0;
    bool m_dragging = false;
    QPoint m_pressPoint;
    QPoint m_dragOffset;
    QPoint m_windowPos;
    QRect m_screenArea;
    QWidget* m_spacer = nullptr;
};
