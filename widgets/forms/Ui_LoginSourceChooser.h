#pragma once

#include "Clickable_QLabel.h"

class QGridLayout;
class Ui_LoginSourceChooser_List;

// The login window's field for where to sign in: the current login source's icon and a drop-down arrow. A
// click opens the list of sources; a choice is stored at once as the login driver's login mode
// (3 Generic, 2 Interior, 4 Interior co-work).
class Ui_LoginSourceChooser : public Clickable_QLabel {
    Q_OBJECT

public:
    explicit Ui_LoginSourceChooser(QWidget* parent);

    // Shows the icon of the stored login mode; writes nothing.
    void LoadSavedSource();
    // Any value other than 2, 3 and 4 shows the Interior icon.
    void SetSourceIcon(int source);
    Ui_LoginSourceChooser_List* SourceList() const { return sourceList; }

public slots:
    void Slot_click_this();
    void Slot_login_source_choosed(int source);

private:
    QGridLayout* layout = nullptr;
    QWidget* sourceIcon = nullptr;
    QWidget* dropDownIcon = nullptr;
    Ui_LoginSourceChooser_List* sourceList = nullptr;
};
