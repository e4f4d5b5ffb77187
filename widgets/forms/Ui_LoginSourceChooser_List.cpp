/*
 * Fills a pop-up with one picture button per login source, driven by a small table. Each entry's
 * flag becomes its button's id, which comes back through the click slot and goes out in
 * signal_click_btn_login_from. The list stores nothing itself; the chooser that owns it does.
 */
#include "Ui_LoginSourceChooser_List.h"

#include "My_button.h"
#include "UiHelpers.h"
#include "Ui_LoginSourceChooser.h"

#include <QGridLayout>

#include <json/value.h>

namespace {

// The order of the entries is the order on screen. The flag is the login mode that the chooser
// stores, so it must match the values known there.
Json::Value sourceEntries() {
    struct Entry {
        int idx;
        const char* pic;
        int flag;
    };
    const Entry entries[] = {{1, ":images/kiv_interior/login/btn_from_generic.png", 3},
                             {2, ":images/kiv_interior/login/btn_from_interior.png", 2},
                             {3, ":images/kiv_interior/login/btn_from_interior_cowork.png", 4}};
    Json::Value list(Json::arrayValue);
    for (const Entry& e : entries) {
        Json::Value item;
        item["idx"] = e.idx;
        item["pic"] = e.pic;
        item["flag"] = e.flag;
        list.append(item);
    }
    return list;
}

} // namespace

Ui_LoginSourceChooser_List::Ui_LoginSourceChooser_List(Ui_LoginSourceChooser* chooser)
    : QWidget(chooser, Qt::Popup) {
    InitWidgetImages();
    setFixedSize(221, 117);
    SetRoundedMask(this, 2.5);
    auto* grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    // Const matters for the lookups below: on a const value, operator[] does not insert a missing
    // key but yields null.
    const Json::Value entries = sourceEntries();
    for (Json::ArrayIndex row = 0; row < entries.size(); ++row) {
        const Json::Value& entry = entries[row];
        // Equal stretch shares the 117 pixels, about 39 a row; a fourth entry would need a taller
        // window.
        grid->setRowStretch(static_cast<int>(row), 1);
        auto* button = new My_button(2, this);
        button->setObjectName(QStringLiteral("source%1").arg(entry["flag"].asInt()));
        button->SetImageFile(QString::fromStdString(entry["pic"].asString()));
        // The third row, for example, gets id 4 and is named "source4".
        button->SetId(entry["flag"].asInt());
        grid->addWidget(button, static_cast<int>(row), 0, Qt::AlignVCenter);
        connect(button, &My_button::Iclicked, this, &Ui_LoginSourceChooser_List::Slot_click_mbtn_login_from);
    }
}

// A click inside a pop-up does not close it, so it is hidden here, before the choice is handled.
void Ui_LoginSourceChooser_List::Slot_click_mbtn_login_from(int source) {
    hide();
    emit signal_click_btn_login_from(source);
}
