/*
 * Builds the frame shared by the popup forms and guards their OK against double presses and late
 * answers. OK leads to Submit, cancel and Escape lead to Cancel, and both are left to the
 * subclass. The submitting flag and submitNumber link these slots with RunSubmitCall: closing the
 * form raises the number, which tells an answer that it is late.
 */
#include "MainPageCollectionsBaseForm.h"
#include "AlbumResources.h"
#include "C_WidgetBar.h"
#include "EscapeCloses.h"
#include "LoadingWaits.h"
#include "MyButtonAlphaBack.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QHideEvent>

namespace {

// The leading dot limits a rule to widgets of exactly this class, so children inside the button do
// not inherit the border and background.
const QString kOkHover = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(15,145,255);border:1px solid rgb(2,100,208);border-radius: 3px;}");
const QString kOkNormal = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(2,108,227);border:1px solid rgb(2,100,208);border-radius: 3px;}");
const QString kCancelStyle = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(251,252,253);border:1px solid rgb(150,149,146);border-radius: 3px;}");

MyButtonAlphaBack* MakeButton(QWidget* parent, const char* name, const QString& hover, const QString& normal,
                              const QString& textStyle, const QString& text) {
    auto* button = new MyButtonAlphaBack(parent, 1, true, true);
    button->setObjectName(QString::fromLatin1(name));
    button->SetStyleSheets(hover, normal);
    button->SetTextStyle(textStyle);
    button->SetShadowOffset(1, 1);
    button->setFixedSize(70, 28);
    button->SetText(text);
    return button;
}

} // namespace

MainPageCollectionsBaseForm::MainPageCollectionsBaseForm(int width, int height, QString picturePrefix,
                                                         QWidget* parent)
    : QWidget(parent), owner(parent), picturePrefix(picturePrefix), formWidth(width), formHeight(height) {
    InitThisUI();
}

void MainPageCollectionsBaseForm::InitThisUI() {
    InitAlbumImages();
    setFixedSize(formWidth, formHeight);
    SetBackgroundColor(this, 249, 249, 249, 0);

    topBar = new C_WidgetBar(picturePrefix + QStringLiteral("top_"), formWidth, 10, this);
    topBar->setObjectName(QStringLiteral("topBar"));
    bottomBar = new C_WidgetBar(picturePrefix + QStringLiteral("bottom_"), formWidth, 42, this);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));
    leftSide = new QWidget(this);
    leftSide->setObjectName(QStringLiteral("leftSide"));
    leftSide->setFixedWidth(10);
    SetBackgroundImage(leftSide, QStringLiteral(":images/kiv/collections/popup/side_left.png"), 0, false);
    rightSide = new QWidget(this);
    rightSide->setObjectName(QStringLiteral("rightSide"));
    rightSide->setFixedWidth(10);
    SetBackgroundImage(rightSide, QStringLiteral(":images/kiv/collections/popup/side_right.png"), 0, false);

    okButton = MakeButton(this, "okButton", kOkHover, kOkNormal, QStringLiteral("color: rgb(255,255,255);"),
                          QStringLiteral("确定"));
    // The same style is passed for hover and normal, so this button does not change under the
    // mouse.
    cancelButton = MakeButton(this, "cancelButton", kCancelStyle, kCancelStyle,
                              QStringLiteral("color: rgb(51,51,51);"), QStringLiteral("取消"));

    outerLayout = new QGridLayout(this);
    ZeroGridLayoutSpacing(outerLayout);
    // The row heights repeat the heights given to the two bars, 10 and 42; the middle row takes
    // the rest. For a 500 x 300 form that leaves 248 for the content.
    outerLayout->setRowMinimumHeight(0, 10);
    outerLayout->setRowStretch(1, 1);
    outerLayout->setRowMinimumHeight(2, 42);
    outerLayout->addWidget(topBar, 0, 0);
    innerLayout = new QGridLayout();
    ZeroGridLayoutSpacing(innerLayout);
    innerLayout->addWidget(leftSide, 0, 0);
    innerLayout->setColumnStretch(1, 1);
    innerLayout->addWidget(rightSide, 0, 2);
    outerLayout->addLayout(innerLayout, 1, 0);
    outerLayout->addWidget(bottomBar, 2, 0);

    // The buttons are in no layout, so they are placed by hand and raised over the bottom bar. At
    // 500 x 300, OK stands at (340, 264) and cancel at (420, 264); with buttons 70 wide that
    // leaves 10 between them and 10 to the right edge.
    okButton->move(formWidth - 160, formHeight - 36);
    cancelButton->move(formWidth - 80, formHeight - 36);
    okButton->raise();
    cancelButton->raise();
    connect(okButton, &MyButtonAlphaBack::clicked, this, &MainPageCollectionsBaseForm::slot_mbtn_ok_clicked);
    connect(cancelButton, &MyButtonAlphaBack::clicked, this,
            &MainPageCollectionsBaseForm::slot_mbtn_close_clicked);
    // A form of its own over the pages: its OK's wait covers the form, never 取消, and Escape cancels.
    LoadingWaits::MarkPopup(this);
    LoadingWaits::MarkLeave(cancelButton);
    new EscapeCloses(this, [this] { slot_mbtn_close_clicked(); });
}

void MainPageCollectionsBaseForm::SetContentWidget(QWidget* content) {
    innerLayout->addWidget(content, 0, 1);
}

void MainPageCollectionsBaseForm::slot_mbtn_ok_clicked() {
    if (!submitting)
        Submit();
}

void MainPageCollectionsBaseForm::slot_mbtn_close_clicked() {
    // Dropped before Cancel, so whatever the subclass does there, the pending answer already
    // counts as late.
    DropSubmit();
    Cancel();
}

void MainPageCollectionsBaseForm::DropSubmit() {
    // Example: a call sent at number 4 finds 5 after a close, so its result goes to afterClose and
    // it leaves submitting alone, which may by then belong to a newer call. Only inequality
    // matters, so cancelling and then hiding may raise the number twice.
    ++submitNumber;
    submitting = false;
}

void MainPageCollectionsBaseForm::hideEvent(QHideEvent* event) {
    // Closed with its host, or another form shown in its place (a window minimised closes nothing).
    if (!event->spontaneous())
        DropSubmit();
    QWidget::hideEvent(event);
}
