#pragma once

#include "ShowItemDataModel.h"

#include <QString>
#include <QWidget>

// The layer over an edition's pages (page 99998) that shows popup forms by key name, creating each form on
// first use, and the model detail popup. It connects the page manager's
// Signal_ShowFormOnFrontLevelByKeyName(QString,QString) to its slot of that name itself.
class IF_FrontLevelWidgetsContainer : public QWidget {
    Q_OBJECT
public:
    explicit IF_FrontLevelWidgetsContainer(QWidget* parent = nullptr) : QWidget(parent) {}

public slots:
    // Shows the form registered under the key with the argument and hides the other forms.
    virtual void Slot_ShowFormOnFrontLevelByKeyName(QString key, QString argument) = 0;
    // Shows the container with the detail popup and passes the values on.
    virtual void Slot_LoadDetailImage(QString pictureUrl, QString name) = 0;
    virtual void Slot_LoadDetailImageAndDownload(ShowItemDataModel& item) = 0;
};
