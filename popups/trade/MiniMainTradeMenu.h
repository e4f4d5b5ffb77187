#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QGridLayout;
class WebView;

// The trade menu on the left of the Generic trade centre: the client's page
// "qrc:/webui/innerTradeMenuGeneric.html" in a 110 x 243 web view, whose links name design-site paths. A
// click does not navigate the menu; it reports the link's path ("/pay/withdraw").
class MiniMainTradeMenu : public QWidget {
    Q_OBJECT
public:
    explicit MiniMainTradeMenu(QWidget* parent);

    // Makes the web view and loads the menu page, once; later calls do nothing.
    void LoadOnce();
    WebView* GetWebView() const { return m_webView; }

signals:
    void Signal_OpenNewUrl(QString path);

public slots:
    void Slot_OpenNewUrl(QUrl url);
    // The view shows only a page that loaded well; a failed menu leaves the column empty.
    void Slot_loadFinished(bool ok);

private:
    QGridLayout* m_grid = nullptr;
    WebView* m_webView = nullptr;
};
