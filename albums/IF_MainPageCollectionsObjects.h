#pragma once

#include <QString>
#include <QWidget>

// The models of one album (sub-page 31602) as the album pages that hold it see it: MainPageCollectionsObjects,
// unless a maker registered under "MainPageCollectionsObjects" makes another page (a test's recording one).
class IF_MainPageCollectionsObjects : public QWidget {
    Q_OBJECT
public:
    explicit IF_MainPageCollectionsObjects(QWidget* parent = nullptr) : QWidget(parent) {}

    // The registered maker's content page, else MainPageCollectionsObjects; a made widget that does not
    // implement this interface is discarded in favour of the latter.
    static IF_MainPageCollectionsObjects* Make(QWidget* parent);

    // The album to show next: its JSON object as text (as the album lists keep it).
    virtual void SetAlbumData(QString albumJson) = 0;
    // Loads the current album again from its first page.
    virtual void Reload() = 0;

public slots:
    // A model download started from this page ended.
    virtual void slot_item_Finishedloading(int modelId, bool ok) = 0;
};
