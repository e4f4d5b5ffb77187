/*
 * Lays out a details page for one model, with picture, name and description in a left column and a
 * thin line beside them. SetItem puts the cached thumbnail into the picture label, then starts a
 * detached worker that asks the data driver for the model's file list. The worker's reply is a
 * local string that ends with the thread, so nothing comes back to the page.
 */
#include "MainPageDownloadModel.h"

#include "Kiv_ModelLib_DataDriver.h"
#include "RetiredResources.h"
#include "ShowItemDataModel.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

#include <thread>

MainPageDownloadModel::MainPageDownloadModel(QWidget* owner) : QWidget(nullptr), owner(owner) {
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 318);
}

void MainPageDownloadModel::InitThisUI() {
    InitRetiredImages();
    SetBackgroundColor(this, 255, 255, 255, 0);
    pictureLabel = new QLabel;
    pictureLabel->setObjectName(QStringLiteral("picture"));
    nameCaption = new QLabel(QStringLiteral("名称："));
    name = new QLabel(QStringLiteral("名称名称名称名称名称"));
    name->setObjectName(QStringLiteral("name"));
    descriptionCaption = new QLabel(QStringLiteral("描述："));
    description = new QLabel(QStringLiteral("描述描述描述描述描述"));
    description->setObjectName(QStringLiteral("description"));
    separator = new QWidget;
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFixedWidth(1);
    SetBackgroundColor(separator, 27, 50, 128, 0);

    outerGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(outerGrid);
    // Columns 0 and 4 and rows 0 and 2 are 40-pixel margins. Column 1 takes the texts and picture,
    // column 2 the one-pixel line, and column 3 the spare width.
    outerGrid->setColumnMinimumWidth(0, 40);
    outerGrid->setColumnMinimumWidth(1, 250);
    outerGrid->setColumnStretch(3, 1);
    outerGrid->setColumnMinimumWidth(3, 10);
    outerGrid->setColumnMinimumWidth(4, 40);
    outerGrid->setRowMinimumHeight(0, 40);
    outerGrid->setRowStretch(1, 1);
    outerGrid->setRowMinimumHeight(2, 40);

    infoGrid = new QGridLayout;
    ZeroGridLayoutSpacing(infoGrid);
    infoGrid->setRowMinimumHeight(0, 250);
    infoGrid->setRowMinimumHeight(1, 40);
    infoGrid->setRowStretch(2, 1);
    infoGrid->setColumnMinimumWidth(0, 40);
    infoGrid->setColumnStretch(1, 1);
    // The picture spans the caption and value columns; its row of 250 pixels leaves room for the
    // 230-pixel thumbnail.
    infoGrid->addWidget(pictureLabel, 0, 0, 1, 2);
    infoGrid->addWidget(nameCaption, 1, 0);
    infoGrid->addWidget(name, 1, 1);
    infoGrid->addWidget(descriptionCaption, 2, 0);
    infoGrid->addWidget(description, 2, 1);

    // The inner grid was made without a parent; adding it here hands it to the outer grid and
    // makes its widgets children of this page.
    outerGrid->addLayout(infoGrid, 1, 1);
    outerGrid->addWidget(separator, 1, 2);
}

void MainPageDownloadModel::SetItem(ShowItemDataModel* item) {
    // A null item leaves the previous picture in place and sends no request.
    if (!item)
        return;
    const QString thumbnail = UiDriverManager::Instance()->GetPicLocalPath(item->GetThumbUrl());
    SetLabelPicture(pictureLabel, 230, 230, thumbnail, false);
    // The reply is not shown; the request goes out on a worker so that the window never waits for it.
    // The driver is made here, on the GUI thread, where its timers belong.
    const int modelId = item->GetId();
    Kiv_ModelLib_DataDriver* driver = Kiv_ModelLib_DataDriver::Instance();
    // The lambda copies the driver pointer and the id, not the item, so the item may be deleted
    // while the request runs. Nothing joins the thread, so the driver has to outlive the call.
    std::thread([driver, modelId] {
        QString reply;
        driver->ApiGetFileListByModelId(modelId, &reply);
    }).detach();
}

void MainPageDownloadModel::slot_refresh_ctg_list() {}
