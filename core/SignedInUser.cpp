/*
 * Answers who is signed in through one atomic pointer, loaded once per call so that the null check
 * and the call use the same source.
 */
#include "SignedInUser.h"

#include <atomic>

namespace {
std::atomic<const SignedInUser*> g_source{nullptr};
}

void SignedInUser::Register(const SignedInUser* source) {
    g_source.store(source);
}

int SignedInUser::UserId() {
    const SignedInUser* s = g_source.load();
    return s ? s->GetUserId() : 0;
}

QString SignedInUser::Account() {
    const SignedInUser* s = g_source.load();
    return s ? s->GetAccount() : QString();
}
