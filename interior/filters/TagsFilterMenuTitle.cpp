/*
 * Shows one chosen filter tag as a framed caption that can be dismissed. Slot_UpdateTitleValue
 * drives it: a real choice sets the text, fits the width and shows the label, while an empty value
 * or one containing "全部" hides it. The delete button hides it too and emits signal_clear_choose,
 * leaving the choice itself to the receiver.
 */
#include "TagsFilterMenuTitle.h"
#include "InteriorResources.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
const QString kFrameStyle =
    QStringLiteral(".QLabel{background-color:transparent;border:1px solid rgb(73,87,102);}");
} // namespace

TagsFilterMenuTitle::TagsFilterMenuTitle(QWidget* parent) : QLabel(parent), parentWidget(parent) {
    InitInteriorImages();
    setFixedSize(90, 24);

    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("titleText"));
    // Tag names come from the service: shown as they are.
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setContentsMargins(2, 0, 0, 0);
    textLabel->setStyleSheet(QStringLiteral("color:rgb(134,141,149);font:12px;"));

    deleteButton = new My_button(2, this);
    deleteButton->setObjectName(QStringLiteral("titleDelete"));
    deleteButton->SetImageFile(QStringLiteral(":images/kiv_interior/main/mbtn_del.png"));

    frameLabel = new QLabel(this);
    frameLabel->setObjectName(QStringLiteral("titleFrame"));
    frameLabel->setStyleSheet(kFrameStyle);

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    for (int column = 0; column <= 6; ++column)
        grid->setColumnStretch(column, 0);
    grid->setColumnMinimumWidth(0, 5);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(5, 23);
    grid->setColumnMinimumWidth(6, 10);
    // The frame spans columns 0 to 5, so the 10 pixels of column 6 stay outside it on the right.
    grid->addWidget(frameLabel, 0, 0, 1, 6);
    grid->addWidget(textLabel, 0, 3);
    grid->addWidget(deleteButton, 0, 5);
    // The frame was created later and covers the same cells; without this it would lie over the
    // button.
    deleteButton->raise();

    connect(deleteButton, &My_button::clicked, this, &TagsFilterMenuTitle::slot_del_button_clicked);
}

QString TagsFilterMenuTitle::GetText() const {
    return textLabel->text();
}

void TagsFilterMenuTitle::Slot_UpdateTitleValue(QString name, QString value) {
    // Hiding leaves the text as it was, so GetText still returns the last tag shown.
    if (value.isEmpty() || value.contains(QStringLiteral("全部"))) {
        hide();
        return;
    }
    textLabel->setText(QStringLiteral("%1 %2").arg(name, value));
    // 12 pixels a character plus 50 for the fixed columns and spacing: a name of 2 and a value of
    // 3 characters give 5 * 12 + 50 = 110.
    setFixedWidth(int(value.size() + name.size()) * 12 + 50);
    show();
}

void TagsFilterMenuTitle::slot_del_button_clicked() {
    hide();
    emit signal_clear_choose();
}

void TagsFilterMenuTitle::enterEvent(QEnterEvent*) {
    frameLabel->setStyleSheet(
        QStringLiteral(".QLabel{background-color:transparent;border:1px solid rgb(164,171,179);}"));
}

void TagsFilterMenuTitle::leaveEvent(QEvent*) {
    frameLabel->setStyleSheet(
        QStringLiteral(".QLabel{background-color:transparent;border:1px solid rgb(73,87,102 );}"));
}
