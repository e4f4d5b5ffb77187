// Linked into every program of the sanitizer build (cmake/Sanitize.cmake), before any other code of it runs.
//
// GCC links two runtimes for -fsanitize=address,undefined, each with its own copy of the sanitizers' common
// code and so its own report file. When UndefinedBehaviorSanitizer's runtime starts (at its first report, or
// at the first one a suppression mutes) it hands the log_path of UBSAN_OPTIONS to
// __sanitizer_set_report_path, a name both libraries define; the call lands in the address sanitizer's
// library, which comes first, and UndefinedBehaviorSanitizer's own reports stay on standard error, which
// tests throw away for many of their children. Here its own library's function is called, found through the
// library that defines its handlers, so that its reports go to files of their own whatever becomes of the
// process's standard error. (The address sanitizer's reports after a muted one go to files named "ubsan",
// in the same folder.)
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" void __ubsan_handle_type_mismatch_v1(void*, void*);

namespace {

// The last log_path in the options, as the runtime reads them (separators as its flag parser's).
std::string LogPathIn(const char* options) {
    std::string path;
    const char* p = options;
    while (*p) {
        const std::size_t skip = std::strspn(p, " ,:\t\r\n");
        p += skip;
        const std::size_t length = std::strcspn(p, " ,:\t\r\n");
        if (length > 9 && std::strncmp(p, "log_path=", 9) == 0)
            path.assign(p + 9, length - 9);
        p += length;
    }
    return path;
}

void SendUndefinedReportsToTheirFile() {
    const char* options = std::getenv("UBSAN_OPTIONS");
    if (!options)
        return;
    // Kept for the process's life; the runtime copies it all the same.
    static const std::string path = LogPathIn(options);
    if (path.empty() || path == "stderr" || path == "stdout")
        return;
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&__ubsan_handle_type_mismatch_v1), &info) || !info.dli_fname)
        return;
    void* runtime = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!runtime)
        return;
    // Looked up in that library first, so this is its own definition, not the one calls resolve to.
    using SetReportPath = void (*)(const char*);
    if (auto set = reinterpret_cast<SetReportPath>(dlsym(runtime, "__sanitizer_set_report_path")))
        set(path.c_str());
    dlclose(runtime);
}

// Before the constructors of everything else linked into the program; the runtimes have started by then.
__attribute__((constructor(101))) void SetUpReportPath() {
    SendUndefinedReportsToTheirFile();
}

} // namespace
