#pragma once

#include "Father_Table_Flow_FastReload_Row.h"

#include <QString>

class QLabel;
class UtilityLoopDownloader;

// What the component and version tiles share: a 128 x 128 picture from the service, kept in the cache
// folder and fetched once by a downloader of the tile's own, and a part that shows while the mouse is on
// the tile (unless the tile is the list's selected one).
class TaskPictureTile : public Father_Table_Flow_FastReload_Row {
    Q_OBJECT
public:
    // Grey for no picture, the kept copy when there is one, else grey while it is fetched.
    void LoadHeadPic(const QString& picture);

public slots:
    void Slot_head_pic_loaded(QString file);

protected:
    explicit TaskPictureTile(Father_Table_Flow_FastReload* table);

    // After a fetched picture is shown.
    virtual void OnHeadPicLoaded() {}

    void MouseInLook() override;
    void MouseOutLook() override;

    QLabel* pictureLabel = nullptr;
    QWidget* hoverPart = nullptr;

private:
    UtilityLoopDownloader* downloader = nullptr; // owned until its picture arrives
};
