#pragma once

#include "IF_SelectPagesBar_Item.h"

// A text cell of the Generic page bar: "<<", ">>", "..." or the page number; the current page is framed.
class SelectPagesBar_Item : public IF_SelectPagesBar_Item {
    Q_OBJECT
public:
    explicit SelectPagesBar_Item(IF_SelectPagesBar* owner);

    void Build() override;
    void SetNumber(int number, int type) override;
    void ApplyStyle(bool current) override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyLook(bool current);
};
