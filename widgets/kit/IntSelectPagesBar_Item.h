#pragma once

#include "IF_SelectPagesBar_Item.h"

class My_button;
class QGridLayout;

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
    // kLookNormal, kLookHover or kLookCurrent.
    void applyLook(int look);

    QGridLayout* m_grid = nullptr;
    // The arrow picture, made for a previous or next cell only.
    My_button* m_button = nullptr;
};
