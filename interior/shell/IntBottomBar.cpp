/*
 * Builds the status bar from two nested one-row grids: the outer one joins the left, middle and
 * right background pieces, the inner one sets the messages, icon and group label on the middle
 * piece. The handlers for state, user name, downloads, counts and timer events are empty, so calls
 * to them through IF_BottomBar change nothing here.
 */
#include "IntBottomBar.h"
#include "AppSetting.h"
#include "InteriorResources.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_RollMessageDisplay.h"

#include <QGridLayout>
#include <QLabel>

IntBottomBar::IntBottomBar(QWidget* parent) : IF_BottomBar(nullptr), parentWidget(parent) {
    setObjectName(QStringLiteral("IntBottomBar"));
    InitInteriorImages();
    // The class is named because a virtual call in a constructor does not reach a subclass
    // override anyway.
    IntBottomBar::InitThisUI();
    // Registered last, so the manager receives a bar whose widgets already exist.
    UiDriverManager::Instance()->RegisterPage(this, 2);
}

QString IntBottomBar::UserGroupText() {
    // Read once, while the bar is built; a later change to the setting does not alter the label.
    return QStringLiteral("用户QQ群：") +
           AppSetting::Instance()->GetString(QStringLiteral("config"), QStringLiteral("interior/user_group"));
}

void IntBottomBar::InitThisUI() {
    setAutoFillBackground(true);
    outerGrid = new QGridLayout;
    ZeroGridLayoutSpacing(outerGrid);
    outerGrid->setColumnStretch(0, 0);
    outerGrid->setColumnStretch(1, 1);
    outerGrid->setColumnStretch(2, 0);

    middleGrid = new QGridLayout;
    ZeroGridLayoutSpacing(middleGrid);
    // Only column 4 stretches, and it stays empty: it keeps the messages at the left and the icon
    // and group label at the right.
    for (int column = 0; column <= 8; ++column)
        middleGrid->setColumnStretch(column, column == 4 ? 1 : 0);
    middleGrid->setColumnMinimumWidth(0, 10);
    middleGrid->setColumnMinimumWidth(2, 8);
    middleGrid->setColumnMinimumWidth(5, 8);
    middleGrid->setColumnMinimumWidth(6, 18);
    middleGrid->setColumnMinimumWidth(8, 15);

    const QString middlePicture = QStringLiteral(":images/kiv_interior/main/bg_bottom_midd.png");
    leftPiece = new QWidget(this);
    leftPiece->setObjectName(QStringLiteral("bottomLeft"));
    // The side pieces are 1 and 5 pixels wide, so in a bar 800 wide the middle piece gets 794.
    leftPiece->setFixedSize(1, 29);
    SetBackgroundImage(leftPiece, middlePicture, 0, false);
    middlePiece = new QWidget(this);
    middlePiece->setObjectName(QStringLiteral("bottomMiddle"));
    middlePiece->setFixedHeight(29);
    SetBackgroundImage(middlePiece, middlePicture, 0, false);
    rightPiece = new QWidget(this);
    rightPiece->setObjectName(QStringLiteral("bottomRight"));
    rightPiece->setFixedSize(5, 29);
    SetBackgroundImage(rightPiece, QStringLiteral(":images/kiv_interior/main/bg_bottom_right.png"), 0, false);

    rollMessages = new Ui_RollMessageDisplay(this);
    rollMessages->setObjectName(QStringLiteral("rollMessages"));

    noticeIcon = new QWidget(this);
    noticeIcon->setObjectName(QStringLiteral("noticeIcon"));
    SetBackgroundImage(noticeIcon, QStringLiteral(":images/kiv_interior/main/bottom/ic_notice.png"), 0, true);

    groupLabel = new QLabel(this);
    groupLabel->setObjectName(QStringLiteral("groupLabel"));
    // Plain text, so markup characters in the configured value are shown as they are and not
    // interpreted.
    groupLabel->setTextFormat(Qt::PlainText);
    groupLabel->setStyleSheet(QStringLiteral("color:rgb(183,183,183);font:12px;"));
    groupLabel->setText(UserGroupText());

    setLayout(outerGrid);
    outerGrid->addWidget(leftPiece, 0, 0);
    outerGrid->addWidget(middlePiece, 0, 1);
    outerGrid->addWidget(rightPiece, 0, 2);
    // The grid is installed on the middle piece before it is filled, so the widgets added next,
    // created as children of the bar, become children of the middle piece.
    middlePiece->setLayout(middleGrid);
    middleGrid->addWidget(rollMessages, 0, 1, Qt::AlignLeft);
    middleGrid->addWidget(noticeIcon, 0, 6, Qt::AlignCenter);
    middleGrid->addWidget(groupLabel, 0, 7, Qt::AlignCenter);
    SetState(0);
}

void IntBottomBar::SetState(int) {}

void IntBottomBar::ClearUserName() {}

void IntBottomBar::SetUserName(QString) {}

void IntBottomBar::StartDownloadSkpFile(int) {}

void IntBottomBar::FinishDownloadSkpFile(int) {}

Ui_RollMessageDisplay* IntBottomBar::GetRollMessageDisplay() {
    return rollMessages;
}

void IntBottomBar::slot_set_counts_txt(int, int) {}

void IntBottomBar::slot_btn_test_clicked() {
    UiDriverManager::Instance()->Nop();
}

void IntBottomBar::timerEvent(QTimerEvent*) {}
