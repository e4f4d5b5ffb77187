#pragma once

#include "IntSideBar_ViewTable_RowItem_Son.h"

class QGridLayout;

// A row of the left column's mine menu under its album folder, in the tree's 12-pixel type, with a red dot
// after the name that the menu shows when the row's albums need attention. The dot starts hidden.
class IntMiniMainMineMenu_RowItem_2 : public IntSideBar_ViewTable_RowItem_Son {
    Q_OBJECT
public:
    explicit IntMiniMainMineMenu_RowItem_2(QWidget* menu);

    void SetDotVisible(bool visible);
    bool IsDotVisible() const;

private:
    QGridLayout* m_dotGrid = nullptr;
    QWidget* m_dot = nullptr;
};
