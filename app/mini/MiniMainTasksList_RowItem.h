#pragma once

#include "Father_Table_Row.h"

#include <string>

class My_button;
class My_button_Style_B;
class QGridLayout;
class QLabel;

// One project line of the mini column's project list: a fold icon and the title; for the project's creator a
// delete button that shows once the line is clicked.
class MiniMainTasksList_RowItem : public Father_Table_Row {
    Q_OBJECT
public:
    MiniMainTasksList_RowItem(Father_Table* table, int);

    // Fills the line from the project's JSON text; a text that does not parse leaves it without title and
    // without the creator's rights.
    void SetProjectData(int projectId, std::string json);
    int GetProjectId() const { return m_projectId; }
    bool IsCreator() const { return m_creator; }
    QString GetTitleText() const;

signals:
    void signal_this_clicked(int projectId);
    void signal_btn_delete_clicked(int projectId);

public slots:
    void slot_this_clicked();
    void slot_btn_delete_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    QGridLayout* m_grid = nullptr;
    QGridLayout* m_innerGrid = nullptr;
    QWidget* m_inner = nullptr;
    My_button_Style_B* m_foldIcon = nullptr;
    QLabel* m_title = nullptr;
    My_button* m_deleteButton = nullptr;
    Father_Table* m_table = nullptr;
    int m_projectId = 0;
    bool m_creator = false;
};
