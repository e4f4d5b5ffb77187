#include "NewsPageView.h"
#include "UiHelpers.h"
#include "WebViewSetup.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>

QWidget* NewsPageView::MakePlace(QWidget* parent, int placeWidth) {
    width = placeWidth;
    place = new QWidget(parent);
    place->setObjectName(QStringLiteral("webViewPlace"));
    place->setFixedWidth(width);
    ZeroGridLayoutSpacing(new QGridLayout(place));
    return place;
}

QLabel* NewsPageView::MakeWaiting(QPoint at) {
    waiting = new QLabel(window);
    waiting->setObjectName(QStringLiteral("waiting"));
    waiting->setFixedSize(60, 60);
    movie = new QMovie(QStringLiteral(":/images/control_common/waiting_2.gif"), QByteArray(), window);
    waiting->setMovie(movie);
    waiting->move(at);
    waiting->raise();
    waiting->hide();
    return waiting;
}

void NewsPageView::Load(const QUrl& page) {
    if (!view) {
        view = new WebView(place);
        view->setObjectName(QStringLiteral("webView"));
        view->setFixedWidth(width);
        view->DelegateLinks();
        WebViewSetup::Prepare(view, WebView::ScrollBars::Both);
        place->layout()->addWidget(view);
        QObject::connect(view, SIGNAL(linkClicked(QUrl)), window, SLOT(Slot_OpenNewUrl(QUrl)));
        QObject::connect(view, SIGNAL(loadStarted()), window, SLOT(Slot_loadStarted()));
        QObject::connect(view, SIGNAL(loadFinished(bool)), window, SLOT(Slot_loadFinished(bool)));
        waiting->raise();
    }
    view->Load(page);
    requested = true;
}

void NewsPageView::Started() {
    movie->start();
    waiting->show();
    waiting->raise();
}

void NewsPageView::Finished() {
    movie->stop();
    waiting->hide();
    if (showWhenLoaded && (window->isHidden() || window->isMinimized()))
        window->showNormal();
}
