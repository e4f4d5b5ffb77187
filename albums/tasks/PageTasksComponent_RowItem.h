#pragma once

#include "Father_Table_Flow_FastReload_Row.h"
#include "UserProjectRecord.h"

#include <QString>

class My_button;
class QGridLayout;
class QLabel;
class UtilityLoopDownloader;

// One uploaded SketchUp version of the component page: picture, upload time and uploader. While the mouse
// is on it, buttons over the picture save the version elsewhere, delete it or make it the default; the
// default version offers only saving.
class PageTasksComponent_RowItem : public Father_Table_Flow_FastReload_Row {
    Q_OBJECT
public:
    explicit PageTasksComponent_RowItem(Father_Table_Flow_FastReload* table);

    void SetItemData(int projectId, int componentId, const UserProjectRecord& version);
    void LoadHeadPic(const QString& picture);

    int GetVersionId() const { return versionId; }
    bool IsDefault() const { return isDefault; }

signals:
    void signal_delete_skp(int versionId);
    void signal_set_default_skp(int versionId);
    void signal_head_pic_loaded();

public slots:
    void slot_clicked_mbtn_download();
    void slot_clicked_mbtn_delete();
    void slot_clicked_mbtn_set_default();
    void Slot_head_pic_loaded(QString file);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void InitThisUI();
    My_button* MakeAction(const QString& name, const QString& tip, const QString& picture, int x);
    QLabel* MakeText(const QString& name, const QString& text);

    QGridLayout* layout = nullptr;
    QWidget* pictureFrame = nullptr;
    QLabel* pictureLabel = nullptr;
    QWidget* actionOverlay = nullptr;
    My_button* saveAsButton = nullptr;
    My_button* deleteButton = nullptr;
    My_button* setDefaultButton = nullptr;
    QLabel* timeLabel = nullptr;
    QLabel* userLabel = nullptr;
    UtilityLoopDownloader* downloader = nullptr;
    int projectId = 0;
    int componentId = 0;
    int versionId = 0;
    bool isDefault = false;
};
