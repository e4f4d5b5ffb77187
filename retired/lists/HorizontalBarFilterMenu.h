#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QWidget>

class HorizontalBar_ViewTable;
class My_button;
class QGridLayout;

// The sub-categories of a page's chosen category as one line of text entries seen through a 770-pixel
// window between a left and a right arrow; the arrows show only when the line is wider than 780 pixels and
// move it by at most 30 pixels a click, never past either end.
class HorizontalBarFilterMenu : public QWidget {
    Q_OBJECT

public:
    HorizontalBarFilterMenu(int pageId, QWidget* parent, int spare);

    // Rebuilds the entries from the page's chosen category.
    void Reload();
    HorizontalBar_ViewTable* GetList() const { return list; }

public slots:
    void slot_click_btn_to_left();
    void slot_click_btn_to_right();
    void slot_show_move_button(bool show);

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    QWidget* viewport = nullptr;
    HorizontalBar_ViewTable* list = nullptr;
    My_button* leftArrow = nullptr;
    My_button* rightArrow = nullptr;
    QWidget* parentWidget = nullptr;
    int spare = 0;
    int pageId = 0;
};
