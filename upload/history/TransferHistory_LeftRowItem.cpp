/*
 * Draws one menu entry and turns a press followed by a release into a request for its status. The
 * entry never selects itself: it emits Iclicked, and its look changes to selected only when Select
 * is called from outside. Hover and selection share one background picture, so the mouse handlers
 * first check m_selected and leave a selected entry alone.
 */
#include "TransferHistory_LeftRowItem.h"
#include "ClickGuard.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMouseEvent>

namespace {

struct Entry {
    int status;
    const char* caption;
    const char* icon;
};

// Captions are stored as UTF-8 bytes and decoded in InitThisUI. Status 5 has no entry; a status
// not listed here yields an item with an empty caption and no icon.
const Entry kEntries[] = {
    {1, "正在下载", ":images/kiv/tranfer_history/icon_download.png"},
    {2, "已完成", ":images/kiv/tranfer_history/icon_finished.png"},
    {3, "正在上传", ":images/kiv/tranfer_history/icon_upload.png"},
    {4, "已完成", ":images/kiv/tranfer_history/icon_finished.png"},
    {6, "未完成上传", ":images/kiv/tranfer_history/icon_incomplete.png"},
};

const char* const kBadgeStyle = "background-color:rgb(0,126,255);border:1px solid rgb(0,107,207);"
                                "border-radius:2px;color:rgb(253,253,253);";

} // namespace

TransferHistory_LeftRowItem::TransferHistory_LeftRowItem(int status, QWidget* parent)
    : QLabel(parent), m_status(status),
      m_hoverPicture(QStringLiteral(":images/kiv/tranfer_history/bg_left_item_hover.png")) {
    setObjectName(QStringLiteral("leftEntry%1").arg(status));
    InitThisUI();
}

void TransferHistory_LeftRowItem::InitThisUI() {
    setFixedSize(136, 28);
    setCursor(Qt::PointingHandCursor);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnMinimumWidth(0, 35);
    m_grid->setColumnMinimumWidth(1, 78);
    m_grid->setColumnStretch(2, 1);
    m_grid->setColumnMinimumWidth(3, 5);

    QString caption;
    QString icon;
    for (const Entry& entry : kEntries) {
        if (entry.status == m_status) {
            caption = QString::fromUtf8(entry.caption);
            icon = QString::fromLatin1(entry.icon);
        }
    }
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFixedSize(14, 15);
    m_icon->setPixmap(QPixmap(icon));
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setFixedHeight(15);
    m_caption->setStyleSheet(QStringLiteral("font:12px;"));
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("badge"));
    m_badge->setFixedSize(13, 16);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QString::fromLatin1(kBadgeStyle));
    // The badge stays hidden until SetCount gets a positive number, which also replaces the fixed
    // width set above.
    m_badge->hide();

    m_grid->addWidget(m_icon, 0, 0, Qt::AlignCenter);
    m_grid->addWidget(m_caption, 0, 1, Qt::AlignVCenter | Qt::AlignLeft);
    m_grid->addWidget(m_badge, 0, 2, Qt::AlignVCenter | Qt::AlignLeft);
}

void TransferHistory_LeftRowItem::ShowHover(bool on) {
    SetBackgroundImage(this, on ? m_hoverPicture : QString(), 0, false);
}

void TransferHistory_LeftRowItem::Select() {
    m_selected = true;
    ShowHover(true);
}

// Clears the background even if the pointer is still over the entry; the next enter event brings
// the hover picture back.
void TransferHistory_LeftRowItem::Unselect() {
    m_selected = false;
    ShowHover(false);
}

void TransferHistory_LeftRowItem::SetCount(int count) {
    if (count <= 0) {
        m_badge->hide();
        return;
    }
    QString text = QString::number(count);
    if (count >= 100 || text.size() > 3)
        text = QStringLiteral("99+");
    m_badge->setText(text);
    // The width grows by 8 pixels for each character plus 3 for the border and margin: "7" gives
    // 11, "42" gives 19 and "99+" gives 27.
    m_badge->setFixedWidth(8 * int(text.size()) + 3);
    m_badge->show();
}

void TransferHistory_LeftRowItem::enterEvent(QEnterEvent*) {
    if (!m_selected)
        ShowHover(true);
}

void TransferHistory_LeftRowItem::leaveEvent(QEvent*) {
    if (!m_selected)
        ShowHover(false);
}

void TransferHistory_LeftRowItem::mousePressEvent(QMouseEvent*) {
    if (!m_selected)
        m_pressed = true;
}

void TransferHistory_LeftRowItem::mouseReleaseEvent(QMouseEvent*) {
    // The click is worked out before m_pressed is cleared, and the flag is cleared before the
    // signal goes out, so a handler that selects this entry finds no press pending.
    const bool click = !m_selected && m_pressed;
    m_pressed = false;
    if (click)
        EmitClickSignalsGuarded([this] { emit Iclicked(m_status); });
}
