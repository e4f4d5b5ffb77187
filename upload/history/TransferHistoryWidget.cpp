/*
 * Shows the transfer records in a popup with a status menu on the left and a tool bar, a title bar
 * and the record table on the right. A click in the menu makes that status current, clears the
 * choice, reloads the table and filters it. The choose-all box and the two batch buttons act on
 * the table, which does the work on its rows. In return the table signals its record counts, which
 * go to the menu entries. The map from status to entry links both directions, and m_currentStatus
 * remembers the filter for reloads.
 */
#include "TransferHistoryWidget.h"
#include "C_WidgetBar.h"
#include "My_button.h"
#include "My_button_Style_B.h"
#include "TransferHistory_LeftRowItem.h"
#include "TransferHistory_RowItem.h"
#include "TransferHistory_ViewTable.h"
#include "UiHelpers.h"
#include "UploadResources.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The left menu: the statuses in their group, and where each entry sits.
const int kStatuses[] = {1, 2, 3, 4, 6};

// Statuses 1 and 2 sit under the download bar at 41 and 69; 3 and 4 sit under the upload bar,
// which starts at 118, at 158 and 186. There is no status 5, so 6 is counted one step lower and
// lands at 214, directly after 4, instead of leaving a gap of 28 pixels.
int EntryY(int status) {
    if (status <= 2)
        return 41 + 28 * (status - 1);
    if (status <= 4)
        return 102 + 28 * (status - 1);
    return 102 + 28 * (status - 2);
}

QWidget* Line(QWidget* parent, const char* name, const char* style, int width) {
    auto* line = new QWidget(parent);
    line->setObjectName(QString::fromLatin1(name));
    // A plain widget paints the borders of its style sheet only with this attribute. Two 1-pixel
    // borders fill the 2-pixel width the callers ask for.
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QString::fromLatin1(style));
    line->setFixedWidth(width);
    return line;
}

My_button* ToolButton(QWidget* parent, const char* name, const char* picture, const char* tip, int x, int y) {
    auto* button = new My_button(3, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetImageFile(QString::fromLatin1(picture));
    // The tip is Chinese text and must be read as UTF-8; the object name and the picture path are
    // plain ASCII, for which Latin-1 is enough.
    button->SetToolTipText(QString::fromUtf8(tip));
    button->move(x, y);
    return button;
}

} // namespace

// Qt::Popup makes this a window of its own despite the parent, and a click outside closes it. The
// sizes are stored before InitThisUI runs, which computes the layout from them.
TransferHistoryWidget::TransferHistoryWidget(int width, int height, QWidget* parent)
    : QWidget(parent, Qt::Popup), m_parent(parent), m_width(width), m_height(height) {
    InitUploadImages();
    setObjectName(QStringLiteral("TransferHistoryWidget"));
    InitThisUI();
    // The entries and buttons exist only after InitThisUI, so the connections have to follow it.
    // as_const keeps the loop from detaching the map.
    for (TransferHistory_LeftRowItem* entry : std::as_const(m_leftEntries))
        connect(entry, &TransferHistory_LeftRowItem::Iclicked, this,
                &TransferHistoryWidget::Slot_Menu_changed);
    connect(m_closeButton, &My_button::clicked, this, &TransferHistoryWidget::Slot_clicked_btn_close);
    connect(m_table, &TransferHistory_ViewTable::signal_send_record_count, this,
            &TransferHistoryWidget::Slot_show_record_count);
    connect(m_chooseAll, &My_button::clicked, this, &TransferHistoryWidget::Slot_clicked_mbtn_choose_all);
    connect(m_startButton, &My_button::clicked, this, &TransferHistoryWidget::Slot_clicked_mbtn_start);
    connect(m_deleteButton, &My_button::clicked, this, &TransferHistoryWidget::Slot_clicked_mbtn_delete);
}

void TransferHistoryWidget::InitThisUI() {
    setWindowTitle(QStringLiteral("传输记录"));
    resize(m_width, m_height);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);

    m_headBar = new C_WidgetBar(QStringLiteral(":images/kiv/tranfer_history/bg_top_"), m_width, 30, this);
    m_headBar->setObjectName(QStringLiteral("headBar"));
    m_title = new QLabel(QStringLiteral("传输记录"), m_headBar);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setGeometry(10, 6, 100, 18);
    m_title->setStyleSheet(QStringLiteral("color:rgb(68,68,68);font:bold 15px;"));
    m_closeButton = new My_button(3, m_headBar);
    m_closeButton->setObjectName(QStringLiteral("btnClose"));
    m_closeButton->SetImageFile(QStringLiteral(":images/kiv/tranfer_history/btn_close_window.png"));
    // The button takes the size of its picture, so the picture must be set before the width is
    // read. In a window 800 wide, a button of 30 goes to x = 769, which leaves one pixel at the
    // right edge.
    m_closeButton->move(m_width - m_closeButton->width() - 1, 0);

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("bottomBar"));
    SetBackgroundImage(m_bottomBar, QStringLiteral(":images/kiv/tranfer_history/bg_bottom.png"), 0, false);
    m_leftLine = Line(this, "leftLine",
                      "border-left:1px solid rgb(170,170,170);border-right:1px solid rgb(255,255,255);", 2);
    m_rightLine = Line(this, "rightLine",
                       "border-left:1px solid rgb(255,255,255);border-right:1px solid rgb(170,170,170);", 2);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("body"));
    SetBackgroundColor(m_body, 255, 255, 255, 0);
    m_middleLine = Line(m_body, "middleLine",
                        "border-left:1px solid rgb(255,255,255);border-right:1px solid rgb(225,225,225);", 2);

    m_leftPanel = new QWidget(m_body);
    m_leftPanel->setObjectName(QStringLiteral("leftPanel"));
    m_leftPanel->setFixedWidth(136);
    SetBackgroundColor(m_leftPanel, 248, 248, 248, 0);
    m_downloadGroupBar = new QWidget(m_leftPanel);
    m_downloadGroupBar->setObjectName(QStringLiteral("downloadGroupBar"));
    m_downloadGroupBar->setGeometry(0, 0, 136, 32);
    SetBackgroundImage(m_downloadGroupBar,
                       QStringLiteral(":images/kiv/tranfer_history/bg_inner_bar_download.png"), 0, false);
    m_uploadGroupBar = new QWidget(m_leftPanel);
    m_uploadGroupBar->setObjectName(QStringLiteral("uploadGroupBar"));
    m_uploadGroupBar->setGeometry(0, 118, 136, 32);
    SetBackgroundImage(m_uploadGroupBar,
                       QStringLiteral(":images/kiv/tranfer_history/bg_inner_bar_upload.png"), 0, false);
    // Each entry is stored under its status, the key by which the count slot finds it later.
    for (int status : kStatuses) {
        auto* entry = new TransferHistory_LeftRowItem(status, m_leftPanel);
        entry->move(0, EntryY(status));
        m_leftEntries.insert(status, entry);
    }

    m_toolBar = new QWidget(m_body);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setFixedHeight(35);
    m_startButton = ToolButton(m_toolBar, "btnStartChosen", ":images/kiv/tranfer_history/btn_start.png",
                               "批量开始", 10, 9);
    m_deleteButton = ToolButton(m_toolBar, "btnDeleteChosen", ":images/kiv/tranfer_history/btn_delete.png",
                                "批量删除", 73, 9);
    m_titleBar = new QWidget(m_body);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    m_titleBar->setFixedHeight(26);
    SetBackgroundImage(m_titleBar, QStringLiteral(":images/kiv/tranfer_history/bg_title_bar.png"), 0, false);
    m_chooseAll = new My_button_Style_B(2, m_titleBar);
    m_chooseAll->setObjectName(QStringLiteral("chooseAll"));
    m_chooseAll->SetImageFile(QStringLiteral(":images/kiv/tranfer_history/mbtn_chooser.png"));
    m_chooseAll->move(10, 8);
    // The box starts out in the same state that a menu change puts it back into.
    m_chooseAll->SetState(TransferHistory_RowItem::NotChosen);
    // Created without a parent: the table becomes a child of the body once the right grid, which
    // holds it, is added to the body's grid.
    m_table = new TransferHistory_ViewTable;

    // Head, body and bottom rows; the body holds the left menu, its separator and the right part.
    m_grid->setRowMinimumHeight(0, 30);
    // Head, body and bottom add up to the window height: at 500 they are 30, 465 and 5. Extra
    // height goes to the body, the only row that stretches.
    m_grid->setRowMinimumHeight(1, m_height - 35);
    m_grid->setRowStretch(1, 1);
    m_grid->setRowMinimumHeight(2, 5);
    // Head and bottom span all three columns, while the middle row is divided into left line, body
    // and right line.
    m_grid->addWidget(m_headBar, 0, 0, 1, 3);
    m_grid->addWidget(m_leftLine, 1, 0);
    m_grid->addWidget(m_body, 1, 1);
    m_grid->addWidget(m_rightLine, 1, 2);
    m_grid->addWidget(m_bottomBar, 2, 0, 1, 3);

    m_bodyGrid = new QGridLayout(m_body);
    ZeroGridLayoutSpacing(m_bodyGrid);
    m_bodyGrid->setColumnMinimumWidth(0, 136);
    m_bodyGrid->setColumnMinimumWidth(1, 2);
    m_bodyGrid->setColumnStretch(2, 1);
    m_bodyGrid->addWidget(m_leftPanel, 0, 0);
    m_bodyGrid->addWidget(m_middleLine, 0, 1);
    m_rightGrid = new QGridLayout;
    ZeroGridLayoutSpacing(m_rightGrid);
    m_rightGrid->addWidget(m_toolBar, 0, 0);
    m_rightGrid->addWidget(m_titleBar, 1, 0);
    m_rightGrid->addWidget(m_table, 2, 0);
    m_rightGrid->setRowStretch(2, 1);
    // Adding the grid here also gives its widgets their place in the body, so it has to be the
    // last step for the table.
    m_bodyGrid->addLayout(m_rightGrid, 0, 2);
}

// A negative status means reload with the current one; any other value becomes the current status
// and is used again by later reloads.
void TransferHistoryWidget::Slot_Menu_changed(int status) {
    if (status < 0)
        status = m_currentStatus;
    else
        m_currentStatus = status;
    m_chooseAll->SetState(TransferHistory_RowItem::NotChosen);
    // The choice is cleared while the old filter still applies, because the call covers the shown
    // rows only. After the filter change, rows that had just dropped out of view could stay chosen
    // and be hit by a later batch action.
    m_table->SetChooseStateOfShownRows(TransferHistory_RowItem::NotChosen);
    m_table->ReloadNow();
    m_table->SetStatusFilter(status);
    // Every entry is set, not just the old and the new one, so at most one is selected whatever
    // the state was before. A status without an entry, such as 5, leaves none selected.
    for (TransferHistory_LeftRowItem* entry : std::as_const(m_leftEntries)) {
        if (entry->GetStatusId() == status)
            entry->Select();
        else
            entry->Unselect();
    }
}

void TransferHistoryWidget::Slot_clicked_btn_close() {
    // The window is only hidden, so the table, the current status and the connections are kept for
    // the next time it is shown.
    hide();
}

void TransferHistoryWidget::Slot_clicked_mbtn_choose_all() {
    // Any state above NotChosen counts as chosen and is switched off; only from NotChosen does a
    // click choose the rows. The box's own state decides, not that of the rows, and both then get
    // the same new value.
    const int state = m_chooseAll->GetState() > TransferHistory_RowItem::NotChosen
                          ? TransferHistory_RowItem::NotChosen
                          : TransferHistory_RowItem::Chosen;
    m_chooseAll->SetState(state);
    m_table->SetChooseStateOfShownRows(state);
}

void TransferHistoryWidget::Slot_clicked_mbtn_start() {
    ApplyToChosenRows(TransferHistory_RowItem::Restart);
}

void TransferHistoryWidget::Slot_clicked_mbtn_delete() {
    ApplyToChosenRows(TransferHistory_RowItem::Delete);
}

// Both batch buttons end here and differ only in the action code, which comes from the row item
// class; which rows are chosen is left to the table.
void TransferHistoryWidget::ApplyToChosenRows(int action) {
    m_table->ApplyToChosenRows(action);
}

void TransferHistoryWidget::Slot_show_record_count(int downloading, int downloaded, int uploading,
                                                   int uploaded, int refused) {
    // Ties each count to its menu status. Refused uploads belong to 6, not 5, so the keys must
    // stay in step with kStatuses.
    const QMap<int, int> counts{
        {1, downloading}, {2, downloaded}, {3, uploading}, {4, uploaded}, {6, refused}};
    // value() gives null for a status without an entry, and its count is then skipped.
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (TransferHistory_LeftRowItem* entry = m_leftEntries.value(it.key()))
            entry->SetCount(it.value());
    m_table->ReportActiveTransfers();
}
