#pragma once

#include <QUrl>
#include <QWebEnginePage>

// The page of a popup's web view: a click on a link never navigates by itself, it is handed to the popup as
// linkClicked(url); loads, redirects and form posts go on as usual.
class WebPopupPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPopupPage(QObject* parent);

signals:
    void linkClicked(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
