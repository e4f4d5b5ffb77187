/*
 * Keeps the registered chooser in one atomic pointer.
 */
#include "IF_FileChooser.h"

#include <atomic>

namespace {
std::atomic<IF_FileChooser*> s_chooser{nullptr};
} // namespace

IF_FileChooser::~IF_FileChooser() {
    IF_FileChooser* self = this;
    // Clears only its own registration: a chooser registered later stays.
    s_chooser.compare_exchange_strong(self, nullptr);
}

void IF_FileChooser::Register(IF_FileChooser* chooser) {
    s_chooser.store(chooser);
}

IF_FileChooser* IF_FileChooser::Registered() {
    return s_chooser.load();
}
