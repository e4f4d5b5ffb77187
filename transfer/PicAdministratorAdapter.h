#pragma once

#include "MyPicAdministrator.h"
#include "PicAdministratorRole.h"

// Gives the data layer the client's thumbnail cache through its role.
class PicAdministratorAdapter : public PicAdministratorRole {
public:
    void Start() override;
    QObject* Receiver() override;

private:
    MyPicAdministrator administrator;
};
