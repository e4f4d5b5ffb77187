#include "CategoryTreeRowParts.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QVBoxLayout>

void CategoryTreeRowParts::Build(QWidget* row, const Look& look, const Fields& parts) {
    row->setFixedHeight(look.height);

    parts.layout = new QGridLayout(row);
    ZeroGridLayoutSpacing(parts.layout);
    parts.layout->setColumnStretch(0, 0);
    parts.layout->setColumnStretch(1, 1);
    parts.layout->setColumnStretch(2, 0);
    for (int r = 0; r < 3; ++r)
        parts.layout->setRowStretch(r, 0);

    parts.headWidget = new QWidget;
    parts.headWidget->setObjectName(QStringLiteral("head"));
    parts.headWidget->setFixedHeight(look.height);
    parts.headLayout = new QGridLayout(parts.headWidget);
    ZeroGridLayoutSpacing(parts.headLayout);
    parts.headLayout->setColumnMinimumWidth(1, 30);
    parts.headLayout->setColumnMinimumWidth(3, 5);

    parts.nameLabel = new QLabel;
    parts.nameLabel->setObjectName(QStringLiteral("name"));
    parts.nameLabel->setTextFormat(Qt::PlainText);
    parts.nameLabel->setFixedHeight(look.labelHeight);
    parts.nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    parts.nameLabel->setStyleSheet(look.nameStyle);

    parts.foldButton = new My_button_Style_B(2);
    parts.foldButton->setObjectName(QStringLiteral("fold"));
    parts.foldButton->SetImageFile(look.foldPicture);
    parts.foldButton->SetState(1);
    parts.foldButton->SetClickable(false);

    parts.headLayout->addWidget(parts.foldButton, 0, 1, Qt::AlignCenter);
    parts.headLayout->addWidget(parts.nameLabel, 0, 2);

    parts.childContainer = new QWidget;
    parts.childContainer->setObjectName(QStringLiteral("children"));
    parts.childLayout = new QVBoxLayout(parts.childContainer);
    ZeroBoxLayoutSpacing(parts.childLayout);
    parts.childContainer->hide();

    parts.layout->addWidget(parts.headWidget, 0, 1);
    parts.layout->addWidget(parts.childContainer, 2, 1);
}

int CategoryTreeRowParts::AddChildRows(QVBoxLayout* childLayout, const QList<MenuItemDataModel*>& children,
                                       const std::function<QWidget*(MenuItemDataModel*)>& makeRow,
                                       QList<QWidget*>& rows, QMutex& rowsMutex) {
    for (MenuItemDataModel* child : children) {
        QWidget* row = makeRow(child);
        childLayout->addWidget(row, 0, Qt::AlignTop);
        QMutexLocker lock(&rowsMutex);
        rows << row;
    }
    return int(children.size());
}
