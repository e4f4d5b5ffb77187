#include "IntUi_GroupOrders.h"

#include "My_button.h"
#include "BrowseResources.h"
#include "UiHelpers.h"

#include <QGridLayout>

IntUi_GroupOrders::IntUi_GroupOrders(int groupId, QWidget* parent)
    : QWidget(parent), parentWidget(parent), groupId(groupId) {
    AddSharedOrders();
    AddOrder(3, QStringLiteral("download"), "btn_order4.png", "按下载量排序");
    InitThisUI();
}

IntUi_GroupOrders::IntUi_GroupOrders(int groupId, int, QWidget* parent)
    : QWidget(parent), parentWidget(parent), groupId(groupId) {
    AddSharedOrders();
    AddOrder(4, QStringLiteral("view"), "btn_order3.png", "按浏览量排序");
    InitThisUI();
}

void IntUi_GroupOrders::AddSharedOrders() {
    AddOrder(1, QString(), "btn_order1.png", "按推荐排序");
    AddOrder(2, QStringLiteral("coll"), "btn_order2.png", "按收藏排序");
    AddOrder(5, QStringLiteral("time"), "btn_order5.png", "按时间排序");
}

void IntUi_GroupOrders::AddOrder(int id, const QString& key, const char* picture, const char* toolTip) {
    keys.insert(id, key);
    pictures.insert(id, {QStringLiteral(":images/kiv_interior/main/") + QString::fromLatin1(picture),
                         QString::fromUtf8(toolTip)});
}

void IntUi_GroupOrders::InitThisUI() {
    InitBrowseResources();
    setFixedSize(160, 30);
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
