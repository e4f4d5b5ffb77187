#include "ClientWalk.h"
#include "ClientSession.h"
#include "BenchSupport.h"

#include "IntMiniMainMenu.h"
#include "IntMiniMainMiddle.h"
#include "IntMiniMainMineMenu.h"
#include "IntSideBar_ViewTable_RowItem.h"
#include "MenuItemDataModel.h"
#include "My_button.h"
#include "SkItem_DataDriver.h"
#include "UiDriverManager.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloader.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "mini/MiniMainMenu.h"
#include "mini/MiniMainMiddle.h"
#include "rows/BrowseModeSmall_RowItemBase.h"
#include "sidebar/SideBar_ViewTable_RowItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ClientBench {

namespace {

// Long enough for a page, a menu or a category tree to come after a click on a busy machine.
constexpr int kShowLimitMs = 20000;

QList<ScreenPaints*>& Watchers() {
    static QList<ScreenPaints*> watchers;
    return watchers;
}

qint64 SteadyNs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

// The middle part of the left column of the edition signed in: MiniMainMiddle or IntMiniMainMiddle.
QWidget* LeftColumnMiddle() {
    return Session::Manager()->GetPageMember(602);
}

bool Shown(const QWidget* widget) {
    return widget && widget->isVisible();
}

// The Interior pages of one's own are in the left column's 我的素材 menu, from this id on; the tab opens the
// user's albums.
constexpr int kFirstMinePage = 708;
constexpr int kMyAlbumsPage = 713;

QWidget* TopChild(const char* name) {
    QWidget* top = Session::Manager()->GetPageMember(601);
    return top ? top->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

// Back to the left column's main menu, by the back button of what it shows instead (in the Interior edition
// the 云素材库 tab when the 我的素材 menu shows).
bool BackToMainMenu() {
    QWidget* middle = LeftColumnMiddle();
    if (auto* generic = qobject_cast<MiniMainMiddle*>(middle)) {
        QWidget* menu = generic->GetMainMenu();
        if (Shown(menu))
            return true;
        for (const char* name : {"btnCategoryBack", "btnCollectionsBack"}) {
            auto* back = generic->findChild<My_button*>(QString::fromLatin1(name));
            if (Shown(back)) {
                Click(back);
                break;
            }
        }
        return RunUntil([menu] { return Shown(menu); }, kShowLimitMs);
    }
    if (auto* interior = qobject_cast<IntMiniMainMiddle*>(middle)) {
        QWidget* menu = interior->GetIconMenu();
        if (Shown(menu))
            return true;
        Click(Shown(interior->GetMineMenu()) ? TopChild("tabLibrary") : interior->GetBackButton());
        return RunUntil([menu] { return Shown(menu); }, kShowLimitMs);
    }
    return false;
}

// The row of the category in the left column's tree, once shown.
QWidget* CategoryRow(int id) {
    QWidget* middle = LeftColumnMiddle();
    if (!middle)
        return nullptr;
    for (auto* row : middle->findChildren<SideBar_ViewTable_RowItem*>())
        if (row->GetId() == id && Shown(row))
            return row;
    for (auto* row : middle->findChildren<IntSideBar_ViewTable_RowItem*>())
        if (row->GetId() == id && Shown(row))
            return row;
    return nullptr;
}

// Runs xdotool with the arguments on a thread of its own while the event loop runs, until it ends; false when
// it failed. Started by posix_spawn, which shares the client's memory until the exec: a fork would mark every
// page of the client copy-on-write, and the GUI thread's next writes, in the click, would each take a fault
// that a user's click never costs.
bool RunXdotool(const QStringList& arguments) {
    std::vector<QByteArray> words{QByteArrayLiteral("xdotool")};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::atomic<int> code{-3};
    std::thread runner([&code, &words] {
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) {
            code = -2;
            return;
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    });
    RunUntil([&code] { return code != -3; }, kShowLimitMs);
    runner.join();
    if (code != 0)
        std::fprintf(stderr, "xdotool %s ended with %d\n", qPrintable(arguments.join(QLatin1Char(' '))), int(code));
    return code == 0;
}

// The X server's stamp of the first button press delivered after Arm(), as a moment of the monotonic clock.
class PressStamp : public QObject {
public:
    PressStamp() { qApp->installEventFilter(this); }
    ~PressStamp() override { qApp->removeEventFilter(this); }
    qint64 PressNs() const { return m_pressNs; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (m_pressNs >= 0 || event->type() != QEvent::MouseButtonPress || !event->spontaneous())
            return false;
        // The stamp is the server's milliseconds of the monotonic clock, cut to 32 bits.
        const qint64 nowNs = MonotonicNs();
        const quint32 nowMs = quint32(nowNs / 1000000);
        const quint32 agoMs = nowMs - quint32(static_cast<QMouseEvent*>(event)->timestamp());
        // A stamp from another clock (a server that stamps by the wall clock) reads as far off: then the
        // moment of delivery is the closest there is.
        m_pressNs = agoMs < 60000 ? nowNs - qint64(agoMs) * 1000000 : nowNs;
        return false;
    }

private:
    qint64 m_pressNs = -1;
};

} // namespace

qint64 MonotonicNs() {
    return Bench::StallProbe::MonotonicNs();
}

qint64 ClickAsUser(QWidget* widget, QPoint at, int aimMs) {
    if (!Shown(widget))
        return -1;
    const QPoint global = widget->mapToGlobal(at.isNull() ? widget->rect().center() : at);
    if (!RunXdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                     QString::number(global.y())}))
        return -1;
    const qint64 arrivedNs = MonotonicNs();
    RunUntil([&] { return MonotonicNs() - arrivedNs >= qint64(aimMs) * 1000000; }, aimMs + 10000);
    PressStamp stamp;
    if (!RunXdotool({QStringLiteral("click"), QStringLiteral("1")}))
        return -1;
    // The press is in the window system's queue by now; the loop takes it at its next turn.
    RunUntil([&stamp] { return stamp.PressNs() >= 0; }, kShowLimitMs);
    return stamp.PressNs();
}

bool Click(QWidget* widget, QPoint at) {
    if (!Shown(widget))
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    return true;
}

bool TypeInto(QLineEdit* edit, const QString& text) {
    if (!Click(edit))
        return false;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    return edit->text() == text;
}

QWidget* PageButton(int page) {
    QWidget* middle = LeftColumnMiddle();
    auto* interior = qobject_cast<IntMiniMainMiddle*>(middle);
    if (interior && page >= kFirstMinePage) {
        QWidget* mine = interior->GetMineMenu();
        // The 我的素材 tab opens the menu with the first of those pages.
        if (!Shown(mine)) {
            if (page == kMyAlbumsPage)
                return TopChild("tabMaterials");
            if (!Click(TopChild("tabMaterials")) || !RunUntil([mine] { return Shown(mine); }, kShowLimitMs))
                return nullptr;
        }
        QWidget* row = mine->findChild<QWidget*>(QStringLiteral("mineRow_%1").arg(page));
        // A row in the menu's folder shows once the folder is open.
        if (row && !Shown(row) &&
            (!Click(mine->findChild<QWidget*>(QStringLiteral("folderButton"))) ||
             !RunUntil([row] { return Shown(row); }, kShowLimitMs)))
            return nullptr;
        return row;
    }
    if (!BackToMainMenu())
        return nullptr;
    if (auto* generic = qobject_cast<MiniMainMiddle*>(middle))
        return generic->GetMainMenu()->GetButton(page);
    if (interior)
        return interior->GetIconMenu()->GetButton(page);
    return nullptr;
}

bool ClickPage(int page) {
    return Click(PageButton(page));
}

bool ClickCategory(MenuItemDataModel* node) {
    if (!node)
        return false;
    const int id = node->GetId();
    QWidget* row = nullptr;
    if (!RunUntil([&] { return (row = CategoryRow(id)) != nullptr; }, kShowLimitMs))
        return false;
    // On the row's head, above the rows of its children.
    return Click(row, QPoint(row->width() / 2, std::min(row->height() / 2, 10)));
}

ScreenPaints::ScreenPaints(std::function<bool(QObject*)> counts)
    : m_counts(std::move(counts)), m_clockNs(&SteadyNs) {
    Watchers().append(this);
}

ScreenPaints::~ScreenPaints() {
    Watchers().removeAll(this);
}

void ScreenPaints::Clear() {
    m_onScreen.clear();
    m_painted.clear();
}

void ScreenPaints::SetClock(qint64 (*clockNs)()) {
    m_clockNs = clockNs ? clockNs : &SteadyNs;
}

qint64 ScreenPaints::NowNs() {
    return SteadyNs();
}

qint64 ScreenPaints::FirstNs() const {
    qint64 first = -1;
    for (qint64 at : m_onScreen)
        if (first < 0 || at < first)
            first = at;
    return first;
}

qint64 ScreenPaints::OnScreenNs(const QObject* widget) const {
    return m_onScreen.value(widget, -1);
}

void ScreenPaints::EventDelivered(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::UpdateRequest)
        return;
    for (ScreenPaints* watcher : Watchers())
        watcher->Delivered(receiver, event);
}

void ScreenPaints::Delivered(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        if (receiver->isWidgetType() && !m_onScreen.contains(receiver) && (!m_counts || m_counts(receiver)))
            m_painted.append(receiver);
        return;
    }
    // The update request of a window ended: what was painted in it is on the screen.
    if (m_painted.isEmpty())
        return;
    const qint64 now = m_clockNs();
    for (const QObject* painted : std::as_const(m_painted))
        if (!m_onScreen.contains(painted))
            m_onScreen.insert(painted, now);
    m_painted.clear();
}

IF_BrowseModeSmall_ViewTable* TableOf(QWidget* page) {
    static QPointer<QWidget> lastPage;
    static QPointer<IF_BrowseModeSmall_ViewTable> last;
    if (!page)
        return nullptr;
    if (lastPage != page || !last) {
        lastPage = page;
        last = page->findChild<IF_BrowseModeSmall_ViewTable*>();
    }
    return last;
}

QList<BrowseModeSmall_RowItemBase*> NewTiles(QWidget* page) {
    QList<BrowseModeSmall_RowItemBase*> tiles;
    IF_BrowseModeSmall_ViewTable* table = TableOf(page);
    if (!table)
        return tiles;
    for (QWidget* row : table->Rows())
        if (auto* tile = qobject_cast<BrowseModeSmall_RowItemBase*>(row); tile && !tile->property("benchOld").toBool())
            tiles << tile;
    return tiles;
}

void MarkAllOld() {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* tile : top->findChildren<BrowseModeSmall_RowItemBase*>())
            tile->setProperty("benchOld", true);
}

bool TileDone(BrowseModeSmall_RowItemBase* tile) {
    return tile->IsThumbShown() || tile->GetItem().GetThumbUrl().isEmpty();
}

bool NewThumbShownOn(QObject* o) {
    if (o->objectName() != QLatin1String("thumbLabel"))
        return false;
    for (QObject* p = o->parent(); p; p = p->parent())
        if (auto* tile = qobject_cast<BrowseModeSmall_RowItemBase*>(p))
            return !tile->property("benchOld").toBool() && tile->IsThumbShown();
    return false;
}

QLabel* ThumbLabelOf(BrowseModeSmall_RowItemBase* tile) {
    return tile->findChild<QLabel*>(QStringLiteral("thumbLabel"));
}

void WaitForIdleDownloaders() {
    auto* shared = dynamic_cast<UtilityLoopDownloader*>(UtilityDownloadManager::Instance()->GetLoopDownloader());
    RunUntil(
        [shared] {
            return (!shared || (shared->PendingUrlCount() == 0 && !shared->IsBusy())) &&
                   !SkItem_DataDriver::Instance()->IsPicLoaderBusy();
        },
        60000);
}

QList<QPair<int, MenuItemDataModel*>> Categories(const Edition& edition) {
    QList<int> pages;
    for (int i = 0; i < 10; ++i)
        pages << (edition.source == kInterior.source ? 700 + i : 301 + i);
    if (edition.source == kInterior.source)
        pages = pages.mid(0, 7);
    QList<QPair<int, MenuItemDataModel*>> list;
    for (int page : pages)
        list.append(qMakePair(page, nullptr));
    for (int page : pages)
        if (const std::shared_ptr<MenuItemDataModel> root = Session::Manager()->GetPageCategoryTree(page))
            for (MenuItemDataModel* child : root->GetChildren())
                list.append(qMakePair(page, child));
    return list;
}

bool Visit(int page, MenuItemDataModel* node) {
    MarkAllOld();
    UiDriverManager* manager = Session::Manager();
    // A category of the page shown is a click in its tree; another page first takes the way to it.
    const bool onPage = manager->GetCurrentMainPageId() == page && node;
    if (!onPage && !ClickPage(page))
        return false;
    if (node && !ClickCategory(node))
        return false;
    QElapsedTimer clock;
    clock.start();
    return RunUntil(
        [&] {
            QWidget* shown = manager->GetPage(page);
            const auto tiles = NewTiles(shown);
            if (tiles.isEmpty()) {
                IF_BrowseModeSmall_ViewTable* table = TableOf(shown);
                return clock.elapsed() > 3000 && table && table->RunningLoads() == 0;
            }
            for (auto* tile : tiles)
                if (!TileDone(tile))
                    return false;
            return true;
        },
        60000);
}

} // namespace ClientBench
