#include "IntUi_FilterMenuTitle.h"

#include "My_button.h"
#include "BrowseResources.h"
#include "UiHelpers.h"

#include <QGridLayout>

IntUi_FilterMenuTitle::IntUi_FilterMenuTitle(QWidget* parent) : QLabel(parent), parentWidget(parent) {
    InitBrowseResources();
    setFixedSize(85, 17);

    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("chipText"));
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setContentsMargins(2, 0, 0, 0);
    textLabel->setStyleSheet(QStringLiteral("color:rgb(134,141,149);font:12px;"));
    textLabel->setText(QStringLiteral("XX：XX"));

    deleteButton = new My_button(2, this);
    deleteButton->setObjectName(QStringLiteral("chipDelete"));
    deleteButton->SetImageFile(QStringLiteral(":images/kiv_interior/main/mbtn_del.png"));

    frameLabel = new QLabel(this);
    frameLabel->setObjectName(QStringLiteral("chipFrame"));
    frameLabel->setStyleSheet(
        QStringLiteral(".QLabel{background-color:transparent;border:1px solid rgb(73,87,102);}"));

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnMinimumWidth(0, 10);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 0);
    grid->setColumnMinimumWidth(3, 11);
    grid->addWidget(frameLabel, 0, 1, 1, 3);
    grid->addWidget(textLabel, 0, 1);
    grid->addWidget(deleteButton, 0, 3);
    deleteButton->raise();

    connect(deleteButton, &My_button::clicked, this, &IntUi_FilterMenuTitle::slot_del_button_clicked);
}

QString IntUi_FilterMenuTitle::GetText() const {
    return textLabel->text();
}

void IntUi_FilterMenuTitle::Slot_UpdateTitleValue(QString title, QString value) {
    textLabel->setText(QStringLiteral("%1：%2").arg(title, value));
    setFixedWidth(12 * int(title.size() + value.size()) + 39);
    show();
}

void IntUi_FilterMenuTitle::slot_del_button_clicked() {
    hide();
    emit signal_clear_choose();
}
