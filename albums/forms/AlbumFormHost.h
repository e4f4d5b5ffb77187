#pragma once

#include "IF_AlbumFormHost.h"

class MainPageCollectionsBaseForm;
class QGridLayout;

// What the album form host and the tags host share: two forms in one place, one shown at a time, each
// prepared afresh whenever it is shown; the forms switch through signal_change_page (queued) and hide the
// host when they are done. A subclass makes its two forms and says how each is prepared.
class AlbumFormHost : public IF_AlbumFormHost {
    Q_OBJECT
public:
    void ShowSubPage(int page) override;
    // 1 or 2: that form prepared and shown, the other hidden; any other number changes nothing.
    void SwitchSubPage(int page);
    int GetCurrentPage() const { return currentPage; }

public slots:
    void slot_mbtn_close_clicked();
    void slot_sub_page_switched(int page);

protected:
    explicit AlbumFormHost(QWidget* parent);

    // Fixed size 500 x 300, both forms in the layout's one cell, form 2 hidden.
    void InitThisUI(MainPageCollectionsBaseForm* first, MainPageCollectionsBaseForm* second);
    virtual void PrepareFirst() = 0;
    virtual void PrepareSecond() = 0;
    // Whether the host was opened directly on form 2 (its close then closes the panel).
    virtual void SetOpenedOnSecond(bool onSecond) = 0;

    QGridLayout* layout = nullptr;
    MainPageCollectionsBaseForm* firstForm = nullptr;
    MainPageCollectionsBaseForm* secondForm = nullptr;
    QWidget* owner = nullptr;
    int currentPage = 1;
};
