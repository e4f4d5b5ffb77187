#pragma once

#include <QString>
#include <QWidget>

class C_WidgetBar;
class MyButtonAlphaBack;
class QGridLayout;
class QLabel;

// A framed pop-up: a title bar, a content area between two thin lines, and a bottom bar with "保存" and
// "关闭". Both buttons hide the frame; "保存" then calls OnOk.
class Ui_BarWidgetFrame : public QWidget {
    Q_OBJECT

public:
    Ui_BarWidgetFrame(int width, int height, QString title, QString barPictureDir, QWidget* parent);

    void SetContentWidget(QWidget* content);
    // Hidden: the frame only closes.
    void SetBarHidden(bool hidden);
    void SetTitle(QString title);

    virtual void OnOk() = 0;

public slots:
    void slot_mbtn_ok_clicked();
    void slot_mbtn_close_clicked();

protected:
    QGridLayout* frameGrid = nullptr;
    QGridLayout* middleGrid = nullptr;
    C_WidgetBar* topBar = nullptr;
    C_WidgetBar* bottomBar = nullptr;
    QWidget* leftLine = nullptr;
    QWidget* rightLine = nullptr;
    QLabel* titleLabel = nullptr;
    MyButtonAlphaBack* okButton = nullptr;
    MyButtonAlphaBack* closeButton = nullptr;
    QString title;
    QString barPictureDir;
    int frameWidth = 0;
    int frameHeight = 0;
};
