#include "WebPopupFrame.h"
#include "AccountSession.h"
#include "CallExecutor.h"
#include "ClosedViewRelease.h"
#include "DesignPageAddress.h"
#include "LoadingWaits.h"
#include "LogWriter.h"
#include "My_button.h"
#include "PopupResources.h"
#include "UiHelpers.h"
#include "WebPopupBridge.h"
#include "WebViewSetup.h"
#include "web/WebView.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>

namespace {

const char kTitleBarStyle[] = "color:rgb(30,40,42);font:bold 18px;";
const char kUpperLineStyle[] =
    "border-top:1px solid rgb(208,215,223);border-bottom:1px solid rgb(191,198,206);";
const char kLowerLineStyle[] =
    "border-top:1px solid rgb(182,189,197);border-bottom:1px solid rgb(190,197,205);";
const int kTitleBarHeight = 41;
const int kLineHeight = 2;
const int kCompactViewHeight = 355;
const int kCloseMargin = 14;
const int kCompactCloseInset = 28;
const int kWaitingSize = 60;

QWidget* MakeLine(const char* name, const char* style) {
    auto* line = new QWidget;
    line->setObjectName(QString::fromLatin1(name));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setFixedHeight(kLineHeight);
    line->setStyleSheet(QString::fromLatin1(style));
    return line;
}

} // namespace

WebPopupFrame::WebPopupFrame(const Style& style, QWidget* parent)
    : QWidget(parent), m_style(style), m_session(AccountSession::OfThisWork().serial) {
    InitPopupImages();
    setObjectName(style.key);
    InitThisUI();
}

QSize WebPopupFrame::WebViewSize() const {
    const int height =
        m_style.compact ? kCompactViewHeight : m_style.height - kTitleBarHeight - 2 * kLineHeight;
    return QSize(m_style.width - m_style.sideWidth, height);
}

void WebPopupFrame::InitThisUI() {
    if (m_style.fixedSize)
        setFixedSize(m_style.width, m_style.height);
    if (m_style.background.isValid())
        SetBackgroundColor(this, m_style.background.red(), m_style.background.green(),
                           m_style.background.blue(), 0);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    const int stretchingRow = m_style.compact || !m_style.fixedSize ? 5 : 6;
    for (int row = 0; row < stretchingRow; ++row)
        m_grid->setRowStretch(row, 0);
    m_grid->setRowStretch(stretchingRow, 1);
    const int columns = m_style.sideWidth > 0 ? 2 : 1;
    const int viewColumn = columns - 1;

    m_titleBar = new QWidget;
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    m_titleBar->setFixedSize(m_style.width, kTitleBarHeight);
    SetBackgroundColor(m_titleBar, 187, 194, 202, 0);
    m_grid->addWidget(m_titleBar, 0, 0, 1, columns);
    m_upperLine = MakeLine("upperLine", kUpperLineStyle);
    m_grid->addWidget(m_upperLine, 1, 0, 1, columns);
    m_lowerLine = MakeLine("lowerLine", kLowerLineStyle);
    m_grid->addWidget(m_lowerLine, 2, 0, 1, columns);

    m_viewHolder = new QWidget;
    m_viewHolder->setObjectName(QStringLiteral("webViewPlace"));
    m_viewHolder->setFixedSize(WebViewSize());
    auto* holderGrid = new QGridLayout(m_viewHolder);
    ZeroGridLayoutSpacing(holderGrid);
    m_grid->addWidget(m_viewHolder, 5, viewColumn);

    m_waitingLabel = new QLabel(this);
    m_waitingLabel->setObjectName(QStringLiteral("waiting"));
    m_waitingLabel->setFixedSize(kWaitingSize, kWaitingSize);
    m_waitingMovie = new QMovie(QStringLiteral(":/images/control_common/waiting_2.gif"), QByteArray(), this);
    m_waitingLabel->setMovie(m_waitingMovie);
    m_waitingLabel->move(WebViewSize().width() / 2, WebViewSize().height() / 2);
    m_waitingLabel->raise();
    m_waitingLabel->hide();

    m_closeButton = new My_button(2, m_titleBar);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    LoadingWaits::MarkLeave(m_closeButton);
    m_closeButton->SetImageFile(QStringLiteral(":images/kiv_interior/detail/btn_item_detail_close.png"));
    if (m_style.compact)
        m_closeButton->move(m_style.width - kCompactCloseInset, kCloseMargin);
    else
        m_closeButton->move(m_style.width - m_closeButton->width() - kCloseMargin, kCloseMargin);
    m_closeButton->raise();

    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setStyleSheet(QString::fromLatin1(kTitleBarStyle));
    m_titleLabel->move(20, 10);
    if (m_style.titleWidth > 0)
        m_titleLabel->setFixedWidth(m_style.titleWidth);
    m_titleLabel->raise();
    SetTitle(m_style.title);

    // The close button asks the container straight away; the container hides the popup with itself.
    connect(m_closeButton, &My_button::clicked, this, &WebPopupFrame::signal_close_clicked);
    // However the popup is closed (its button, its page, its slot), the container hides it after this.
    connect(this, &WebPopupFrame::signal_close_clicked, this, [this] {
        DropLateAnswers();
        ReleaseWebViewWhenClosed();
    });
}

void WebPopupFrame::SetTitle(const QString& title) {
    m_titleLabel->setText(title);
    if (m_style.titleWidth > 0)
        m_titleLabel->resize(m_style.titleWidth, m_titleLabel->sizeHint().height());
    else
        m_titleLabel->resize(m_titleLabel->sizeHint());
}

void WebPopupFrame::SetCompactWidth(int width) {
    m_style.width = width;
    setFixedSize(width, m_style.height);
    m_titleBar->setFixedSize(width, kTitleBarHeight);
    m_viewHolder->setFixedSize(WebViewSize());
    m_closeButton->move(width - kCompactCloseInset, kCloseMargin);
}

void WebPopupFrame::PlaceInSideColumn(QWidget* widget) {
    m_grid->addWidget(widget, 5, 0, Qt::AlignTop);
}

void WebPopupFrame::EnsureWebView() {
    if (m_webView)
        return;
    m_webView = new WebView(m_viewHolder, m_style.clientPages ? WebView::Pages::ClientOnly : WebView::Pages::Any,
                            m_session);
    m_webView->setObjectName(QStringLiteral("webView"));
    // The signed-in user's token and the popup's bridge are for the design site's pages only.
    m_webView->SetOwnOrigins({DesignPageAddress::DesignOrigin()});
    if (!m_style.clientPages) {
        m_webView->DelegateLinks();
        connect(m_webView, &WebView::linkClicked, this, &WebPopupFrame::Slot_OpenNewUrl);
    }
    WebViewSetup::Prepare(m_webView, m_style.compact ? WebView::ScrollBars::None : WebView::ScrollBars::NoHorizontal);
    m_viewHolder->layout()->addWidget(m_webView);
    m_webView->hide();
    connect(m_webView, &WebView::loadStarted, this, &WebPopupFrame::Slot_loadStarted);
    connect(m_webView, &WebView::loadFinished, this, &WebPopupFrame::Slot_loadFinished);
    m_waitingLabel->raise();
}

void WebPopupFrame::PrepareLoad() {
    EnsureWebView();
    m_refusalLogged = false;
    Slot_AddObjectToJs();
    SetWebViewShown(false);
}

void WebPopupFrame::SetWebViewShown(bool shown) {
    if (m_webView)
        m_webView->setVisible(shown);
}

QUrl WebPopupFrame::GetCurrentUrl() const {
    return m_webView ? m_webView->Url() : QUrl();
}

void WebPopupFrame::OpenDesignPage(const QString& path) {
    LoadInView(DesignPageAddress::RedirectToPath(path), true);
}

void WebPopupFrame::OpenThroughRedirect(const QUrl& address) {
    LoadInView(DesignPageAddress::RedirectTo(address.toString(QUrl::FullyEncoded)), true);
}

void WebPopupFrame::LoadPage(const QUrl& address) {
    LoadInView(address, false);
}

void WebPopupFrame::LoadInView(const QUrl& address, bool signedIn) {
    PrepareLoad();
    m_lastPage = address;
    m_lastPageSignedIn = signedIn;
    m_webView->Load(address, signedIn ? DesignPageAddress::SignedInHeaders(m_session) : WebView::Headers());
}

void WebPopupFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every way the container shows the popup comes with a request that loads its page; this is for any
    // other, which would find the popup empty.
    ClosedViewRelease::ReloadWhenShown(m_webView, m_lastPage, [this] {
        LoadInView(m_lastPage, m_lastPageSignedIn);
        if (m_style.viewShown == ViewShown::AtRequest)
            SetWebViewShown(true);
    });
}

void WebPopupFrame::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden by the container for another form (its page's last doings long done), or by itself on its close:
    // closed. A window minimised or hidden around the popup leaves it as it was.
    if (isHidden()) {
        DropLateAnswers();
        ReleaseWebViewWhenClosed(!m_closing);
    }
}

void WebPopupFrame::DropLateAnswers() {
    // What the page asked before the close (an album list, with the pages that would follow it) reaches the
    // closed page no more; what it sends after its close (the upload or collect of a chooser) is asked anew.
    CallExecutor::DropAnswers(this);
}

void WebPopupFrame::ReleaseWebViewWhenClosed(bool soon) {
    if (!m_webView)
        return;
    if (!m_release)
        m_release = new ClosedViewRelease(
            this, [this] { return !isVisible(); }, [this] { ReleaseWebView(); });
    if (soon)
        m_release->StartSoon();
    else
        m_release->Start();
}

void WebPopupFrame::ReleaseWebView() {
    ClosedViewRelease::LetGo(m_webView, m_waitingMovie, m_waitingLabel);
    AfterWebViewReleased();
}

void WebPopupFrame::Slot_ReloadThisUI(QString key, QString args) {
    if (key != m_style.key)
        return;
    ReloadForArgs(args);
    if (m_style.viewShown == ViewShown::AtRequest)
        SetWebViewShown(true);
}

void WebPopupFrame::slot_btn_window_close_clicked() {
    m_closing = true;
    hide();
    m_closing = false;
    emit signal_close_clicked();
}

void WebPopupFrame::Slot_OpenNewUrl(QUrl url) {
    if (m_style.links != Links::DesignSiteReopened || !DesignPageAddress::IsDesignSiteLink(url))
        return;
    // A link of a page outside the design site, or of a frame of any site inside a design page, chooses
    // the address: it is opened as for a user who is not signed in, so that no other site can act on the
    // user's account.
    if (m_webView && (!m_webView->ShowsOwnPage() || m_webView->LinkFromFrame())) {
        LoadInView(DesignPageAddress::RedirectTo(url.toString(QUrl::FullyEncoded)), false);
        return;
    }
    OpenThroughRedirect(url);
}

void WebPopupFrame::Slot_loadStarted() {
    if (!m_style.waiting)
        return;
    m_waitingMovie->start();
    m_waitingLabel->show();
    m_waitingLabel->raise();
}

void WebPopupFrame::Slot_loadFinished(bool ok) {
    if (m_style.waiting) {
        m_waitingMovie->stop();
        m_waitingLabel->hide();
    }
    if (m_style.viewShown == ViewShown::WhenLoaded || (m_style.viewShown == ViewShown::WhenLoadedWell && ok))
        SetWebViewShown(true);
}

void WebPopupFrame::Slot_AddObjectToJs() {
    if (!m_webView)
        return;
    if (!m_bridge) {
        m_bridge = new WebPopupBridge([this](const QString& command) { return PageCall(command); }, this);
        m_bridge->setObjectName(QStringLiteral("ParentWidget"));
    }
    m_webView->PublishObject(QStringLiteral("ParentWidget"), m_bridge);
}

QString WebPopupFrame::PageCall(const QString& command) {
    // The view gives its channel to no page outside the design site; should a call come from one all the
    // same (one sent just before the view left the site), it reaches nothing of the popup. Nor does a call
    // longer than any command, which the design pages' bridge refuses before it leaves the page.
    const bool outside = m_webView && !m_webView->ShowsOwnPage();
    if (outside || command.size() > IF_WebPages::kMaxPageCallLength) {
        if (!m_refusalLogged) {
            m_refusalLogged = true;
            LogWriter::Instance()->Write(
                outside ? QStringLiteral("%1: a page outside the design site called its popup; nothing done")
                              .arg(m_style.key)
                        : QStringLiteral("%1: a call of %2 characters refused").arg(m_style.key).arg(command.size()),
                2);
        }
        return QString();
    }
    return WebUIBridgeCall(command);
}

QString WebPopupFrame::WebUIBridgeCall(QString command) {
    if (command == QLatin1String("CloseWidget")) {
        emit signal_close_clicked();
        AfterClosedByPage();
        return QString();
    }
    return AnswerCommand(command);
}

QString WebPopupFrame::AnswerCommand(const QString& command) {
    Q_UNUSED(command);
    return QString();
}
