/*
 * Hands out downloaders through a registered factory, so callers need not know the class that does
 * the work.
 */
#include "LoopDownloaderRole.h"
#include "RoleFactory.h"

void LoopDownloaderRole::RegisterFactory(Factory factory) {
    RoleFactory<LoopDownloaderRole>::Register(std::move(factory));
}

LoopDownloaderRole* LoopDownloaderRole::Create(Kind kind, int workers, int timeoutSeconds) {
    // Calling an empty std::function would throw, hence the test.
    const Factory f = RoleFactory<LoopDownloaderRole>::Get();
    return f ? f(kind, workers, timeoutSeconds) : nullptr;
}
