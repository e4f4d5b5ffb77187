#pragma once

#include "IF_WebPages.h"
#include "PageCallGate.h"

#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <functional>

class ConsoleLog;
class EnginePage;
class OwnOrigins;
class QWebChannel;
class QWebEngineLoadingInfo;
class QWebEngineProfile;

// A view of the module: the engine's own view, driven through IF_WebPages::View.
class EngineView : public QWebEngineView, public IF_WebPages::View {
    Q_OBJECT
public:
    // The account session the view's page belongs to: the profile it is made on, the session's serial (which
    // the client's pages hand to the data bridge), and what to call once the view is deleted.
    struct Session {
        QWebEngineProfile* profile = nullptr;
        quint64 serial = 0;
        std::function<void()> gone;
    };

    // The hooks outlive the view; the profile outlives its page.
    EngineView(QWidget* parent, IF_WebPages::Pages pages, const IF_WebPages::Events& events,
               const IF_WebPages::Hooks* hooks, const Session& session);
    ~EngineView() override;

    QWidget* Widget() override { return this; }
    void Load(const QUrl& url, const IF_WebPages::Headers& headers) override;
    void Reload() override;
    QUrl Url() const override;
    void DelegateLinks(bool on) override;
    void SetRemoteAccessForLocalPages(bool allowed) override;
    void SetScrollBars(IF_WebPages::ScrollBars bars) override;
    void SetBackgroundColor(const QColor& color) override;
    void SetOwnOrigins(const QList<QUrl>& origins) override;
    bool ShowsOwnPage() const override;
    void PublishObject(const QString& name, QObject* object) override;
    void RunScript(const QString& script, const std::function<void(const QVariant&)>& done) override;
    void LetGo() override;

    // The text a page that fails to load shows in its place.
    static QString FailureText();

private:
    void LoadingChanged(const QWebEngineLoadingInfo& info);
    // Puts the client's message in place of the engine's page for an address that failed.
    void ShowFailure(const QUrl& failed);
    // Gives the pages of the own origins the published objects (again, after the names or origins changed).
    void UpdateBridgeScript();

    // What a page of a view of any pages is, for its channel.
    enum class PageKind {
        None,       // no page yet, a blank one, or the client's message for a failed one
        Design,     // of an own origin: reaches the channel through its published objects only
        ClientPage, // one of the client's own pages under "qrc:/webui/", which reach the channel themselves
        Other,
    };
    PageKind KindOf(const QUrl& url) const;
    // The address of the page shown: the last one committed.
    QUrl ShownUrl() const;
    // Gives the page shown, or the one the main frame is heading to, the channel in the world its kind
    // uses, and takes it away while the view shows or heads to any other page. The client's pages reach it
    // in the page's own world, so they get it only once nothing else is left in the view.
    void UpdateChannel();
    // Whether a call of a page of the view's origins with a text of that length may reach its object.
    bool AdmitPageCall(int length);

    IF_WebPages::Events m_events;
    std::function<void()> m_gone;
    // Null on a view of the client's own pages.
    EnginePage* m_page = nullptr;
    OwnOrigins* m_origins = nullptr;
    ConsoleLog* m_console = nullptr;
    QMap<QString, QPointer<QObject>> m_published;
    // The channel of a view of any pages, made at the first published object, and the world of the page
    // it is given to (kNoWorld: none).
    QWebChannel* m_channel = nullptr;
    static constexpr int kNoWorld = -1;
    int m_channelWorld = kNoWorld;
    // What a page holds once its channel was taken away: a channel with nothing on it, in a world that no
    // script runs in (see UpdateChannel).
    QWebChannel* m_closedChannel = nullptr;
    // What the pages of the view's origins reach: a gate for each published object, on a channel of their
    // own (the client's pages reach the objects themselves). Their budget is the view's, across loads; once
    // it runs out they have no channel until it is full again, so that their calls wait in the page
    // instead of each being read here only to be refused.
    QWebChannel* m_gateChannel = nullptr;
    QMap<QString, PageCallGate*> m_gates;
    PageCallBudget m_callBudget;
    bool m_callsHeld = false;
    QTimer m_callsHeldTimer;
    bool m_callsHeldLogged = false;
    std::function<void(const QString& line)> m_log;
    // Counts the loads begun, so that a message for a failed one never replaces a later page.
    quint64 m_loads = 0;
    // The address that failed while the client's message shows in its place.
    QUrl m_failed;
    bool m_showingFailure = false;
};
