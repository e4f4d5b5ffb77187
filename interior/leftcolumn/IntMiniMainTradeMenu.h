#pragma once

#include <QUrl>
#include <QWidget>

class QGridLayout;
class WebView;

// The trade panel under the left column's mine menu (276 x 243): the client's page
// "qrc:/webui/innerTradeMenu.html" with the points and trade links. A click never navigates the panel; it
// opens the trader centre at the link's path ("/pay/withdraw"). The page is local and reaches no remote
// address. The web view is made and the page loaded when the panel is first shown; the view shows only a
// page that loaded well.
class IntMiniMainTradeMenu : public QWidget {
    Q_OBJECT
public:
    explicit IntMiniMainTradeMenu(QWidget* parent);

    // Makes the web view and loads the page, once; later calls do nothing.
    void LoadOnce();
    // Nothing to reset: the panel keeps its page.
    void Reset();
    WebView* GetWebView() const { return m_webView; }

public slots:
    void Slot_OpenNewUrl(QUrl url);
    void Slot_loadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGridLayout* m_grid = nullptr;
    WebView* m_webView = nullptr;
};
