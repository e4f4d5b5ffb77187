/*
 * Carries the service calls and signal wiring that the album pages share. A collect passes from
 * CollectAlbum through RunCall to a worker thread, and its result comes back on the GUI thread as
 * a tip and then as the caller's callback. The album that ChooseAlbum stores in the cache is
 * shared state.
 */
#include "IntAlbumPageSupport.h"
#include "Cache_DataDriver.h"
#include "FoldableTagsFilter.h"
#include "IF_FoldableTagsFilter_AllItemsList.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "TagsFilterMenuTitle.h"

#include <QWidget>

// The slot is looked up first because a string-based connect to a missing slot fails with a
// warning at run time. Normalizing drops blanks, so "(QString, bool)" matches "(QString,bool)".
void IntAlbumPageSupport::ConnectToHost(QObject* sender, const char* signal, QWidget* host, const char* slot) {
    // SLOT() puts a code digit in front of the signature.
    if (host && host->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot + 1)) >= 0)
        QObject::connect(sender, signal, host, slot);
}

bool IntAlbumPageSupport::ChooseAlbum(int albumId) {
    // Set before the test, so the new-album tile makes 0 the current album.
    Cache_DataDriver::Instance()->SetCurrentAlbumId(albumId);
    if (albumId != 0)
        return true;
    UiDriverManager::Instance()->Slot_ShowTheCollectionsPopForm(2);
    return false;
}

// For an id below 1, done is not called either.
void IntAlbumPageSupport::CollectAlbum(QObject* receiver, int albumId, bool collected, std::function<void(bool)> done) {
    if (albumId < 1)
        return;
    RunCall(
        receiver,
        [albumId, collected] {
            Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
            return collected ? driver->ApiUncollectAlbum(albumId) : driver->ApiCollectAlbum(albumId);
        },
        [collected, done = std::move(done)](bool ok) {
            // Collected and not ok gives "相册取消收藏失败"; not collected and ok gives "相册收藏成功".
            UiDriverManager::Instance()->ShowCollectionTip(
                QStringLiteral("相册%1收藏").arg(collected ? QStringLiteral("取消") : QString()) +
                (ok ? QStringLiteral("成功") : QStringLiteral("失败")));
            if (done)
                done(ok);
        });
}

void IntAlbumPageSupport::CollectAlbumAndTellTiles(QObject* receiver, int albumId, bool collected) {
    CollectAlbum(receiver, albumId, collected, [albumId, collected](bool ok) {
        // Album 42, newly collected with success, goes out as "42/1/0". The last figure is the
        // state before the click.
        UiDriverManager::Instance()->Slot_Action_Msg(
            QStringLiteral("AddAlbumCollection"),
            QStringLiteral("%1/%2/%3").arg(albumId).arg(ok ? 1 : 0).arg(collected ? 1 : 0));
    });
}

void IntAlbumPageSupport::ConnectTagsFilterParts(FoldableTagsFilter* bar, TagsFilterMenuTitle* title,
                                                 IF_FoldableTagsFilter_AllItemsList* panel) {
    QObject::connect(bar, &FoldableTagsFilter::sinal_FilterMenuValueChanged, title,
                     &TagsFilterMenuTitle::Slot_UpdateTitleValue);
    QObject::connect(title, &TagsFilterMenuTitle::signal_clear_choose, bar, &FoldableTagsFilter::slot_clear_choose);
    QObject::connect(bar, &FoldableTagsFilter::sinal_btn_more_clicked, panel,
                     &IF_FoldableTagsFilter_AllItemsList::Slot_ShowMe);
    QObject::connect(panel, &IF_FoldableTagsFilter_AllItemsList::signals_clicked_tag_changed, bar,
                     &FoldableTagsFilter::slot_my_item_clicked);
    // The title's clear reaches bar and panel separately, so both must stay connected for both to
    // drop the choice.
    QObject::connect(title, &TagsFilterMenuTitle::signal_clear_choose, panel,
                     &IF_FoldableTagsFilter_AllItemsList::slot_clear_choose);
}
