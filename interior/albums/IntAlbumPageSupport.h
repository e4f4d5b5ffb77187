#pragma once

#include "ServiceCallOnWorker.h"

#include <QObject>

#include <functional>
#include <utility>

class FoldableTagsFilter;
class IF_FoldableTagsFilter_AllItemsList;
class QWidget;
class TagsFilterMenuTitle;

// What the Interior album pages share around their service calls and their host.
namespace IntAlbumPageSupport {

// Runs a service call of a page on a worker thread between the loading mask's signals, so the GUI thread
// never waits for the service, and hands its result to done(result) on the GUI thread, unless the receiver
// is gone by then. GUI thread.
template <typename Call, typename Done> void RunCall(QObject* receiver, Call call, Done done);

// A click on an album tile: the album becomes the item cache's current one; true when it is an album to
// open, false for the new-album tile (id 0), whose album form is shown instead. GUI thread.
bool ChooseAlbum(int albumId);

// Collects the album (or uncollects it when it was collected) on a worker thread under the loading mask,
// tells the outcome in the collection tip ("相册收藏成功", "相册取消收藏失败"...) and hands it to
// done(ok) on the GUI thread, unless the receiver is gone by then; done may be empty. An id below 1 does
// nothing. GUI thread.
void CollectAlbum(QObject* receiver, int albumId, bool collected, std::function<void(bool)> done);

// CollectAlbum for a grid that is not reloaded after a collect: the outcome goes out through the page
// manager's action broadcast as "AddAlbumCollection" with "<album id>/<1 success, 0 failure>/<1 was
// collected, 0 was not>", from which the clicked tile turns itself over. GUI thread.
void CollectAlbumAndTellTiles(QObject* receiver, int albumId, bool collected);

// Wires a page's tag bar, its chosen-tag title and its all-tags panel to each other: a chosen tag's name
// to the title, the title's clear to the bar and the panel, "[更多]" to the panel, a tag chosen in the
// panel to the bar.
void ConnectTagsFilterParts(FoldableTagsFilter* bar, TagsFilterMenuTitle* title, IF_FoldableTagsFilter_AllItemsList* panel);

// Connects the sender's signal to the slot of the same signature on the host page, when the host has one:
// the pages also live in plain widgets (tests, shots) that have none. Signatures as SIGNAL()/SLOT() give.
void ConnectToHost(QObject* sender, const char* signal, QWidget* host, const char* slot);

} // namespace IntAlbumPageSupport

template <typename Call, typename Done> void IntAlbumPageSupport::RunCall(QObject* receiver, Call call, Done done) {
    RunServiceCallOnWorker(receiver, std::move(call), std::move(done));
}
