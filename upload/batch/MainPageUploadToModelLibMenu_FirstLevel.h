#pragma once

#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class MenuItemDataModel;
class QGridLayout;
class QVBoxLayout;
class SideBar_ViewTable_RowItem_Son;

// The ten first-level categories of the upload category menu, one row each; a click selects the row and
// names the category's page id, whose tree the menu then shows.
class MainPageUploadToModelLibMenu_FirstLevel : public QWidget {
    Q_OBJECT
public:
    explicit MainPageUploadToModelLibMenu_FirstLevel(QWidget* parent);
    ~MainPageUploadToModelLibMenu_FirstLevel() override;

    // Marks the row at that position (1 to 10) selected and every other row unselected.
    void SelectRow(int position);
    SideBar_ViewTable_RowItem_Son* GetRow(int position);

signals:
    // (the row's first signal value, category page id, name)
    void signal_btn_Iclicked(int a, int pageId, QString name);

public slots:
    void slot_this_clicked(int a, int position);

private:
    void InitThisUI();

    QGridLayout* m_layout = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QMutex m_mutex;
    QMap<int, SideBar_ViewTable_RowItem_Son*> m_rows;
    QMap<int, QPair<int, QString>> m_entries;
    // The rows point at these; they live as long as the list.
    std::vector<std::unique_ptr<MenuItemDataModel>> m_records;
};
