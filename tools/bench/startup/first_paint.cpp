// Starts one program and reports, from the X server's own events, how long it took until its first window
// was mapped and until that window was first painted into: the time of the MapNotify and of the first
// DamageNotify of a mapped window, both from the moment before the program was started. Only the program's
// own windows count: a window is the program's when its _NET_WM_PID is the program's process id (and, with
// --title, when its _NET_WM_NAME is that title), so a window of any other client of the display is never
// taken for it. The program is then ended. Talks to the server through plain xcb; the DAMAGE requests are
// sent raw, so no library of the extension is needed.
// Usage: kiv-bench-first-paint [--timeout ms] [--title text] program [arguments...]
//        (the program's output goes to /dev/null)
// Prints "map <ms> paint <ms>" and exits 0, or exits 1 when no window of the program was painted in time.
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

extern char** environ;

namespace {

xcb_extension_t g_damage = {"DAMAGE", 0};

constexpr uint8_t kQueryVersion = 0;
constexpr uint8_t kCreate = 1;
constexpr uint8_t kReportNonEmpty = 3; // one event until the damage is subtracted

struct QueryVersionRequest {
    uint8_t major;
    uint8_t minor;
    uint16_t length;
    uint32_t clientMajor;
    uint32_t clientMinor;
};

struct CreateRequest {
    uint8_t major;
    uint8_t minor;
    uint16_t length;
    uint32_t damage;
    uint32_t drawable;
    uint8_t level;
    uint8_t pad[3];
};

struct DamageNotifyEvent {
    uint8_t responseType;
    uint8_t level;
    uint16_t sequence;
    uint32_t drawable;
    uint32_t damage;
    uint32_t timestamp;
    int16_t area[4];
    int16_t geometry[4];
};

template <typename Request> unsigned Send(xcb_connection_t* c, Request& request, uint8_t opcode, bool isVoid) {
    xcb_protocol_request_t info = {1, &g_damage, opcode, isVoid ? uint8_t(1) : uint8_t(0)};
    struct iovec vector[3];
    vector[2].iov_base = &request;
    vector[2].iov_len = sizeof request;
    return xcb_send_request(c, isVoid ? 0 : XCB_REQUEST_CHECKED, vector + 2, &info);
}

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Negotiates the version; the server answers DAMAGE requests only after that.
bool InitDamage(xcb_connection_t* c, uint8_t* firstEvent) {
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &g_damage);
    if (!ext || !ext->present)
        return false;
    *firstEvent = ext->first_event;
    QueryVersionRequest request{};
    request.clientMajor = 1;
    request.clientMinor = 1;
    const unsigned sequence = Send(c, request, kQueryVersion, false);
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(c, sequence, &error);
    free(error);
    free(reply);
    return reply != nullptr;
}

void WatchWindow(xcb_connection_t* c, xcb_window_t window) {
    CreateRequest request{};
    request.damage = xcb_generate_id(c);
    request.drawable = window;
    request.level = kReportNonEmpty;
    Send(c, request, kCreate, true);
    xcb_flush(c);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

// The window's property as bytes; empty when it has none.
std::string Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr);
    std::string value;
    if (reply && reply->type == type)
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     size_t(xcb_get_property_value_length(reply)));
    free(reply);
    return value;
}

// Whether a mapped top-level window belongs to the process (and has the title, when one is asked for).
bool IsProgramsWindow(xcb_connection_t* c, xcb_window_t window, pid_t pid, const char* title) {
    static const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    static const xcb_atom_t nameAtom = Atom(c, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const std::string owner = Property(c, window, pidAtom, XCB_ATOM_CARDINAL);
    uint32_t ownerPid = 0;
    if (owner.size() != sizeof ownerPid)
        return false;
    std::memcpy(&ownerPid, owner.data(), sizeof ownerPid);
    if (ownerPid != uint32_t(pid))
        return false;
    return !title || Property(c, window, nameAtom, utf8) == title;
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    double timeoutMs = 60000;
    const char* title = nullptr;
    while (first + 1 < argc && argv[first][0] == '-') {
        if (std::strcmp(argv[first], "--timeout") == 0)
            timeoutMs = std::atof(argv[first + 1]);
        else if (std::strcmp(argv[first], "--title") == 0)
            title = argv[first + 1];
        else
            break;
        first += 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--timeout ms] [--title text] program [arguments...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "first-paint: no X display\n");
        return 2;
    }
    uint8_t damageEvent = 0;
    if (!InitDamage(c, &damageEvent)) {
        std::fprintf(stderr, "first-paint: the X server has no DAMAGE extension\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the selection is in place

    const double start = NowMs();
    pid_t child = 0;
    // The program's own output would mix with the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&child, argv[first], &quiet, nullptr, argv + first, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "first-paint: %s does not start\n", argv[first]);
        return 2;
    }

    std::set<xcb_window_t> mapped;
    double mapMs = -1;
    double paintMs = -1;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (paintMs < 0 && NowMs() - start < timeoutMs) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                break;
            poll(&fd, 1, 20);
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                child = 0;
                break;
            }
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        const double at = NowMs() - start;
        if (type == XCB_CREATE_NOTIFY) {
            WatchWindow(c, reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            if (IsProgramsWindow(c, window, child, title)) {
                mapped.insert(window);
                if (mapMs < 0)
                    mapMs = at;
            }
        } else if (type == damageEvent) {
            if (mapped.count(reinterpret_cast<DamageNotifyEvent*>(event)->drawable))
                paintMs = at;
        }
        free(event);
    }
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    xcb_disconnect(c);
    if (paintMs < 0) {
        std::fprintf(stderr, "first-paint: no window of %s was painted\n", argv[first]);
        return 1;
    }
    std::printf("map %.1f paint %.1f\n", mapMs, paintMs);
    return 0;
}
