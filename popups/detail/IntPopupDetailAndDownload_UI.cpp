// The popup's build: the picture column on the left, the model's texts and its download item on the right.
#include "IntPopupDetailAndDownload.h"
#include "BridgingDragWidget.h"
#include "IntPopupDetailAndDownload_Content.h"
#include "IntPopupDetailAndDownload_Info.h"
#include "IntPopupDetailAndDownload_MorePic.h"
#include "IntPopupDetailAndDownload_RecommendModel.h"
#include "IntPopupDetailAndDownload_RecommendModel_Item.h"
#include "IntPopupDetailAndDownload_Remark.h"
#include "IntUiDownloadItem.h"
#include "LoadingWaits.h"
#include "MyButtonAlphaBack.h"
#include "My_button.h"
#include "My_button_Style_B.h"
#include "IntPopupDetailAndDownload_PictureView.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>

namespace {

const char* const kBuyButtonPicture = ":images/kiv_interior/detail/btn_buy_link.png";
const char* const kLookGoodPicture = ":images/kiv_interior/detail/btn_open_item_url.png";
const char* const kAvatarPicture = ":images/kiv_interior/detail/ic_item_avatar.png";
const char* const kClosePicture = ":images/kiv_interior/detail/btn_item_detail_close.png";
const char* const kWaitingAnimation = ":/images/control_common/waiting_2.gif";

// The 10 pixel left margin, the 474 pixel picture and the 294 pixel right column add up to 778 of
// the popup's 782 pixels; the stretching column 1 takes the other 4.
constexpr int kPictureWidth = 474;
constexpr int kRightColumnWidth = 294;
constexpr int kRightColumnMargin = 20;
constexpr int kPictureHeight = 376;

} // namespace

// Sets up the outer grid, has both columns built and then wires their widgets to the popup's
// slots. The columns have to come first, because the connects use the member pointers that they
// fill.
void IntPopupDetailAndDownload::InitThisUI() {
    setFixedSize(782, 651);
    setAutoFillBackground(true);
    SetBackgroundColor(this, 186, 196, 200, 0);

    m_mainGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_mainGrid);
    m_mainGrid->setColumnMinimumWidth(0, 10);
    m_mainGrid->setColumnStretch(1, 1);
    m_mainGrid->setColumnMinimumWidth(2, kRightColumnWidth);
    // Rows 0 and 2 are margins, which leaves 641 of the 651 pixels for the columns in row 1. The
    // left column needs 376 + 98 + 16 + 144 = 634 of them.
    m_mainGrid->setRowMinimumHeight(0, 5);
    m_mainGrid->setRowMinimumHeight(2, 5);
    m_mainGrid->setRowStretch(1, 1);

    BuildLeftColumn();
    BuildRightColumn();

    connect(m_pictureView, &IntPopupDetailAndDownload_PictureView::loadStarted, this,
            &IntPopupDetailAndDownload::Slot_loadStarted);
    connect(m_pictureView, &IntPopupDetailAndDownload_PictureView::loadFinished, this,
            &IntPopupDetailAndDownload::Slot_loadFinished);
    connect(m_downloadItem, &IntUiDownloadItem::signal_this_clicked, this,
            &IntPopupDetailAndDownload::slot_item_download_clicked);
    // The item's refusals and drag hints would otherwise reach nobody.
    connect(m_downloadItem, &IntUiDownloadItem::signal_show_warning, this,
            [](QString text) { UiDriverManager::Instance()->ShowTip(text); });
    // The icon at the top and the button at the bottom share one slot, so both ways of closing
    // behave the same.
    connect(m_closeIcon, &My_button::clicked, this, &IntPopupDetailAndDownload::slot_mbtn_close_clicked);
    connect(m_closeButton, &MyButtonAlphaBack::clicked, this,
            &IntPopupDetailAndDownload::slot_mbtn_close_clicked);
    connect(m_morePictures, &IntPopupDetailAndDownload_MorePic::Signal_MorePic_clicked, this,
            &IntPopupDetailAndDownload::Slot_MorePic_clicked);
    connect(m_lookGoodButton, &My_button::clicked, this, &IntPopupDetailAndDownload::Slot_LookGood_clicked);
    connect(m_buyButton, &My_button::clicked, this, &IntPopupDetailAndDownload::Slot_buy_url_clicked);
    // The five items are created with the block and reused for each record, so connecting them
    // once here is enough.
    for (IntPopupDetailAndDownload_RecommendModel_Item* item : m_recommendations->Items())
        connect(item, &IntPopupDetailAndDownload_RecommendModel_Item::Signal_pic_clicked, this,
                &IntPopupDetailAndDownload::Slot_recommend_model_clicked);
}

// Stacks the large picture, the strip of further pictures and the recommendations. The picture
// view, its frame and the waiting label share grid cell 0,0. Sibling widgets stack in the order
// they are created, so the frame lies over the picture and the animation over both; creating them
// in another order would change what covers what.
void IntPopupDetailAndDownload::BuildLeftColumn() {
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftColumn"));
    m_leftGrid = new QGridLayout(left);
    ZeroGridLayoutSpacing(m_leftGrid);

    m_pictureView = new IntPopupDetailAndDownload_PictureView(left);
    m_pictureView->setObjectName(QStringLiteral("pictureView"));
    m_pictureView->setFixedSize(kPictureWidth, kPictureHeight);

    m_pictureFrame = new BridgingDragWidget(left);
    m_pictureFrame->setObjectName(QStringLiteral("pictureFrame"));
    m_pictureFrame->setFixedSize(kPictureWidth, kPictureHeight);
    // A plain QWidget subclass does not paint a stylesheet border by itself; this attribute makes
    // Qt draw it.
    m_pictureFrame->setAttribute(Qt::WA_StyledBackground, true);
    m_pictureFrame->setStyleSheet(QStringLiteral("border:1px solid rgb(228,228,228);"));

    m_waitingLabel = new QLabel(left);
    m_waitingLabel->setObjectName(QStringLiteral("waitingLabel"));
    m_waitingLabel->setFixedSize(60, 60);
    m_waitingLabel->setAlignment(Qt::AlignCenter);
    // QLabel does not take ownership of a movie, so the popup is its parent. It is only attached
    // here, not started, and the label begins hidden.
    m_waitingMovie = new QMovie(QString::fromLatin1(kWaitingAnimation), QByteArray(), this);
    m_waitingLabel->setMovie(m_waitingMovie);
    m_waitingLabel->hide();

    m_morePictures = new IntPopupDetailAndDownload_MorePic(left);
    m_morePictures->setObjectName(QStringLiteral("morePictures"));
    m_recommendations = new IntPopupDetailAndDownload_RecommendModel(left);
    m_recommendations->setObjectName(QStringLiteral("recommendations"));

    m_leftGrid->addWidget(m_pictureView, 0, 0);
    m_leftGrid->addWidget(m_pictureFrame, 0, 0);
    m_leftGrid->addWidget(m_waitingLabel, 0, 0, Qt::AlignCenter);
    m_leftGrid->setRowMinimumHeight(0, kPictureHeight);
    m_leftGrid->addWidget(m_morePictures, 1, 0);
    // Matches the fixed height of the picture strip. The minimum holds even if the strip is
    // hidden, so the recommendations below do not jump up. Row 2 is an empty gap.
    m_leftGrid->setRowMinimumHeight(1, 98);
    m_leftGrid->setRowMinimumHeight(2, 16);
    m_leftGrid->addWidget(m_recommendations, 3, 0);
    m_leftGrid->setRowStretch(4, 1);
    m_mainGrid->addWidget(left, 1, 1);
}

// The grid is created without a parent and belongs to nothing until BuildRightColumn adds it to
// its own layout. That step also moves the labels and buttons made here from the popup to the
// right column.
void IntPopupDetailAndDownload::BuildTitleRow() {
    m_titleGrid = new QGridLayout;
    ZeroGridLayoutSpacing(m_titleGrid);
    m_titleLabel = new QLabel(QStringLiteral("标题"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // QLabel would otherwise guess the format and could render a title that looks like HTML as
    // rich text.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;color:rgb(29,40,51);"));
    // The row spans 274 pixels, the middle column and the right margin. The title's 236 and the 5
    // pixel gap leave 33 for the button beside it.
    m_titleLabel->setMaximumWidth(236);
    // The elided title fits; the label may still give way rather than widen the popup.
    m_titleLabel->setMinimumWidth(1);
    m_lookGoodButton = new My_button(3, this);
    m_lookGoodButton->setObjectName(QStringLiteral("lookGoodButton"));
    m_lookGoodButton->SetImageFile(QString::fromLatin1(kLookGoodPicture));
    m_titleGrid->addWidget(m_titleLabel, 0, 0);
    m_titleGrid->setColumnMinimumWidth(1, 5);
    m_titleGrid->addWidget(m_lookGoodButton, 0, 2, Qt::AlignVCenter);
    m_titleGrid->setColumnStretch(3, 1);
}

// Works like BuildTitleRow: the caller has to add the grid to a layout. The last column stretches
// and keeps the avatar and the name together on the left.
void IntPopupDetailAndDownload::BuildUploaderRow() {
    m_uploaderGrid = new QGridLayout;
    ZeroGridLayoutSpacing(m_uploaderGrid);
    m_avatar = new QWidget(this);
    m_avatar->setObjectName(QStringLiteral("avatar"));
    SetBackgroundImage(m_avatar, QString::fromLatin1(kAvatarPicture), 0, true);
    m_uploaderLabel = new QLabel(QStringLiteral("上传者用户名"), this);
    m_uploaderLabel->setObjectName(QStringLiteral("uploaderLabel"));
    m_uploaderLabel->setTextFormat(Qt::PlainText);
    m_uploaderLabel->setStyleSheet(QStringLiteral("font-size:12px;color:rgb(29,40,51);"));
    m_uploaderGrid->addWidget(m_avatar, 0, 0);
    m_uploaderGrid->setColumnMinimumWidth(1, 8);
    m_uploaderGrid->addWidget(m_uploaderLabel, 0, 2);
    m_uploaderGrid->setColumnStretch(3, 1);
}

// Fills a grid of three columns: a 20 pixel margin, 254 pixels in the middle and another 20 pixel
// margin. Widgets added with a column span of 2 run on into the right margin. The row numbers are
// fixed by hand up to row 5, then counted by the loop over the blocks, and fixed again from row
// 15.
void IntPopupDetailAndDownload::BuildRightColumn() {
    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("rightColumn"));
    m_rightGrid = new QGridLayout(right);
    ZeroGridLayoutSpacing(m_rightGrid);
    m_rightGrid->setColumnMinimumWidth(0, kRightColumnMargin);
    m_rightGrid->setColumnStretch(1, 1);
    m_rightGrid->setColumnMinimumWidth(2, kRightColumnMargin);

    m_closeIcon = new My_button(2, right);
    m_closeIcon->setObjectName(QStringLiteral("closeIcon"));
    LoadingWaits::MarkLeave(m_closeIcon);
    m_closeIcon->SetImageFile(QString::fromLatin1(kClosePicture));
    m_rightGrid->addWidget(m_closeIcon, 0, 1, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    m_rightGrid->setRowMinimumHeight(0, 25);

    BuildTitleRow();
    m_rightGrid->addLayout(m_titleGrid, 1, 1, 1, 2);
    m_rightGrid->setRowMinimumHeight(1, 25);
    // Row 2 holds no widget; it is the space between the title and the line.
    m_rightGrid->setRowMinimumHeight(2, 30);

    auto* line = new QWidget(right);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    SetBackgroundColor(line, 211, 217, 220, 0);
    m_rightGrid->addWidget(line, 3, 1, 1, 2);

    m_buyButton = new My_button_Style_B(2, right);
    m_buyButton->setObjectName(QStringLiteral("buyButton"));
    m_buyButton->SetImageFile(QString::fromLatin1(kBuyButtonPicture));
    m_buyButton->SetState(1);
    m_rightGrid->addWidget(m_buyButton, 4, 1, 1, 2, Qt::AlignCenter);
    // Keeps the row at 70 pixels whatever the button's own height, so the rows below stay in place
    // even when the button is hidden.
    m_rightGrid->setRowMinimumHeight(4, 70);

    BuildUploaderRow();
    m_rightGrid->addLayout(m_uploaderGrid, 5, 1, 1, 2);

    m_contentBlock = new IntPopupDetailAndDownload_Content(right);
    m_contentBlock->setObjectName(QStringLiteral("contentBlock"));
    m_infoBlock = new IntPopupDetailAndDownload_Info(right);
    m_infoBlock->setObjectName(QStringLiteral("infoBlock"));
    m_downloadItem = new IntUiDownloadItem(right, 1);
    m_downloadItem->setObjectName(QStringLiteral("downloadItem"));
    m_remarkBlock = new IntPopupDetailAndDownload_Remark(right);
    m_remarkBlock->setObjectName(QStringLiteral("remarkBlock"));
    // Its tags may run as wide as the column leaves right of its left margin.
    m_remarkBlock->setMaximumWidth(kRightColumnWidth - kRightColumnMargin);
    // Each block takes a 10 pixel gap row and then its own row: the gaps are rows 6, 8, 10 and 12,
    // the blocks rows 7, 9, 11 and 13. The counter ends at 14. A fifth block would land in row 15,
    // which the close button uses, so rows 15 and 16 would have to move with it.
    int row = 6;
    // The order of the list is the order on screen. The casts give the braced list a single
    // element type, which the loop needs to deduce it.
    for (QWidget* block : {static_cast<QWidget*>(m_contentBlock), static_cast<QWidget*>(m_infoBlock),
                           static_cast<QWidget*>(m_downloadItem), static_cast<QWidget*>(m_remarkBlock)}) {
        m_rightGrid->setRowMinimumHeight(row++, 10);
        // The blocks are wider than the middle column leaves: they take the right margin too.
        m_rightGrid->addWidget(block, row++, 1, 1, 2, Qt::AlignLeft);
    }

    m_closeButton = new MyButtonAlphaBack(right, 1, false);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    LoadingWaits::MarkLeave(m_closeButton);
    m_closeButton->setFixedSize(70, 23);
    m_closeButton->SetText(QStringLiteral("关闭"));
    // Row 15 takes the spare height of the column, so the bottom-aligned button stays at the lower
    // end, just above the 10 pixel margin of row 16, however tall the blocks are.
    m_rightGrid->setRowStretch(15, 1);
    // Inside the right margin: spanning it put the button's right border on the popup's edge, where it was cut.
    m_rightGrid->addWidget(m_closeButton, 15, 1, Qt::AlignRight | Qt::AlignBottom);
    m_rightGrid->setRowMinimumHeight(16, 10);
    m_mainGrid->addWidget(right, 1, 2);
}
