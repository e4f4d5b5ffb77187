#pragma once

#include "IntMainPageCollectionsIndex.h"

// The index of the user's own albums of one kind (2 sales, 3 enterprise), filtered by the user's own album
// tags: its list asks for "types" of the kind, the chosen tag and "sort" "time", and its create button
// leaves the kind for the album form before it opens. Subclasses make the grid and call InitThisUI, then
// SetKindTexts.
class IntMainPageKindAlbumsIndex : public IntMainPageCollectionsIndex {
    Q_OBJECT
public:
    IntMainPageKindAlbumsIndex(QWidget* host, int kind);

public slots:
    void Slot_mbtn_create_new_clicked() override;

protected:
    void InitTagsFilter() override;
    void SetListRequestArgs() override;
    // The title tab, the create button, the breadcrumb and the count's tail of the kind.
    void SetKindTexts(const QString& title, const QString& createText, const QString& path, const QString& countTail);

private:
    int kind = 0;
};
