#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class UiLoadingMask;

// The waits the loading mask stands for, each with its owner: the page or popup of the object that asked.
//
// The mask shows while a wait of an owner in view is under way, and stands over that owner only:
// - a page's wait covers the page (or the sub-page of it that asked, see MarkSubPage), just above the page's
//   layer of the window, so the popups and the album top page shown over the page stay over the mask, and
//   the rest of the window (its columns, bars and window buttons) keeps taking clicks; a sub-page that shows
//   one thing after another in the same widgets (an album page, album by album) keeps each wait with the
//   thing it showed when the wait began (see SetSubPageShows), and a page's controls marked as leaving it
//   (its 返回) stay free, as a popup's do;
// - a popup's wait covers the popup (the form shown in the popup layer, above everything, or a form marked as
//   a popup of its own over the pages, just above the layer that holds it), never the controls marked as
//   leaving it (its close and cancel buttons): those keep taking clicks while the popup waits. A popup's
//   waits end when the popup closes (hides), since what they were for went with it;
// - a wait without an owner in the window (none given, or a window of its own) covers the whole edition,
//   above everything, as the mask did before waits had owners.
// Each wait ends on its own: the end of one leaves the others' mask standing. An owner that goes (deleted)
// ends its waits; a hidden owner's waits show nothing until it is shown again.
//
// A failure said on the mask (its error mode) stands over the whole edition until the user closes it, or a
// new wait begins, or a wait without an owner ends (as the error of the manager's own calls always ended).
//
// GUI thread only.
class LoadingWaits : public QObject {
    Q_OBJECT
public:
    // What a wait is ended by.
    struct Key {
        enum Kind : quint8 {
            Number, // a number handed out for it (calls run on workers)
            Asker,  // the object that began it and ends it (a call made and ended in one place)
            List,   // a model list's filter code (the list driver's own signals)
            Window, // nothing: such waits end in the order they began
        };
        Kind kind = Window;
        quintptr value = 0;
        bool operator==(const Key& other) const { return kind == other.kind && value == other.value; }
    };

    // What the waits need of the page manager, looked up each time: the mask, the popup layer, and whether a
    // widget is a page of its own (a content page or the album top page).
    struct Places {
        std::function<QWidget*()> mask;
        std::function<QWidget*()> popups;
        std::function<bool(QWidget*)> isPage;
    };

    LoadingWaits(Places places, QObject* parent);

    // Marks a form that lies over the pages (not in the popup layer) as a popup of its own: a wait asked
    // from inside it covers the form alone and ends with its close.
    static void MarkPopup(QWidget* form);
    // Marks a control that leaves its popup (✕, 取消, 返回): no wait's mask lies over it.
    static void MarkLeave(QWidget* control);
    // Marks a part of a page shown in turn with others in its place (an album page's index and its album):
    // a wait asked from inside it is its own, covers it alone and shows only while it is in view, so the
    // part the user went to takes clicks while the part left still waits.
    static void MarkSubPage(QWidget* part);
    // Names what a sub-page shows from now on (the album an album page shows, by id): a wait asked from
    // inside it belongs to what it showed when asked, stands aside while it shows something else and comes
    // back when it shows that again, as long as the wait lasts.
    static void SetSubPageShows(QWidget* part, qint64 shown);
    static bool IsPopup(const QWidget* widget);
    static bool IsLeave(const QWidget* widget);

    // A wait of the asker's page or popup (none for a null asker); a standing error makes room for it.
    void Begin(const Key& key, QObject* asker);
    // Ends the oldest wait under the key, if any. A window key's end also takes a standing error away.
    void End(const Key& key);
    // Says the failure on the mask, over the whole edition, until the user closes it.
    void Fail(const QString& message);
    // A new edition's mask: the waits without an owner asked before it, and a failure said on the mask
    // before, are not its own.
    void MaskReplaced();
    // Places the mask again for the waits in view; run by every change that can move or hide an owner.
    void LayOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Over { Page, Popup, Window };
    struct Wait {
        Key key;
        QPointer<QWidget> owner;
        bool hadOwner = false; // a wait whose owner went is over
        Over over = Over::Window;
        QVariant shows; // what the owner showed when the wait began (none for most owners)
    };

    // The page or popup of the asker, and what the mask covers for it.
    Wait OwnerOf(QObject* asker) const;
    // Follows the owner's show, hide, move and size, and its going.
    void Watch(QWidget* widget);
    void OwnerGone();
    // A popup closed: its waits are over.
    void PopupClosed(QWidget* popup);
    // The part of the container a wait covers: its owner less the owner's controls that leave it, which are
    // followed from then on.
    QRegion OwnerArea(QWidget* owner, QWidget* container);
    // Whether the owner shows what it showed when the wait began.
    static bool ShowsItsOwn(const Wait& wait);
    // Follows the edition container of the mask: its size, and its layers, those made later included.
    void WatchContainer(UiLoadingMask* mask);
    void LayOutOnce();

    Places m_places;
    QList<Wait> m_waits;
    bool m_failing = false;
    QString m_error;
    // What the mask was last turned to, by this object.
    bool m_errorShown = false;
    bool m_loadingShown = false;
    QPointer<QWidget> m_watchedContainer;
    QPointer<UiLoadingMask> m_connectedMask;
    bool m_layingOut = false;
    bool m_layOutAgain = false;
};
