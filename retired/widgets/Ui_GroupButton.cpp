/*
 * Builds a two-button switch and keeps the looks of both buttons in step with the choice. A click
 * runs the button's slot, which records the number, has Select restyle both buttons and then emits
 * the signal. Select called from outside changes the looks alone, so GetSelected goes on returning
 * the last clicked number, or 1 before any click.
 */
#include "Ui_GroupButton.h"

#include "MyButtonAlphaBack.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {

// Each look is kept as the two texts it was written in, joined by seven tabs and a blank.
QString Joined(const char* first, const char* second) {
    return QString::fromLatin1(first) + QStringLiteral("\t\t\t\t\t\t\t ") + QString::fromLatin1(second);
}

// Both texts leave their brace open; the second text given to Joined must close it, or the style
// sheet is malformed.
const char kSelectedBack[] = ".MyButtonAlphaBack{background: rgba(54,178,230,180);";
const char kNormalBack[] = ".MyButtonAlphaBack{background:rgb(198,198,198);border:1px solid lightgray;";

} // namespace

Ui_GroupButton::Ui_GroupButton(QWidget* parent, int) : QWidget(parent), parentWidget(parent) {
    InitThisUI();
}

void Ui_GroupButton::InitThisUI() {
    firstButton = new MyButtonAlphaBack(this, 1, true);
    firstButton->setObjectName(QStringLiteral("first"));
    secondButton = new MyButtonAlphaBack(this, 1, true);
    secondButton->setObjectName(QStringLiteral("second"));
    for (MyButtonAlphaBack* button : {firstButton, secondButton}) {
        button->setFixedSize(35, 22);
        button->SetTextStyle(QStringLiteral("color:rgb(248,248,248);"));
    }
    firstButton->SetText(QStringLiteral("软装"));
    secondButton->SetText(QStringLiteral("硬装"));
    // Only the outer corners are rounded, so the buttons meet flush. The selected look takes its
    // border from the second text, because kSelectedBack has none.
    firstButton->SetStyleSheets(
        Joined(kSelectedBack,
               "border:1px solid lightgray;border-top-left-radius: 3px;border-bottom-left-radius: 3px;}"),
        Joined(kNormalBack, "border-top-left-radius: 3px;border-bottom-left-radius: 3px;}"));
    secondButton->SetStyleSheets(
        Joined(kSelectedBack,
               "border:1px solid lightgray;border-top-right-radius: 3px;border-bottom-right-radius: 3px;}"),
        Joined(kNormalBack, "border-top-right-radius: 3px;border-bottom-right-radius: 3px;}"));

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    // Empty columns 0 and 3 share the spare width equally, keeping the pair centred: a width of
    // 100 leaves 15 on each side of the 70 pixels of buttons.
    layout->setColumnStretch(0, 1);
    layout->addWidget(firstButton, 0, 1);
    layout->addWidget(secondButton, 0, 2);
    layout->setColumnStretch(3, 1);

    connect(firstButton, &MyButtonAlphaBack::clicked, this, &Ui_GroupButton::slot_first_btn_clicked);
    connect(secondButton, &MyButtonAlphaBack::clicked, this, &Ui_GroupButton::slot_second_btn_clicked);
    Select(1);
}

void Ui_GroupButton::SetTexts(QString first, QString second) {
    firstButton->SetText(first);
    secondButton->SetText(second);
}

void Ui_GroupButton::Select(int n) {
    firstButton->SetHover(n == 1);
    secondButton->SetHover(n != 1);
}

void Ui_GroupButton::slot_first_btn_clicked() {
    // Stored before the signal goes out, so a directly connected receiver that calls GetSelected
    // reads the new choice.
    selected = 1;
    Select(1);
    emit signal_btn_clicked(1);
}

void Ui_GroupButton::slot_second_btn_clicked() {
    selected = 2;
    Select(2);
    emit signal_btn_clicked(2);
}
