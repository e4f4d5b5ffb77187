/*
 * Builds the common album index around one album kind: the kind fixed at construction goes into
 * the list request and is stored as the created kind when the user starts a new album.
 */
#include "IntMainPageKindAlbumsIndex.h"
#include "Clickable_QLabel.h"
#include "IntAlbumKinds.h"
#include "IntIndexCollectionButton.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "IntPageSearchResultAlbum_ResultTitle.h"

IntMainPageKindAlbumsIndex::IntMainPageKindAlbumsIndex(QWidget* host, int albumKind)
    : IntMainPageCollectionsIndex(host), kind(albumKind) {}

void IntMainPageKindAlbumsIndex::Slot_mbtn_create_new_clicked() {
    IntAlbumKinds::SetCreatedKind(kind);
    IntMainPageCollectionsIndex::Slot_mbtn_create_new_clicked();
}

void IntMainPageKindAlbumsIndex::InitTagsFilter() {
    InitMineTagsFilter();
}

void IntMainPageKindAlbumsIndex::SetListRequestArgs() {
    SetMyAlbumListArgs(kind);
}

void IntMainPageKindAlbumsIndex::SetKindTexts(const QString& title, const QString& createText, const QString& path,
                                              const QString& countTail) {
    titleTab->SetIdAndText(1, title);
    createButton->setText(createText);
    breadcrumb->SetTitle(path);
    // The number stands between the two texts, as in "共有 5 " followed by the tail given for the
    // kind.
    countText->SetTexts(QStringLiteral("共有 "), countTail);
}
