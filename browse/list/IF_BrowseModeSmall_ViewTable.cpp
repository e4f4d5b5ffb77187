#include "IF_BrowseModeSmall_ViewTable.h"
#include "FlowLayout.h"
#include "IF_BrowseModeSmall.h"
#include "LogWriter.h"
#include "UiDriverManager.h"
#include "rows/BrowseModeSmall_RowItemBase.h"
#include "rows/DownloadPayCheck.h"

#include <QFileInfo>
#include <QList>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPair>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// How often a table out of view with work under way looks whether it can let its tiles go: a load ends on its
// worker, which tells the table nothing.
constexpr int kLeavingLookMs = 250;

void LogBeginKey(int beginKey) {
    LogWriter::Instance()->Write(QStringLiteral("===this_page_begin_key_id_=%1").arg(beginKey), 0);
}

} // namespace

IF_BrowseModeSmall_ViewTable::IF_BrowseModeSmall_ViewTable(IF_BrowseModeSmall* ownerList, int pageId)
    : Father_Table_Flow(ownerList, 3), ownerList(ownerList), pageId(pageId) {
    connect(this, &ListFlowTableBase::signal_collide_bottom, this,
            &IF_BrowseModeSmall_ViewTable::slot_collide_bottom);
    connect(DownloadPayChecks::Instance(), &DownloadPayChecks::underWayChanged, this,
            &IF_BrowseModeSmall_ViewTable::ShowPayCheck);
}

int IF_BrowseModeSmall_ViewTable::GetRowLimit() {
    QMutexLocker lock(&itemsMutex);
    return rowLimit;
}

int IF_BrowseModeSmall_ViewTable::GetBeginKey() {
    QMutexLocker lock(&itemsMutex);
    return beginKey;
}

void IF_BrowseModeSmall_ViewTable::LoadData(int) {
    int first = 0;
    bool loaded = true;
    // A failed request leaves the page empty, so no tile of another page or choice stays in view.
    const bool none = FetchItems([this, &first, &loaded](QMap<int, ShowItemDataModel>& rows, int& firstKey) {
        loaded = UiDriverManager::Instance()->FillPageRows(pageId, rows, &firstKey);
        first = firstKey;
    });
    LogBeginKey(first);
    emit signals_no_result(none && loaded);
    emit signals_load_failed(!loaded);
    dirty = true;
    // The rows follow their data at once; the 500 ms tick would only add waiting.
    RebuildSoon();
}

void IF_BrowseModeSmall_ViewTable::RaiseRowLimit() {
    const int size = int(items.size());
    rowLimit = rowLimit < size ? rowLimit + kRowStep : size;
}

void IF_BrowseModeSmall_ViewTable::RebuildRows() {
    ClearRows();
    collidePending = false;
    // New items: the keys name other models now.
    selectedKey = -1;
    keysOutOfList.clear();
    Batch batch;
    {
        QMutexLocker lock(&itemsMutex);
        // The walk makes at least one tile and stops at the row limit or at the map's end, which both count
        // as a stop at a limit.
        if (!items.isEmpty()) {
            const int count = std::max(1, std::min(rowLimit, int(items.size())));
            for (auto it = items.constBegin(); it != items.constEnd() && batch.size() < count; ++it)
                batch.append(qMakePair(it.key(), it.value()));
            RaiseRowLimit();
        }
    }
    if (batch.isEmpty())
        rowsLayout->addWidget(fillerWidget);
    else
        BuildBatch(batch, true, true,
                   [this](const QList<ShowItemDataModel>& missing) { RequestThumbnails(missing); });
    OnView(ViewEvent::Rebuilt);
}

void IF_BrowseModeSmall_ViewTable::hideEvent(QHideEvent* event) {
    Father_Table_Flow::hideEvent(event);
    OnView(ViewEvent::Hidden);
}

void IF_BrowseModeSmall_ViewTable::showEvent(QShowEvent* event) {
    Father_Table_Flow::showEvent(event);
    OnView(ViewEvent::Shown);
}

bool IF_BrowseModeSmall_ViewTable::OutOfView() const {
    return LoadsWelcome() && window() && !isVisibleTo(window());
}

void IF_BrowseModeSmall_ViewTable::SetViewState(ViewState state) {
    viewState = state;
    if (state != ViewState::Away)
        awayRows = 0;
    if (state != ViewState::Leaving) {
        if (leavingLook)
            leavingLook->stop();
        return;
    }
    if (!leavingLook) {
        leavingLook = new QTimer(this);
        leavingLook->setInterval(kLeavingLookMs);
        connect(leavingLook, &QTimer::timeout, this, [this] { OnView(ViewEvent::Look); });
    }
    if (!leavingLook->isActive())
        leavingLook->start();
}

void IF_BrowseModeSmall_ViewTable::OnView(ViewEvent event) {
    switch (event) {
    case ViewEvent::Shown: {
        const int count = viewState == ViewState::Away ? awayRows : 0;
        SetViewState(ViewState::InView);
        BuildAwayRows(count);
        return;
    }
    case ViewEvent::Hidden:
        if (viewState != ViewState::InView || !OutOfView())
            return;
        break;
    case ViewEvent::Rebuilt:
        // The tiles of the new items: those that went before are not built again from them. A rebuild out
        // of view (a load that ended after the page left) lets its tiles go again once they are built.
        if (viewState == ViewState::InView)
            return;
        break;
    case ViewEvent::Look:
        if (viewState != ViewState::Leaving)
            return;
        if (!OutOfView()) {
            SetViewState(ViewState::InView);
            return;
        }
        break;
    }
    // Out of view: the tiles go unless work under way would make tiles after the clear.
    if (IsBuildingSlices() || RunningLoads() > 0) {
        SetViewState(ViewState::Leaving);
        return;
    }
    const int count = GetRowCount();
    if (count > 0) {
        ClearRows();
        collidePending = false;
    }
    SetViewState(ViewState::Away);
    awayRows = count;
}

void IF_BrowseModeSmall_ViewTable::BuildAwayRows(int count) {
    // A load under way rebuilds the tiles anyway, and tiles made meanwhile are the newer.
    if (count == 0 || RunningLoads() > 0 || GetRowCount() > 0)
        return;
    Batch batch;
    {
        QMutexLocker lock(&itemsMutex);
        for (auto it = items.constBegin(); it != items.constEnd() && batch.size() < count; ++it)
            batch.append(qMakePair(it.key(), it.value()));
    }
    if (batch.isEmpty()) {
        rowsLayout->addWidget(fillerWidget);
        return;
    }
    BuildBatch(batch, true, true, [this](const QList<ShowItemDataModel>& missing) { RequestThumbnails(missing); });
}

void IF_BrowseModeSmall_ViewTable::RequestThumbnails(const QList<ShowItemDataModel>& missing) {
    // The batch's thumbnails go to the head of the picture queue at once, after the tiles exist.
    for (const ShowItemDataModel& item : missing)
        UiDriverManager::Instance()->Slot_Request_LoadPic_immediately(item.GetType(), item.GetId(),
                                                                      item.GetThumbUrl(), true);
}

void IF_BrowseModeSmall_ViewTable::slot_collide_bottom() {
    if (IsBuildingSlices()) {
        collidePending = true;
        return;
    }
    Batch batch;
    {
        QMutexLocker lock(&itemsMutex);
        LogBeginKey(beginKey);
        bool stoppedAtLimit = false;
        int count = GetRowCount();
        for (auto it = items.constFind(count + beginKey); it != items.constEnd(); ++it, ++count) {
            if (count >= rowLimit || count >= int(items.size())) {
                stoppedAtLimit = true;
                break;
            }
            batch.append(qMakePair(it.key(), it.value()));
        }
        if (stoppedAtLimit)
            RaiseRowLimit();
    }
    if (batch.isEmpty())
        return;
    BuildBatch(batch, false, false, [this](const QList<ShowItemDataModel>& added) { RowsScrolledIn(added); });
}

void IF_BrowseModeSmall_ViewTable::BuildBatch(const Batch& batch, bool picRequested, bool onlyMissing,
                                              std::function<void(const QList<ShowItemDataModel>&)> done) {
    auto reported = std::make_shared<QList<ShowItemDataModel>>();
    auto build = [this, batch, picRequested, onlyMissing, reported](int i) {
        const auto& [key, item] = batch.at(i);
        const int before = GetRowCount();
        CreateRow(key, item, picRequested);
        if (GetRowCount() > before)
            RowMade(rows.back(), key);
        if (onlyMissing && QFileInfo::exists(UiDriverManager::Instance()->GetPicLocalPath(item.GetThumbUrl())))
            return;
        reported->append(item);
    };
    if (!rowsInSlices) {
        for (int i = 0; i < batch.size(); ++i)
            build(i);
        done(*reported);
        return;
    }
    BuildRowsInSlices(int(batch.size()), build, [this, reported, done = std::move(done)] {
        done(*reported);
        OnView(ViewEvent::Look);
        if (collidePending) {
            collidePending = false;
            QMetaObject::invokeMethod(this, &IF_BrowseModeSmall_ViewTable::slot_collide_bottom, Qt::QueuedConnection);
        }
    });
}

void IF_BrowseModeSmall_ViewTable::AddRow(BrowseModeSmall_RowItemBase* row, int key,
                                          const ShowItemDataModel& item) {
    rowsLayout->addWidget(row);
    row->SetItemData(key, item);
    if (DownloadPayChecks::Instance()->IsUnderWay(item.GetId()))
        row->ShowPreparingDownload(true);
    {
        QMutexLocker lock(&rowsMutex);
        rows.push_back(row);
    }
    connect(row, &BrowseModeSmall_RowItemBase::signal_this_clicked, ownerList,
            &IF_BrowseModeSmall::slot_item_clicked);
}

void IF_BrowseModeSmall_ViewTable::RowMade(QWidget* row, int key) {
    auto* listRow = qobject_cast<ListRowBase*>(row);
    if (!listRow)
        return;
    connect(listRow, &ListRowBase::clicked, this, [this, key] { selectedKey = key; });
    if (keysOutOfList.contains(key))
        row->hide();
    if (key == selectedKey)
        listRow->RestoreSelection();
}

void IF_BrowseModeSmall_ViewTable::KeepRowItem(int key, const ShowItemDataModel& item) {
    QMutexLocker lock(&itemsMutex);
    auto it = items.find(key);
    if (it != items.end() && it->GetId() == item.GetId())
        *it = item;
}

void IF_BrowseModeSmall_ViewTable::TakeRowOutOfList(QWidget* row) {
    if (auto* tile = qobject_cast<BrowseModeSmall_RowItemBase*>(row))
        keysOutOfList.insert(tile->GetItemKey());
    row->hide();
}

void IF_BrowseModeSmall_ViewTable::ShowPayCheck(int modelId, bool underWay) {
    QMutexLocker lock(&rowsMutex);
    for (QWidget* widget : rows) {
        auto* row = qobject_cast<BrowseModeSmall_RowItemBase*>(widget);
        if (row && row->GetItem().GetId() == modelId)
            row->ShowPreparingDownload(underWay);
    }
}

BrowseModeSmall_RowItemBase* IF_BrowseModeSmall_ViewTable::TileOfModel(int modelId) {
    QMutexLocker lock(&rowsMutex);
    for (QWidget* widget : rows) {
        auto* row = qobject_cast<BrowseModeSmall_RowItemBase*>(widget);
        if (row && row->GetItem().GetId() == modelId)
            return row;
    }
    return nullptr;
}

void IF_BrowseModeSmall_ViewTable::RequestDownload(const ShowItemDataModel& item) {
    ownerList->slot_item_clicked(item.GetId(), item.GetSkpFile());
}

void IF_BrowseModeSmall_ViewTable::DispatchRowFinishedloading(int modelId, bool ok) {
    if (ok) {
        // A page out of sight has no tile to hear it: its tile is built again from these items.
        QMutexLocker lock(&itemsMutex);
        for (ShowItemDataModel& item : items)
            if (item.GetId() == modelId)
                item.SetSkpDownloaded(1);
    }
    QMutexLocker lock(&rowsMutex);
    for (QWidget* widget : rows) {
        auto* row = qobject_cast<BrowseModeSmall_RowItemBase*>(widget);
        if (row && row->OnItemFinishedLoading(modelId, ok))
            return;
    }
}
