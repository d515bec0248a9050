// Starts a window program and measures it from outside, as a user would see
// it: the time from starting the program to the first drawing into its
// window, and the program's peak resident memory. bench/startup.sh runs it
// for the converter and for the bare comparison window.
//
// Usage: first_paint TITLE SETTLE_MS PROGRAM [ARGUMENT...]
// Prints one line, "first_paint_ms=... mapped_ms=... peak_rss_kib=...
// cpu_ms=...", and exits 0 when the program showed the window, drew it and
// ended with 0. cpu_ms is the program's user and system time over its whole
// run, start, pause and close: less exact as a start-up figure, but less
// disturbed by other work on a shared machine than the wall-clock time.
//
// How the first paint is seen: before starting the program, this client
// asks the X server for the creation of every top-level window
// (SubstructureNotify on the root). For each new window it at once creates
// a DAMAGE object at the non-empty level, so the server sends one
// DamageNotify when something is first drawn into that window. Qt creates
// its windows with no background (it draws every pixel itself), so mapping
// draws nothing and the first damage is the program's own first frame. The
// first DamageNotify of a window with the given title ends the clock. The
// clock is CLOCK_MONOTONIC, read when the event is taken from the
// connection: event-driven, no polling interval, so the resolution is the
// delivery delay of one X event, well under a millisecond. The damage
// object is made while the program is still building its window, which
// takes milliseconds; a first frame drawn before it would be missed, and
// the run would end on the time-out with an error rather than a wrong time.
//
// Peak memory: after the first paint the program is left alone for
// SETTLE_MS milliseconds, then asked to close as a window manager would
// (WM_DELETE_WINDOW). Its maximum resident set size comes from wait4(), the
// same figure GNU time prints as %M.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kWindowTimeout = std::chrono::seconds(30);
constexpr auto kCloseTimeout = std::chrono::seconds(10);

[[noreturn]] void Fail(const char *message)
{
    std::fprintf(stderr, "first_paint: %s\n", message);
    std::exit(2);
}

double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
    if (!reply)
        Fail("cannot intern an atom");
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The window's title as the program set it (_NET_WM_NAME, UTF-8).
std::string Title(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t netWmName,
                  xcb_atom_t utf8String)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, netWmName, utf8String, 0, 1024),
            nullptr);
    if (!reply)
        return {};
    const std::string title(static_cast<const char *>(xcb_get_property_value(reply)),
                            xcb_get_property_value_length(reply));
    std::free(reply);
    return title;
}

// Asks the window to close, as a window manager's close button does.
void RequestClose(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t wmProtocols,
                  xcb_atom_t wmDeleteWindow)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = wmProtocols;
    message.data.data32[0] = wmDeleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

bool ChildEnded(pid_t child, int &status, rusage &usage)
{
    return wait4(child, &status, WNOHANG, &usage) == child;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fputs("usage: first_paint TITLE SETTLE_MS PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const std::string wantedTitle = argv[1];
    const auto settle = std::chrono::milliseconds(std::atoi(argv[2]));

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        Fail("cannot open the X display");
    // The program inherits nothing of this connection.
    fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);

    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present)
        Fail("the X server has no DAMAGE extension");
    // A client must announce its version before it uses the extension.
    std::free(xcb_damage_query_version_reply(connection,
                                             xcb_damage_query_version(connection,
                                                                      XCB_DAMAGE_MAJOR_VERSION,
                                                                      XCB_DAMAGE_MINOR_VERSION),
                                             nullptr));
    const uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the program starts.
    if (xcb_generic_error_t *error =
                xcb_request_check(connection,
                                  xcb_change_window_attributes_checked(
                                          connection, root, XCB_CW_EVENT_MASK, &rootEvents))) {
        std::free(error);
        Fail("cannot watch the root window");
    }
    const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8String = Atom(connection, "UTF8_STRING");
    const xcb_atom_t wmProtocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t wmDeleteWindow = Atom(connection, "WM_DELETE_WINDOW");

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        Fail("cannot fork");
    if (child == 0) {
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
    }

    std::map<xcb_window_t, Clock::time_point> mappedAt;
    xcb_window_t window = XCB_WINDOW_NONE;
    Clock::time_point painted;
    int status = 0;
    rusage usage {};
    pollfd connectionReady {xcb_get_file_descriptor(connection), POLLIN, 0};
    while (window == XCB_WINDOW_NONE) {
        if (ChildEnded(child, status, usage))
            Fail("the program ended before it drew a window with that title");
        if (Clock::now() - start > kWindowTimeout) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            Fail("the program drew no window with that title in time");
        }
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                Fail("the X connection broke");
            poll(&connectionReady, 1, 10);
            continue;
        }
        const Clock::time_point now = Clock::now();
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (created->parent == root) {
                xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            mappedAt.emplace(reinterpret_cast<xcb_map_notify_event_t *>(event)->window, now);
        } else if (type == damageNotify) {
            const xcb_window_t drawn =
                    reinterpret_cast<xcb_damage_notify_event_t *>(event)->drawable;
            if (Title(connection, drawn, netWmName, utf8String) == wantedTitle) {
                window = drawn;
                painted = now;
            }
        }
        // Errors (type 0) are windows that vanished before their damage
        // object was made: the program's short-lived helpers.
        std::free(event);
    }
    std::this_thread::sleep_for(settle);
    RequestClose(connection, window, wmProtocols, wmDeleteWindow);
    const Clock::time_point closing = Clock::now();
    while (!ChildEnded(child, status, usage)) {
        if (Clock::now() - closing > kCloseTimeout) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            Fail("the program did not close when asked");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    xcb_disconnect(connection);

    const auto mapped = mappedAt.find(window);
    const double cpuMilliseconds =
            static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("first_paint_ms=%.2f mapped_ms=%.2f peak_rss_kib=%ld cpu_ms=%.1f\n",
                MillisecondsBetween(start, painted),
                mapped == mappedAt.end() ? -1.0 : MillisecondsBetween(start, mapped->second),
                usage.ru_maxrss, cpuMilliseconds);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "first_paint: the program ended with status %d\n", status);
        return 1;
    }
    return 0;
}
