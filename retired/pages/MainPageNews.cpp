/*
 * Shows the design service's forum list in an embedded web view and decides for each clicked link
 * whether it stays there, goes to the browser or is dropped. Clicks arrive at Slot_OpenNewUrl,
 * which asks RouteOf and acts on the answer, while the refresh link goes straight back to the
 * forum list. The view's load signals start and stop the waiting animation.
 */
#include "MainPageNews.h"

#include "C_TextButton_A.h"
#include "EndpointConstants.h"
#include "RetiredResources.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "web/WebView.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>

namespace {

QUrl ForumListUrl() {
    return QUrl(QString::fromStdString(URL_BBS_LIST_CLIENT));
}

// QUrl keeps schemes in lower case, so the exact comparison also accepts a link written with
// "HTTPS".
bool IsWebScheme(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Makes written and implied ports comparable: an https address without a port gives 443, the same
// as one that ends its host with ":443".
int EffectivePort(const QUrl& url) {
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

MainPageNews::MainPageNews(QWidget* owner) : QWidget(nullptr), owner(owner) {
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 311);
}

void MainPageNews::InitThisUI() {
    InitRetiredImages();
    SetBackgroundColor(this, 255, 255, 255, 0);
    webView = new WebView(this);
    webView->setObjectName(QStringLiteral("webView"));
    webView->setFixedSize(1000, 592);
    // Every clicked link comes to Slot_OpenNewUrl, which decides where it goes.
    webView->DelegateLinks();

    refreshLink = new C_TextButton_A(this);
    refreshLink->setObjectName(QStringLiteral("refreshLink"));
    refreshLink->setStyleSheet(QStringLiteral("color:rgb(26,77,108);font:bold;"));
    refreshLink->SetText(QStringLiteral("<u>刷新</u>"));
    refreshLink->setGeometry(20, 565, 40, 24);
    // The link and the waiting label are placed by hand, outside the layout, and raised so that
    // they lie over the web view.
    refreshLink->raise();

    waitingMovie = new QMovie(QStringLiteral(":/images/control_common/waiting_2.gif"), QByteArray(), this);
    waitingLabel = new QLabel(this);
    waitingLabel->setObjectName(QStringLiteral("waiting"));
    waitingLabel->setFixedSize(60, 60);
    waitingLabel->setMovie(waitingMovie);
    // The view's fixed size is already in force here, so the label's top-left corner goes to (500,
    // 296).
    waitingLabel->move(webView->width() / 2, webView->height() / 2);
    waitingLabel->raise();
    waitingLabel->hide();

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(webView, 0, 0);

    connect(webView, &WebView::linkClicked, this, &MainPageNews::Slot_OpenNewUrl);
    connect(webView, &WebView::loadStarted, this, &MainPageNews::Slot_loadStarted);
    connect(webView, &WebView::loadFinished, this, &MainPageNews::Slot_loadFinished);
    connect(refreshLink, &C_TextButton::clicked, this, &MainPageNews::Slot_RefreshWebView);

    // Loading comes after the connections, so that the first page's load signals already drive the
    // waiting animation.
    webView->Load(ForumListUrl());
}

MainPageNews::LinkRoute MainPageNews::RouteOf(const QUrl& url) {
    if (!url.isValid() || !IsWebScheme(url))
        return LinkRoute::Refused;
    const QUrl design(QString::fromStdString(URL_DESIGN_SITE));
    // An empty host is ruled out first, since two empty hosts would compare equal. The port counts
    // too: if the design site is https without a written port, a plain http link to the same host
    // has 80 against 443 and goes to the browser.
    const bool designHost = !url.host().isEmpty() &&
                            url.host().compare(design.host(), Qt::CaseInsensitive) == 0 &&
                            EffectivePort(url) == EffectivePort(design);
    if (designHost && url.path().contains(QLatin1String("/bbs/list/client")))
        return LinkRoute::InPage;
    return LinkRoute::Browser;
}

void MainPageNews::Slot_OpenNewUrl(QUrl url) {
    switch (RouteOf(url)) {
    case LinkRoute::InPage:
        webView->Load(url);
        break;
    case LinkRoute::Browser:
        OpenUrl(url);
        break;
    case LinkRoute::Refused:
        break;
    }
}

void MainPageNews::Slot_RefreshWebView() {
    webView->Load(ForumListUrl());
}

void MainPageNews::Slot_loadStarted() {
    waitingMovie->start();
    waitingLabel->show();
}

// The result is not read, so a failed load ends the animation as well.
void MainPageNews::Slot_loadFinished(bool) {
    waitingMovie->stop();
    waitingLabel->hide();
}

void MainPageNews::Slot_open_sk_bbs() {
    OpenUrlString(QString::fromStdString(URL_PARTNER_FORUM));
}
