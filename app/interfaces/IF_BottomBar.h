#pragma once

#include <QString>
#include <QWidget>

class Ui_RollMessageDisplay;

// The strip under the middle area (page 2): rolling messages and the download indicator. Both editions
// implement it; the page manager drives either through it.
class IF_BottomBar : public QWidget {
    Q_OBJECT
public:
    // The parent is not used: the bar is built without one and placed by its container's layout.
    explicit IF_BottomBar(QWidget* parent = nullptr) : QWidget(nullptr) {}

    virtual void InitThisUI() = 0;
    virtual void SetState(int state) = 0;
    virtual void ClearUserName() = 0;
    virtual void SetUserName(QString name) = 0;
    // A model file download started or ended (download key: model id followed by the two-digit file type).
    virtual void StartDownloadSkpFile(int key) = 0;
    virtual void FinishDownloadSkpFile(int key) = 0;
    virtual Ui_RollMessageDisplay* GetRollMessageDisplay() = 0;

public slots:
    virtual void slot_set_counts_txt(int first, int second) = 0;
    virtual void slot_btn_test_clicked() = 0;
};
