#pragma once

#include "FatherTableFastReload.h"
#include "StringMap.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <atomic>

class NewsPictureFetcher;
class WindowUserNewsBox_RowItem;

// The rows of the user news box: every unread news message of the local store, newest (highest id) on top.
// A reload reads the store on a worker into a map of its own and rebuilds the rows on the GUI thread; a
// reload asked for later wins over one that ends later. The link map holds the messages listed by the last
// rebuild, which are what "open all" and "ignore all" act on.
class WindowUserNewsBox_ViewTable : public FatherTableFastReload {
    Q_OBJECT
public:
    explicit WindowUserNewsBox_ViewTable(QWidget* owner);

    void Reload();
    // Message id -> its "url", as listed at the last rebuild.
    QMap<int, QString> CopyLinks();
    QList<WindowUserNewsBox_RowItem*> RowItems();

signals:
    void signal_my_item_clicked(int id);

public slots:
    // Marks the message read and reloads the list and the unread count.
    void slot_my_item_clicked(int id);

protected:
    void LoadData(int reload) override;
    void RebuildRows() override;

private:
    QWidget* m_owner = nullptr;
    NewsPictureFetcher* m_pictures = nullptr;
    QMutex m_linksMutex;
    QMap<int, QString> m_links;
    QMutex m_messagesMutex;
    QMap<int, StringMap> m_messages; // of the newest reload that ended
    int m_messagesReload = 0;
    std::atomic<int> m_reloads{0};
};
