/*
 * Builds a 30-pixel-high strip from three background pieces in one row: fixed ends of 3 and 12
 * pixels and a middle that takes the remaining width and carries the message display, the loading
 * indicator and the group icon. The constructor does the whole build and then registers the bar
 * with UiDriverManager. After that, the start and finish of a download are logged and passed by
 * key to the loading indicator.
 */
#include "BottomBar.h"
#include "LogWriter.h"
#include "MyLoadingShow.h"
#include "UiDriverManager.h"
#include "WindowDragForwarder.h"
#include "UiHelpers.h"
#include "Ui_RollMessageDisplay.h"

#include <QGridLayout>

// Built inside the container, as the page area is: not moved into it afterwards with all its children.
BottomBar::BottomBar(QWidget* container) : IF_BottomBar(container), m_container(container) {
    setObjectName(QStringLiteral("BottomBar"));
    WindowDragForwarder::Install(this);
    // Named with its class because virtual dispatch in a constructor stops here anyway: an
    // override in a subclass would not run.
    BottomBar::InitThisUI();
    // Registered last, so the bar's children exist before it can be looked up as page 2.
    UiDriverManager::Instance()->RegisterPage(this, 2);
}

void BottomBar::InitThisUI() {
    setAutoFillBackground(true);
    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 0);
    m_middleGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_middleGrid);
    // Columns 1, 4 and 6 hold the widgets; 0, 2, 5 and 7 are gaps of at least 10, 8, 8 and 15
    // pixels. Only column 4 stretches, so all spare width lies left of the right-aligned
    // indicator, which stays 8 pixels from the icon's column.
    const int stretches[8] = {0, 0, 0, 0, 1, 0, 0, 0};
    for (int column = 0; column < 8; ++column)
        m_middleGrid->setColumnStretch(column, stretches[column]);
    m_middleGrid->setColumnMinimumWidth(0, 10);
    m_middleGrid->setColumnMinimumWidth(2, 8);
    m_middleGrid->setColumnMinimumWidth(5, 8);
    m_middleGrid->setColumnMinimumWidth(7, 15);
    // Kept as the bar has always had it; nothing is placed in it.
    m_spareGrid = std::make_unique<QGridLayout>();
    ZeroGridLayoutSpacing(m_spareGrid.get());
    m_spareGrid->setColumnStretch(0, 0);
    m_spareGrid->setColumnStretch(1, 0);
    m_spareGrid->setColumnStretch(2, 1);
    m_spareGrid->setColumnMinimumWidth(1, 5);

    m_leftPiece = new QWidget(this);
    m_leftPiece->setObjectName(QStringLiteral("bottomLeft"));
    m_leftPiece->setFixedSize(3, 30);
    SetBackgroundImage(m_leftPiece, QStringLiteral(":images/kiv/main/bottom/bg_bottom_left.png"), 0, false);
    m_rightPiece = new QWidget(this);
    m_rightPiece->setObjectName(QStringLiteral("bottomRight"));
    m_rightPiece->setFixedSize(12, 30);
    SetBackgroundImage(m_rightPiece, QStringLiteral(":images/kiv/main/bottom/bg_bottom_right.png"), 0, false);
    m_middlePiece = new QWidget(this);
    m_middlePiece->setObjectName(QStringLiteral("bottomMiddle"));
    m_middlePiece->setFixedHeight(30);
    SetBackgroundImage(m_middlePiece, QStringLiteral(":images/kiv/main/bottom/bg_bottom_midd.png"), 0, false);

    m_rollMessages = new Ui_RollMessageDisplay(this);
    m_rollMessages->setObjectName(QStringLiteral("rollMessages"));
    m_loadingShow = new MyLoadingShow(this);
    m_groupIcon = new QWidget(this);
    m_groupIcon->setObjectName(QStringLiteral("groupIcon"));
    SetBackgroundImage(m_groupIcon, QStringLiteral(":images/kiv/main/bottom/icon_qq_group.png"), 0, true);

    setLayout(m_grid);
    m_grid->addWidget(m_leftPiece, 0, 0);
    m_grid->addWidget(m_middlePiece, 0, 1);
    m_grid->addWidget(m_rightPiece, 0, 2);
    // Once this grid is the middle piece's layout, the widgets added to it below, made as children
    // of the bar, are reparented to that piece.
    m_middlePiece->setLayout(m_middleGrid);
    m_middleGrid->addWidget(m_rollMessages, 0, 1, Qt::AlignLeft);
    m_middleGrid->addWidget(m_loadingShow, 0, 4, Qt::AlignRight);
    m_middleGrid->addWidget(m_groupIcon, 0, 6, Qt::AlignCenter);
    SetState(0);
}

void BottomBar::SetState(int) {}

void BottomBar::ClearUserName() {}

void BottomBar::SetUserName(QString) {}

// The bar keeps no list of running downloads: a repeated key goes to the indicator as it comes.
void BottomBar::StartDownloadSkpFile(int key) {
    LogWriter::Instance()->Write(QStringLiteral("StartDownloadSkpFile(int _id=%1)").arg(key), 1);
    m_loadingShow->slot_show_load(key);
}

void BottomBar::FinishDownloadSkpFile(int key) {
    LogWriter::Instance()->Write(QStringLiteral("FinishDownloadSkpFile(int _id=%1)").arg(key), 1);
    m_loadingShow->slot_done_load(key);
}

// Set during construction and owned by the bar's widget tree, so callers must not delete it.
Ui_RollMessageDisplay* BottomBar::GetRollMessageDisplay() {
    return m_rollMessages;
}

void BottomBar::slot_set_counts_txt(int, int) {}

void BottomBar::slot_btn_test_clicked() {
    UiDriverManager::Instance()->Nop();
}

void BottomBar::timerEvent(QTimerEvent*) {}
