// Does one thing that each sanitizer must report, for tools/sanitizer/check-reports:
//   null-store     writes through a null pointer (UndefinedBehaviorSanitizer)
//   heap-overflow  writes one byte past a block of the heap (AddressSanitizer)
//   leak           loses a block of the heap (LeakSanitizer, at the end)
#include <cstdlib>
#include <cstring>

namespace {

// Out of line, with an index the compiler cannot see, so that the address sanitizer is the one to catch it.
__attribute__((noinline)) void Put(char* block, int index) {
    block[index] = 1;
}

void* volatile g_kept = nullptr;

// Out of line, so that no register of main still holds the block when the program ends.
__attribute__((noinline)) void Lose() {
    g_kept = std::malloc(64);
    g_kept = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "null-store") == 0) {
        int* volatile target = nullptr;
        *target = 42;
        return 0;
    }
    if (std::strcmp(mode, "heap-overflow") == 0) {
        char* block = static_cast<char*>(std::malloc(8));
        Put(block, argc + 6);
        std::free(block);
        return 0;
    }
    if (std::strcmp(mode, "leak") == 0) {
        Lose();
        return 0;
    }
    return 2;
}
