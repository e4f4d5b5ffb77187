#pragma once

#include "Clickable_QLabel.h"

#include <QMap>
#include <QString>

class IntKeyChooser_List;
class QGridLayout;
class QLabel;

// The scope chooser at the left of the Interior search box: the current scope's text and a drop-down arrow;
// a click opens the list of scopes under it. Scopes: 0 all, 1 albums, 2 models, 3 textures; 0 until the user
// picks another, and kept until the next pick.
class IntKeyChooser : public Clickable_QLabel {
    Q_OBJECT
public:
    explicit IntKeyChooser(QWidget* owner);

    int CurrentScope() const { return currentScope; }
    QString CurrentText() const;
    IntKeyChooser_List* GetList() const { return list; }

signals:
    void signal_menu_button_click(int scope);

public slots:
    void slot_clicked_btn_drop_down();
    void Slot_item_clicked(int scope);
    void slot_click_after(QString text);

private:
    void InitThisUI();

    QLabel* scopeLabel = nullptr;
    QWidget* dropDownIcon = nullptr;
    IntKeyChooser_List* list = nullptr;
    QWidget* ownerWidget = nullptr;
    QMap<int, QString> scopes;
    int currentScope = 0;
    QGridLayout* layout = nullptr;
};
