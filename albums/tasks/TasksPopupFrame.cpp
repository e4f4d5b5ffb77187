/*
 * Lays out the shared frame of a popup in two steps. The constructor fixes the size, and the
 * subclass then calls BuildFrame once with its content, because the bars take their width from
 * that size. Bars, lines and content sit in layouts, while the prompt and the buttons are placed
 * by hand above them.
 */
#include "TasksPopupFrame.h"

#include "AlbumResources.h"
#include "C_WidgetBar.h"
#include "MyButtonAlphaBack.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The leading dot limits the rule to widgets of exactly this class; subclasses and child widgets
// of other classes do not match.
const QString kHoverStyle = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(230,239,254);border:1px solid rgb(150,149,146);border-radius: 3px;}");
const QString kNormalStyle = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(251,252,253);border:1px solid rgb(150,149,146);border-radius: 3px;}");
const QString kCaptionStyle = QStringLiteral("color: rgb(51,51,51);");
const QString kPromptStyle = QStringLiteral("color:rgb(68,68,68);font:12px;");
const QString kBarFolder = QStringLiteral(":images/kiv/tasks/popup/");

} // namespace

TasksPopupFrame::TasksPopupFrame(QWidget* page, int width, int height) : QWidget(page, Qt::Popup) {
    // Comes before BuildFrame makes the bars, whose pictures are named by resource paths.
    InitAlbumImages();
    setFixedSize(width, height);
}

void TasksPopupFrame::BuildFrame(QWidget* content, const QString& prompt, int promptX, int promptY, int okX,
                                 int closeX, int buttonsY) {
    SetBackgroundColor(this, 253, 253, 253, 0);
    SetRoundedMask(this, 3);

    frameLayout = new QGridLayout(this);
    ZeroGridLayoutSpacing(frameLayout);
    // The outer rows match the bar heights, so the content row gets the rest: a popup 300 px high
    // leaves 300 - 30 - 40 = 230 px.
    frameLayout->setRowMinimumHeight(0, 30);
    frameLayout->setRowStretch(1, 1);
    frameLayout->setRowMinimumHeight(2, 40);

    topBar = new C_WidgetBar(kBarFolder + QStringLiteral("top_"), width(), 30, this);
    topBar->setObjectName(QStringLiteral("topBar"));
    bottomBar = new C_WidgetBar(kBarFolder + QStringLiteral("bottom_"), width(), 40, this);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));

    auto* middle = new QGridLayout;
    ZeroGridLayoutSpacing(middle);
    leftLine = MakeLine(QStringLiteral("leftLine"));
    rightLine = MakeLine(QStringLiteral("rightLine"));
    middle->addWidget(leftLine, 0, 0);
    // The content becomes a child of the popup when middle joins frameLayout, and is then deleted
    // with it. The two lines take 1 px each, so it is 2 px narrower than the popup.
    middle->addWidget(content, 0, 1);
    middle->addWidget(rightLine, 0, 2);
    middle->setColumnStretch(1, 1);

    frameLayout->addWidget(topBar, 0, 0);
    frameLayout->addLayout(middle, 1, 0);
    frameLayout->addWidget(bottomBar, 2, 0);

    // Made after the bars and the content are in place, so it is stacked above them; being in no
    // layout, it keeps its geometry.
    promptLabel = new QLabel(prompt, this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->setStyleSheet(kPromptStyle);
    promptLabel->setGeometry(promptX, promptY, 100, 20);

    // The buttons are only made and placed here; no click is connected, so a subclass has to do
    // that through the protected members.
    okButton = MakeButton(QStringLiteral("okButton"), QStringLiteral("保存"), okX, buttonsY);
    closeButton = MakeButton(QStringLiteral("closeButton"), QStringLiteral("关闭"), closeX, buttonsY);
}

MyButtonAlphaBack* TasksPopupFrame::MakeButton(const QString& name, const QString& caption, int x, int y) {
    auto* button = new MyButtonAlphaBack(this, 1, true, true);
    button->setObjectName(name);
    button->SetStyleSheets(kHoverStyle, kNormalStyle);
    button->SetTextStyle(kCaptionStyle);
    button->SetShadowOffset(1, 1);
    button->SetText(caption);
    button->setFixedSize(70, 26);
    button->move(x, y);
    // Keeps the button above its siblings, as it may overlap a bar or the content.
    button->raise();
    return button;
}

QLabel* TasksPopupFrame::MakeLine(const QString& name) {
    auto* line = new QLabel(this);
    line->setObjectName(name);
    // Only the width is fixed; the height follows the grid row, so the line runs the full height
    // of the content.
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background-color:rgb(178,178,178);"));
    return line;
}
