#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class MainPageUploadToModelLibMenu_FirstLevel;
class MenuItemDataModel;
class My_button;
class QGridLayout;
class QLabel;
class SideBarFilterMenu;

// The category picked last in the upload menu's tree, kept by value: the tree it was picked from belongs to
// the category catalogue, which may rebuild it at any sign-in.
struct ChosenCategory {
    int id = 0;
    QString name;
    int level = 0;
    int childCount = 0;
    int firstLevelPageId = 0; // the first-level category whose tree it was picked in
    bool IsLeaf() const { return childCount <= 0; }
};

// The category chooser of the batch upload page and the single model upload window: the list of ten
// first-level categories and, once one is picked, that category's tree with a back button to the list. Each
// pick is announced for the display beside it.
class MainPageUploadToModelLibMenu : public QWidget {
    Q_OBJECT
public:
    explicit MainPageUploadToModelLibMenu(QWidget* parent);

    // true: the list and the title; false: the tree and the back button.
    void ShowFirstLevel(bool first);
    // The entry picked last in the tree under the first-level category picked last; none before a pick
    // and after a different first-level category was picked.
    std::optional<ChosenCategory> GetChosenItem() const { return m_chosen; }

    MainPageUploadToModelLibMenu_FirstLevel* GetFirstLevel() const { return m_firstLevel; }
    SideBarFilterMenu* GetTree() const { return m_tree; }

signals:
    void signal_display_menu_item_name(int level, QString name);

public slots:
    void slot_first_page_item_clicked(int a, int pageId, QString name);
    void slot_mbtn_back_to_main_menu_clicked();
    void slot_inner_menu_click(int a, int b, MenuItemDataModel* entry);

private:
    void InitThisUI();

    QGridLayout* m_layout = nullptr;
    MainPageUploadToModelLibMenu_FirstLevel* m_firstLevel = nullptr;
    SideBarFilterMenu* m_tree = nullptr;
    QLabel* m_title = nullptr;
    My_button* m_back = nullptr;
    QWidget* m_separator = nullptr;
    std::optional<ChosenCategory> m_chosen;
    int m_shownPageId = 0; // the first-level category whose tree is shown
};
