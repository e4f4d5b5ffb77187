#pragma once

#include <QMap>
#include <QMutex>
#include <QWidget>

#include <memory>
#include <vector>

class MenuItemDataModel;
class My_button;
class QGridLayout;
class QVBoxLayout;

// The mini column's menu of the user's collections, 280 x 499: a back button, then the rows "我的相册" (with
// the user's tag list inserted under it), "我的本地模型" and "我的未分类模型", each clicked with the
// collections page's sub-page code.
class MiniMainMyCollectionsMenu : public QWidget {
    Q_OBJECT
public:
    explicit MiniMainMyCollectionsMenu(QWidget* parent);
    ~MiniMainMyCollectionsMenu() override;

    // Marks the row of the index and clears the others.
    void SetSelectedRow(int index);
    // Puts the widget in the box under the album row.
    void InsertAfterFirstRow(QWidget* widget);
    QWidget* GetRow(int index);

signals:
    void signal_btn_Iclicked(int first, int code);
    void signal_mbtn_back_clicked();

public slots:
    // Marks the row and emits its code (0 for an index without one).
    void slot_this_clicked(int first, int index);

private:
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_rows = nullptr;
    My_button* m_backButton = nullptr;
    QWidget* m_line = nullptr;
    QMutex m_rowsMutex;
    QMap<int, QWidget*> m_rowByIndex;
    QMap<int, int> m_codeByIndex;
    std::vector<std::unique_ptr<MenuItemDataModel>> m_entries;
};
