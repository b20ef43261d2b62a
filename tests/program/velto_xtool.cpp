// velto-xtool: drives a program's window under an X server without a window manager (Xvfb), as
// a person at the keyboard would: close a window the way a window manager does, give it the
// keyboard focus, type text and press keys through the XTEST extension.
//
//   velto-xtool close <window id>     WM_DELETE_WINDOW to the window
//   velto-xtool focus <window id>     raise the window and give it the input focus
//   velto-xtool type <text>           type text (UTF-8) into the window that has the focus
//   velto-xtool key <key>...          press keys by X keysym name: Tab, Return, shift+Tab, ctrl+a
//   velto-xtool drag <x1> <y1> <x2> <y2> [<hold ms>]
//                                     press at x1 y1 (screen), move to x2 y2 and release there;
//                                     with hold ms, the press is held that long first (a long
//                                     press that picks something up)
//   velto-xtool resize <window id> <width> <height>
//                                     moves the window to the screen's corner at that size, as
//                                     a window manager does when the person resizes it
//   velto-xtool settle <window id> <seconds>
//                                     wait until the window has handled what came before and its
//                                     picture stays still, for at most the seconds given
//   velto-xtool sync <window id>      one round trip to the window: returns once it has taken the
//                                     clicks and keys sent before (fails after 10 s without one)
//   velto-xtool cover <window id> <stop file>
//                                     maps a plain window over the whole window, as another
//                                     program's window would lie over it, and keeps it there until
//                                     the stop file exists
//   velto-xtool ping <window id> <stop file>
//                                     round trips to the window one after another until the stop
//                                     file exists: a line per answer, "<ms since the epoch, when
//                                     sent> <round trip in ms>"; fails when one goes unanswered
//                                     for 10 s
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A pause after each key, as a typist leaves, so that the program sees one key at a time.
constexpr auto kKeyPause = 15ms;
// A client reads the new keyboard map when it handles the change; the spare key keeps its
// character until the client has had time to translate the key with it.
constexpr auto kRemapPause = 500ms;

int usage()
{
    std::fprintf(stderr, "usage: velto-xtool close|focus <window id>\n"
                         "       velto-xtool click <window id> <x> <y>\n"
                         "       velto-xtool wheel <window id> <x> <y> <steps, down when above 0>\n"
                         "       velto-xtool type <text>\n"
                         "       velto-xtool key <keysym>[+<keysym>...]...\n"
                         "       velto-xtool click-at <x> <y> [<button>]\n"
                         "       velto-xtool drag <x1> <y1> <x2> <y2> [<hold ms>]\n"
                         "       velto-xtool resize <window id> <width> <height>\n"
                         "       velto-xtool settle <window id> <seconds>\n"
                         "       velto-xtool sync <window id>\n"
                         "       velto-xtool ping <window id> <stop file>\n"
                         "       velto-xtool cover <window id> <stop file>\n"
                         "       velto-xtool minimize|restore <window id>\n");
    return 2;
}

std::optional<Window> windowId(const char *text)
{
    char *end = nullptr;
    const unsigned long window = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || window == 0) {
        std::fprintf(stderr, "velto-xtool: not a window id: %s\n", text);
        return std::nullopt;
    }
    return window;
}

int closeWindow(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return sent ? 0 : 1;
}

// There is no window manager under the test X server, so this does what one does when it
// iconifies or restores a window: the ICCCM state on the window and the window (un)mapped. The
// program sees the same events as under a desktop's window manager.
int setIconic(Display *display, Window window, bool iconic)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const long state[2] = {iconic ? IconicState : NormalState, 0};
    XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(state), 2);
    if (iconic)
        XUnmapWindow(display, window);
    else
        XMapWindow(display, window);
    XSync(display, False);
    return 0;
}

int focusWindow(Display *display, Window window)
{
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    if (focused != window) {
        std::fprintf(stderr, "velto-xtool: the window did not take the focus\n");
        return 1;
    }
    return 0;
}

// A left click at a point of the window (its own coordinates), as a pointer would make it; with
// steps, that many turns of the wheel there instead (down when above 0).
int clickWindow(Display *display, Window window, int x, int y, int steps = 0)
{
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                               &child)) {
        std::fprintf(stderr, "velto-xtool: the window is not on the screen\n");
        return 1;
    }
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(50ms);
    for (int turn = 0; turn < std::abs(steps); ++turn) {
        const unsigned int button = steps > 0 ? 5 : 4;
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(30ms);
    }
    if (steps != 0)
        return 0;
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(50ms);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    return 0;
}

void press(Display *display, KeyCode code, bool down)
{
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    XSync(display, False);
}

// Presses and releases keysym with the modifier keys given, taking Shift when the keysym sits
// on the key's shifted level. A keysym that no key carries on those levels is put on a spare key
// for the time of the press.
bool strike(Display *display, KeySym keysym, const std::vector<KeyCode> &modifiers)
{
    KeyCode code = XKeysymToKeycode(display, keysym);
    bool shift = false;
    int spare = 0;
    if (code != 0 && XkbKeycodeToKeysym(display, code, 0, 0) != keysym) {
        // Only the plain and the shifted level are reached here.
        shift = XkbKeycodeToKeysym(display, code, 0, 1) == keysym;
        if (!shift)
            code = 0;
    }
    if (code == 0) {
        int low = 0;
        int high = 0;
        XDisplayKeycodes(display, &low, &high);
        for (int candidate = high; candidate >= low && spare == 0; --candidate) {
            if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(candidate), 0, 0) == NoSymbol)
                spare = candidate;
        }
        if (spare == 0)
            return false;
        KeySym both[2] = {keysym, keysym};
        XChangeKeyboardMapping(display, spare, 2, both, 1);
        XSync(display, False);
        std::this_thread::sleep_for(kRemapPause);
        code = static_cast<KeyCode>(spare);
    }
    const KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
    for (const KeyCode modifier : modifiers)
        press(display, modifier, true);
    if (shift)
        press(display, shiftCode, true);
    press(display, code, true);
    press(display, code, false);
    if (shift)
        press(display, shiftCode, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        press(display, *it, false);
    if (spare != 0) {
        std::this_thread::sleep_for(kRemapPause);
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(display, spare, 2, none, 1);
        XSync(display, False);
    }
    std::this_thread::sleep_for(kKeyPause);
    return true;
}

// The code points of UTF-8 text; nothing when it is not valid UTF-8.
std::optional<std::vector<char32_t>> codePoints(std::string_view text)
{
    std::vector<char32_t> result;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80         ? 1
                           : (byte >> 5) == 6  ? 2
                           : (byte >> 4) == 14 ? 3
                           : (byte >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        char32_t point = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        result.push_back(point);
        i += length;
    }
    return result;
}

int typeText(Display *display, const char *text)
{
    const auto points = codePoints(text);
    if (!points) {
        std::fprintf(stderr, "velto-xtool: the text is not UTF-8\n");
        return 2;
    }
    for (const char32_t point : *points) {
        if (point < 0x20 || point == 0x7F) {
            std::fprintf(stderr, "velto-xtool: type takes printable text; use key for others\n");
            return 2;
        }
        // Latin-1 characters are their own keysyms; the rest of Unicode sits at 0x01000000.
        const KeySym keysym = point < 0x100 ? point : 0x01000000 | point;
        if (!strike(display, keysym, {})) {
            std::fprintf(stderr, "velto-xtool: no key can type U+%04X\n",
                         static_cast<unsigned>(point));
            return 1;
        }
    }
    return 0;
}

// A click of a mouse button (1 left, 3 right) at a point of the screen, in the root window's
// coordinates.
int clickAtPoint(Display *display, int x, int y, unsigned int button)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(50ms);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(50ms);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
    return 0;
}

// A press at (x1, y1), a move in small steps to (x2, y2) and the release there: a finger's drag.
// hold: how long the press rests before the pointer moves.
int dragBetween(Display *display, int x1, int y1, int x2, int y2,
                std::chrono::milliseconds hold = 0ms)
{
    constexpr int kSteps = 12;
    XTestFakeMotionEvent(display, -1, x1, y1, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(50ms);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(hold);
    for (int i = 1; i <= kSteps; ++i) {
        std::this_thread::sleep_for(30ms);
        XTestFakeMotionEvent(display, -1, x1 + (x2 - x1) * i / kSteps, y1 + (y2 - y1) * i / kSteps,
                             CurrentTime);
        XSync(display, False);
    }
    std::this_thread::sleep_for(50ms);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    return 0;
}

// One key with optional modifiers, "shift+Tab": the keysyms by name, the last one struck.
int pressKey(Display *display, const std::string &spec)
{
    std::vector<KeySym> keysyms;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = spec.find('+', start + 1);
        std::string name = spec.substr(start, plus == std::string::npos ? plus : plus - start);
        static const std::pair<const char *, const char *> kAliases[] = {
            {"shift", "Shift_L"}, {"ctrl", "Control_L"}, {"alt", "Alt_L"}};
        for (const auto &[alias, keysymName] : kAliases) {
            if (name == alias)
                name = keysymName;
        }
        const KeySym keysym = XStringToKeysym(name.c_str());
        if (keysym == NoSymbol) {
            std::fprintf(stderr, "velto-xtool: unknown key: %s\n", name.c_str());
            return 2;
        }
        keysyms.push_back(keysym);
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    std::vector<KeyCode> modifiers;
    for (std::size_t i = 0; i + 1 < keysyms.size(); ++i) {
        const KeyCode code = XKeysymToKeycode(display, keysyms[i]);
        if (code == 0) {
            std::fprintf(stderr, "velto-xtool: no key for a modifier of %s\n", spec.c_str());
            return 1;
        }
        modifiers.push_back(code);
    }
    if (!strike(display, keysyms.back(), modifiers)) {
        std::fprintf(stderr, "velto-xtool: no key can press %s\n", spec.c_str());
        return 1;
    }
    return 0;
}

// A window that goes away while it is watched (a click closed it) is settled, not an error.
bool g_xError = false;
int recordXError(Display *, XErrorEvent *)
{
    g_xError = true;
    return 0;
}

using Clock = std::chrono::steady_clock;

// A _NET_WM_PING round trip: the client answers it from the thread that handles its input, after
// the events queued before it, so an answer means the clicks and keys sent so far were taken.
bool ping(Display *display, Window window, long serial, Clock::time_point deadline)
{
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom pingAtom = XInternAtom(display, "_NET_WM_PING", False);
    const Window root = DefaultRootWindow(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(pingAtom);
    event.xclient.data.l[1] = serial;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    while (!g_xError) {
        while (XPending(display) > 0) {
            XEvent answer{};
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.window == root &&
                answer.xclient.message_type == protocols &&
                static_cast<Atom>(answer.xclient.data.l[0]) == pingAtom &&
                answer.xclient.data.l[1] == serial)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
    return false;
}

// The window's picture as the X server holds it, looked at again and again while a walk waits
// for it to stand still. Through a shared memory segment where the server offers one: the
// picture of a tall window is several megabytes, which otherwise cross the connection at every
// look.
class Pictures
{
public:
    Pictures(Display *display, Window window) : m_display(display), m_window(window)
    {
        m_shared = XShmQueryExtension(display) != False;
    }
    Pictures(const Pictures &) = delete;
    Pictures &operator=(const Pictures &) = delete;
    ~Pictures() { release(); }

    enum class Look {
        Gone,
        Same,
        Changed,
    };

    // Looks at the window again: whether its picture is the one in last; a changed picture is
    // put there.
    Look look(std::vector<char> &last)
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(m_display, m_window, &attributes) || g_xError ||
            attributes.map_state != IsViewable)
            return Look::Gone;
        if (m_shared) {
            if (const auto look = lookShared(attributes, last))
                return *look;
            // The server took no segment of this process (a server on another machine): the
            // picture comes over the connection from now on.
            release();
            m_shared = false;
        }
        return lookOverConnection(attributes, last);
    }

private:
    // Nothing where the server refuses the segment.
    std::optional<Look> lookShared(const XWindowAttributes &attributes, std::vector<char> &last)
    {
        const auto width = static_cast<unsigned>(attributes.width);
        const auto height = static_cast<unsigned>(attributes.height);
        if (!m_image || m_image->width != attributes.width ||
            m_image->height != attributes.height) {
            release();
            m_image = XShmCreateImage(m_display, attributes.visual,
                                      static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                                      &m_segment, width, height);
            if (!m_image)
                return std::nullopt;
            const auto size = static_cast<std::size_t>(m_image->bytes_per_line) *
                              static_cast<std::size_t>(m_image->height);
            m_segment.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
            if (m_segment.shmid < 0) {
                release();
                return std::nullopt;
            }
            m_segment.shmaddr = static_cast<char *>(shmat(m_segment.shmid, nullptr, 0));
            // Marked for removal at once: the segment goes with the last process that has it
            // attached, however this one ends.
            shmctl(m_segment.shmid, IPC_RMID, nullptr);
            if (m_segment.shmaddr == reinterpret_cast<char *>(-1)) {
                m_segment.shmaddr = nullptr;
                release();
                return std::nullopt;
            }
            m_image->data = m_segment.shmaddr;
            m_segment.readOnly = False;
            if (!XShmAttach(m_display, &m_segment)) {
                release();
                return std::nullopt;
            }
            XSync(m_display, False);
            if (g_xError) {
                // Refused by the server, not a window that went away.
                g_xError = false;
                release();
                return std::nullopt;
            }
            m_attached = true;
        }
        const Bool taken = XShmGetImage(m_display, m_window, m_image, 0, 0, AllPlanes);
        XSync(m_display, False);
        if (g_xError)
            return Look::Gone;
        if (!taken)
            return std::nullopt;
        return compare(m_image, last);
    }

    static Look compare(const XImage *image, std::vector<char> &last)
    {
        const auto size = static_cast<std::size_t>(image->bytes_per_line) *
                          static_cast<std::size_t>(image->height);
        if (last.size() == size && std::memcmp(last.data(), image->data, size) == 0)
            return Look::Same;
        last.assign(image->data, image->data + size);
        return Look::Changed;
    }

    Look lookOverConnection(const XWindowAttributes &attributes, std::vector<char> &last)
    {
        // XDestroyImage is a macro, so it cannot be the deleter itself.
        const auto destroy = [](XImage *image) { XDestroyImage(image); };
        const std::unique_ptr<XImage, decltype(destroy)> image(
            XGetImage(m_display, m_window, 0, 0, static_cast<unsigned>(attributes.width),
                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap),
            destroy);
        XSync(m_display, False);
        if (!image || g_xError)
            return Look::Gone;
        return compare(image.get(), last);
    }

    void release()
    {
        if (m_attached) {
            XShmDetach(m_display, &m_segment);
            XSync(m_display, False);
            m_attached = false;
        }
        if (m_segment.shmaddr) {
            shmdt(m_segment.shmaddr);
            m_segment.shmaddr = nullptr;
        }
        if (m_image) {
            // The data is the segment's, not the image's to free.
            m_image->data = nullptr;
            XDestroyImage(m_image);
            m_image = nullptr;
        }
    }

    Display *m_display;
    Window m_window;
    bool m_shared = false;
    bool m_attached = false;
    XShmSegmentInfo m_segment{};
    XImage *m_image = nullptr;
};

// Waits, for at most the time given, until the window has answered a ping and its picture has
// stayed the same over a stretch long enough for a page's entrance or a reply from a local
// server to have shown. A walk waits here instead of a fixed pause after each step; something
// that moves all the time (a spinner, a video) only makes it wait the whole time, as before.
int settle(Display *display, Window window, double seconds)
{
    constexpr auto kStill = 400ms;
    constexpr auto kLook = 80ms;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(seconds, 0.0)));
    long serial = 1;
    Pictures pictures(display, window);
    std::vector<char> last;
    auto stillSince = Clock::now();
    while (Clock::now() < deadline) {
        if (!ping(display, window, serial++, deadline))
            return 0;
        const Pictures::Look look = pictures.look(last);
        if (look == Pictures::Look::Gone)
            return 0;
        if (look == Pictures::Look::Changed) {
            stillSince = Clock::now();
        } else if (Clock::now() - stillSince >= kStill) {
            return 0;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(kLook, deadline - Clock::now()));
    }
    return 0;
}

// Round trips to the window until the stop file shows, each sent once the one before it was
// answered: how long the window's thread leaves its input waiting while something runs.
int pingUntil(Display *display, Window window, const char *stopFile)
{
    long serial = 1;
    const auto limit = Clock::now() + 10min;
    while (::access(stopFile, F_OK) != 0 && Clock::now() < limit) {
        const auto sent = Clock::now();
        const auto sentWall = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        if (!ping(display, window, serial++, sent + 10s)) {
            std::fprintf(stderr, "velto-xtool: the window did not answer within 10 s\n");
            return 1;
        }
        const std::chrono::duration<double, std::milli> took = Clock::now() - sent;
        std::printf("%lld %.1f\n", static_cast<long long>(sentWall.count()), took.count());
        std::fflush(stdout);
        std::this_thread::sleep_for(5ms);
    }
    return 0;
}

// A plain window over the whole of another, until the stop file exists; the X server then tells the
// covered window that it is wholly obscured (there is no compositor), and again once it is not.
int coverUntil(Display *display, Window window, const char *stopFile)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "velto-xtool: no window %lu\n", window);
        return 1;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
    XSetWindowAttributes cover{};
    cover.override_redirect = True;
    cover.background_pixel = BlackPixel(display, DefaultScreen(display));
    const Window over =
        XCreateWindow(display, attributes.root, x, y, static_cast<unsigned int>(attributes.width),
                      static_cast<unsigned int>(attributes.height), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &cover);
    XMapRaised(display, over);
    XSync(display, False);
    std::printf("covered\n");
    std::fflush(stdout);
    while (access(stopFile, F_OK) != 0)
        std::this_thread::sleep_for(50ms);
    XDestroyWindow(display, over);
    XSync(display, False);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return usage();
    const std::string_view command = argv[1];
    const bool click = command == "click";
    const bool wheel = command == "wheel";
    const bool clickAt = command == "click-at";
    const bool drag = command == "drag";
    const bool settling = command == "settle";
    const bool pinging = command == "ping";
    const bool covering = command == "cover";
    const bool syncing = command == "sync";
    const bool resizing = command == "resize";
    const bool iconify = command == "minimize" || command == "restore";
    const bool windowCommand = command == "close" || command == "focus" || click || wheel ||
                               settling || pinging || covering || syncing || resizing || iconify;
    if (!windowCommand && command != "type" && command != "key" && !clickAt && !drag)
        return usage();
    if (drag                              ? argc != 6 && argc != 7
        : clickAt                         ? argc != 4 && argc != 5
        : click                           ? argc != 5
        : wheel                           ? argc != 6
        : settling || pinging || covering ? argc != 4
        : resizing                        ? argc != 5
                                          : ((windowCommand || command == "type") && argc != 3))
        return usage();
    std::optional<Window> window;
    if (windowCommand && !(window = windowId(argv[2])))
        return 2;

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "velto-xtool: cannot open the display\n");
        return 1;
    }
    if (settling || pinging || syncing) {
        // A window that goes away while it is asked is an answer, not an error; the pings'
        // answers go to the root window, as a window manager would take them.
        XSetErrorHandler(recordXError);
        XSelectInput(display, DefaultRootWindow(display),
                     StructureNotifyMask | SubstructureNotifyMask);
    }
    int status = 0;
    if (click || wheel) {
        status = clickWindow(display, *window, std::atoi(argv[3]), std::atoi(argv[4]),
                             wheel ? std::atoi(argv[5]) : 0);
    } else if (settling) {
        status = settle(display, *window, std::atof(argv[3]));
    } else if (pinging) {
        status = pingUntil(display, *window, argv[3]);
    } else if (covering) {
        status = coverUntil(display, *window, argv[3]);
    } else if (syncing) {
        if (!ping(display, *window, 1, Clock::now() + 10s)) {
            std::fprintf(stderr, "velto-xtool: the window did not answer within 10 s\n");
            status = 1;
        }
    } else if (resizing) {
        XMoveResizeWindow(display, *window, 0, 0, static_cast<unsigned int>(std::atoi(argv[3])),
                          static_cast<unsigned int>(std::atoi(argv[4])));
        XSync(display, False);
    } else if (iconify) {
        status = setIconic(display, *window, command == "minimize");
    } else if (command == "close") {
        status = closeWindow(display, *window);
    } else if (command == "focus") {
        status = focusWindow(display, *window);
    } else {
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
            std::fprintf(stderr, "velto-xtool: the X server has no XTEST extension\n");
            status = 1;
        } else if (command == "type") {
            status = typeText(display, argv[2]);
        } else if (drag) {
            const auto hold = std::chrono::milliseconds(argc == 7 ? std::atoi(argv[6]) : 0);
            status = dragBetween(display, std::atoi(argv[2]), std::atoi(argv[3]),
                                 std::atoi(argv[4]), std::atoi(argv[5]), hold);
        } else if (clickAt) {
            const int button = argc == 5 ? std::atoi(argv[4]) : 1;
            status = clickAtPoint(display, std::atoi(argv[2]), std::atoi(argv[3]),
                                  static_cast<unsigned int>(button));
        } else {
            for (int i = 2; i < argc && status == 0; ++i)
                status = pressKey(display, argv[i]);
        }
    }
    XCloseDisplay(display);
    return status;
}
