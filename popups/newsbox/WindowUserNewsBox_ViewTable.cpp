/*
 * Fills the news list in two steps. Reload numbers a request and passes it to the base class;
 * LoadData then fetches the messages from the store into m_messages, and RebuildRows turns a copy
 * of that map into row widgets and the link map. The two maps have a mutex each. A clicked row
 * marks its message read, which starts the next reload and the refresh of the unread count.
 */
#include "WindowUserNewsBox_ViewTable.h"
#include "NewsPictureFetcher.h"
#include "PushMessage_DataDriver.h"
#include "UiDriverManager.h"
#include "WindowUserNewsBox_RowItem.h"

#include <QMutexLocker>
#include <QVBoxLayout>

WindowUserNewsBox_ViewTable::WindowUserNewsBox_ViewTable(QWidget* owner)
    : FatherTableFastReload(owner, 3), m_owner(owner), m_pictures(new NewsPictureFetcher(this)) {
    setObjectName(QStringLiteral("WindowUserNewsBox_ViewTable"));
}

void WindowUserNewsBox_ViewTable::Reload() {
    ReloadAsync(++m_reloads);
}

void WindowUserNewsBox_ViewTable::LoadData(int reload) {
    QMap<int, StringMap> messages;
    if (!PushMessage_DataDriver::Instance()->GetMessages(messages))
        return;
    {
        QMutexLocker lock(&m_messagesMutex);
        // A load that ends late is dropped: once reload 5 has stored its map, reload 4 returns
        // here and leaves it alone.
        if (reload < m_messagesReload)
            return;
        m_messages.swap(messages);
        m_messagesReload = reload;
    }
    EmitReload();
}

void WindowUserNewsBox_ViewTable::RebuildRows() {
    ClearRows();
    QMap<int, StringMap> messages;
    {
        QMutexLocker lock(&m_messagesMutex);
        messages = m_messages;
    }
    {
        QMutexLocker lock(&m_linksMutex);
        m_links.clear();
        for (auto it = messages.constBegin(); it != messages.constEnd(); ++it) {
            auto* row = new WindowUserNewsBox_RowItem(this, m_pictures);
            // Inserting at index 0 reverses the map's ascending keys: ids 3, 7 and 9 appear as 9,
            // 7, 3. The push_front below keeps rows in that same order.
            rowsLayout->insertWidget(0, row, 0, Qt::AlignTop);
            row->SetNewsData(it.key(), it.value());
            {
                QMutexLocker rowsLock(&rowsMutex);
                rows.push_front(row);
            }
            connect(row, &WindowUserNewsBox_RowItem::signal_this_clicked, this,
                    &WindowUserNewsBox_ViewTable::slot_my_item_clicked);
            m_links.insert(it.key(), it.value().value(QStringLiteral("url")));
        }
    }
    rowsLayout->addWidget(fillerWidget, 32);
}

QMap<int, QString> WindowUserNewsBox_ViewTable::CopyLinks() {
    QMutexLocker lock(&m_linksMutex);
    return m_links;
}

QList<WindowUserNewsBox_RowItem*> WindowUserNewsBox_ViewTable::RowItems() {
    QList<WindowUserNewsBox_RowItem*> list;
    QMutexLocker lock(&rowsMutex);
    for (QWidget* widget : rows)
        if (auto* row = qobject_cast<WindowUserNewsBox_RowItem*>(widget))
            list << row;
    return list;
}

void WindowUserNewsBox_ViewTable::slot_my_item_clicked(int id) {
    PushMessage_DataDriver::Instance()->SetMessageRead(id);
    Reload();
    UiDriverManager::Instance()->Slot_reload_unread_user_new_count();
}
