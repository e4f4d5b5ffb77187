#pragma once

#include "Father_Table_Flow_FastReload_Row.h"

#include <QString>

class MyButtonAlphaBack;
class QGridLayout;

// One album of an album chooser: a button as wide as its name. Entry 0 ("新建相册" / "新建标签") carries the
// add icon. A chosen album keeps the highlighted look until the table clears it.
class MainPageCollections_GatherForm_RowItem : public Father_Table_Flow_FastReload_Row {
    Q_OBJECT
public:
    MainPageCollections_GatherForm_RowItem(Father_Table_Flow_FastReload* table, const QString& placeholder);

    void SetItemData(int id, QString name);
    // When id is this row's album: back to the normal look, and true.
    bool ClearChosenIfId(int id);
    int GetAlbumId() const { return albumId; }

signals:
    void signal_this_clicked(int id);

public slots:
    void slot_this_clicked();
    void slot_mbtn_album_name_clicked();

protected:
    // The chooser's rows do not react to hovering.
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void InitThisUI(const QString& placeholder);

    QGridLayout* layout = nullptr;
    MyButtonAlphaBack* albumButton = nullptr;
    int albumId = 0;
};
