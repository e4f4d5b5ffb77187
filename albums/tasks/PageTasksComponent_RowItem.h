#pragma once

#include "TaskPictureTile.h"
#include "UserProjectRecord.h"

#include <QString>

class My_button;
class QGridLayout;
class QLabel;

// One uploaded SketchUp version of the component page: picture, upload time and uploader. While the mouse
// is on it, buttons over the picture save the version elsewhere, delete it or make it the default; the
// default version offers only saving.
class PageTasksComponent_RowItem : public TaskPictureTile {
    Q_OBJECT
public:
    explicit PageTasksComponent_RowItem(Father_Table_Flow_FastReload* table);

    void SetItemData(int projectId, int componentId, const UserProjectRecord& version);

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

protected:
    void OnHeadPicLoaded() override;

private:
    void InitThisUI();
    My_button* MakeAction(const QString& name, const QString& tip, const QString& picture, int x);
    QLabel* MakeText(const QString& name, const QString& text);

    QGridLayout* layout = nullptr;
    QWidget* pictureFrame = nullptr;
    QWidget* actionOverlay = nullptr;
    My_button* saveAsButton = nullptr;
    My_button* deleteButton = nullptr;
    My_button* setDefaultButton = nullptr;
    QLabel* timeLabel = nullptr;
    QLabel* userLabel = nullptr;
    int projectId = 0;
    int componentId = 0;
    int versionId = 0;
    bool isDefault = false;
};
