#pragma once

#include "IF_BrowseView.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IF_MainMiddle.h"
#include "IF_MainPageModelBrowse.h"
#include "IF_MainWindow.h"
#include "IF_MiniMainBottom.h"
#include "IF_MiniMainMiddle.h"
#include "IF_MiniMainTop.h"
#include "IF_Ui_FilterBar.h"
#include "IF_WindowUserNewsBox.h"
#include "SelectPagesBar.h"
#include "UiDriverManager.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QWidget>

// Recording fakes of the windows and pages of higher libraries (main window, edition parts, browse
// pages): each writes what the page manager asks of it into a shared log, as "who:what:value".
namespace fake {

// Compares the calling thread with the one the application object lives in. The application object
// must exist, since its pointer is used unchecked.
inline bool OnGuiThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The popup layer (99998) with no forms of its own.
class Popups : public IF_FrontLevelWidgetsContainer {
public:
    // Calling InitThisUI in this constructor's body, not in the base's, means virtual calls it
    // makes already reach the overrides below.
    explicit Popups(QWidget* parent) : IF_FrontLevelWidgetsContainer(parent) { InitThisUI(); }

protected:
    QWidget* CreateFormByKey(QString) override { return nullptr; }
    QWidget* CreateDetailAndDownloadForm() override { return nullptr; }
};

// Needs no log: a test sets currentRect as input and reads the other fields as results.
class MainWindow : public QWidget, public IF_MainWindow {
public:
    QStringList balloons; // "kind|title|text"
    // Latches: one balloon from another thread turns it false, and later balloons on the GUI
    // thread don't turn it back.
    bool allOnGuiThread = true;
    QRect currentRect;
    QRect applied;
    QList<int> editions; // every SwitchEdition, in order
    QList<int> activations; // tray activation reasons

    void SwitchEdition(int edition) override { editions << edition; }
    bool IsAutoStart() const override { return false; }
    void DragPress(QMouseEvent*) override {}
    void DragMove(QMouseEvent*) override {}
    void DragRelease(QMouseEvent*) override {}
    void ApplyGeometry(const QRect& rect) override { applied = rect; }
    QRect GetCurrentRect() const override { return currentRect; }
    void iconActivated(QSystemTrayIcon::ActivationReason reason) override { activations << int(reason); }
    void showSmall() override {}
    void McloseHide() override {}
    void Qclose() override {}
    void switch_normal_max_size() override {}
    // The fourth argument is dropped, so a test can't check it here.
    void Slot_ShowMessageToTrayIconBubble(int kind, QString title, QString text, QString) override {
        allOnGuiThread = allOnGuiThread && OnGuiThread();
        // Title and text go in through one two-argument arg call, so a "%3" inside a title stays
        // literal instead of being replaced by the text. Kind 2, title "T" and text "a" give
        // "2|T|a".
        balloons << QStringLiteral("%1|%2|%3").arg(kind).arg(title, text);
    }
};

class MainMiddle : public IF_MainMiddle {
public:
    // Keeps each title in call order, repeats included, so both the last title and the number of
    // updates can be checked.
    QStringList titles;
    QStringList forms; // "collections:kind", "tags:kind"
    void InitThisUI() override {}
    void SetPageTitle(QString title) override { titles << title; }
    void PlaceRightEdge(const QRect&) override {}
    void Slot_LoadDetailImage(QString, QString) override {}
    void Slot_ShowCollectionsPopForm(int kind) override {
        forms << QStringLiteral("collections:%1").arg(kind);
    }
    void Slot_ShowTagsForm(int kind) override { forms << QStringLiteral("tags:%1").arg(kind); }
};

class MiniTop : public IF_MiniMainTop {
public:
    // The log is borrowed, not owned: it must outlive this widget, and it is used without a null
    // check.
    explicit MiniTop(QStringList* log, QWidget* parent) : IF_MiniMainTop(parent), m_log(log) {}
    void ResetState() override { *m_log << QStringLiteral("top:reset"); }
    void ClearSearchText() override { *m_log << QStringLiteral("top:clear"); }
    void SetUserInfo(QString, QString) override {}
    void ClearUserInfo() override {}
    void SelectMenuTab(int) override {}
    // The count is written as received, with no clamping, so -1 shows as "top:unread:-1" and
    // differs from 0.
    void SetUnreadCount(int count) override { *m_log << QStringLiteral("top:unread:%1").arg(count); }
    void ResetSearchTime() override {}

private:
    QStringList* m_log;
};

class MiniMiddle : public IF_MiniMainMiddle {
public:
    explicit MiniMiddle(QStringList* log, QWidget* parent) : IF_MiniMainMiddle(parent), m_log(log) {}
    // A bool is formatted as a number: true gives "middle:menu:1", false "middle:menu:0".
    void ShowMainMenu(bool showMenu) override { *m_log << QStringLiteral("middle:menu:%1").arg(showMenu); }
    void ShowSubPage(int) override {}
    void changebuttonselect(int) override {}
    void RefreshSideMenu() override { *m_log << QStringLiteral("middle:side"); }
    void RefreshTasks(bool reload) override { *m_log << QStringLiteral("middle:tasks:%1").arg(reload); }
    void RefreshCollectionsMenu() override { *m_log << QStringLiteral("middle:collections"); }
    void slot_btn_back_to_main_menu_clicked() override { *m_log << QStringLiteral("middle:back"); }
    void slot_show_to_no_album() override { *m_log << QStringLiteral("middle:noalbum"); }
    void slot_refresh_ctg_menu() override {}

private:
    QStringList* m_log;
};

class MiniBottom : public IF_MiniMainBottom {
public:
    explicit MiniBottom(QStringList* log, QWidget* parent) : IF_MiniMainBottom(parent), m_log(log) {}
    void ShowTransferHistory(int, bool) override {}
    void SetOnlineCount(int count) override { *m_log << QStringLiteral("bottom:online:%1").arg(count); }
    void Slot_switch_status_btn_open_transfer_history(bool) override {}

private:
    QStringList* m_log;
};

class NewsBox : public QWidget, public IF_WindowUserNewsBox {
public:
    explicit NewsBox(QStringList* log, QWidget* parent) : QWidget(parent), m_log(log) {}
    // Uses the prefix "news", so with the mini top on the same log an unread update of 0 to both
    // leaves "top:unread:0" and "news:0", in call order.
    void SetUnreadCount(int count) override { *m_log << QStringLiteral("news:%1").arg(count); }
    void ReloadNews() override {}

private:
    QStringList* m_log;
};

// Counts menu reloads and title resets apart, so a test can tell which of the two reached a page's
// bar.
class FilterBar : public IF_Ui_FilterBar {
public:
    int reloads = 0;
    int resets = 0;
    void InitThisUI() override {}
    void ResetMenuTitles() override { ++resets; }
    void ReloadFilterMenus() override { ++reloads; }
    void ResetSortOrder() override {}
    void Slot_Set_FilterMenu(int, QString) override {}
    void Slot_Set_count_txt(int) override {}
    void Slot_Refresh_FilterMenuList(int) override {}

protected:
    void ShowFilterMenus(int, const QMap<int, QPair<int, QString>>&) override {}
};

class BrowseView : public IF_BrowseView {
public:
    int reloads = 0;
    // Only counts the request; nothing is loaded and no completion is reported from here.
    void ReloadAsync() override { ++reloads; }
    void slot_item_Finishedloading(int, bool) override {}
};

// A browse page with a recording list and filter bar and the real page bar of the Generic lists.
class BrowsePage : public IF_MainPageModelBrowse {
public:
    BrowsePage(QWidget* parent, int pageId) : IF_MainPageModelBrowse(parent, pageId) {
        pager = new SelectPagesBar(pageId, 3, this);
        bar = new FilterBar;
        // The bar is made without a parent, so this call hands its ownership to the page, which
        // deletes it with its other children.
        bar->setParent(this);
    }
    // The view is a value member: the pointer is good only while the page lives, and callers must
    // not delete it.
    IF_BrowseView* GetBrowseView() override { return &view; }
    IF_SelectPagesBar* GetPager() override { return pager; }
    IF_Ui_FilterBar* GetFilterBar() override { return bar; }

    BrowseView view;
    SelectPagesBar* pager = nullptr;
    FilterBar* bar = nullptr;
};

// A page whose show and hide handlers look pages up, as a page that follows the current page does.
class LookingPage : public QWidget {
public:
    using QWidget::QWidget;
    // Rises once per show or hide event; a hide followed by a show adds 2.
    int lookups = 0;

protected:
    void showEvent(QShowEvent*) override { look(); }
    void hideEvent(QHideEvent*) override { look(); }

private:
    // The count rises only after both look-ups return, so a look-up that blocked on a lock held by
    // the switch would never be counted. The ids are fixed, whatever id this page itself is
    // registered under, and the results are ignored.
    void look() {
        UiDriverManager::Instance()->GetPage(300);
        UiDriverManager::Instance()->GetBrowseView(301);
        ++lookups;
    }
};

} // namespace fake
