#include "IntAlbumCoversInView.h"
#include "IntPageCollectionsIndex_RowItem.h"
#include "ListTableBase.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <list>

namespace {
// Long enough for the layout to place the tiles, and for a scroll to come to rest.
constexpr int kDelayMs = 40;
} // namespace

IntAlbumCoversInView::IntAlbumCoversInView(ListTableBase* grid) : QObject(grid), grid(grid) {
    delay.setSingleShot(true);
    delay.setInterval(kDelayMs);
    connect(&delay, &QTimer::timeout, this, &IntAlbumCoversInView::MoveToFront);
    grid->installEventFilter(this);
    if (auto* area = grid->findChild<QScrollArea*>())
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Schedule(); });
}

void IntAlbumCoversInView::Schedule() {
    delay.start();
}

void IntAlbumCoversInView::MoveToFront() {
    if (!grid->isVisible())
        return;
    const std::list<QWidget*> rows = grid->Rows();
    // Each move goes before all others: the last tile first, so that the first tile ends at the head.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        auto* tile = qobject_cast<IntPageCollectionsIndex_RowItem*>(*it);
        if (tile && tile->IsWaitingForCovers() && tile->isVisible() && !tile->visibleRegion().isEmpty())
            tile->CoversFirst();
    }
}

bool IntAlbumCoversInView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid && event->type() == QEvent::Show)
        Schedule();
    return false;
}
