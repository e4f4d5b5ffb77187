#pragma once

#include "Father_Table_Row.h"

#include <QString>

class QGridLayout;
class QLabel;

// One sub-user of the worker choice: the underlined name; a click marks the row and reports the user id.
class MainPageTasksSubuserListview_RowItem : public Father_Table_Row {
    Q_OBJECT
public:
    explicit MainPageTasksSubuserListview_RowItem(Father_Table* table);

    void SetItemData(int id, const QString& name);
    int GetUserId() const { return userId; }

signals:
    void signal_this_clicked(int userId);

public slots:
    void slot_this_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void InitThisUI();
    void Fill(int red, int green, int blue);

    QGridLayout* layout = nullptr;
    QLabel* nameLabel = nullptr;
    int userId = 0;
};
