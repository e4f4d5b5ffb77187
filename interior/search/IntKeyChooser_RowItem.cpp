/*
 * Shows one scope's text and changes its own background as the pointer enters and leaves. The
 * click itself is handled by the Clickable_QLabel base.
 */
#include "IntKeyChooser_RowItem.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

IntKeyChooser_RowItem::IntKeyChooser_RowItem(QWidget* list) : Clickable_QLabel(list), ownerList(list) {
    setFixedHeight(20);
    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("scopeText"));
    textLabel->setStyleSheet(QStringLiteral("background-color:transparent;color:rgb(51,51,51);font:12px;"));
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    // The two empty columns indent the text by 6 + 5 = 11 pixels, as the chooser does with its
    // first column.
    layout->setColumnMinimumWidth(0, 6);
    layout->setColumnMinimumWidth(1, 5);
    layout->setColumnStretch(0, 0);
    layout->setColumnStretch(1, 0);
    layout->setColumnStretch(2, 1);
    layout->addWidget(textLabel, 0, 2, Qt::AlignVCenter);
}

void IntKeyChooser_RowItem::SetItem(int id, const QString& text) {
    // The id is kept here for GetId and also given to the base; the two must stay equal.
    scopeId = id;
    SetId(id);
    textLabel->setText(text);
}

QString IntKeyChooser_RowItem::GetText() const {
    return textLabel->text();
}

void IntKeyChooser_RowItem::enterEvent(QEnterEvent* event) {
    Clickable_QLabel::enterEvent(event);
    // The leading dot limits the rule to this exact class, so the text label inside gets no border
    // or background from it.
    setStyleSheet(QStringLiteral(".IntKeyChooser_RowItem{background:rgb(186,196,198);border: 1px solid rgb(186,196,198); }"));
}

void IntKeyChooser_RowItem::leaveEvent(QEvent* event) {
    Clickable_QLabel::leaveEvent(event);
    setStyleSheet(QStringLiteral(".IntKeyChooser_RowItem{background:transparent;}"));
}
