#pragma once

#include "SignedInUser.h"

#include <QString>

// A signed-in user the tests can change at will.
class FakeSignedInUser : public SignedInUser {
public:
    int userId = 0;
    QString account;
    int GetUserId() const override { return userId; }
    QString GetAccount() const override { return account; }
};
