#pragma once

#include "IF_BottomBar.h"

#include <QGridLayout>

#include <memory>

class MyLoadingShow;

// The Generic bottom bar (page 2): the rolling service messages on the left, the download indicator on the
// right half and the group icon at the right end. Pressing and moving on it drags the window.
class BottomBar : public IF_BottomBar {
    Q_OBJECT
public:
    // The container is kept, not made the Qt parent.
    explicit BottomBar(QWidget* container);

    void InitThisUI() override;
    void SetState(int state) override;
    void ClearUserName() override;
    void SetUserName(QString name) override;
    void StartDownloadSkpFile(int key) override;
    void FinishDownloadSkpFile(int key) override;
    Ui_RollMessageDisplay* GetRollMessageDisplay() override;
    MyLoadingShow* GetLoadingShow() const { return m_loadingShow; }

public slots:
    void slot_set_counts_txt(int first, int second) override;
    void slot_btn_test_clicked() override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QGridLayout* m_grid = nullptr;
    QGridLayout* m_middleGrid = nullptr;
    std::unique_ptr<QGridLayout> m_spareGrid; // never placed; it goes with the bar
    QWidget* m_leftPiece = nullptr;
    QWidget* m_rightPiece = nullptr;
    QWidget* m_middlePiece = nullptr;
    Ui_RollMessageDisplay* m_rollMessages = nullptr;
    MyLoadingShow* m_loadingShow = nullptr;
    QWidget* m_groupIcon = nullptr;
    QWidget* m_container = nullptr;
};
