/*
 * Shows an icon and a text in one clickable row and switches three things together as the pointer
 * enters and leaves: the row's background, the text's sheet and the icon frame. SetItem gives the
 * row its content and the id that its click reports.
 */
#include "UiCollectionOpenEditButton_RowItem.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kTextStyle = QStringLiteral("background-color:transparent;color:rgb(174,178,183);font:12px;");
const QString kTextHoverStyle =
    QStringLiteral("background-color:transparent;color:rgb(255,255,255);font:12px;");
} // namespace

UiCollectionOpenEditButton_RowItem::UiCollectionOpenEditButton_RowItem(QWidget* list)
    : Clickable_QLabel(list), owner(list) {
    setFixedHeight(30);
    iconButton = new My_button_Style_B(2, this);
    // The object names let a style sheet or a lookup find the parts of a row.
    iconButton->setObjectName(QStringLiteral("optionIcon"));
    // The whole row is the button: a press on the icon is the row's press.
    iconButton->setAttribute(Qt::WA_TransparentForMouseEvents);

    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("optionText"));
    textLabel->setAlignment(Qt::AlignVCenter);
    textLabel->setStyleSheet(kTextStyle);

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    // The icon is centred in a 26 px column and a 9 px gap follows, so the texts of all rows start
    // at the same x of 35, provided the icon is no wider than its column.
    grid->setColumnMinimumWidth(0, 26);
    grid->setColumnStretch(0, 0);
    grid->setColumnMinimumWidth(1, 9);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(2, 1);
    grid->addWidget(iconButton, 0, 0, Qt::AlignCenter);
    grid->addWidget(textLabel, 0, 2);
}

void UiCollectionOpenEditButton_RowItem::SetItem(int id, const QString& text, const QString& picture) {
    // The id is kept by the base class, whose Iclicked signal the list connects to.
    SetId(id);
    textLabel->setText(text);
    iconButton->SetImageFile(picture);
}

QString UiCollectionOpenEditButton_RowItem::GetText() const {
    return textLabel->text();
}

int UiCollectionOpenEditButton_RowItem::GetIconState() const {
    return iconButton->GetState();
}

void UiCollectionOpenEditButton_RowItem::enterEvent(QEnterEvent*) {
    // The leading dot limits the rule to this exact class, so the label and the icon inside do not
    // take the dark background.
    setStyleSheet(QStringLiteral(".UiCollectionOpenEditButton_RowItem{background:rgb(38,52,66);}"));
    textLabel->setStyleSheet(kTextHoverStyle);
    // Frame 2 is the highlighted one here, the reverse of the Interior counters, where it is frame
    // 1.
    iconButton->SetState(2);
}

void UiCollectionOpenEditButton_RowItem::leaveEvent(QEvent*) {
    setStyleSheet(QStringLiteral(".UiCollectionOpenEditButton_RowItem{background:transparent;}"));
    textLabel->setStyleSheet(kTextStyle);
    iconButton->SetState(1);
}
