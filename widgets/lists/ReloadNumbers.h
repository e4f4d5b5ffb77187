#pragma once

#include <atomic>

// Numbers the reloads of a list, so that a load which a newer one has overtaken hands nothing back: its
// answer may come last, and must not replace what the user asked for after it.
//
// Start() runs where the reload is asked for (the GUI thread), before the worker starts; IsNewest() runs on
// the worker, under the lock that guards the swap of the list's entries, so a newer reload either has not
// started yet (and will replace the entries itself) or makes this one stale.
class ReloadNumbers {
public:
    // The number of a new reload; every earlier number is stale from now on. Never 0.
    int Start() { return ++m_newest; }
    bool IsNewest(int number) const { return number == m_newest.load(); }

private:
    std::atomic<int> m_newest{0};
};
