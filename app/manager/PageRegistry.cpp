#include "PageRegistry.h"
#include "BackgroundTurns.h"
#include "UiDriverManager.h"
#include "CallExecutor.h"

#include "ListTableBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QMetaMethod>
#include <QThread>
#include <QTimer>

namespace {

// How long one turn of a container's deletion may run before it gives the loop back; it ends with the part
// it is deleting, and deletes one at the least.
constexpr int kDefaultSliceBudgetMs = 6;
int g_sliceBudgetMs = kDefaultSliceBudgetMs;

// Stands between the cut-off trees and what still comes their way: the calls queued to their objects (a
// worker's answer, a queued signal, a zero timer), their timers and the user's input never reach them.
// Everything else passes, their deletion first. One filter on the application for every tree: a filter on
// each of a container's thousands of objects was a sixth of its cut, and as much again at its deletion.
class CutOffGate : public QObject {
public:
    static CutOffGate* Instance() {
        static CutOffGate* gate = new CutOffGate; // never deleted: cut-off objects may outlive any owner
        return gate;
    }

    void Guard(QObject* root) {
        Prune();
        m_roots.append(root);
        if (!m_installed) {
            QCoreApplication::instance()->installEventFilter(this);
            m_installed = true;
        }
    }

    // Forgets the trees that are gone, and leaves the application alone once none is left.
    void Prune() {
        m_roots.removeAll(QPointer<QObject>());
        if (m_roots.isEmpty() && m_installed) {
            if (QCoreApplication* application = QCoreApplication::instance())
                application->removeEventFilter(this);
            m_installed = false;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MetaCall:
        case QEvent::Timer:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::ContextMenu:
        case QEvent::Shortcut:
            break;
        default:
            return false;
        }
        for (const QObject* object = watched; object; object = object->parent()) {
            for (const QPointer<QObject>& root : m_roots) {
                if (root.data() == object)
                    return true;
            }
        }
        return false;
    }

private:
    QList<QPointer<QObject>> m_roots;
    bool m_installed = false;
};

// Whether a signal has a receiver: a bit test, where a disconnect walks the sender's connections.
struct SignalPeek : QObject {
    static bool Connected(const QObject* object, const QMetaMethod& signal) {
        return (object->*(&SignalPeek::isSignalConnected))(signal);
    }
    static bool AnyConnected(const QObject* object) {
        for (const QMetaMethod& signal : SignalsOf(object->metaObject())) {
            if (Connected(object, signal))
                return true;
        }
        return false;
    }
    // The signals of a class but `destroyed`, found once per class (GUI thread).
    static const QList<QMetaMethod>& SignalsOf(const QMetaObject* meta) {
        static QHash<const QMetaObject*, QList<QMetaMethod>> known;
        auto it = known.find(meta);
        if (it == known.end()) {
            QList<QMetaMethod> found;
            for (int i = 0; i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                if (method.methodType() == QMetaMethod::Signal && !IsDestroyed(i))
                    found << method;
            }
            it = known.insert(meta, found);
        }
        return it.value();
    }
    // `destroyed`, with and without its argument: QObject's own methods keep their index in every class.
    static bool IsDestroyed(int methodIndex) {
        static const int withArgument = QObject::staticMetaObject.indexOfSignal("destroyed(QObject*)");
        static const int without = QObject::staticMetaObject.indexOfSignal("destroyed()");
        return methodIndex == withArgument || methodIndex == without;
    }
};

// The deletion of an old page waits for the outermost event loop: a local loop above it may be run by a
// slot of that very page (a request waiting for its answer), which would resume inside a deleted object.
bool InOutermostLoop() {
    return QThread::currentThread()->loopLevel() <= 1;
}

int g_pauseAfterAskMs = 100;

} // namespace

// Keeps the style polish of the pages the background making has just made for a later step of its own. Qt asks
// for a widget's polish with an event it posts when it makes the widget, and the loop delivers it right after
// the turn that made the page, in the same stretch of the GUI thread: an album page's 25-40 ms and its
// 15-25 ms of polish were one. A held page's own polish requests and its widgets' are dropped; the step
// polishes the whole page at once, as the first request did, and a show before it polishes it as well.
class PolishHold : public QObject {
public:
    void Hold(QWidget* page) {
        m_pages.append(page);
        if (!m_installed) {
            QCoreApplication::instance()->installEventFilter(this);
            m_installed = true;
        }
    }
    void Release(QWidget* page) {
        m_pages.removeAll(page);
        m_pages.removeAll(QPointer<QWidget>());
        if (m_pages.isEmpty())
            ReleaseAll();
    }
    void ReleaseAll() {
        m_pages.clear();
        if (m_installed) {
            QCoreApplication::instance()->removeEventFilter(this);
            m_installed = false;
        }
    }
    ~PolishHold() override { ReleaseAll(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::PolishRequest || !watched->isWidgetType())
            return false;
        const auto* widget = static_cast<QWidget*>(watched);
        for (const QPointer<QWidget>& page : m_pages) {
            if (page && (page == widget || page->isAncestorOf(widget)))
                return true;
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_pages;
    bool m_installed = false;
};

PageRegistry::PageRegistry(QObject* parent) : QObject(parent) {
    m_turn = new QTimer(this);
    m_turn->setSingleShot(true);
    connect(m_turn, &QTimer::timeout, this, &PageRegistry::NextTurn);
    m_polishHold = new PolishHold;
    m_polishHold->setParent(this);
    m_slice = new QTimer(this);
    m_slice->setSingleShot(true);
    // The deletion of an old edition is background work as well: it takes its turns between the others'.
    connect(m_slice, &QTimer::timeout, this, [this] {
        if (const int waitMs = BackgroundTurns::WaitMs()) {
            m_slice->start(waitMs);
            return;
        }
        NextSlice();
        BackgroundTurns::Ended();
    });
}

PageRegistry::~PageRegistry() {
    // The containers still cut off go with the registry (the program's end): nothing runs their deletion
    // any more. Widgets outlive no application: without it they are the process's to drop.
    if (!QCoreApplication::instance())
        return;
    for (const Retiring& retiring : m_retiring)
        delete retiring.container.data();
    CutOffGate::Instance()->Prune();
}

void PageRegistry::MakeLater(int pageId, QObject* host, std::function<void()> make,
                             const QList<int>& partIds) {
    Waiting waiting;
    waiting.pageId = pageId;
    waiting.partIds = partIds;
    waiting.host = host;
    waiting.hasHost = host != nullptr;
    waiting.make = std::move(make);
    m_waiting.append(std::move(waiting));
    ScheduleTurn();
}

int PageRegistry::IndexFor(int pageId) const {
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i).pageId == pageId)
            return i;
    }
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i).partIds.contains(pageId))
            return i;
    }
    return -1;
}

void PageRegistry::MakeAt(int index) {
    const Waiting waiting = m_waiting.takeAt(index);
    if (waiting.hasHost && !waiting.host)
        return;
    if (waiting.make)
        waiting.make();
}

bool PageRegistry::MakeFor(int pageId) {
    // Widgets are made on the GUI thread only; a look-up from elsewhere finds what exists.
    if (m_waiting.isEmpty() || QThread::currentThread() != thread())
        return false;
    bool made = false;
    // A page may leave the part that was asked for to a later turn of its own: that one follows at once.
    for (int index = IndexFor(pageId); index >= 0; index = IndexFor(pageId)) {
        MakeAt(index);
        made = true;
    }
    // The next page, or the rest of this one, on a turn of its own would land in the stretch of the click
    // that asked: the loop delivers the switch, its paint and the timers then due back to back.
    if (made && m_holds == 0 && (!m_waiting.isEmpty() || !m_rests.isEmpty() || !m_toPolish.isEmpty()))
        m_turn->start(g_pauseAfterAskMs);
    return made;
}

int PageRegistry::PauseAfterAskMs() {
    return g_pauseAfterAskMs;
}

void PageRegistry::SetPauseAfterAskMs(int ms) {
    g_pauseAfterAskMs = qMax(0, ms);
}

void PageRegistry::SetSliceBudgetMs(int ms) {
    g_sliceBudgetMs = ms >= 0 ? ms : kDefaultSliceBudgetMs;
}

void PageRegistry::MakeAll() {
    if (QThread::currentThread() != thread())
        return;
    // A rest may be left by a page made here: both lists are drained until neither has anything.
    while (!m_waiting.isEmpty() || !m_rests.isEmpty()) {
        if (!m_waiting.isEmpty())
            MakeAt(0);
        else
            MakeNextRest();
    }
}

void PageRegistry::MakeRestLater(QObject* owner, std::function<void()> step) {
    if (!owner || !step)
        return;
    m_rests.append(Rest{QPointer<QObject>(owner), std::move(step)});
    ScheduleTurn();
}

bool PageRegistry::MakeNextRest() {
    while (!m_rests.isEmpty()) {
        const Rest rest = m_rests.takeFirst();
        if (rest.owner) {
            rest.step();
            return true;
        }
    }
    return false;
}

void PageRegistry::HoldBackground() {
    ++m_holds;
}

void PageRegistry::ReleaseBackground() {
    if (m_holds > 0)
        --m_holds;
    ScheduleTurn();
    if (m_holds == 0 && !m_retiring.isEmpty() && !m_slice->isActive())
        m_slice->start(0);
}

void PageRegistry::StopMaking() {
    m_waiting.clear();
    m_rests.clear();
    m_toPolish.clear();
    m_polishHold->ReleaseAll();
    m_turn->stop();
}

void PageRegistry::ScheduleTurn() {
    if (m_holds == 0 && (!m_waiting.isEmpty() || !m_rests.isEmpty() || !m_toPolish.isEmpty()) &&
        !m_turn->isActive())
        m_turn->start(BackgroundTurns::WaitMs());
}

void PageRegistry::NextTurn() {
    if (m_holds > 0)
        return;
    // A local event loop runs for a slot that waits (a request, a click's own work): a page made in it would
    // only lengthen that slot. The making waits for the outermost loop, on a timer, as a zero one would spin.
    if (!InOutermostLoop()) {
        m_turn->start(20);
        return;
    }
    // Another background work (a list's slice of rows, this making's last step) has just had its turn: this
    // one comes on a pass of its own.
    if (const int waitMs = BackgroundTurns::WaitMs()) {
        m_turn->start(waitMs);
        return;
    }
    if (RunStep())
        BackgroundTurns::Ended();
    ScheduleTurn();
}

bool PageRegistry::RunStep() {
    // The page made on the last turn is styled on a turn of its own: made and styled at once, a page was one
    // task of up to 100 ms, and styled only at its first show it held up the click that showed it.
    while (!m_toPolish.isEmpty()) {
        const QPointer<QWidget> page = m_toPolish.takeFirst();
        // A page deleted meanwhile is forgotten by the hold as well.
        m_polishHold->Release(page);
        if (page) {
            page->ensurePolished();
            return true;
        }
    }
    // The rest of a page made already comes before the next page: that page may be in view.
    if (MakeNextRest())
        return true;
    if (m_waiting.isEmpty())
        return false;
    const int pageId = m_waiting.first().pageId;
    MakeAt(0);
    if (auto* manager = qobject_cast<UiDriverManager*>(parent())) {
        if (QWidget* page = manager->PageMapCopy().value(pageId)) {
            m_toPolish.append(page);
            m_polishHold->Hold(page);
        }
    }
    return true;
}

void PageRegistry::AddOutliving(QObject* object) {
    if (object && !m_outliving.contains(object))
        m_outliving.append(object);
}

QList<QObject*> PageRegistry::Outliving() const {
    QList<QObject*> objects;
    if (parent())
        objects << parent();
    objects << QCoreApplication::instance();
    for (const QPointer<QObject>& object : m_outliving) {
        if (object)
            objects << object.data();
    }
    return objects;
}

void PageRegistry::CutOff(QObject* root, const QList<QObject*>& outliving) {
    if (!root)
        return;
    QList<QObject*> tree = root->findChildren<QObject*>();
    tree.prepend(root);
    // The objects that outlive the tree and send anything at all.
    QList<QObject*> senders;
    for (QObject* sender : outliving) {
        if (sender && !senders.contains(sender) && SignalPeek::AnyConnected(sender))
            senders << sender;
    }
    for (QObject* object : tree) {
        // Every signal of it, to any receiver, is blocked rather than disconnected: a walk of each class's
        // signals over thousands of objects was half of the cut. `destroyed` still goes out, as QObject
        // unblocks it in its destructor, for those who keep the object (a view forgets its model, a guard
        // its target) while the tree is deleted; nothing of the old tree unblocks itself.
        object->blockSignals(true);
        for (QObject* sender : senders) {
            if (sender != object)
                QObject::disconnect(sender, nullptr, object, nullptr);
        }
        if (auto* timer = qobject_cast<QTimer*>(object))
            timer->stop();
        // A service call for the tree that still waits for a thread is never started.
        else if (auto* link = qobject_cast<CallAnswer*>(object))
            link->Drop();
    }
    CutOffGate::Instance()->Guard(root);
}

void PageRegistry::LetGo(QWidget* container, const QList<QPointer<QWidget>>& pages) {
    if (!container)
        return;
    if (container->isVisible()) {
        container->hide();
    } else {
        // Out of sight already (the window is hidden at a sign-in): a hide would only tell each of its
        // thousands of widgets, none of them shown, that it is hidden, a tenth of the sign-in's turn. What
        // hide() leaves on the container is set alone, so that the window's next show passes it over.
        container->setAttribute(Qt::WA_WState_Hidden);
        container->setAttribute(Qt::WA_WState_ExplicitShowHide);
    }
    CutOff(container, Outliving());
    m_retiring.append(Retiring{QPointer<QWidget>(container), pages, {}, {}});
    if (!m_slice->isActive())
        m_slice->start(0);
}

int PageRegistry::RetiringCount() const {
    int count = 0;
    for (const Retiring& retiring : m_retiring)
        count += retiring.container ? 1 : 0;
    return count;
}

void PageRegistry::NextSlice() {
    while (!m_retiring.isEmpty() && !m_retiring.first().container)
        m_retiring.removeFirst();
    if (m_retiring.isEmpty()) {
        CutOffGate::Instance()->Prune();
        return;
    }
    // A sign-in's own turns come first; its release resumes the deletion.
    if (m_holds > 0)
        return;
    if (!InOutermostLoop()) {
        // Waits on a timer: a local loop may run for long, and a zero timer would spin in it.
        m_slice->start(20);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    do {
        DeleteNextPart();
    } while (!m_retiring.isEmpty() && clock.elapsed() < g_sliceBudgetMs);
    if (!m_retiring.isEmpty())
        m_slice->start(0);
    else
        CutOffGate::Instance()->Prune();
}

void PageRegistry::DeleteNextPart() {
    Retiring& retiring = m_retiring.first();
    QWidget* container = retiring.container;
    if (!container) {
        m_retiring.removeFirst();
        return;
    }
    // A part goes after the rows of its lists, a few a turn: the start page alone holds thousands of widgets
    // in its tiles, 30-90 ms deleted at once. A list forgets a row before it goes, and a row is a whole of
    // its own, so nothing that stays behind on that turn keeps a pointer into what went.
    if (retiring.part) {
        while (!retiring.lists.isEmpty()) {
            ListTableBase* list = retiring.lists.last();
            QWidget* row = list ? list->TakeLastRow() : nullptr;
            if (row) {
                delete row;
                return;
            }
            retiring.lists.removeLast();
        }
        delete retiring.part.data();
        return;
    }
    QWidget* next = nullptr;
    while (!retiring.pages.isEmpty() && !next) {
        const QPointer<QWidget> page = retiring.pages.takeFirst();
        if (page && container->isAncestorOf(page))
            next = page;
    }
    // What is left of the container once its pages are gone (the left column, the status bar, the popup
    // layer, the page hosts) still took 40-120 ms deleted in one: its own parts go one by one as well.
    if (!next) {
        const QList<QWidget*> parts = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (!parts.isEmpty())
            next = parts.last();
    }
    if (!next) {
        m_retiring.removeFirst();
        delete container;
        return;
    }
    retiring.part = next;
    retiring.lists.clear();
    if (auto* list = qobject_cast<ListTableBase*>(next))
        retiring.lists << list;
    for (ListTableBase* list : next->findChildren<ListTableBase*>())
        retiring.lists << list;
}
