/*
 * Builds a fixed-size pop-up from a grid of three rows: a 30-pixel top bar, a stretching middle
 * and a 40-pixel bottom bar. The title and the two buttons stay out of the grid and are placed by
 * hand over the bars. A derived class puts its page between the side lines with SetContentWidget
 * and takes the result in OnOk, which the save button's slot calls. As a Qt::Popup the frame also
 * closes on a click outside it, and then OnOk does not run.
 */
#include "Ui_BarWidgetFrame.h"

#include "C_WidgetBar.h"
#include "MyButtonAlphaBack.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The constructor's fixed button positions count on the 70 by 26 size, so change them together.
MyButtonAlphaBack* frameButton(QWidget* frame, const QString& caption, const QString& name) {
    auto* button = new MyButtonAlphaBack(frame, 1, true, true);
    button->setObjectName(name);
    button->setFixedSize(70, 26);
    button->SetStyleSheets(QStringLiteral(".MyButtonAlphaBack{background: rgb(230,239,254);border:1px solid "
                                          "rgb(150,149,146);border-radius: 3px;}"),
                           QStringLiteral(".MyButtonAlphaBack{background: rgb(251,252,253);border:1px solid "
                                          "rgb(150,149,146);border-radius: 3px;}"));
    button->SetTextStyle(QStringLiteral("color: rgb(51,51,51);"));
    button->SetShadowOffset(1, 1);
    button->SetText(caption);
    return button;
}

QWidget* sideLine(QWidget* frame) {
    auto* line = new QWidget(frame);
    line->setFixedWidth(1);
    SetBackgroundColor(line, 178, 178, 178, 0);
    return line;
}

} // namespace

Ui_BarWidgetFrame::Ui_BarWidgetFrame(int width, int height, QString frameTitle, QString pictureDir,
                                     QWidget* parent)
    : QWidget(parent, Qt::Popup), title(frameTitle), barPictureDir(pictureDir), frameWidth(width),
      frameHeight(height) {
    InitWidgetImages();
    setFixedSize(width, height);
    SetBackgroundColor(this, 253, 253, 253, 0);
    SetRoundedMask(this, 3);
    topBar = new C_WidgetBar(barPictureDir + QStringLiteral("top_"), width, 30, this);
    bottomBar = new C_WidgetBar(barPictureDir + QStringLiteral("bottom_"), width, 40, this);
    leftLine = sideLine(this);
    rightLine = sideLine(this);

    frameGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(frameGrid);
    frameGrid->setRowStretch(0, 0);
    frameGrid->setRowMinimumHeight(0, 30);
    frameGrid->setRowStretch(1, 1);
    frameGrid->setRowStretch(2, 0);
    frameGrid->setRowMinimumHeight(2, 40);
    // Made without a parent because a widget has just one top-level layout; addLayout below hands
    // it to frameGrid.
    middleGrid = new QGridLayout;
    ZeroGridLayoutSpacing(middleGrid);
    middleGrid->setColumnStretch(0, 0);
    middleGrid->setColumnStretch(1, 1);
    middleGrid->setColumnStretch(2, 0);
    middleGrid->addWidget(leftLine, 0, 0);
    middleGrid->addWidget(rightLine, 0, 2);
    frameGrid->addWidget(topBar, 0, 0);
    frameGrid->addLayout(middleGrid, 1, 0);
    frameGrid->addWidget(bottomBar, 2, 0);

    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setGeometry(10, 5, width / 2, 20);
    titleLabel->setStyleSheet(QStringLiteral("color:rgb(68,68,68);font:12px;"));
    titleLabel->setText(title);
    okButton = frameButton(this, QStringLiteral("保存"), QStringLiteral("okButton"));
    // In a 500 by 300 frame "保存" starts at x 350 and "关闭" at 425, which leaves 5 pixels between
    // them and 5 at the right. Both start at y 267, 7 pixels inside the 40-pixel bar.
    okButton->move(width - 150, height - 33);
    closeButton = frameButton(this, QStringLiteral("关闭"), QStringLiteral("closeButton"));
    closeButton->move(width - 75, height - 33);
    // These three overlap the bars, so they must be above them in the stacking order to be seen
    // and clicked.
    titleLabel->raise();
    okButton->raise();
    closeButton->raise();

    connect(okButton, &MyButtonAlphaBack::clicked, this, &Ui_BarWidgetFrame::slot_mbtn_ok_clicked);
    connect(closeButton, &MyButtonAlphaBack::clicked, this, &Ui_BarWidgetFrame::slot_mbtn_close_clicked);
}

// The frame is already hidden when OnOk runs, so an override must not count on it being visible.
void Ui_BarWidgetFrame::slot_mbtn_ok_clicked() {
    hide();
    OnOk();
}

void Ui_BarWidgetFrame::slot_mbtn_close_clicked() {
    hide();
}

// Fills the one stretching cell. Meant for a single call: a second widget would share the cell
// with the first and overlap it.
void Ui_BarWidgetFrame::SetContentWidget(QWidget* content) {
    middleGrid->addWidget(content, 0, 1);
}

// Takes away only the save button; the bottom bar and the close button stay.
void Ui_BarWidgetFrame::SetBarHidden(bool hidden) {
    okButton->setHidden(hidden);
}

// The member keeps the full title, while the label gets the shortened one.
void Ui_BarWidgetFrame::SetTitle(QString text) {
    title = text;
    titleLabel->setText(ElideToWidth(text, 30));
}
