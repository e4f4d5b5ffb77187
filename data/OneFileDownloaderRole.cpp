/*
 * Hands the downloader's factory to the RoleFactory slot of this role and makes each downloader by
 * calling a copy of it outside the lock.
 */
#include "OneFileDownloaderRole.h"
#include "RoleFactory.h"

void OneFileDownloaderRole::RegisterFactory(Factory factory) {
    RoleFactory<OneFileDownloaderRole>::Register(std::move(factory));
}

OneFileDownloaderRole* OneFileDownloaderRole::Create() {
    const Factory f = RoleFactory<OneFileDownloaderRole>::Get();
    return f ? f() : nullptr;
}

bool OneFileDownloaderRole::Registered() {
    return static_cast<bool>(RoleFactory<OneFileDownloaderRole>::Get());
}
