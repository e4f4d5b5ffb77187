/*
 * Keeps the worker factory in RoleFactory; Create fetches it on each call and runs it.
 */
#include "AlbumUploaderRole.h"
#include "RoleFactory.h"

void AlbumUploaderRole::RegisterFactory(Factory factory) {
    RoleFactory<AlbumUploaderRole>::Register(std::move(factory));
}

AlbumUploaderRole* AlbumUploaderRole::Create() {
    const Factory f = RoleFactory<AlbumUploaderRole>::Get();
    return f ? f() : nullptr;
}
