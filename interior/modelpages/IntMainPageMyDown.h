#pragma once

#include <QWidget>

class IntMainPageModelBrowse;
class IntSearchResultButtons;
class QGridLayout;

// "本地下载" (page 710): the models (or textures) downloaded to this computer, read from the local store by
// the browse page 711, with a type switch above it; the album type is hidden.
class IntMainPageMyDown : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 710;
    static constexpr int kBrowsePageId = 711;

    explicit IntMainPageMyDown(QWidget* parent);

    IntSearchResultButtons* GetTypeButtons() const { return m_filter; }
    IntMainPageModelBrowse* GetBrowsePage() const { return m_browsePage; }
    // 1 models, 4 textures.
    int GetCategoryType() const { return m_categoryType; }

public slots:
    // Page 710 reloads; any other page id changes nothing.
    void Slot_ReFresh(int pageId);
    void slot_item_Finishedloading(int modelId, bool ok);
    // 2 models, 3 textures; 1 (albums) changes nothing; any other type reloads the current one.
    void Slot_switch_type(int type);

private:
    void InitThisUI();
    void Reload();

    QGridLayout* m_grid = nullptr;
    IntSearchResultButtons* m_filter = nullptr;
    IntMainPageModelBrowse* m_browsePage = nullptr;
    QWidget* m_parent = nullptr;
    int m_categoryType = 1;
};
