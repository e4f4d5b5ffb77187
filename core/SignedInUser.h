#pragma once

#include <QString>

// Who is signed in, as the local store needs it for the per-user rows of its tables. The sign-in driver
// lives in a library above this one; it implements this and registers itself once it exists.
class SignedInUser {
public:
    virtual ~SignedInUser() = default;
    virtual int GetUserId() const = 0;
    virtual QString GetAccount() const = 0;

    // The registered source is not owned; null unregisters.
    static void Register(const SignedInUser* source);
    // 0 and an empty account while nobody is registered.
    static int UserId();
    static QString Account();
};
