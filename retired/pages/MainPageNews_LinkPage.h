#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QUrl>
#include <QWebEnginePage>

// A web page that loads what its owner asks for and hands every clicked link to the owner instead of
// following it.
class MainPageNews_LinkPage : public QWebEnginePage {
    Q_OBJECT

public:
    explicit MainPageNews_LinkPage(QObject* parent);

signals:
    void linkClicked(QUrl url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
