#include "CategoryTreeRowParts.h"
#include "LogWriter.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "TreeWalk.h"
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

std::vector<CategoryTreeRowParts::PlannedRow> CategoryTreeRowParts::PlanRows(MenuItemDataModel* root,
                                                                             const QString& list) {
    std::vector<PlannedRow> plan;
    if (!root)
        return plan;
    int cutLevels = 0;
    int widest = 0;
    // The children of an entry as far as a level shows them.
    const auto shown = [&cutLevels, &widest](const MenuItemDataModel* entry) {
        QList<MenuItemDataModel*> children = entry->GetChildren();
        if (children.size() > kMaxEntriesPerLevel) {
            ++cutLevels;
            widest = qMax(widest, int(children.size()));
            children.resize(kMaxEntriesPerLevel);
        }
        return children;
    };
    struct Above {
        int position = -1;
        int level = 0;
    };
    TreeWalk::DepthFirst(shown(root), Above{},
                         [&plan, &shown](MenuItemDataModel* entry, const Above& above,
                                         QList<MenuItemDataModel*>& children, Above& context) {
                             plan.push_back({entry, above.level + 1, above.position});
                             if (above.level + 1 >= kShownLevels)
                                 return TreeWalk::Next::Past;
                             children = shown(entry);
                             context = {int(plan.size()) - 1, above.level + 1};
                             return TreeWalk::Next::Into;
                         });
    if (cutLevels > 0)
        LogWriter::Instance()->Write(
            QStringLiteral("[CategoryTree] %1: %2 level(s) held more than %3 entries "
                           "(the widest %4); each shows its first %3")
                .arg(list)
                .arg(cutLevels)
                .arg(kMaxEntriesPerLevel)
                .arg(widest),
            2);
    return plan;
}

void CategoryTreeRowParts::AddChildRow(QVBoxLayout* childLayout, QWidget* row, QList<QWidget*>& rows,
                                       QMutex& rowsMutex) {
    childLayout->insertWidget(qMax(childLayout->count() - 1, 0), row, 0, Qt::AlignTop);
    QMutexLocker lock(&rowsMutex);
    rows << row;
}
