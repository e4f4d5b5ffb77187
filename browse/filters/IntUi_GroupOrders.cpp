#include "IntUi_GroupOrders.h"

#include "My_button.h"
#include "BrowseResources.h"
#include "UiHelpers.h"

#include <QGridLayout>

IntUi_GroupOrders::IntUi_GroupOrders(int groupId, QWidget* parent)
    : QWidget(parent), parentWidget(parent), groupId(groupId) {
    InitBrowseResources();
    setFixedSize(160, 30);
    keys = {{1, QString()},
            {2, QStringLiteral("coll")},
            {3, QStringLiteral("download")},
            {5, QStringLiteral("time")}};
    pictures = {
        {1, {QStringLiteral(":images/kiv_interior/main/btn_order1.png"), QStringLiteral("按推荐排序")}},
        {2, {QStringLiteral(":images/kiv_interior/main/btn_order2.png"), QStringLiteral("按收藏排序")}},
        {3, {QStringLiteral(":images/kiv_interior/main/btn_order4.png"), QStringLiteral("按下载量排序")}},
        {5, {QStringLiteral(":images/kiv_interior/main/btn_order5.png"), QStringLiteral("按时间排序")}}};

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    int column = 0;
    for (auto it = pictures.constBegin(); it != pictures.constEnd(); ++it) {
        auto* button = new My_button(3, this);
        button->setObjectName(QStringLiteral("order%1").arg(it.key()));
        button->SetImageFile(it.value().first);
        button->SetToolTipText(it.value().second);
        button->SetId(it.key());
        buttons.insert(it.key(), button);
        grid->setColumnStretch(column, 0);
        grid->addWidget(button, 0, column++);
        connect(button, &My_button::Iclicked, this, &IntUi_GroupOrders::slot_order_button_clicked);
    }
    SetCurrentOrder(1);
}

void IntUi_GroupOrders::SetCurrentOrder(int id) {
    for (auto it = buttons.constBegin(); it != buttons.constEnd(); ++it) {
        const bool current = it.key() == id;
        it.value()->SetClickable(!current);
        it.value()->SetState(current ? 3 : 1);
    }
    currentKey = keys.value(id);
}

void IntUi_GroupOrders::ResetOrder() {
    SetCurrentOrder(1);
}

void IntUi_GroupOrders::slot_order_button_clicked(int id) {
    SetCurrentOrder(id);
    emit signal_sort_key_changed(groupId, id, currentKey);
}
