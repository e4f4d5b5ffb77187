/*
 * Shows the service's banner pages, one per tab, in a frameless window. Choosing a tab, by a
 * click, on construction or through ShowNews, marks it in the head, fetches its address, turns
 * that into a URL and hands it to m_page, which holds the view and receives the load events.
 * Minimizing and closing first withdraw the wish to show the window, so that a page finishing late
 * does not bring it back.
 */
#include "HotNewsWindow.h"
#include "AppResources.h"
#include "DesignPageAddress.h"
#include "HotNewsWindow_Head.h"
#include "LogWriter.h"
#include "PopupResources.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace {

const int kHeadHeight = 90;
// The window's width of 800 less the two side lines of 1 each.
const int kViewWidth = 798;

// The banner's page: a relative address lies on the design site; an absolute one is taken as it is when it
// is a web address, and not at all otherwise.
QUrl BannerPage(const QString& address) {
    const QUrl given(address, QUrl::TolerantMode);
    if (given.isRelative())
        return QUrl(DesignPageAddress::DesignBase() + address, QUrl::TolerantMode);
    return DesignPageAddress::IsWebAddress(given) ? given : QUrl();
}

} // namespace

HotNewsWindow::HotNewsWindow(int flag) : MoveWidget_Base(nullptr), m_page(this) {
    Q_UNUSED(flag);
    InitAppResources();
    InitPopupImages();
    setObjectName(QStringLiteral("HotNewsWindow"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 7);
}

void HotNewsWindow::InitThisUI() {
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // Without a primary screen the window's own size stands in, which puts it at 0,0.
    const QRect available = QGuiApplication::primaryScreen()
                                ? QGuiApplication::primaryScreen()->availableGeometry()
                                : QRect(0, 0, m_width, m_height);
    setGeometry((available.width() - m_width) / 2, (available.height() - m_height) / 2, m_width, m_height);
    setFixedSize(m_width, m_height);
    setWindowIcon(QIcon(QStringLiteral(":/images/kiv/kiv.ico")));
    setWindowTitle(QStringLiteral("Halvo资讯"));
    SetRoundedMask(this, 1.5);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_head = new HotNewsWindow_Head(this);
    m_grid->addWidget(m_head, 0, 0);
    m_grid->setRowStretch(0, 0);

    // Made without a parent: adding it to the grid makes the window its owner.
    m_middle = new QWidget;
    m_middle->setObjectName(QStringLiteral("newsMiddle"));
    SetBackgroundColor(m_middle, 255, 255, 255, 0);
    m_grid->addWidget(m_middle, 1, 0);
    m_grid->setRowStretch(1, 1);
    m_middleGrid = new QGridLayout(m_middle);
    ZeroGridLayoutSpacing(m_middleGrid);
    m_leftLine = new QWidget;
    m_rightLine = new QWidget;
    for (QWidget* line : {m_leftLine, m_rightLine}) {
        line->setFixedWidth(1);
        SetBackgroundColor(line, 178, 178, 178, 0);
    }
    m_middleGrid->addWidget(m_leftLine, 0, 0);
    m_middleGrid->addWidget(m_page.MakePlace(m_middle, kViewWidth), 0, 1);
    m_middleGrid->addWidget(m_rightLine, 0, 2);
    m_middleGrid->setColumnStretch(0, 0);
    m_middleGrid->setColumnStretch(1, 1);
    m_middleGrid->setColumnStretch(2, 0);

    m_bottom = new QWidget;
    m_bottom->setObjectName(QStringLiteral("newsBottom"));
    SetBackgroundImage(m_bottom, QStringLiteral(":images/kiv/hotnews/bg_bottom.png"), 0, true);
    m_grid->addWidget(m_bottom, 2, 0);
    m_grid->setRowStretch(2, 0);

    // The bottom strip's height must be settled by now. With a strip 30 high the view gets 560 -
    // 90 - 30 = 440, and its centre in window coordinates is 399,310.
    const int viewHeight = m_height - kHeadHeight - m_bottom->height();
    m_page.MakeWaiting(QPoint(kViewWidth / 2, viewHeight / 2 + kHeadHeight));

    slot_btn_menus_clicked(1);
}

bool HotNewsWindow::ShowNews(QString nick) {
    m_head->SetNick(nick);
    slot_btn_menus_clicked(1);
    m_page.ShowWhenLoaded(true);
    return m_page.Requested();
}

void HotNewsWindow::slot_btn_window_minimize_clicked() {
    m_page.ShowWhenLoaded(false);
    showMinimized();
}

void HotNewsWindow::slot_btn_window_close_clicked() {
    m_page.ShowWhenLoaded(false);
    hide();
    m_page.Closed();
}

void HotNewsWindow::slot_btn_menus_clicked(int n) {
    m_head->SetCurrentMenu(n);
    QString address;
    UiDriverManager::Instance()->GetHotNewsText(address, n);
    // An empty address must stop here, since BannerPage would take it as relative and return the
    // bare design base. The tab stays marked all the same.
    if (address.isEmpty())
        return;
    const QUrl page = BannerPage(address);
    if (page.isEmpty()) {
        // The address itself stays out of the log: it is the service's.
        LogWriter::Instance()->Write(QStringLiteral("hot news: banner %1 is not a web address").arg(n), 2);
        return;
    }
    m_page.Load(page);
}

void HotNewsWindow::Slot_OpenNewUrl(QUrl url) {
    if (DesignPageAddress::IsWebAddress(url)) {
        OpenUrl(url);
        return;
    }
    // The log gets the scheme alone, cut to 16 characters; an empty URL is dropped without a word.
    if (!url.isEmpty())
        LogWriter::Instance()->Write(
            QStringLiteral("hot news: a link of scheme \"%1\" was not opened").arg(url.scheme().left(16)), 2);
}

void HotNewsWindow::Slot_loadStarted() {
    m_page.Started();
}

void HotNewsWindow::Slot_loadFinished(bool ok) {
    // A failed load ends the same way as a good one.
    Q_UNUSED(ok);
    m_page.Finished();
}
