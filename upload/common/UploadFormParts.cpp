/*
 * Builds the small widgets and the window frame that several windows have in common, so that they
 * look alike. The functions keep no state of their own: each creates its widgets under the parent
 * it is given, names them for lookup and returns them. BuildSideWindowFrame combines the head bar,
 * a body and the bottom bar into the window's grid and hands back the parts for the caller to
 * fill. The message helpers open a modal box.
 */
#include "UploadFormParts.h"
#include "MoveWidget_Base.h"
#include "MyButtonAlphaBack.h"
#include "UiHelpers.h"
#include "UploadResources.h"
#include "WindowUserSetting_Head.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

namespace UploadFormParts {

namespace {

QString ButtonStyle(const QColor& background) {
    // The leading dot in the selector limits the rule to MyButtonAlphaBack itself, so neither
    // subclasses nor child widgets take on the border and background.
    return QStringLiteral(".MyButtonAlphaBack{background: rgb(%1,%2,%3);border:1px solid rgb(150,149,146);"
                          "border-radius: 3px;}")
        .arg(background.red())
        .arg(background.green())
        .arg(background.blue());
}

} // namespace

MyButtonAlphaBack* Button(QWidget* parent, const QString& caption, const QString& objectName,
                          const QColor& normal, const QColor& hover) {
    auto* button = new MyButtonAlphaBack(parent, 1, true, true);
    button->setObjectName(objectName);
    button->setFixedSize(70, 26);
    // The hover style is passed first and the normal one second, the reverse of this function's
    // own parameters.
    button->SetStyleSheets(ButtonStyle(hover), ButtonStyle(normal));
    button->SetTextStyle(QStringLiteral("color: rgb(51,51,51);"));
    button->SetShadowOffset(1, 1);
    button->SetText(caption);
    return button;
}

QWidget* EngravedLine(QWidget* parent, const QString& objectName, int height) {
    auto* line = new QWidget(parent);
    line->setObjectName(objectName);
    // The line is nothing but its style sheet borders, and a plain widget needs this attribute to
    // paint them. At a height of 2 the two 1-pixel borders fill it completely.
    line->setAttribute(Qt::WA_StyledBackground, true);
    line->setFixedHeight(height);
    line->setStyleSheet(
        QStringLiteral("border-top:1px solid rgb(213,213,213);border-bottom:1px solid rgb(250,250,250);"));
    return line;
}

QWidget* FlatLine(QWidget* parent, const QString& objectName, const QColor& colour, int height) {
    auto* line = new QWidget(parent);
    line->setObjectName(objectName);
    line->setFixedHeight(height);
    SetBackgroundColor(line, colour.red(), colour.green(), colour.blue(), 0);
    return line;
}

void FrameSideWindow(QWidget* window, int width, int height, const QString& title) {
    InitUploadImages();
    window->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // Without a primary screen the area equals the window's size, so both offsets come out as 0.
    QRect area(0, 0, width, height);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    window->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
    window->setWindowTitle(title);
    window->setWindowIcon(QIcon(QStringLiteral(":/images/kiv/kiv.ico")));
    SetRoundedMask(window, 1.5);
}

QWidget* BottomBar(QWidget* parent) {
    InitUploadImages();
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("bottomBar"));
    SetBackgroundImage(bar, QStringLiteral(":/images/kiv/usersetting/bg_setting_bottom.png"), 0, true);
    return bar;
}

SideWindowFrame BuildSideWindowFrame(MoveWidget_Base* window, const QString& bodyName) {
    SideWindowFrame frame;
    // The parts are children of the window, directly or through the body, and are deleted with it;
    // the returned struct only points at them.
    frame.head = new WindowUserSetting_Head(window);
    frame.body = new QWidget(window);
    frame.body->setObjectName(bodyName);
    SetBackgroundColor(frame.body, 255, 255, 255, 0);
    frame.bodyLayout = new QGridLayout(frame.body);
    ZeroGridLayoutSpacing(frame.bodyLayout);
    for (int column : {0, 2}) {
        auto* strip = new QWidget(frame.body);
        strip->setFixedWidth(1);
        SetBackgroundColor(strip, 178, 178, 178, 0);
        frame.bodyLayout->addWidget(strip, 0, column);
    }
    // Only the middle column stretches, so the strips stay at the body's left and right edges.
    frame.bodyLayout->setColumnStretch(1, 1);
    frame.bottomBar = BottomBar(window);

    // The window must not have a layout yet, since Qt refuses to install a second one.
    auto* layout = new QGridLayout(window);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(frame.head, 0, 0);
    layout->addWidget(frame.body, 1, 0);
    layout->addWidget(frame.bottomBar, 2, 0);
    layout->setRowStretch(1, 1);
    return frame;
}

void QuestionOk(const QString& title, const QString& text) {
    // The call blocks until the box is closed. Without the last argument the box would offer Yes
    // and No.
    QMessageBox::question(nullptr, title, text, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void RefuseCategoryNotLeaf() {
    QuestionOk(QStringLiteral("提示"), QStringLiteral("请继续选择分类。(分类必须选择到最后一级)"));
}

} // namespace UploadFormParts
