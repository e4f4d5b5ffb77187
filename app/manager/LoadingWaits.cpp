#include "LoadingWaits.h"
#include "UiLoadingMask.h"

#include <QChildEvent>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

const QString kLoadingText = QStringLiteral("loading...");
const char kPopupProperty[] = "kivWaitsPopup";
const char kLeaveProperty[] = "kivLeavesWait";
const char kSubPageProperty[] = "kivWaitsSubPage";
const char kShowsProperty[] = "kivWaitsShows";

// A layout pass of the mask moves and resizes pages, whose events ask for another pass; the second one
// finds the mask where it is. The bound only keeps a page that never settles from holding the loop.
constexpr int kMostPasses = 4;

// The controls marked as leaving their owner, as long as they live: a wait's placing looks through these few
// rather than through every widget of its owner, which for a page is hundreds of tiles and their parts. GUI
// thread; never deleted, as widgets may go while the statics do.
QList<QPointer<QWidget>>& LeaveControls() {
    static auto* const controls = new QList<QPointer<QWidget>>;
    return *controls;
}

QWidget* WidgetOf(QObject* object) {
    for (QObject* up = object; up; up = up->parent()) {
        if (up->isWidgetType())
            return static_cast<QWidget*>(up);
    }
    return nullptr;
}

// The child of the container that holds the widget: the layer of the window it lies in.
QWidget* LayerOf(QWidget* widget, QWidget* container) {
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (up->parentWidget() == container)
            return up;
    }
    return nullptr;
}

// The widget stacked right over the given child of the container; null for the top one. Restacking only
// when the order is wrong keeps the z-order changes the mask makes from asking for passes of their own.
QWidget* NextLayer(QWidget* container, QWidget* child) {
    const QObjectList& children = container->children();
    for (qsizetype i = children.indexOf(child) + 1; i > 0 && i < children.size(); ++i) {
        if (children.at(i)->isWidgetType())
            return static_cast<QWidget*>(children.at(i));
    }
    return nullptr;
}

} // namespace

LoadingWaits::LoadingWaits(Places places, QObject* parent) : QObject(parent), m_places(std::move(places)) {}

void LoadingWaits::MarkPopup(QWidget* form) {
    if (form)
        form->setProperty(kPopupProperty, true);
}

void LoadingWaits::MarkLeave(QWidget* control) {
    if (!control || IsLeave(control))
        return;
    control->setProperty(kLeaveProperty, true);
    QList<QPointer<QWidget>>& controls = LeaveControls();
    controls.removeIf([](const QPointer<QWidget>& gone) { return gone.isNull(); });
    controls.append(control);
}

void LoadingWaits::MarkSubPage(QWidget* part) {
    if (part)
        part->setProperty(kSubPageProperty, true);
}

void LoadingWaits::SetSubPageShows(QWidget* part, qint64 shown) {
    // The change reaches the waits through their filter on the part, which places the mask again.
    if (part)
        part->setProperty(kShowsProperty, shown);
}

bool LoadingWaits::IsPopup(const QWidget* widget) {
    return widget && widget->property(kPopupProperty).toBool();
}

bool LoadingWaits::IsLeave(const QWidget* widget) {
    return widget && widget->property(kLeaveProperty).toBool();
}

QRegion LoadingWaits::OwnerArea(QWidget* owner, QWidget* container) {
    QRegion area(QRect(owner->mapTo(container, QPoint(0, 0)), owner->size()));
    for (const QPointer<QWidget>& control : std::as_const(LeaveControls())) {
        if (!control || !owner->isAncestorOf(control))
            continue;
        // The owner's layout places its controls after the owner's own move or resize has been seen here,
        // and a control may be shown later: the hole follows the control itself.
        control->installEventFilter(this);
        if (control->isVisible())
            area -= QRect(control->mapTo(container, QPoint(0, 0)), control->size());
    }
    return area;
}

bool LoadingWaits::ShowsItsOwn(const Wait& wait) {
    return !wait.owner || wait.owner->property(kShowsProperty) == wait.shows;
}

LoadingWaits::Wait LoadingWaits::OwnerOf(QObject* asker) const {
    Wait wait;
    QWidget* widget = WidgetOf(asker);
    if (!widget)
        return wait;
    QWidget* mask = m_places.mask();
    QWidget* container = mask ? mask->parentWidget() : nullptr;
    QWidget* popups = m_places.popups();
    wait.hadOwner = true;
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (IsPopup(up) || (popups && (up == popups || up->parentWidget() == popups))) {
            wait.owner = up;
            wait.over = Over::Popup;
            return wait;
        }
        // A page, or a part of the window that is no page (a column, a bar): the wait is the part's.
        if (up->property(kSubPageProperty).toBool() || m_places.isPage(up) ||
            (container && up->parentWidget() == container)) {
            wait.owner = up;
            wait.over = Over::Page;
            return wait;
        }
    }
    // A window of its own: the whole edition waits, as long as that window lives and shows.
    wait.owner = widget->window();
    wait.over = Over::Window;
    return wait;
}

void LoadingWaits::Begin(const Key& key, QObject* asker) {
    Wait wait = OwnerOf(asker);
    wait.key = key;
    if (wait.owner) {
        wait.shows = wait.owner->property(kShowsProperty);
        Watch(wait.owner);
    }
    m_waits.append(wait);
    m_failing = false;
    LayOut();
}

void LoadingWaits::End(const Key& key) {
    const auto found =
        std::find_if(m_waits.begin(), m_waits.end(), [&key](const Wait& wait) { return wait.key == key; });
    if (found != m_waits.end())
        m_waits.erase(found);
    if (key.kind == Key::Window)
        m_failing = false;
    LayOut();
}

void LoadingWaits::Fail(const QString& message) {
    m_failing = true;
    m_error = message;
    m_errorShown = false;
    LayOut();
}

void LoadingWaits::MaskReplaced() {
    m_waits.erase(std::remove_if(m_waits.begin(), m_waits.end(), [](const Wait& wait) { return !wait.hadOwner; }),
                  m_waits.end());
    m_failing = false;
}

void LoadingWaits::Watch(QWidget* widget) {
    // Moved to the front when it is there already: one filter per widget.
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, &LoadingWaits::OwnerGone, Qt::UniqueConnection);
}

void LoadingWaits::PopupClosed(QWidget* popup) {
    const auto closed = std::remove_if(m_waits.begin(), m_waits.end(), [popup](const Wait& wait) {
        return wait.over == Over::Popup && wait.owner == popup;
    });
    if (closed == m_waits.end())
        return;
    m_waits.erase(closed, m_waits.end());
    LayOut();
}

void LoadingWaits::OwnerGone() {
    // Its guarded pointer is clear by now; the rest of the window may be going with it, so the mask is placed
    // again once the deletion is over.
    QMetaObject::invokeMethod(this, &LoadingWaits::LayOut, Qt::QueuedConnection);
}

void LoadingWaits::WatchContainer(UiLoadingMask* mask) {
    if (mask != m_connectedMask) {
        m_connectedMask = mask;
        m_loadingShown = false;
        m_errorShown = false;
        connect(mask, &UiLoadingMask::signal_error_closed, this, [this] {
            m_failing = false;
            m_errorShown = false;
            m_loadingShown = false;
            LayOut();
        });
    }
    QWidget* container = mask->parentWidget();
    if (container == m_watchedContainer)
        return;
    m_watchedContainer = container;
    // The layers of the window (columns, page host, album top page, popups): a layer shown over a page's
    // wait, or made later under the mask, puts the mask back just above the page.
    container->installEventFilter(this);
    for (QObject* child : container->children()) {
        if (child->isWidgetType() && child != mask)
            child->installEventFilter(this);
    }
}

bool LoadingWaits::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_watchedContainer) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && child != m_connectedMask)
                child->installEventFilter(this);
        }
        break;
    case QEvent::Hide:
        // A popup closed, by its own buttons or with its layer; a window minimised hides nothing for good.
        if (!event->spontaneous() && watched->isWidgetType())
            PopupClosed(static_cast<QWidget*>(watched));
        if (watched != m_connectedMask && (!m_waits.isEmpty() || m_failing))
            LayOut();
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    // A layer raised over the mask (a page host brought to the front) would hide the wait it stands for.
    case QEvent::ZOrderChange:
        if (watched != m_connectedMask && (!m_waits.isEmpty() || m_failing))
            LayOut();
        break;
    // A sub-page that shows something else now (another album): its waits stand aside or come back.
    case QEvent::DynamicPropertyChange:
        if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kShowsProperty &&
            !m_waits.isEmpty())
            LayOut();
        break;
    default:
        break;
    }
    return false;
}

void LoadingWaits::LayOut() {
    if (m_layingOut) {
        m_layOutAgain = true;
        return;
    }
    m_layingOut = true;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        m_layOutAgain = false;
        LayOutOnce();
        if (!m_layOutAgain)
            break;
    }
    m_layingOut = false;
}

void LoadingWaits::LayOutOnce() {
    m_waits.erase(std::remove_if(m_waits.begin(), m_waits.end(),
                                 [](const Wait& wait) { return wait.hadOwner && !wait.owner; }),
                  m_waits.end());
    auto* mask = qobject_cast<UiLoadingMask*>(m_places.mask());
    QWidget* container = mask ? mask->parentWidget() : nullptr;
    if (!container)
        return;
    WatchContainer(mask);

    if (m_failing) {
        mask->clearMask();
        mask->setGeometry(container->rect());
        mask->raise();
        if (!m_errorShown) {
            if (mask->isHidden())
                mask->slot_turn_on_mask(true, kLoadingText);
            mask->slot_turn_on_mask_error(m_error);
            m_errorShown = true;
            m_loadingShown = false;
        }
        return;
    }

    QWidget* popups = m_places.popups();
    bool overAll = false;
    bool overPopups = false;
    QRegion area;
    QWidget* layer = nullptr;
    for (const Wait& wait : std::as_const(m_waits)) {
        if (wait.owner && (!wait.owner->isVisible() || !ShowsItsOwn(wait)))
            continue;
        if (wait.over == Over::Window) {
            overAll = true;
            continue;
        }
        QWidget* ownerLayer = LayerOf(wait.owner, container);
        if (!ownerLayer)
            continue; // a page or popup of an edition let go
        area |= OwnerArea(wait.owner, container);
        if (wait.over == Over::Popup && ownerLayer == popups) {
            overPopups = true;
            continue;
        }
        // Of owners in two layers, the mask stands over the upper one.
        if (!layer || container->children().indexOf(ownerLayer) > container->children().indexOf(layer))
            layer = ownerLayer;
    }
    if (!overAll && area.isEmpty()) {
        if (!mask->isHidden())
            mask->slot_turn_on_mask(false, kLoadingText);
        m_loadingShown = false;
        m_errorShown = false;
        return;
    }
    if (overAll || overPopups) {
        if (NextLayer(container, mask) != nullptr)
            mask->raise();
    } else if (NextLayer(container, layer) != mask) {
        // Right above the owner's layer: whatever lies over that layer lies over the mask too.
        mask->stackUnder(layer);
        layer->stackUnder(mask);
    }
    const QRect bounds = overAll ? container->rect() : area.boundingRect();
    mask->setGeometry(bounds);
    // The controls that leave a popup or a page stay out of the mask, for the eye and for the mouse.
    const QRegion shape = overAll ? QRegion(bounds) : area;
    if (shape == QRegion(bounds))
        mask->clearMask();
    else
        mask->setMask(shape.translated(-bounds.topLeft()));
    if (!m_loadingShown || mask->isHidden()) {
        mask->slot_turn_on_mask(true, kLoadingText);
        m_loadingShown = true;
        m_errorShown = false;
    }
}
