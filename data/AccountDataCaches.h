#pragma once

#include <functional>

// What the drivers keep of the signed-in account's data (its projects, albums, tags, points, unread notices,
// collected models) and of the choices its pages passed them: each driver that keeps some registers, when it
// is made, the function that empties it, and the sign-out runs them all (AllDataDriverManager::
// ClearDriverCaches). A list of the next account that fails then shows its failure, never the last account's
// rows, and no choice of one session filters the next. Drivers live until the process ends, so a registered
// function stays valid. Any thread.
namespace AccountDataCaches {
void Register(std::function<void()> clear);
// Runs every registered function, in the order they were registered.
void ClearAll();
} // namespace AccountDataCaches
