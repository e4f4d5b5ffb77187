#pragma once

#include <QObject>
#include <QTimer>

class ListTableBase;

// Keeps the covers of the album tiles the user sees at the head of the shared picture queue: a little after
// the grid has built its tiles, is shown again or is scrolled, every tile in view that still waits for cover
// pictures moves them to the front, the first tile's first (the Interior model tiles do the same with their
// thumbnails). Pictures queued for tiles out of view, or for other pages, then come after them. GUI thread;
// a child of its grid.
class IntAlbumCoversInView : public QObject {
public:
    explicit IntAlbumCoversInView(ListTableBase* grid);

    // Moves the covers in view to the front once the grid has laid its tiles out.
    void Schedule();
    // At once: the tiles of the grid in view, the last one first.
    void MoveToFront();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListTableBase* grid = nullptr;
    QTimer delay;
};
