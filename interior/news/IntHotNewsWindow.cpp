/*
 * Shows one news page in a frameless window. ShowNews sets the greeting and picks entry 5; the
 * page manager supplies that entry's text, NewsPage turns it into an address or refuses it, and
 * m_page loads it. The load's start and finish come back through the two load slots and are passed
 * on to m_page. Whether a finished load may bring the window up is a wish kept in m_page: ShowNews
 * sets it, minimising and closing clear it.
 */
#include "IntHotNewsWindow.h"
#include "DesignPageAddress.h"
#include "IntHotNewsWindow_Head.h"
#include "InteriorResources.h"
#include "LogWriter.h"
#include "My_button.h"
#include "ServiceWebLink.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace {

// The 800-pixel window less the two 1-pixel side borders.
const int kViewWidth = 798;

int PortOf(const QUrl& url) {
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// The page of a news text: without a scheme it is a path on the design site and gets the design base in
// front; with one it must lie on the design site itself (scheme, host and port). Otherwise an empty address.
QUrl NewsPage(const QString& text) {
    const QString base = DesignPageAddress::DesignBase();
    const QUrl given(text, QUrl::TolerantMode);
    // The base and the text are joined as they stand, with no slash put between them.
    const QUrl page = given.scheme().isEmpty() ? QUrl(base + text, QUrl::TolerantMode) : given;
    const QUrl site(base);
    // Joined addresses are tested too, since a text that follows the base without a slash could
    // change its host or port.
    const bool onSite = DesignPageAddress::IsDesignSiteLink(page) &&
                        page.scheme().compare(site.scheme(), Qt::CaseInsensitive) == 0 &&
                        PortOf(page) == PortOf(site);
    return onSite ? page : QUrl();
}

} // namespace

// The page registers itself last, so the manager gets a window whose widgets all exist.
IntHotNewsWindow::IntHotNewsWindow() : MoveWidget_Base(nullptr), m_page(this) {
    InitInteriorImages();
    setObjectName(QStringLiteral("IntHotNewsWindow"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 7);
}

void IntHotNewsWindow::InitThisUI() {
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // Without a screen the window's own size stands in, which puts it at (0, 0). With 1920 x 1040
    // available it lands at (560, 220).
    const QRect available = QGuiApplication::primaryScreen()
                                ? QGuiApplication::primaryScreen()->availableGeometry()
                                : QRect(0, 0, m_width, m_height);
    setGeometry((available.width() - m_width) / 2, (available.height() - m_height) / 2, m_width, m_height);
    setWindowIcon(QIcon(QStringLiteral(":/images/kiv/kiv.ico")));
    setWindowTitle(QStringLiteral("Halvo资讯"));
    SetRoundedMask(this, 1.5);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_head = new IntHotNewsWindow_Head(this);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("newsContent"));
    SetBackgroundColor(m_content, 255, 255, 255, 0);
    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("newsBottom"));
    SetBackgroundImage(m_bottom, QStringLiteral(":images/kiv_interior/hotnews/bg_bottom.png"), 0, true);
    m_grid->addWidget(m_head, 0, 0);
    m_grid->addWidget(m_content, 1, 0);
    m_grid->addWidget(m_bottom, 2, 0);
    m_grid->setRowStretch(0, 0);
    m_grid->setRowStretch(1, 1);
    m_grid->setRowStretch(2, 0);

    m_contentGrid = new QGridLayout(m_content);
    ZeroGridLayoutSpacing(m_contentGrid);
    m_leftBorder = new QWidget(m_content);
    m_rightBorder = new QWidget(m_content);
    for (QWidget* border : {m_leftBorder, m_rightBorder}) {
        border->setFixedWidth(1);
        SetBackgroundColor(border, 178, 178, 178, 0);
    }
    m_contentGrid->addWidget(m_leftBorder, 0, 0);
    m_contentGrid->addWidget(m_page.MakePlace(m_content, kViewWidth), 0, 1);
    m_contentGrid->addWidget(m_rightBorder, 0, 2);
    m_contentGrid->setColumnStretch(1, 1);

    // The head fixes its height at 45 in its constructor, so the value holds before any layout has
    // run. With a bottom 5 pixels high, for example, the view is 550 high and the waiting label's
    // point is (399, 365).
    const int viewHeight = m_height - m_head->height() - m_bottom->height();
    m_page.MakeWaiting(QPoint(kViewWidth / 2, viewHeight / 2 + 90));

    connect(m_head->GetMinimizeButton(), &My_button::clicked, this,
            &IntHotNewsWindow::slot_btn_window_minimize_clicked);
    connect(m_head->GetCloseButton(), &My_button::clicked, this,
            &IntHotNewsWindow::slot_btn_window_close_clicked);
}

// The wish to show is set even if entry 5 gave no page; the return value tells the caller whether
// a page was requested.
bool IntHotNewsWindow::ShowNews(QString nick) {
    m_head->SetNickName(nick);
    slot_btn_menus_clicked(5);
    m_page.ShowWhenLoaded(true);
    return m_page.Requested();
}

// The wish is cleared first, so that a page still loading does not bring the window back up when
// it finishes.
void IntHotNewsWindow::slot_btn_window_minimize_clicked() {
    m_page.ShowWhenLoaded(false);
    showMinimized();
}

// Hides instead of closing, since the window is kept for the next news; m_page hears of it once
// the window is hidden.
void IntHotNewsWindow::slot_btn_window_close_clicked() {
    m_page.ShowWhenLoaded(false);
    hide();
    m_page.Closed();
}

// The head is told of the choice before the text is checked, so it follows n even when nothing
// loads. GetHotNewsText answers through its first argument.
void IntHotNewsWindow::slot_btn_menus_clicked(int n) {
    m_head->SelectMenu(n);
    QString text;
    UiDriverManager::Instance()->GetHotNewsText(text, n);
    if (text.isEmpty())
        return;
    const QUrl page = NewsPage(text);
    if (page.isEmpty()) {
        // The text itself stays out of the log: it is the service's.
        LogWriter::Instance()->Write(
            QStringLiteral("IntHotNewsWindow: news %1 lies off the design site").arg(n), 2);
        return;
    }
    m_page.Load(page);
}

void IntHotNewsWindow::Slot_OpenNewUrl(QUrl url) {
    OpenServiceWebLink(url.toString(), QStringLiteral("IntHotNewsWindow"));
}

void IntHotNewsWindow::Slot_loadStarted() {
    m_page.Started();
}

// A failed load is passed on as finished just like a good one.
void IntHotNewsWindow::Slot_loadFinished(bool ok) {
    Q_UNUSED(ok);
    m_page.Finished();
}
