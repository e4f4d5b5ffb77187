#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class ListTableBase;
class PolishHold;
class QTimer;

// The life of an edition's content pages, from their making to their deletion.
//
// Who makes a page: the page host of its edition (IntMainMiddle, MainMiddle), or a page for a part of its own
// that has an id. The host builds only the start page with itself and hands every other page to MakeLater.
// The registry makes such a page at its first look-up by an id it registers (the page manager's GetPage,
// GetPageMember or a switch to it), when every page is asked for (MakeAll), or else on one of the turns of
// the event loop after the sign-in's own work, one page a turn in the order of registration, each styled on
// a turn after its making (not by the polish requests Qt posts for its widgets, which would run right after
// the making in the same stretch). These turns, the old edition's deletion turns and the lists' slices of
// rows take their turns one at a time with a gap between them (BackgroundTurns). A look-up of an id that no
// waiting page registers makes nothing. A made page registers itself with the page manager.
//
// A page may be made in steps: its build makes what its first paint needs and leaves the rest to a turn of
// its own (MakeRestLater), which runs ahead of the next waiting page. The page makes that rest itself at once
// when something asks for it earlier, so a look-up always finds the whole part.
//
// Who may hold a page: its host owns it as a Qt child; the page manager keeps a guarded pointer under its
// id. Everything else looks the page up by its id when it needs it and keeps no pointer across turns.
//
// When a page is let go: with the whole container of its edition at the next sign-in (LetGo). The container
// is first cut off from every object that outlives it (no signal reaches it or leaves it, no queued call or
// timer runs in it), then deleted over later turns, a few milliseconds a turn, from the outermost event loop
// only: a page of the old edition whose slot waits in a local event loop is never deleted under its feet.
// The deletion waits while a sign-in holds the background turns, and whatever is left of it goes with the
// registry. A sign-out stops the making (StopMaking): the pages not made by then are never made.
//
// GUI thread only.
class PageRegistry : public QObject {
    Q_OBJECT
public:
    explicit PageRegistry(QObject* parent);
    ~PageRegistry() override;

    // ---- Making ----

    // The page of the id, and the parts listed (ids its own build registers), made later by the call. A host
    // that is gone by then makes nothing.
    void MakeLater(int pageId, QObject* host, std::function<void()> make, const QList<int>& partIds = {});
    // Makes the waiting page that registers the id, as its own or as one of its parts, and then the part
    // itself when its page left it to a later turn. Nothing for an id no waiting page registers. True when
    // something was made. The background making then pauses (PauseAfterAskMs): a page asked for has its
    // show, its first paint and its list's first rows still to come in the same stretch.
    bool MakeFor(int pageId);
    // The pause of the background making after a page made on its look-up (100 ms; tests lengthen it).
    static int PauseAfterAskMs();
    static void SetPauseAfterAskMs(int ms);
    // Makes every waiting page, the parts they leave for later included, in the order of registration.
    void MakeAll();
    bool HasWaiting() const { return !m_waiting.isEmpty(); }
    // The rest of a page (a part its first paint does not need), made on a later turn of the background
    // making, or at once by MakeAll. The owner makes it itself when asked for it first: the step must then
    // find nothing left to do. Nothing when the owner is gone by then.
    void MakeRestLater(QObject* owner, std::function<void()> step);
    // While held, the turns of the background making wait; the release resumes them. The sign-in holds them
    // over its own work, so that the pages do not add to the same stretch of the GUI thread.
    void HoldBackground();
    void ReleaseBackground();
    // Forgets every waiting page, the rests of the pages made and the next turn.
    void StopMaking();

    // ---- Letting go ----

    // An object that outlives every page (a driver, a notifier, a window): the cut of a container takes its
    // connections with it away. The page manager and the application count at once.
    void AddOutliving(QObject* object);
    // Hides the container and cuts it off (CutOff) at once, and deletes it over the turns of the outermost
    // event loop, each a few milliseconds long: its pages first, then the container's own child widgets, the
    // last made first, the container last; each of these after the rows of the lists it holds, a row at a
    // time. A page that went with another one is skipped.
    void LetGo(QWidget* container, const QList<QPointer<QWidget>>& pages);
    // Containers cut off and not yet deleted.
    int RetiringCount() const;
    // How long one turn of the deletion may run (6 ms; a negative value restores it). At 0 each turn deletes
    // one row or one part, or picks the part to delete next.
    static void SetSliceBudgetMs(int ms);

    // Every object of the tree under the root: no signal of it reaches anything (but `destroyed`, which
    // those who keep it wait for), no signal of the outliving objects reaches it, its timers stop, its
    // service calls on workers are dropped (CallAnswer), and the queued calls, timer events and input
    // sent to it afterwards are dropped.
    static void CutOff(QObject* root, const QList<QObject*>& outliving);

private:
    struct Waiting {
        int pageId = 0;
        QList<int> partIds;
        QPointer<QObject> host;
        bool hasHost = false;
        std::function<void()> make;
    };
    struct Retiring {
        QPointer<QWidget> container;
        QList<QPointer<QWidget>> pages;
        // The part being deleted, and the lists in it whose rows go before it.
        QPointer<QWidget> part;
        QList<QPointer<ListTableBase>> lists;
    };

    // Takes the waiting page off the list (its build may look pages up) and runs its maker.
    void MakeAt(int index);
    int IndexFor(int pageId) const;
    void NextTurn();
    // One step of the background making: a page's polish, a rest, or the next page. False when there was
    // nothing to do.
    bool RunStep();
    void ScheduleTurn();
    void NextSlice();
    // Deletes the next part of the first container let go (a row of a list, a page, a part of its own, the
    // container last), or picks the part to delete next.
    void DeleteNextPart();
    QList<QObject*> Outliving() const;

    struct Rest {
        QPointer<QObject> owner;
        std::function<void()> step;
    };
    // Runs the first rest whose owner still exists; false when none was left.
    bool MakeNextRest();

    QList<Waiting> m_waiting;
    QList<Rest> m_rests;
    // Pages made by the background turns, styled on the next one.
    QList<QPointer<QWidget>> m_toPolish;
    // Drops the polish requests Qt posts for those pages until their step.
    PolishHold* m_polishHold = nullptr;
    QTimer* m_turn = nullptr;
    int m_holds = 0;
    QList<QPointer<QObject>> m_outliving;
    QList<Retiring> m_retiring;
    QTimer* m_slice = nullptr;
};
