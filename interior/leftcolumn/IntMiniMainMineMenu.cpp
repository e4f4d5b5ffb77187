/*
 * Builds the mine menu's rows from a fixed table and reports the page id of the row clicked. Rows,
 * page ids and grid positions share one running index that counts only the rows this user gets, so
 * an index means nothing without the same filter. A click marks its row first and then emits the
 * page id. The folder header shows or hides the rows under it, and the page manager's hint signal
 * sets the sales row's dot.
 */
#include "IntMiniMainMineMenu.h"
#include "Clickable_QLabel.h"
#include "IntMiniMainMineMenu_RowItem_1.h"
#include "IntMiniMainMineMenu_RowItem_2.h"
#include "IntMiniMainTradeMenu.h"
#include "Login_DataDriver.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMutexLocker>

namespace {

// One possible row. Its index in the menu is its place among the rows kept, not its place in the
// table.
struct MineRow {
    const char* text;
    int pageId;
    bool inFolder;     // under "我的模型集", with a red dot
    bool businessOnly; // only for enterprise members and owners
};

// The two folder rows must stay first and in this order: kSalesRow counts on index 1,
// ResetSelection on index 0. The enterprise row comes after them, so leaving it out does not move
// them.
const MineRow kMineRows[] = {
    {"    我的收藏集", 713, true, false},      {"    我的销售集", 714, true, false},
    {"企业收藏集", 715, false, true},          {"我上传的所有模型", 708, false, false},
    {"我下载到本地的模型", 710, false, false}, {"我收藏的模型集", 712, false, false},
};

// The row under the folder that carries the sales hint.
constexpr int kSalesRow = 1;

} // namespace

IntMiniMainMineMenu::IntMiniMainMineMenu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("IntMiniMainMineMenu"));
    InitThisUI();
}

IntMiniMainMineMenu::~IntMiniMainMineMenu() {
    // The rows go with the menu; their entries must outlive them.
    QMutexLocker lock(&m_rowMutex);
    // Left to Qt, the rows would be deleted in the QWidget destructor, after m_entries is already
    // gone. A child deleted here leaves its parent's list, so it is not deleted twice.
    qDeleteAll(m_rows);
    m_rows.clear();
}

void IntMiniMainMineMenu::InitThisUI() {
    setFixedSize(280, 450);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowMinimumHeight(0, 10);
    m_grid->setRowMinimumHeight(1, 24);
    for (int row : {4, 5, 6})
        m_grid->setRowMinimumHeight(row, 30);
    m_grid->setRowStretch(8, 1);
    m_grid->setColumnMinimumWidth(0, 1);
    m_grid->setColumnMinimumWidth(1, 38);
    m_grid->setColumnMinimumWidth(2, 6);
    m_grid->setColumnStretch(3, 1);

    // Decided once: the enterprise row belongs to this sign-in.
    const bool business = Login_DataDriver::Instance()->IsBizUser();
    int index = 0;
    for (const MineRow& row : kMineRows) {
        if (row.businessOnly && !business)
            continue;
        auto entry = std::make_unique<MenuItemDataModel>();
        entry->SetId(index);
        entry->SetName(QString::fromUtf8(row.text));
        IntSideBar_ViewTable_RowItem_Son* item =
            row.inFolder
                ? static_cast<IntSideBar_ViewTable_RowItem_Son*>(new IntMiniMainMineMenu_RowItem_2(this))
                : new IntMiniMainMineMenu_RowItem_1(this);
        // The row gets a plain pointer. It stays valid when the entry moves into m_entries below,
        // since only the owning pointer moves, not the object.
        item->SetItemData(index, entry.get(), false);
        item->setObjectName(QStringLiteral("mineRow_%1").arg(row.pageId));
        connect(item, &IntSideBar_ViewTable_RowItem_Son::signal_this_clicked, this,
                &IntMiniMainMineMenu::slot_this_clicked);
        // Rows 0 and 1 are the top gap and the folder header. Six rows fill grid rows 2 to 7, five
        // fill 2 to 6.
        m_grid->addWidget(item, index + 2, 1, 1, 3);
        m_entries.push_back(std::move(entry));
        QMutexLocker lock(&m_rowMutex);
        m_rows.insert(index, item);
        ++index;
    }

    m_folderButton = new My_button_Style_B(2, this);
    m_folderButton->setObjectName(QStringLiteral("folderButton"));
    m_folderButton->SetImageFile(QStringLiteral(":images/kiv_interior/mini/ic_drop_down_2.png"));
    // State 2 stands for the open folder, which matches the rows being visible at the start.
    m_folderButton->SetState(2);
    m_folderLabel = new Clickable_QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("folderLabel"));
    m_folderLabel->setText(QStringLiteral("我的模型集"));
    m_folderLabel->setStyleSheet(QStringLiteral("color:rgb(194,198,202);font:bold 13px;"));
    m_grid->addWidget(m_folderButton, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(m_folderLabel, 1, 3);

    m_tradeMenu = new IntMiniMainTradeMenu(this);
    m_tradeMenu->move(2, 207);
    m_tradeMenu->raise();

    connect(m_folderButton, &My_button::clicked, this, &IntMiniMainMineMenu::Slot_FolderClicked);
    connect(m_folderLabel, &Clickable_QLabel::clicked, this, &IntMiniMainMineMenu::Slot_FolderClicked);
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_IsMySalesHintOn, this,
            &IntMiniMainMineMenu::Slot_IsMySalesHintOn);

    index = 0;
    for (const MineRow& row : kMineRows) {
        if (row.businessOnly && !business)
            continue;
        // Repeats the filter of the first loop so that the keys match those of m_rows: index 2 is
        // page 715 for an enterprise user and 708 for others.
        m_pageIds.insert(index++, row.pageId);
    }
}

void IntMiniMainMineMenu::slot_this_clicked(int pageId, int index) {
    Q_UNUSED(pageId);
    SelectRow(index);
    // Emitted after SelectRow has released the mutex, so a receiver may call GetRows without a
    // deadlock. An unknown index would report 0.
    emit signal_btn_tab_clicked(m_pageIds.value(index));
}

void IntMiniMainMineMenu::SelectRow(int index) {
    QMutexLocker lock(&m_rowMutex);
    // Walks all the rows, so the earlier choice need not be remembered; an index no row has marks
    // none.
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (it.key() == index)
            it.value()->SetSelected();
        else
            it.value()->ClearSelectedIfId(it.key());
    }
}

void IntMiniMainMineMenu::ResetSelection() {
    SelectRow(0);
    m_tradeMenu->Reset();
}

void IntMiniMainMineMenu::Slot_FolderClicked() {
    // The state to go to, not the present one: from 2 the folder closes and the button gets 1,
    // from 1 it opens and gets 2.
    const bool open = m_folderButton->GetState() != 2;
    m_folderButton->SetState(open ? 2 : 1);
    QMutexLocker lock(&m_rowMutex);
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        if (qobject_cast<IntMiniMainMineMenu_RowItem_2*>(it.value()))
            it.value()->setVisible(open);
}

void IntMiniMainMineMenu::Slot_IsMySalesHintOn(bool on) {
    QMutexLocker lock(&m_rowMutex);
    // The cast gives null both for a missing row and for one of another class, and the hint is
    // then dropped.
    if (auto* sales = qobject_cast<IntMiniMainMineMenu_RowItem_2*>(m_rows.value(kSalesRow)))
        sales->SetDotVisible(on);
}

QList<IntSideBar_ViewTable_RowItem_Son*> IntMiniMainMineMenu::GetRows() {
    QMutexLocker lock(&m_rowMutex);
    // A map lists its values by ascending key, so this and GetPageIds match position by position.
    // The menu still owns the rows.
    return m_rows.values();
}

QList<int> IntMiniMainMineMenu::GetPageIds() {
    return m_pageIds.values();
}
