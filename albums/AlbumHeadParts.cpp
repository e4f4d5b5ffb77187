/*
 * Builds the widgets of an album page's head, its page bar and its no-result picture, with fixed
 * sizes, styles and object names, and hands them to the page that owns them. Most go into the
 * page's own grid, while the QR code, its caption and the page bar stand at fixed coordinates
 * until Place() moves them on a resize. ShowCreator() later fills a link made by MakeLink().
 * Nothing is kept here between calls; the parent widget owns what is made.
 */
#include "AlbumHeadParts.h"
#include "ListFlowTableBase.h"
#include "AlbumResources.h"
#include "BrowseResources.h"
#include "MyButtonAlphaBack.h"
#include "MyQLineEdit_Switchable.h"
#include "SelectPagesBar.h"
#include "TextHelpers.h"
#include "UI_Qrcode_Avatar.h"
#include "UiHelpers.h"
#include "Ui_LongTxtEditer.h"

#include <QLabel>

namespace {
const QString kFillerBrief = QStringLiteral(
    "相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介"
    "相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介相册简介");
} // namespace

namespace AlbumHeadParts {

// Gives back two widgets: the editor as the result and its holder through the pointer, which is
// written without a check and so must not be null. The page lays out the holder; the editor is its
// child and moves with it.
MyQLineEdit_Switchable* MakeTitle(QWidget* parent, QWidget** holder, bool readOnly) {
    InitAlbumImages();
    *holder = new QWidget(parent);
    (*holder)->setObjectName(QStringLiteral("titleHolder"));
    (*holder)->setFixedSize(250, 48);
    auto* title = new MyQLineEdit_Switchable(QStringLiteral(":images/kiv/tasks/"), 2, *holder);
    title->setObjectName(QStringLiteral("albumTitle"));
    title->move(0, 12);
    title->SetSizes(200, 28, 40, 10);
    title->SetWrap(false);
    title->SetStyles(
        QStringLiteral("background:transparent;border:1px solid rgb(64,145,208);color:rgb(51,51,51);"
                       "font:bold 12px;"),
        QStringLiteral("background:transparent;border:0px;color:rgb(51,51,51);font:bold 15px;"));
    title->SetText(QStringLiteral("我的相册哈哈哈哈哈哈"));
    title->SetEditing(false);
    if (readOnly)
        title->SetReadOnlyHint(true);
    return title;
}

QLabel* MakeSlash(QWidget* parent) {
    auto* slash = new QLabel(QStringLiteral("/"), parent);
    slash->setObjectName(QStringLiteral("slash"));
    slash->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font:15px;"));
    slash->setAlignment(Qt::AlignCenter);
    slash->setFixedSize(14, 18);
    return slash;
}

MyButtonAlphaBack* MakeLink(QWidget* parent, int kind, const QString& toolTip, int width,
                            const QString& caption) {
    // Repeated here because a link may be made before any title, and its icon comes from the same
    // pictures.
    InitAlbumImages();
    auto* link = new MyButtonAlphaBack(parent, kind, false);
    link->SetIcon(QStringLiteral(":images/kiv/collections/btn_turn_back.png"));
    // The leading dot limits the rule to MyButtonAlphaBack itself, so widgets of other classes
    // inside the link are not affected.
    const QString border = QStringLiteral(".MyButtonAlphaBack{border:0px;}");
    link->SetStyleSheets(border, border);
    link->SetTextStyle(QStringLiteral("color: rgb(1,112,204); font:bold 15px;"));
    link->SetToolTipText(toolTip);
    link->setFixedSize(width, 18);
    link->SetText(caption);
    return link;
}

void ShowCreator(MyButtonAlphaBack* link, const QString& name, int columns) {
    // Cut first, then masked, so the width below follows the text really shown. Five characters
    // give 15 × 5 + 20 = 95 pixels, replacing the width set in MakeLink().
    const QString shown = MaskMobileNumber(ElideByWidth(name, columns));
    link->SetText(shown);
    link->setFixedWidth(15 * shown.size() + 20);
}

Ui_LongTxtEditer* MakeBrief(QWidget* parent, const QString& detailTitle, int width) {
    auto* brief = new Ui_LongTxtEditer(parent, detailTitle, width, 43, 103);
    brief->setObjectName(QStringLiteral("albumBrief"));
    brief->SetButtonTexts(QStringLiteral("相册简介-编辑"), QStringLiteral("相册简介-详情"));
    brief->SetTextStyleSheet(QStringLiteral("color:rgb(68,68,68);font:12px;"));
    brief->SetText(kFillerBrief);
    return brief;
}

UI_Qrcode_Avatar* MakeQrCode(QWidget* parent, QLabel** caption) {
    auto* qr = new UI_Qrcode_Avatar(100, 100, parent);
    qr->setObjectName(QStringLiteral("albumQrCode"));
    // The code spans 720 to 820 and the 80 wide caption 730 to 810, so both are centred on 770.
    // The caption's top at 99 reaches into the code, which ends at 107; it is therefore raised
    // after the code.
    qr->move(720, 7);
    qr->raise();
    *caption = new QLabel(QStringLiteral("相册二维码"), parent);
    (*caption)->setObjectName(QStringLiteral("albumQrCaption"));
    (*caption)->setStyleSheet(QStringLiteral("color:rgb(191,191,191);"));
    (*caption)->setAlignment(Qt::AlignCenter);
    (*caption)->setWordWrap(true);
    (*caption)->setFixedSize(80, 14);
    (*caption)->move(730, 99);
    (*caption)->raise();
    return qr;
}

SelectPagesBar* MakePageBar(QWidget* parent, ListFlowTableBase* list) {
    auto* bar = new SelectPagesBar(300, 3, parent);
    bar->setObjectName(QStringLiteral("pageBar"));
    bar->setGeometry(12, 613, 765, 30);
    bar->raise();
    bar->SetPageCount(1);
    // Read after setGeometry(), so that the list gets the bar's real height of 30.
    list->SetBottomClearance(bar->height());
    return bar;
}

void Place(QWidget* page, QWidget* qr, QWidget* caption, QWidget* pageBar) {
    // A page of 815 × 643 gives 12, 613, 765 × 30, the same place as in MakePageBar().
    pageBar->setGeometry(12, page->height() - pageBar->height(), page->width() - 50, 30);
    qr->move(page->width() - qr->width(), 7);
    // The extra 10 is half of 100 - 80, which keeps the caption centred under the code.
    caption->move(page->width() - qr->width() + 10, 99);
}

QLabel* MakeNoResultPicture(QWidget* parent) {
    // The picture is the model lists' own.
    InitBrowseResources();
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("noResultPicture"));
    SetLabelPicture(label, 411, 117, QStringLiteral(":/images/kiv/others/pic_no_search_result.png"), true);
    label->hide();
    return label;
}

} // namespace AlbumHeadParts
