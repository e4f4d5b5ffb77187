#pragma once

#include <QUrl>
#include <QWebEnginePage>

#include <functional>

// The page of a view that may show any page. While it delegates links, a click on a link never navigates by
// itself: it is handed to the owner; loads, redirects and form posts go on as usual.
class EnginePage : public QWebEnginePage {
    Q_OBJECT
public:
    using LinkClicked = std::function<void(const QUrl& url)>;

    EnginePage(LinkClicked linkClicked, QObject* parent);

    void SetDelegateLinks(bool on) { m_delegate = on; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    LinkClicked m_linkClicked;
    bool m_delegate = false;
};
