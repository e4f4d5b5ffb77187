#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The one walk over a tree of categories (or anything shaped like one): depth first, each entry before its
// children, with a stack of its own rather than a call per level, so that a chain of any length cannot
// exhaust the thread's stack.
namespace TreeWalk {

// What a visit has the walk do next.
enum class Next {
    Into, // the children the visit handed over come next, before the entry's next sibling
    Past, // on to the next sibling; nothing below the entry is visited
    End,  // the walk ends here
};

// Visits every entry of `roots` and below, depth first, children in the order given.
//
// `Children` is a list of entries with size() and operator[] (std::vector, QList, or a view of one's own);
// `Context` is what the entries of one list share from the entry above them (the node made for it, say).
// The visit is called once per entry as
//     Next visit(const Entry& entry, const Context& parent, Children& children, Context& context)
// with the context of the list the entry is in; to go below the entry it fills `children` (and `context`,
// which they will get as `parent`) and returns Into. The references it gets stay valid for the whole call;
// the stack grows only after the visit returns, so nothing here refers into it across a push.
//
// Returns false when a visit ended the walk, true when every entry was visited.
template <typename Children, typename Context, typename Visit>
bool DepthFirst(Children roots, Context rootContext, Visit&& visit) {
    struct Level {
        Children entries;
        Context context;
        std::size_t next;
    };
    std::vector<Level> levels;
    levels.push_back(Level{std::move(roots), std::move(rootContext), 0});
    while (!levels.empty()) {
        Level& top = levels.back();
        if (top.next >= std::size_t(top.entries.size())) {
            levels.pop_back();
            continue;
        }
        const std::size_t index = top.next++;
        Children children{};
        Context context{};
        const Next next =
            visit(std::as_const(top.entries)[index], std::as_const(top.context), children, context);
        // `top` is not used past this point: the push may move every level.
        if (next == Next::End)
            return false;
        if (next == Next::Into && children.size() > 0)
            levels.push_back(Level{std::move(children), std::move(context), 0});
    }
    return true;
}

} // namespace TreeWalk
