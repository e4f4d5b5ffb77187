#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class SelectPagesBar;

// Sub-pages 31603 and 31604 of the my-albums page: the user's models that are in no album on the service
// (server mode), or the models downloaded to this computer (local mode), with a page bar.
class MainPageCollectionsNoAlbum : public QWidget {
    Q_OBJECT
public:
    explicit MainPageCollectionsNoAlbum(QWidget* parent);

    void SetServerMode();
    void SetLocalMode();
    // The list from page 1.
    void Reload();
    // 0 server list, 1 local list.
    int GetMode() const { return mode; }

public slots:
    void slot_item_clicked(int modelId, QString file);
    void slot_item_Finishedloading(int modelId, bool ok);
    void slot_no_result(bool none);
    void Slot_SelectBarNeedChange(int page, int pageCount);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    QGridLayout* headerLayout = nullptr;
    QWidget* table = nullptr;
    QLabel* noResultLabel = nullptr;
    SelectPagesBar* pageBar = nullptr;
    QWidget* owner = nullptr;
    int mode = 0;
};
