/*
 * Builds sample widgets, drives each into a telling state and lays them out in two rows under one
 * heading in the gallery's grid. Each helper returns a parentless widget set up through its own
 * calls or events; AddListsGallery captions them and puts them in layouts, so the widget that
 * carries the grid comes to own them. The picture code is asked for through the event loop, so
 * events must be processed before the window is grabbed, as kit_gallery_main.cpp does.
 */
#include "ListsGallery.h"
#include "KitGallery.h"

#include "C_LocalImageVerificationCode.h"
#include "C_TextButton.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "SearchResultList.h"
#include "UI_LocalVerifyPicCodeButton.h"
#include "UI_SendVerifyCodeButton.h"
#include "UI_UserAvatar.h"
#include "UiHelpers.h"
#include "UiLoadingMask.h"
#include "Ui_ButtonLoadingNow.h"
#include "Ui_GroupButton_Type_B.h"
#include "Ui_KeySearcher.h"
#include "Ui_LoginSourceChooser.h"
#include "Ui_LoginSourceChooser_List.h"
#include "Ui_LongTxtEditer.h"
#include "Ui_RollMessageDisplay.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace {

// A page-sized area with a mask laid over it, as an edition container does.
QWidget* maskedPage(bool error) {
    auto* page = new QWidget;
    page->setFixedSize(230, 130);
    SetBackgroundColor(page, 245, 247, 250, 0);
    auto* text = new QLabel(QStringLiteral("模型列表"), page);
    text->setGeometry(10, 8, 120, 18);
    // Made after the label, so it stacks above its sibling and covers it.
    auto* mask = new UiLoadingMask(page);
    // setFixedSize has already resized the page, so rect() is 230 x 130 here. No layout ties the
    // mask to the page: a later change of size would leave the mask behind.
    mask->setGeometry(page->rect());
    if (error) {
        mask->slot_turn_on_mask(true);
        mask->slot_turn_on_mask_error(QStringLiteral("网络连接失败，请稍后重试"));
    } else {
        // Two different numbers give the mask the two downloads that its caption in
        // AddListsGallery speaks of.
        mask->slot_show_load(11);
        mask->slot_show_load(12);
    }
    return page;
}

// A field with its pop-up laid under it inside the gallery (the real pop-up is a window of its own).
QWidget* withPopupUnder(QWidget* field, QWidget* popup) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Clears the window type and hints the popup was built with, so that it is laid out and
    // painted as a child instead of opening on its own.
    popup->setWindowFlags(Qt::Widget);
    // Whatever parent the popup was built with, box owns it from here on, beside the field and not
    // inside it.
    popup->setParent(box);
    field->setParent(box);
    layout->addWidget(field);
    // The alignment lets the popup keep its own width; without it the layout would stretch it to
    // the width of the box.
    layout->addWidget(popup, 0, Qt::AlignLeft);
    return box;
}

QWidget* openChooser() {
    auto* chooser = new Ui_LoginSourceChooser(nullptr);
    chooser->SetSourceIcon(4);
    return withPopupUnder(chooser, new Ui_LoginSourceChooser_List(chooser));
}

QWidget* pictureCode() {
    C_LocalImageVerificationCode::SetRandomSeed(31415);
    auto* code = new UI_LocalVerifyPicCodeButton(nullptr);
    code->setFixedSize(150, 40);
    // The picture is masked at the size it has when asked for: ask once the gallery is laid out, as a user
    // would in a form.
    QMetaObject::invokeMethod(code, &UI_LocalVerifyPicCodeButton::Slot_get_code_pic, Qt::QueuedConnection);
    C_LocalImageVerificationCode::SetRandomSeed(0);
    return code;
}

// With 0 the button stays ready; above 0 it starts its cool-down and is aged by that many ticks,
// so smsButton(5) sends five timer events in a row without waiting.
UI_SendVerifyCodeButton* smsButton(int secondsIn) {
    auto* button = new UI_SendVerifyCodeButton(nullptr);
    button->setFixedSize(110, 30);
    // One string fills %1 in the four background sheets, so a change here alters them together;
    // the two text sheets have no %1.
    const QString border = QStringLiteral("border:1px solid rgb(0,151,241);border-radius:3px;");
    button->SetStyles(QStringLiteral(".UI_SendVerifyCodeButton{background:rgb(240,240,240);%1}").arg(border),
                      QStringLiteral(".UI_SendVerifyCodeButton{background:rgb(245,245,245);%1}").arg(border),
                      QStringLiteral("color:rgb(150,150,150);font:12px;"),
                      QStringLiteral(".UI_SendVerifyCodeButton{background:rgb(51,178,255);%1}").arg(border),
                      QStringLiteral(".UI_SendVerifyCodeButton{background:rgb(0,151,241);%1}").arg(border),
                      QStringLiteral("color:rgb(255,255,255);font:12px;"));
    button->ApplyStyles(true);
    button->SetText(QStringLiteral("获取验证码"));
    if (secondsIn > 0) {
        button->Slot_start_cool_down();
        for (int i = 0; i < secondsIn; ++i) {
            // Id 0 belongs to no running timer, so this works as long as the button's timer
            // handler counts a tick without comparing ids.
            QTimerEvent tick(0);
            QCoreApplication::sendEvent(button, &tick);
        }
    }
    return button;
}

QWidget* ticker() {
    auto* display = new Ui_RollMessageDisplay(nullptr);
    // findChild gives null when there is no such child, so the display has to build its
    // C_TextButton in its constructor.
    display->findChild<C_TextButton*>()->SetText(QStringLiteral("新版本 3.3.3 上线：模型下载速度提升..."));
    display->show();
    return display;
}

QWidget* searcherWithResult() {
    auto* searcher = new Ui_KeySearcher(nullptr);
    // The keyword goes in before the result list exists, so the list cannot react to this change;
    // its counts are set by hand below.
    searcher->KeywordEdit()->setText(QStringLiteral("北欧沙发"));
    auto* result = new SearchResultList(searcher);
    result->SetCounts(128, 0);
    QWidget* box = withPopupUnder(searcher, result);
    SetRoundedMask(result, 2);
    return box;
}

QWidget* longText() {
    auto* editor = new Ui_LongTxtEditer(nullptr, QStringLiteral("项目介绍-详情:"), 300, 48, 30);
    editor->SetButtonTexts(QStringLiteral("编辑"), QStringLiteral("详情"));
    editor->SetText(
        QStringLiteral("这是一个北欧风格的客厅项目，包含沙发、茶几、地毯和落地灯等二十多个模型。"));
    return editor;
}

// Adds an empty row to column and returns it to be filled. addLayout makes column its parent, so
// the caller does not own it.
QHBoxLayout* listsRow(QVBoxLayout* column) {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(18);
    column->addLayout(layout);
    return layout;
}

} // namespace

void AddListsGallery(QGridLayout* grid, int row, int columnSpan) {
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    grid->addLayout(column, row, 0, 1, columnSpan, Qt::AlignTop);

    column->addWidget(GalleryHeading(QStringLiteral("遮罩 UiLoadingMask / 登录来源 / 验证码 / 滚动消息")));
    QHBoxLayout* first = listsRow(column);
    first->addWidget(GalleryCaptioned(maskedPage(false), QStringLiteral("遮罩: 2 个下载")));
    first->addWidget(GalleryCaptioned(maskedPage(true), QStringLiteral("遮罩: 错误")));
    first->addWidget(GalleryCaptioned(openChooser(), QStringLiteral("登录来源: 展开")), 0, Qt::AlignTop);
    auto* codes = new QVBoxLayout;
    codes->setSpacing(10);
    codes->addWidget(GalleryCaptioned(pictureCode(), QStringLiteral("图片验证码")));
    codes->addWidget(GalleryCaptioned(smsButton(0), QStringLiteral("短信按钮")));
    codes->addWidget(GalleryCaptioned(smsButton(5), QStringLiteral("短信按钮: 冷却中")));
    first->addLayout(codes);
    // The stretch takes the spare width, which keeps the samples together at the left.
    first->addStretch(1);

    QHBoxLayout* second = listsRow(column);
    second->addWidget(GalleryCaptioned(ticker(), QStringLiteral("滚动消息")), 0, Qt::AlignTop);
    second->addWidget(GalleryCaptioned(searcherWithResult(), QStringLiteral("搜索框与结果")), 0,
                      Qt::AlignTop);
    auto* avatar = new UI_UserAvatar(nullptr);
    avatar->ClearHeadPic();
    second->addWidget(GalleryCaptioned(avatar, QStringLiteral("默认头像")), 0, Qt::AlignTop);
    second->addWidget(GalleryCaptioned(longText(), QStringLiteral("长文本")), 0, Qt::AlignTop);
    auto* toggles = new QHBoxLayout;
    auto* off = new Ui_GroupButton_Type_B(nullptr, 1);
    auto* on = new Ui_GroupButton_Type_B(nullptr, 2);
    // Calling the slot switches this toggle without a mouse event; its neighbour stays as
    // constructed, so both looks stand side by side.
    on->slot_btn_group_clicked();
    toggles->addWidget(off);
    toggles->addWidget(on);
    // GalleryCaptioned takes a widget, not a layout, so the pair needs a box; setLayout makes the
    // box the parent of both buttons.
    auto* toggleBox = new QWidget;
    toggleBox->setLayout(toggles);
    second->addWidget(GalleryCaptioned(toggleBox, QStringLiteral("切换按钮")), 0, Qt::AlignTop);
    second->addStretch(1);
}
