/*
 * Holds the single search argument of the result grid and fetches the list page that matches it.
 * SetKeywords and SetTag both go through SetOnlyArg, which replaces the whole map, so a tag
 * displaces the keywords and the reverse. argsMutex guards the map between the setters and
 * FetchPage.
 */
#include "TopPageIndexCollectionsAlbums_ViewTable.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "TopPageIndexCollectionsAlbum_RowItem.h"

#include <QMutexLocker>

TopPageIndexCollectionsAlbums_ViewTable::TopPageIndexCollectionsAlbums_ViewTable(QObject* ownerBlock)
    : PageIndexCollectionsAlbums_ViewTable(ownerBlock) {}

bool TopPageIndexCollectionsAlbums_ViewTable::SetOnlyArg(const QString& key, const QString& value) {
    QMutexLocker lock(&argsMutex);
    // A missing key reads as an empty string. From keywords "cat", SetTag(7) leaves only tag "7"
    // and returns true; a second SetTag(7) returns false and changes nothing.
    if (listArgs.value(key) == value)
        return false;
    listArgs.clear();
    listArgs.insert(key, value);
    return true;
}

bool TopPageIndexCollectionsAlbums_ViewTable::SetKeywords(const QString& text) {
    return SetOnlyArg(QStringLiteral("keywords"), text);
}

bool TopPageIndexCollectionsAlbums_ViewTable::SetTag(int tagId) {
    return SetOnlyArg(QStringLiteral("tag"), QString::number(tagId));
}

void TopPageIndexCollectionsAlbums_ViewTable::ClearArgs() {
    QMutexLocker lock(&argsMutex);
    listArgs.clear();
}

void TopPageIndexCollectionsAlbums_ViewTable::FetchPage() {
    int pages = 1;
    const int page = currentPage;
    QMap<QString, QString> args;
    {
        // The block ends before albumsMutex is taken, so the two locks are not nested and the
        // setters need not wait for a running request.
        QMutexLocker lock(&argsMutex);
        args = listArgs;
    }
    {
        QMutexLocker lock(&albumsMutex);
        // A failed request shows its failure, never the results of the previous search.
        loadFailed = !Kiv_UserCollections_DataDriver::Instance()->ApiGetTopIndexAlbums(args, &albums, &pages, page);
        if (loadFailed)
            albums.clear();
    }
    emit signals_SelectBarNeedChanged(page, pages);
}

PageIndexCollectionsAlbum_RowItem* TopPageIndexCollectionsAlbums_ViewTable::CreateTile() {
    return new TopPageIndexCollectionsAlbum_RowItem(this);
}
