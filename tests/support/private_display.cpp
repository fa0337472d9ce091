// A display server of a test's own (Xvfb), and what a test does there as a player would.
#include "support/private_display.h"

#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/extensions/XTest.h>

// Runs an X server as a child process on a display number of its own, and plays the mouse,
// keyboard and window manager there. The constructor leaves `name` and `server` set once the
// server answers, and stop() or the destructor ends the child by that pid. The free functions work
// on a connection the caller has opened to that display. Those that send input only flush it, so
// its effect reaches the other program some time after they return.
PrivateDisplay::PrivateDisplay(const char* screen)
{
    // A free display number, then the server's socket polled until it answers:
    // no pipe to hand its number back through, and a taken number is skipped.
    for (int attempt = 0; attempt < 20 && name.empty(); attempt++) {
        // Numbers run from 200 to 899. Process 1000 tries 500 first, then 537: 1037 % 700 is 337.
        std::string number = std::to_string(200 + (getpid() + 37 * attempt) % 700);
        struct stat info;
        if (stat(("/tmp/.X" + number + "-lock").c_str(), &info) == 0) continue;
        std::string candidate = ":" + number;
        server = fork();
        if (server == 0) {
            // Ends the server with its parent even when a test crashes and no destructor runs.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // -noreset: the server would reset when the probe leaves, refusing whoever connects meanwhile.
            execlp("Xvfb", "Xvfb", candidate.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
                   (char*)nullptr);
            // Reached only when exec failed; _exit skips the exit handlers and stdio buffers
            // copied from the test process.
            _exit(127);
        }
        // 200 tries of 50 ms give a server about ten seconds to answer.
        for (int tries = 0; tries < 200 && server > 0; tries++) {
            if (Display* probe = XOpenDisplay(candidate.c_str())) {
                XCloseDisplay(probe);
                name = candidate;
                break;
            }
            // The child is already reaped here, so -1 both ends this loop and keeps stop() from
            // signalling a stale pid.
            if (waitpid(server, nullptr, WNOHANG) == server) server = -1;  // it could not take that number
            usleep(50 * 1000);
        }
        // Alive but silent: it must go before the next attempt overwrites its pid.
        if (name.empty() && server > 0) stop();
    }
}

void PrivateDisplay::stop()
{
    // Needs `server` above 0, as both callers check; kill() with -1 would signal every process it
    // may reach.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    server = -1;
}

PrivateDisplay::~PrivateDisplay()
{
    if (server > 0) stop();
}

static int dropXError(Display*, XErrorEvent*)
{
    return 0;
}

IgnoreXErrors::IgnoreXErrors(Display* display) : display(display)
{
    XSync(display, False);  // errors of earlier requests still end the test
    previous = XSetErrorHandler(dropXError);
}

IgnoreXErrors::~IgnoreXErrors()
{
    // Errors arrive asynchronously, so the round trip brings the pending ones to dropXError before
    // the old handler returns.
    XSync(display, False);
    XSetErrorHandler(previous);
}

Window findWindow(Display* display, const char* prefix, std::string& name)
{
    IgnoreXErrors windowsMayGo(display);
    Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && found == 0; i++) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) && title != nullptr) {
            if (std::strncmp(title, prefix, std::strlen(prefix)) == 0) {
                found = children[i];
                name = title;
            }
            XFree(title);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

void clickAt(Display* display, Window window, int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child;
    // The test extension moves the pointer in root coordinates, so the window's position is added
    // first.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

void pressKey(Display* display, unsigned long keysym)
{
    // Key events carry keycodes, which depend on the server's keyboard map.
    KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void pressCloseButton(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}
