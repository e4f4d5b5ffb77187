/*
 * Builds a picture window once and reuses it for each address it is given. ShowImage brings the
 * window up and starts the load, and the web view's own signals then drive the waiting animation,
 * so no caller has to start or stop it. Closing only hides the window, which keeps its widgets for
 * the next ShowImage.
 */
#include "Ui_DetailImageBrowser.h"

#include "UiHelpers.h"
#include "web/WebView.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QUrl>

Ui_DetailImageBrowser::Ui_DetailImageBrowser(int width, int height, QString title, QString barPictureDir,
                                             QWidget* parent)
    : Ui_BarWidgetFrame(width, height, title, barPictureDir, parent) {
    InitThisUI();
}

void Ui_DetailImageBrowser::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    webView = new WebView(content);
    webView->setObjectName(QStringLiteral("webView"));
    webView->setFixedSize(570, 570);
    cover = new QWidget(content);
    cover->setObjectName(QStringLiteral("cover"));
    cover->setFixedSize(830, 570);
    // The cover is placed by hand and stays out of the grid, so it can overlap the 570-pixel web
    // view. It has to be raised after the view is added, or the view could take the mouse.
    cover->setGeometry(0, 0, 830, 570);
    waitingMovie = new QMovie(QStringLiteral(":/images/control_common/waiting_2.gif"), QByteArray(), this);
    waitingLabel = new QLabel(this);
    waitingLabel->setObjectName(QStringLiteral("waiting"));
    waitingLabel->setFixedSize(60, 60);
    waitingLabel->setMovie(waitingMovie);
    // Centred on the point half-way across and 30 pixels below the middle.
    waitingLabel->move(width() / 2 - 30, height() / 2 + 30 - 30);
    waitingLabel->raise();

    contentGrid = new QGridLayout(content);
    ZeroGridLayoutSpacing(contentGrid);
    contentGrid->addWidget(webView, 0, 0);
    cover->raise();
    SetContentWidget(content);

    connect(webView, &WebView::loadStarted, this, &Ui_DetailImageBrowser::Slot_loadStarted);
    connect(webView, &WebView::loadFinished, this, &Ui_DetailImageBrowser::Slot_loadFinished);
    waitingLabel->hide();
    SetBarHidden(true);
}

// The window and title change even when the address is refused; an empty or non-web address starts
// no load, so the view keeps what it had.
void Ui_DetailImageBrowser::ShowImage(QString url, QString title) {
    show();
    SetTitle(title);
    const QUrl address(url);
    if (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))
        webView->Load(address);
}

void Ui_DetailImageBrowser::OnOk() {}

void Ui_DetailImageBrowser::slot_clicked_this_close() {
    hide();
}

void Ui_DetailImageBrowser::Slot_loadStarted() {
    waitingLabel->show();
    waitingMovie->start();
}

// The result is ignored, so a failed load ends the animation too.
void Ui_DetailImageBrowser::Slot_loadFinished(bool) {
    waitingLabel->hide();
    waitingMovie->stop();
}
