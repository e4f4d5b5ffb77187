/*
 * Keeps the registered page host in one atomic pointer.
 */
#include "IF_UiPageHost.h"

#include <atomic>

namespace {
std::atomic<IF_UiPageHost*> s_host{nullptr};
} // namespace

IF_UiPageHost::~IF_UiPageHost() {
    IF_UiPageHost* self = this;
    // Clears the registration only if it still names this host, so a later one stays.
    s_host.compare_exchange_strong(self, nullptr);
}

void IF_UiPageHost::Register(IF_UiPageHost* host) {
    s_host.store(host);
}

IF_UiPageHost* IF_UiPageHost::Registered() {
    return s_host.load();
}
