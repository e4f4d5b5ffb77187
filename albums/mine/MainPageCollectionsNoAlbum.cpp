#include "MainPageCollectionsNoAlbum.h"
#include "SelectPagesBar.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

MainPageCollectionsNoAlbum::MainPageCollectionsNoAlbum(QWidget* parent) : QWidget(parent), owner(parent) {
    InitThisUI();
}

void MainPageCollectionsNoAlbum::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);
    table = new QWidget(this);
    table->setObjectName(QStringLiteral("modelTable"));
    noResultLabel = new QLabel(this);
    noResultLabel->setObjectName(QStringLiteral("noResultLabel"));
    SetLabelPicture(noResultLabel, 411, 117, QStringLiteral(":/images/kiv/others/pic_no_search_result.png"),
                    true);
    noResultLabel->hide();
    pageBar = new SelectPagesBar(300, 3, this);
    pageBar->setObjectName(QStringLiteral("pageBar"));
    pageBar->setGeometry(12, 613, 765, 30);
    pageBar->raise();
    pageBar->SetPageCount(1);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setColumnMinimumWidth(0, 10);
    layout->setColumnStretch(1, 1);
    layout->setRowMinimumHeight(0, 48);
    headerLayout = new QGridLayout();
    layout->addLayout(headerLayout, 0, 1, Qt::AlignLeft);
    layout->setRowMinimumHeight(3, 8);
    layout->setRowStretch(4, 1);
    layout->addWidget(table, 4, 1);
    layout->addWidget(noResultLabel, 4, 1, Qt::AlignCenter);
}

void MainPageCollectionsNoAlbum::SetServerMode() {
    mode = 0;
}

void MainPageCollectionsNoAlbum::SetLocalMode() {
    mode = 1;
}

void MainPageCollectionsNoAlbum::Reload() {}

void MainPageCollectionsNoAlbum::slot_item_clicked(int modelId, QString file) {
    UiDriverManager::Instance()->Slot_DownloadSkpFile(31603, modelId, file, 1);
}

void MainPageCollectionsNoAlbum::slot_item_Finishedloading(int, bool) {}

void MainPageCollectionsNoAlbum::slot_no_result(bool none) {
    noResultLabel->setVisible(none);
    table->setHidden(none);
}

void MainPageCollectionsNoAlbum::Slot_SelectBarNeedChange(int page, int pageCount) {
    pageBar->SetPageCount(pageCount);
    pageBar->SetCurrentPage(page, false);
}

void MainPageCollectionsNoAlbum::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pageBar->setGeometry(12, height() - pageBar->height(), width() - 50, 30);
}
