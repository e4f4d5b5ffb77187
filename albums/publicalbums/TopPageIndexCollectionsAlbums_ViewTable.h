#pragma once

#include "PageIndexCollectionsAlbums_ViewTable.h"

#include <QMap>
#include <QString>

// The result grid of the album top page: one page of the general album list for the current arguments,
// which hold the search keywords or the chosen hot tag, never both. The arguments change on the GUI thread
// only; a fetch works on a copy.
class TopPageIndexCollectionsAlbums_ViewTable : public PageIndexCollectionsAlbums_ViewTable {
    Q_OBJECT
public:
    explicit TopPageIndexCollectionsAlbums_ViewTable(QObject* owner);

    // Each replaces the arguments by the one given when it differs from the current one; true then.
    bool SetKeywords(const QString& text);
    bool SetTag(int tagId);
    void ClearArgs();

public slots:
    void FetchPage() override;

protected:
    PageIndexCollectionsAlbum_RowItem* CreateTile() override;

private:
    bool SetOnlyArg(const QString& key, const QString& value);

    QMap<QString, QString> listArgs;
    QMutex argsMutex;
};
