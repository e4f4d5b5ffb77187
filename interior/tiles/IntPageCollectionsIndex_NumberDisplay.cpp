/*
 * Turns a click on the icon or the caption into one signal and keeps the counter's state in two
 * places: the checked flag in a field, the number as the text of its label. A click changes
 * neither by itself; whoever receives the signal calls Toggle, SetChecked or SetNumber. Hovering
 * changes only the icon frame, and the flag decides whether leaving resets it.
 */
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "Clickable_QLabel.h"
#include "InteriorResources.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kTextStyle = QStringLiteral("color:rgb(118,124,130);font:12px;");
} // namespace

IntPageCollectionsIndex_NumberDisplay::IntPageCollectionsIndex_NumberDisplay(QWidget* parent,
                                                                           const QString& iconPath,
                                                                           const QString& caption,
                                                                           bool styledByRows)
    : QWidget(parent), parentWidget(parent) {
    InitInteriorImages();
    iconButton = new My_button_Style_B(2, this);
    iconButton->setObjectName(QStringLiteral("counterIcon"));
    iconButton->SetPassMouseEvents(false);
    iconButton->SetImageFile(iconPath);
    iconButton->SetState(2);

    captionLabel = new Clickable_QLabel(this);
    captionLabel->setObjectName(QStringLiteral("counterCaption"));
    captionLabel->SetPassMouseEvents(false);
    captionLabel->setFixedWidth(33);
    // With styledByRows the labels get no sheet here, so an ancestor's sheet has to contain
    // LabelRules or they show the default look.
    if (!styledByRows)
        captionLabel->setStyleSheet(kTextStyle);
    captionLabel->setText(caption);

    numberLabel = new QLabel(this);
    numberLabel->setObjectName(QStringLiteral("counterNumber"));
    if (!styledByRows)
        numberLabel->setStyleSheet(kTextStyle);
    numberLabel->setText(QStringLiteral("0"));

    // One row: 10 px margin, icon, 3 px gap, caption, the number taking the rest.
    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnMinimumWidth(0, 10);
    grid->addWidget(iconButton, 0, 1, Qt::AlignVCenter);
    grid->setColumnMinimumWidth(2, 3);
    grid->addWidget(captionLabel, 0, 3, Qt::AlignVCenter);
    grid->addWidget(numberLabel, 0, 4, Qt::AlignVCenter);
    grid->setColumnStretch(4, 1);

    connect(iconButton, &My_button::clicked, this, &IntPageCollectionsIndex_NumberDisplay::signal_clicked);
    connect(captionLabel, &Clickable_QLabel::clicked, this,
            &IntPageCollectionsIndex_NumberDisplay::signal_clicked);
}

QString IntPageCollectionsIndex_NumberDisplay::LabelRules(const QString& scope) {
    // The rules match the labels by the object names set in the constructor, so both places must
    // change together. Each %1 receives the scope, since arg replaces every occurrence of a
    // marker.
    return QStringLiteral("%1 IntPageCollectionsIndex_NumberDisplay QLabel#counterCaption,"
                          "%1 IntPageCollectionsIndex_NumberDisplay QLabel#counterNumber{%2}")
        .arg(scope, kTextStyle);
}

void IntPageCollectionsIndex_NumberDisplay::SetCaption(const QString& caption) {
    captionLabel->setText(caption);
}

void IntPageCollectionsIndex_NumberDisplay::SetNumber(int number) {
    numberLabel->setText(QString::number(number));
}

void IntPageCollectionsIndex_NumberDisplay::SetNumberHidden(bool hidden) {
    numberLabel->setHidden(hidden);
}

void IntPageCollectionsIndex_NumberDisplay::SetChecked(bool checked) {
    selected = checked;
    iconButton->SetState(checked ? 1 : 2);
}

// The label's text is the only store of the number. Text that does not parse as unsigned, such as
// "-3", reads back as 0.
int IntPageCollectionsIndex_NumberDisplay::GetNumber() const {
    return int(numberLabel->text().toUInt());
}

// This is the frame on show, not the checked state: an unchecked counter under the pointer also
// returns 1.
int IntPageCollectionsIndex_NumberDisplay::GetIconState() const {
    return iconButton->GetState();
}

// The flag flips first, so its new value picks the direction: an unchecked 5 becomes a checked 6,
// while a checked 0 would become -1 and is held at 0.
void IntPageCollectionsIndex_NumberDisplay::Toggle() {
    SetChecked(!selected);
    const int number = GetNumber() + (selected ? 1 : -1);
    SetNumber(number < 0 ? 0 : number);
}

void IntPageCollectionsIndex_NumberDisplay::enterEvent(QEnterEvent*) {
    iconButton->SetState(1);
}

void IntPageCollectionsIndex_NumberDisplay::leaveEvent(QEvent*) {
    if (!selected)
        iconButton->SetState(2);
}
