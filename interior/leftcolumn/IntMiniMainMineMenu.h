#pragma once

#include <QMap>
#include <QMutex>
#include <QWidget>

#include <memory>
#include <vector>

class Clickable_QLabel;
class IntMiniMainTradeMenu;
class IntSideBar_ViewTable_RowItem_Son;
class MenuItemDataModel;
class My_button_Style_B;
class QGridLayout;

// The mine menu of the Interior left column (280 x 450), shown for the "我的素材" tab: the folder
// "我的模型集" over the user's collection and sales albums, then the enterprise albums (enterprise members
// and owners only), uploads, downloads and collected albums, and under them the trade panel. Exactly one
// row is marked once the menu has been used; choosing a row reports its page id. A red dot on "我的销售集"
// says that the sales albums hold models still to be completed (request code 802).
class IntMiniMainMineMenu : public QWidget {
    Q_OBJECT
public:
    explicit IntMiniMainMineMenu(QWidget* parent);
    ~IntMiniMainMineMenu() override;

    // Marks the row of that index and un-marks every other one.
    void SelectRow(int index);
    // The first row marked; the trade panel reset.
    void ResetSelection();

    // The rows in index order and the page id of each.
    QList<IntSideBar_ViewTable_RowItem_Son*> GetRows();
    QList<int> GetPageIds();
    IntMiniMainTradeMenu* GetTradeMenu() const { return m_tradeMenu; }

signals:
    void signal_btn_tab_clicked(int pageId);

public slots:
    void slot_this_clicked(int pageId, int index);
    void Slot_FolderClicked();
    void Slot_IsMySalesHintOn(bool on);

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    My_button_Style_B* m_folderButton = nullptr;
    Clickable_QLabel* m_folderLabel = nullptr;
    IntMiniMainTradeMenu* m_tradeMenu = nullptr;
    QMutex m_rowMutex;
    QMap<int, IntSideBar_ViewTable_RowItem_Son*> m_rows;
    QMap<int, int> m_pageIds;
    // The rows' entries, made and kept by the menu.
    std::vector<std::unique_ptr<MenuItemDataModel>> m_entries;
};
