#include "BrowseModeSmall_RowItemBase.h"
#include "DownloadPayCheck.h"
#include "Father_Table_Flow.h"
#include "LogWriter.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QUrl>

#include <atomic>
#include <utility>

namespace {

BrowseModeSmall_RowItemBase::DragRunner& dragRunner() {
    static BrowseModeSmall_RowItemBase::DragRunner runner;
    return runner;
}

std::atomic<int> pollPeriodMs{1000};
std::atomic<int> pollLimit{300};

// The control's caption ("下载"): a label of its own with words, not hidden; none on an icon alone. The tile
// may not be shown yet (a tile built while its check runs): the caption is placed and styled first.
QLabel* CaptionOf(QWidget* control, const QWidget* mark) {
    for (QLabel* label : control->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label == mark || label->isHidden() || label->text().isEmpty())
            continue;
        if (QLayout* layout = control->layout())
            layout->activate();
        label->ensurePolished();
        return label;
    }
    return nullptr;
}

// Where the turning picture of a control stands: just after its caption's words, so the caption stays as
// readable as ever (before them when the control has no room after), or over the middle of a control
// without words, whose picture it veils. Null when the control is too small for any.
QRect PreparingPlace(QWidget* control, const QWidget* mark, bool* veils) {
    constexpr int kGap = 4;
    const QLabel* caption = CaptionOf(control, mark);
    *veils = !caption;
    if (!caption) {
        const int side = qMin(qMin(control->width(), control->height()) - 4, 40);
        if (side < 8)
            return {};
        QRect place(0, 0, side, side);
        place.moveCenter(control->rect().center());
        return place;
    }
    const int side = qMin(control->height() - 8, 20);
    if (side < 8)
        return {};
    const QRect label = caption->geometry();
    const int words = qMin(caption->fontMetrics().horizontalAdvance(caption->text()), label.width());
    const Qt::Alignment align = QStyle::visualAlignment(caption->layoutDirection(), caption->alignment());
    const int wordsLeft = align & Qt::AlignRight     ? label.right() + 1 - words
                          : align & Qt::AlignHCenter ? label.left() + (label.width() - words) / 2
                                                     : label.left();
    int x = wordsLeft + words + kGap;
    if (x + side > control->width())
        x = wordsLeft - kGap - side;
    if (x < 0)
        return {};
    return QRect(x, label.center().y() - side / 2, side, side);
}

} // namespace

BrowseModeSmall_RowItemBase::BrowseModeSmall_RowItemBase(Father_Table_Flow* ownerTable, int kind,
                                                         bool picRequested)
    : Father_Table_Flow_Row(ownerTable), ownerTable(ownerTable), rowKind(kind), picRequested(picRequested) {}

void BrowseModeSmall_RowItemBase::SetDragRunner(DragRunner runner) {
    dragRunner() = std::move(runner);
}

void BrowseModeSmall_RowItemBase::SetThumbPollPeriodMs(int ms) {
    pollPeriodMs = ms > 0 ? ms : 1000;
}

void BrowseModeSmall_RowItemBase::SetThumbPollLimit(int ticks) {
    pollLimit = ticks >= 0 ? ticks : 300;
}

int BrowseModeSmall_RowItemBase::ThumbPollPeriodMs() {
    return pollPeriodMs;
}

int BrowseModeSmall_RowItemBase::ThumbPollLimit() {
    return pollLimit;
}

void BrowseModeSmall_RowItemBase::PassPayCheckThenDownload(DownloadStart start) {
    const ShowItemDataModel clicked = item;
    // The check waits for the list, not for the tile: a load that ends while it runs builds the tiles again,
    // and the tile built in the clicked one's place shows it and takes no second click. A list let go with
    // its edition (a sign-out) hears nothing of it. The check is the model's: a tile of another list, or the
    // detail popup, that asks for the same model joins it.
    auto* list = qobject_cast<IF_BrowseModeSmall_ViewTable*>(ownerTable);
    QObject* receiver = list ? static_cast<QObject*>(list) : this;
    const QPointer<BrowseModeSmall_RowItemBase> self(this);
    const QPointer<IF_BrowseModeSmall_ViewTable> owner(list);
    const bool asked = PassDownloadPayCheck(
        receiver, clicked, {}, [self, owner, clicked, start = std::move(start)](bool passed) {
            // The clicked tile may show another model by now, or be gone: the download is the clicked one's
            // all the same, and the tile that shows that model shows it.
            BrowseModeSmall_RowItemBase* shown = self && self->item.GetId() == clicked.GetId() ? self.data()
                                                 : owner ? owner->TileOfModel(clicked.GetId())
                                                         : nullptr;
            for (BrowseModeSmall_RowItemBase* tile : {self.data(), shown}) {
                if (tile)
                    tile->ShowPreparingDownload(false);
            }
            if (!passed)
                return;
            if (shown)
                shown->ShowDownloadingState();
            start(self ? self.data() : shown, clicked);
        });
    if (asked)
        ShowPreparingDownload(true);
}

void BrowseModeSmall_RowItemBase::ShowPreparingDownload(bool on) {
    QWidget* control = DownloadControl();
    if (!control)
        return;
    if (!on) {
        if (preparingMark) {
            preparingMark->hide();
            preparingMark->movie()->stop();
        }
        return;
    }
    if (!preparingMark || preparingMark->parentWidget() != control) {
        InitWidgetImages();
        preparingMark = new QLabel(control);
        preparingMark->setObjectName(QStringLiteral("downloadPreparing"));
        preparingMark->setAlignment(Qt::AlignCenter);
        preparingMark->setMovie(
            new QMovie(QStringLiteral(":/images/control_common/waiting_3.gif"), QByteArray(), preparingMark));
    }
    bool veils = false;
    const QRect place = PreparingPlace(control, preparingMark, &veils);
    if (place.isEmpty())
        return;
    // A caption is never washed out: the picture stands beside it on the control as it is. An icon alone
    // gives way to the picture.
    const QString look = veils ? QStringLiteral("background:rgba(255,255,255,210);border-radius:3px;")
                               : QStringLiteral("background:transparent;");
    if (preparingMark->styleSheet() != look)
        preparingMark->setStyleSheet(look);
    preparingMark->movie()->setScaledSize(place.size());
    preparingMark->setGeometry(veils ? control->rect() : place);
    preparingMark->raise();
    preparingMark->show();
    preparingMark->movie()->start();
}

void BrowseModeSmall_RowItemBase::KeepItemInList() {
    if (auto* list = qobject_cast<IF_BrowseModeSmall_ViewTable*>(ownerTable))
        list->KeepRowItem(itemKey, item);
}

void BrowseModeSmall_RowItemBase::TakeOutOfList() {
    if (auto* list = qobject_cast<IF_BrowseModeSmall_ViewTable*>(ownerTable))
        list->TakeRowOutOfList(this);
    else
        hide();
}

void BrowseModeSmall_RowItemBase::RevealDownloadedFile(QString path) {
    if (QFileInfo::exists(path)) {
        RevealInExplorer(path);
        UiDriverManager::Instance()->ShowMessageToTrayIconBubble(
            1, QStringLiteral("Vuzuduzi_温馨提示:"),
            QStringLiteral("按住鼠标左键并移动，可以直接把模型拖拽进SketchUp使用。"), QString());
        return;
    }
    slot_delete_skp_clicked();
    LogWriter::Instance()->Write(
        QStringLiteral("BrowseModeSmall_RowItem::slot_this_clicked():打开目录失败-%1").arg(path), 2);
}

void BrowseModeSmall_RowItemBase::StartDragModel() {
    const QString path = UiDriverManager::Instance()->CopyItemFileAs(item);
    if (!path.isEmpty())
        StartDragModel(path);
}

void BrowseModeSmall_RowItemBase::StartDragModel(const QString& path) {
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(path)});
    QDrag drag(this);
    drag.setMimeData(mime);
    drag.setPixmap(QPixmap(QStringLiteral(":/images/kiv/main/icon_drag.png")));
    drag.setHotSpot(QPoint(3, 3));
    if (dragRunner())
        dragRunner()(drag);
    else
        drag.exec(Qt::CopyAction);
    UiDriverManager::Instance()->Slot_Upload_Record(1, item.GetId(), 2);
}

void BrowseModeSmall_RowItemBase::SimulatePressAtRow() {
    const QPoint local(width() / 2, 20);
    const QPoint global = mapToGlobal(local);
    QCursor::setPos(global);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(global), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
}

void BrowseModeSmall_RowItemBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressPos = event->position().toPoint();
    Father_Table_Flow_Row::mousePressEvent(event);
}

bool BrowseModeSmall_RowItemBase::HasDownloadedFile() const {
    const QString path = UiDriverManager::Instance()->GetItemLocalPath(item.GetSkpFile());
    return !path.isEmpty() && QFileInfo::exists(path);
}

void BrowseModeSmall_RowItemBase::mouseMoveEvent(QMouseEvent* event) {
    // A move with the button held half the drag distance may begin a drag: the copy it hands over is made on
    // a worker from then on, so that it is mostly ready when the move has gone far enough; a click, even one
    // whose hand shook a little, copies nothing.
    const bool held = event->buttons() & Qt::LeftButton;
    const int distance = (event->position().toPoint() - pressPos).manhattanLength();
    const bool far = held && distance >= QApplication::startDragDistance();
    if (far && item.GetId() == 0)
        return;
    if (held && distance * 2 >= QApplication::startDragDistance() && item.GetId() != 0 &&
        HasDownloadedFile()) {
        const QString path = UiDriverManager::Instance()->CopyItemFileAs(item);
        // Until the copy is ready there is no drag; a later move starts it.
        if (!path.isEmpty() && far) {
            UiDriverManager::Instance()->Slot_timer_monitor_drag_start();
            StartDragModel(path);
        }
    }
    Father_Table_Flow_Row::mouseMoveEvent(event);
}
