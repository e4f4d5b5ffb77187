#pragma once

#include "TaskPictureTile.h"
#include "UserProjectRecord.h"

#include <QString>

class QGridLayout;
class QLabel;

// One component tile of the project page: picture, title and last update; the worker shows in a bar over
// the picture while the mouse is on the tile, and a small flag marks the signed-in user's own components.
// A click opens the component page through the page manager.
class PageTasksIndex_RowItem : public TaskPictureTile {
    Q_OBJECT
public:
    explicit PageTasksIndex_RowItem(Father_Table_Flow_FastReload* table);

    void SetItemData(int projectId, const UserProjectRecord& component);

    int GetComponentId() const { return componentId; }

public slots:
    void slot_this_clicked();

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    QWidget* pictureFrame = nullptr;
    QWidget* bottomBar = nullptr;
    QLabel* workerLabel = nullptr;
    QWidget* myTaskFlag = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* updateTimeLabel = nullptr;
    int projectId = 0;
    int componentId = 0;
};
