#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include "FatherTable_H_FastReload.h"

#include <QMutex>

// The entries of the horizontal category bar: the chosen category of a page ("全部" for a level-2 one) and
// its children in one line. The list is 780 pixels wide, or 20 pixels for each character of the children's
// names when that is more; the arrows of the bar are wanted only in that case.
class HorizontalBar_ViewTable : public FatherTable_H_FastReload {
    Q_OBJECT

public:
    HorizontalBar_ViewTable(QWidget* parent, int pageId, int spare);

signals:
    void signal_is_show_move_button(bool show);

protected:
    // Reads nothing: the rebuild reads the page's chosen category on the GUI thread.
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    int spare = 0;
    int pageId = 0;
    QMutex buildMutex;
};
