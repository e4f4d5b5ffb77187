#pragma once

#include "IF_WebPages.h"

#include <QWebEngineView>

class EnginePage;

// A view of the module: the engine's own view, driven through IF_WebPages::View.
class EngineView : public QWebEngineView, public IF_WebPages::View {
    Q_OBJECT
public:
    // The hooks outlive the view.
    EngineView(QWidget* parent, IF_WebPages::Pages pages, const IF_WebPages::Events& events,
               const IF_WebPages::Hooks* hooks);

    QWidget* Widget() override { return this; }
    void Load(const QUrl& url, const IF_WebPages::Headers& headers) override;
    void Reload() override { reload(); }
    QUrl Url() const override { return url(); }
    void DelegateLinks(bool on) override;
    void SetRemoteAccessForLocalPages(bool allowed) override;
    void SetScrollBars(IF_WebPages::ScrollBars bars) override;
    void PublishObject(const QString& name, QObject* object) override;
    void RunScript(const QString& script, const std::function<void(const QVariant&)>& done) override;

private:
    IF_WebPages::Events m_events;
    // Null on a view of the client's own pages.
    EnginePage* m_page = nullptr;
};
