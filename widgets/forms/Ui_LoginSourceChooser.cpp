/*
 * Shows the current login source as an icon in a clickable field and opens a pop-up list under it.
 * A choice comes back from the list by signal, is written to the login driver and then changes the
 * icon. The field starts with the icon of source 3 without asking the driver, so the owner calls
 * LoadSavedSource to show the stored mode.
 */
#include "Ui_LoginSourceChooser.h"

#include "Login2_DataDriver.h"
#include "UiHelpers.h"
#include "Ui_LoginSourceChooser_List.h"

#include <QGridLayout>

namespace {
// The leading dot limits the style to this exact class; otherwise the child widgets would take the
// picture and border too.
const char* const kFieldStyle =
    ".Ui_LoginSourceChooser{background:transparent;background-image: "
    "url(:images/kiv_interior/login/bg_login_source.png);border: 1px solid rgb(135,135,135);border-radius: "
    "2.5px;}";

// Source 2 has no case of its own and uses the default. A source added to the list needs a case
// here, or it shows the Interior icon.
QString sourceIconPath(int source) {
    switch (source) {
    case 3:
        return QStringLiteral(":images/kiv_interior/login/icon_from_generic.png");
    case 4:
        return QStringLiteral(":images/kiv_interior/login/icon_from_interior_cowork.png");
    default:
        return QStringLiteral(":images/kiv_interior/login/icon_from_interior.png");
    }
}
} // namespace

Ui_LoginSourceChooser::Ui_LoginSourceChooser(QWidget* parent) : Clickable_QLabel(parent) {
    InitWidgetImages();
    setFixedSize(224, 30);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QString::fromLatin1(kFieldStyle));
    sourceIcon = new QWidget(this);
    sourceIcon->setObjectName(QStringLiteral("sourceIcon"));
    dropDownIcon = new QWidget(this);
    dropDownIcon->setObjectName(QStringLiteral("dropDownIcon"));
    SetBackgroundImage(dropDownIcon, QStringLiteral(":images/kiv_interior/login/icon_drop_down.png"), 0,
                       true);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    // Columns 0 and 4 are empty margins of 13 and 10 pixels; column 2 takes the spare width and
    // pushes the arrow to the right.
    layout->setColumnStretch(0, 0);
    layout->setColumnMinimumWidth(0, 13);
    layout->setColumnStretch(1, 0);
    layout->addWidget(sourceIcon, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    layout->setColumnStretch(2, 1);
    layout->setColumnStretch(3, 0);
    layout->addWidget(dropDownIcon, 0, 3, Qt::AlignVCenter);
    layout->setColumnStretch(4, 0);
    layout->setColumnMinimumWidth(4, 10);

    // Being a child ties the list's lifetime to the field; its Popup flag still makes it a window
    // of its own.
    sourceList = new Ui_LoginSourceChooser_List(this);
    sourceList->setObjectName(QStringLiteral("sourceList"));
    connect(this, &Clickable_QLabel::clicked, this, &Ui_LoginSourceChooser::Slot_click_this);
    connect(sourceList, &Ui_LoginSourceChooser_List::signal_click_btn_login_from, this,
            &Ui_LoginSourceChooser::Slot_login_source_choosed);
    SetSourceIcon(3);
}

void Ui_LoginSourceChooser::LoadSavedSource() {
    SetSourceIcon(Login2_DataDriver::Instance()->GetLoginMode());
}

void Ui_LoginSourceChooser::SetSourceIcon(int source) {
    SetBackgroundImage(sourceIcon, sourceIconPath(source), 0, true);
}

void Ui_LoginSourceChooser::Slot_click_this() {
    if (sourceList->isVisible())
        return;
    // A pop-up is placed in screen coordinates. The offset puts it right below the 30-pixel field,
    // 1 pixel in from the left.
    sourceList->setGeometry(QRect(mapToGlobal(QPoint(0, 0)) + QPoint(1, 30), sourceList->size()));
    sourceList->show();
}

// The value is stored unchecked; from the list it is one of the flags 3, 2 or 4.
void Ui_LoginSourceChooser::Slot_login_source_choosed(int source) {
    Login2_DataDriver::Instance()->SetLoginMode(source);
    SetSourceIcon(source);
}
