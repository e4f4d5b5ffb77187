#pragma once

#include "Clickable_QLabel.h"

class My_button_Style_B;
class QGridLayout;
class QLabel;

// One entry of a tile's options list: an icon and a text, 30 px high, whose click (anywhere on the row) sends
// the entry's id with Iclicked(int). Under the pointer the row darkens, its text turns white and its icon
// shows its second frame.
class UiCollectionOpenEditButton_RowItem : public Clickable_QLabel {
    Q_OBJECT
public:
    explicit UiCollectionOpenEditButton_RowItem(QWidget* list);

    void SetItem(int id, const QString& text, const QString& picture);
    QString GetText() const;
    int GetIconState() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QGridLayout* grid = nullptr;
    My_button_Style_B* iconButton = nullptr;
    QLabel* textLabel = nullptr;
    QWidget* owner = nullptr;
};
