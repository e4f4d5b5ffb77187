/*
 * Builds one clickable row for each entry of a fixed table and turns a click into the page id and
 * name of its category. Position is the key that ties the entry, its row and the click together.
 * The rows point at records held in m_records, so the records have to live longer than the rows. A
 * click first moves the selection mark, then emits signal_btn_Iclicked.
 */
#include "MainPageUploadToModelLibMenu_FirstLevel.h"
#include "MenuItemDataModel.h"
#include "sidebar/SideBar_ViewTable_RowItem_Son.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMutexLocker>
#include <QVBoxLayout>

MainPageUploadToModelLibMenu_FirstLevel::MainPageUploadToModelLibMenu_FirstLevel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("firstLevelList"));
    // Position -> (Generic category page id, name): the page id selects the tree.
    m_entries = {{1, {303, QStringLiteral("建筑模型")}}, {2, {304, QStringLiteral("规划模型")}},
                 {3, {305, QStringLiteral("景观园林")}}, {4, {306, QStringLiteral("展览道具")}},
                 {5, {307, QStringLiteral("工业游戏")}}, {6, {308, QStringLiteral("室内空间")}},
                 {7, {301, QStringLiteral("商品模型")}}, {8, {309, QStringLiteral("其他单品")}},
                 {9, {310, QStringLiteral("节点详图")}}, {10, {302, QStringLiteral("材质贴图")}}};
    InitThisUI();
}

// Left to the QWidget base, the child rows would be deleted after m_records is already gone, so
// they are deleted in the body, while the members still exist.
MainPageUploadToModelLibMenu_FirstLevel::~MainPageUploadToModelLibMenu_FirstLevel() {
    // The rows go before the records they point at.
    qDeleteAll(m_rows);
    m_rows.clear();
}

void MainPageUploadToModelLibMenu_FirstLevel::InitThisUI() {
    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_rowsLayout = new QVBoxLayout();
    ZeroBoxLayoutSpacing(m_rowsLayout);
    m_layout->addLayout(m_rowsLayout, 0, 0);
    m_layout->setRowStretch(0, 0);
    // The spare height goes to the empty row 1, which keeps the category rows packed at the top.
    m_layout->setRowStretch(1, 1);

    QMutexLocker lock(&m_mutex);
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        // The row gets a bare pointer to this record. Moving the unique_ptr into m_records does
        // not move the record itself, so that pointer stays valid.
        auto record = std::make_unique<MenuItemDataModel>();
        record->SetId(it.value().first);
        record->SetName(it.value().second);
        auto* row = new SideBar_ViewTable_RowItem_Son(nullptr, 0, 40, this);
        row->SetItemData(it.key(), record.get());
        m_rowsLayout->addWidget(row, 0, Qt::AlignTop);
        m_rows.insert(it.key(), row);
        m_records.push_back(std::move(record));
        connect(row, &SideBar_ViewTable_RowItem_Son::signal_this_clicked, this,
                [this](int a, int position, MenuItemDataModel*) { slot_this_clicked(a, position); });
    }
}

// Gives null for a position that has no row.
SideBar_ViewTable_RowItem_Son* MainPageUploadToModelLibMenu_FirstLevel::GetRow(int position) {
    QMutexLocker lock(&m_mutex);
    return m_rows.value(position);
}

// Unselects the other rows as it marks one, so a single row shows as chosen. An unknown position
// would clear the mark everywhere.
void MainPageUploadToModelLibMenu_FirstLevel::SelectRow(int position) {
    QMutexLocker lock(&m_mutex);
    for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it) {
        if (it.key() == position)
            it.value()->MarkSelected();
        else
            it.value()->Unselect();
    }
}

// A click on position 3 marks that row and emits 305 with its name; an unknown position changes
// nothing. SelectRow has released the mutex before the emit, so a receiver may call GetRow.
void MainPageUploadToModelLibMenu_FirstLevel::slot_this_clicked(int a, int position) {
    if (!m_entries.contains(position))
        return;
    SelectRow(position);
    const QPair<int, QString> entry = m_entries.value(position);
    emit signal_btn_Iclicked(a, entry.first, entry.second);
}
