#pragma once

#include "IF_BottomBar.h"

class QGridLayout;
class QLabel;

// The Interior edition's status bar (page 2), 29 pixels high: the notice icon and the service's user chat
// group near its right end. It keeps no download counters, and its rolling-message display stays hidden
// because nothing in this edition starts it. Presses on it do not move the window.
class IntBottomBar : public IF_BottomBar {
    Q_OBJECT
public:
    // The parent is kept, not made the Qt parent: the container places the bar in its grid.
    explicit IntBottomBar(QWidget* parent);

    void InitThisUI() override;
    void SetState(int state) override;
    void ClearUserName() override;
    void SetUserName(QString name) override;
    void StartDownloadSkpFile(int key) override;
    void FinishDownloadSkpFile(int key) override;
    Ui_RollMessageDisplay* GetRollMessageDisplay() override;

    // "用户QQ群：" followed by the deployment's group number ("interior/user_group" of config.ini).
    static QString UserGroupText();

public slots:
    void slot_set_counts_txt(int first, int second) override;
    void slot_btn_test_clicked() override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QGridLayout* outerGrid = nullptr;
    QGridLayout* middleGrid = nullptr;
    QWidget* leftPiece = nullptr;
    QWidget* rightPiece = nullptr;
    QWidget* middlePiece = nullptr;
    Ui_RollMessageDisplay* rollMessages = nullptr;
    QWidget* noticeIcon = nullptr;
    QLabel* groupLabel = nullptr;
    QWidget* parentWidget = nullptr;
};
