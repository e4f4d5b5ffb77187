#pragma once

#include <QString>
#include <QWidget>

class C_WidgetBar;
class MyButtonAlphaBack;
class QGridLayout;
class QLabel;

// What the two task popups share: a fixed-size rounded popup of its page with a picture bar above and
// below, a thin line on either side of its content, a prompt and the buttons "保存" and "关闭" placed by
// absolute geometry. The popup only collects a choice; its page does the service call.
class TasksPopupFrame : public QWidget {
    Q_OBJECT
protected:
    TasksPopupFrame(QWidget* page, int width, int height);

    // Builds the frame around content (which it takes over) with the prompt at promptX, promptY (100 x 20)
    // and the two buttons at their top-left corners.
    void BuildFrame(QWidget* content, const QString& prompt, int promptX, int promptY, int okX, int closeX,
                    int buttonsY);

    QGridLayout* frameLayout = nullptr;
    C_WidgetBar* topBar = nullptr;
    C_WidgetBar* bottomBar = nullptr;
    QLabel* leftLine = nullptr;
    QLabel* rightLine = nullptr;
    QLabel* promptLabel = nullptr;
    MyButtonAlphaBack* okButton = nullptr;
    MyButtonAlphaBack* closeButton = nullptr;

private:
    MyButtonAlphaBack* MakeButton(const QString& name, const QString& caption, int x, int y);
    QLabel* MakeLine(const QString& name);
};
