#pragma once

#include "IF_SelectPagesBar_Item.h"

class My_button;

// A cell of the Interior page bar: picture arrows, a picture ellipsis, or the page number in grey with the
// current page orange and underlined.
class IntSelectPagesBar_Item : public IF_SelectPagesBar_Item {
    Q_OBJECT
public:
    explicit IntSelectPagesBar_Item(IF_SelectPagesBar* owner);

    void Build() override;
    void SetNumber(int number, int type) override;
    void ApplyStyle(bool current) override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // 0 normal, 1 hover, 2 current.
    void applyLook(int look);

    My_button* m_button = nullptr;
};
