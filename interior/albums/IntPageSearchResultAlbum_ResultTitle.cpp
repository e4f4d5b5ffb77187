/*
 * Shows one line of grey text above a grid, with a search breadcrumb as the default until SetTitle
 * replaces it. The label holds the only copy, so GetTitle reads back exactly what was set.
 */
#include "IntPageSearchResultAlbum_ResultTitle.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

IntPageSearchResultAlbum_ResultTitle::IntPageSearchResultAlbum_ResultTitle(QWidget* parent) : QWidget(parent) {
    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // Markup in a title is shown as typed.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setStyleSheet(QStringLiteral("color:rgb(130,138,148);font:12px;"));
    titleLabel->setText(QStringLiteral("搜索结果 > 精选集 > 共有 "));
    grid->addWidget(titleLabel, 0, 0);
}

void IntPageSearchResultAlbum_ResultTitle::SetTitle(const QString& text) {
    titleLabel->setText(text);
}

QString IntPageSearchResultAlbum_ResultTitle::GetTitle() const {
    return titleLabel->text();
}
