#include "ScreenShotsSupport.h"
#include "IntPopupDetailAndDownload.h"
#include "SearchResultList.h"
#include "ShowItemDataModel.h"
#include "UiDriverManager.h"
#include "Ui_KeySearcher.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>

// The shots of the Generic edition's window that show what the window draws over its pages: the search
// count under the mini column's search box, the tips of a desktop without a tray, and the detail popup of
// a model whose record could not be had.
namespace {

// A keyword searched from the mini column: the result page and, over the column, the count of models found.
QWidget* ShotSearchCount() {
    QWidget* window = ScreenShots::SignedInGeneric();
    auto* searcher = window->findChild<Ui_KeySearcher*>();
    auto* edit = searcher ? searcher->findChild<QLineEdit*>() : nullptr;
    if (!edit)
        return window;
    edit->clear();
    edit->insert(QStringLiteral("沙发"));
    searcher->Slot_click_btn_ok();
    auto* count = searcher->findChild<SearchResultList*>();
    ScreenShots::WaitFor([count] { return count && count->isVisible(); }, 30000);
    // The picture is taken at once, as the popup first shows.
    return ScreenShots::AsOnScreen(window, 0);
}

// Two tips of a desktop without a system tray, near the bottom of the window.
QWidget* ShotWindowTips() {
    auto* window = qobject_cast<MainWindow*>(ScreenShots::SignedInGeneric());
    if (!window)
        return nullptr;
    window->Slot_ShowMessageToTrayIconBubble(1, QStringLiteral("Vuzuduzi_我的收藏:"),
                                             QStringLiteral("模型收藏失败"), QString());
    window->Slot_ShowMessageToTrayIconBubble(2, QStringLiteral("Vuzuduzi_温馨提示:"),
                                             QStringLiteral("请先选择一个相册"), QString());
    return window;
}

// The detail popup asked for a model the service does not know.
QWidget* ShotDetailPopupUnavailable() {
    QWidget* window = ScreenShots::SignedInGeneric();
    ShowItemDataModel unknown;
    unknown.SetId(99999);
    UiDriverManager::Instance()->Slot_ShowDetailAndDownload(unknown);
    ScreenShots::WaitFor(
        [] {
            QWidget* popup = UiDriverManager::Instance()->GetPageMember(398);
            return popup && popup->isVisible();
        },
        15000);
    return window;
}

// A request that failed: the mask's message over the Generic page, with its close button under it.
QWidget* ShotLoadingError() {
    QWidget* window = ScreenShots::SignedInGeneric();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_api_start_loading();
    manager->Slot_api_finish_loading({{QStringLiteral("code"), QStringLiteral("-1")}});
    QWidget* shot = ScreenShots::AsOnScreen(window, 500);
    QMetaObject::invokeMethod(manager->GetPageMember(99999), "slot_click_btn_error_close");
    return shot;
}

// A long text searched from the mini column: the result page's title with it.
QWidget* ShotSearchLongText() {
    QWidget* window = ScreenShots::SignedInGeneric();
    auto* searcher = window->findChild<Ui_KeySearcher*>();
    auto* edit = searcher ? searcher->findChild<QLineEdit*>() : nullptr;
    if (!edit)
        return window;
    edit->clear();
    edit->insert(QStringLiteral("北欧风格客厅里的布艺沙发和实木茶几以及落地灯的整体搭配方案 全套"));
    searcher->Slot_click_btn_ok();
    ScreenShots::WaitForLoads(3000);
    if (auto* count = searcher->findChild<SearchResultList*>())
        count->hide();
    return ScreenShots::AsOnScreen(window, 300);
}

} // namespace

namespace ScreenShots {

QWidget* AsOnScreen(QWidget* window, int afterMs) {
    WaitForLoads(afterMs);
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect at(window->mapToGlobal(QPoint(0, 0)), window->size());
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("screenPicture"));
    picture->setPixmap(screen->grabWindow(0, at.x(), at.y(), at.width(), at.height()));
    picture->setFixedSize(at.size());
    return picture;
}

const QList<Shot>& GenericShots() {
    static const QList<Shot> shots = {
        {"search-count", ShotSearchCount},
        {"window-tips", ShotWindowTips},
        {"detail-popup-unavailable", ShotDetailPopupUnavailable},
        {"loading-error", ShotLoadingError},
        {"search-long-text", ShotSearchLongText},
    };
    return shots;
}

} // namespace ScreenShots
