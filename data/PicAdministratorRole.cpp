/*
 * Stores the administrator's factory in its RoleFactory slot and makes administrators from a copy
 * of it, or gives null.
 */
#include "PicAdministratorRole.h"
#include "RoleFactory.h"

void PicAdministratorRole::RegisterFactory(Factory factory) {
    RoleFactory<PicAdministratorRole>::Register(std::move(factory));
}

PicAdministratorRole* PicAdministratorRole::Create() {
    const Factory f = RoleFactory<PicAdministratorRole>::Get();
    return f ? f() : nullptr;
}
