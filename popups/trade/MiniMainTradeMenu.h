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

    // Makes the web view and loads the menu page, once; later calls do nothing while the view is there.
    void LoadOnce();
    // Lets the view and its page go while the trade centre is closed; the menu loads its page again when it
    // next shows (the same page, which holds nothing of its own).
    void Release();
    WebView* GetWebView() const { return m_webView; }

signals:
    void Signal_OpenNewUrl(QString path);

public slots:
    void Slot_OpenNewUrl(QUrl url);
    // The view shows only a page that loaded well; a failed menu leaves the column empty.
    void Slot_loadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGridLayout* m_grid = nullptr;
    // The account session the menu was made in: its views are that session's, also one made again later.
    quint64 m_session = 0;
    WebView* m_webView = nullptr;
    bool m_released = false;
};
