#pragma once

#include "Clickable_QLabel.h"

class My_button_Style_B;
class QGridLayout;
class QLabel;

// "[更多]" with a small arrow, 48 x 14, lighter under the pointer; a click on the text or the arrow is its click.
class FoldableTagsFilter_BtnMore : public Clickable_QLabel {
    Q_OBJECT
public:
    explicit FoldableTagsFilter_BtnMore(QWidget* parent);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QGridLayout* grid = nullptr;
    QLabel* textLabel = nullptr;
    My_button_Style_B* arrowButton = nullptr;
};
