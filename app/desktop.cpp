// What the X desktop tells the game: whether it is there, its monitors, their
// work area and the desktop's scale; and the window manager's fullscreen.
#include "app/desktop.h"

#include <cstdlib>
#include <cstring>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

// A bare X server (Xvfb, or Xorg with no other client) resets when its last
// client leaves, and refuses connections while it does; SFML answers a refused
// connection with abort(). So the connection that found the display stays open
// until the game ends, and no later open can fall into such a reset.
static ::Display* heldDisplay = nullptr;

void releaseDisplay()
{
    if (heldDisplay != nullptr) XCloseDisplay(heldDisplay);
    heldDisplay = nullptr;
}

bool displayReachable(std::string& problem)
{
    releaseDisplay();
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || name[0] == '\0') {
        problem = "no display to open the game window on (DISPLAY is not set)";
        return false;
    }
    ::Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        problem = std::string("cannot open the display ") + name + " for the game window";
        return false;
    }
    heldDisplay = display;
    return true;
}

int desktopScaleFrom(const char* gdkScale, const char* xftDpi)
{
    if (gdkScale != nullptr) {
        char* end = nullptr;
        long scale = std::strtol(gdkScale, &end, 10);
        if (end != gdkScale && *end == '\0' && scale >= 1) return scale > 64 ? 64 : (int)scale;
    }
    if (xftDpi != nullptr) {
        char* end = nullptr;
        double dpi = std::strtod(xftDpi, &end);
        if (end != xftDpi && dpi >= 192.0 && dpi < 96.0 * 64) return (int)(dpi / 96.0);
    }
    return 1;
}

// One 32-bit cardinal property of the root, up to `capacity` values; how many were read.
static int rootCardinals(::Display* display, const char* name, long* values, int capacity)
{
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Atom atom = XInternAtom(display, name, True);
    if (atom == 0 || XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, capacity, False, AnyPropertyType,
                                        &type, &format, &count, &after, &data) != Success)
        return 0;
    int read = 0;
    if (data != nullptr && format == 32)
        for (; read < (int)count && read < capacity; read++) values[read] = ((long*)data)[read];
    if (data != nullptr) XFree(data);
    return read;
}

static bool supports(::Display* display, const char* hint)
{
    long atoms[256];
    int count = rootCardinals(display, "_NET_SUPPORTED", atoms, 256);
    Atom wanted = XInternAtom(display, hint, True);
    for (int i = 0; i < count && wanted != 0; i++)
        if ((Atom)atoms[i] == wanted) return true;
    return false;
}

// A server without RandR 1.5 refuses the monitors' request; Xlib's own
// handler would end the game for that.
static int ignoreXError(::Display*, XErrorEvent*)
{
    return 0;
}

// The window manager's own name: _NET_WM_NAME of the window that
// _NET_SUPPORTING_WM_CHECK names; empty without one.
static std::string windowManagerName(::Display* display)
{
    long check[1];
    if (rootCardinals(display, "_NET_SUPPORTING_WM_CHECK", check, 1) != 1) return "";
    Atom name = XInternAtom(display, "_NET_WM_NAME", True), type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The window may be gone (a window manager that ended): the error is ignored.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    if (name != 0 && XGetWindowProperty(display, (Window)check[0], name, 0, 64, False, AnyPropertyType, &type,
                                        &format, &count, &after, &data) == Success &&
        data != nullptr && format == 8)
        text.assign((const char*)data, count);
    if (data != nullptr) XFree(data);
    XSync(display, False);
    XSetErrorHandler(previous);
    return text;
}

static void readMonitors(::Display* display, Desktop& desktop)
{
    int event = 0, error = 0;
    if (!XRRQueryExtension(display, &event, &error)) return;
    // XRRQueryVersion answers 0.0 before the library has asked the server, so the request itself is tried.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (monitors == nullptr) return;
    for (int i = 0; i < count && desktop.monitorCount < monitorCapacity; i++) {
        if (monitors[i].width <= 0 || monitors[i].height <= 0) continue;
        if (monitors[i].primary) desktop.primary = desktop.monitorCount;
        desktop.monitors[desktop.monitorCount++] = {monitors[i].x, monitors[i].y, monitors[i].width,
                                                    monitors[i].height};
    }
    XRRFreeMonitors(monitors);
}

// Xft.dpi from the X resource database, as a desktop's settings daemon sets it.
static std::string xftDpi(::Display* display)
{
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) return "";
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr) return "";
    char* type = nullptr;
    XrmValue value{};
    std::string dpi;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
        dpi.assign(value.addr, value.size > 0 ? std::strlen(value.addr) : 0);
    XrmDestroyDatabase(database);
    return dpi;
}

void readDesktop(Desktop& desktop)
{
    desktop = Desktop{};
    desktop.screen = {0, 0, 640, 480};
    desktop.scale = 1;
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    desktop.screen = {0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
    readMonitors(display, desktop);
    long area[4];
    int values = rootCardinals(display, "_NET_WORKAREA", area, 4);
    desktop.hasWorkArea = workAreaFrom(area, values, desktop.workArea);
    std::string dpi = xftDpi(display);
    desktop.scale = desktopScaleFrom(std::getenv("GDK_SCALE"), dpi.empty() ? nullptr : dpi.c_str());
    desktop.fullscreenMonitors = supports(display, "_NET_WM_FULLSCREEN_MONITORS");
    desktop.placesOnlyAtCreation = windowManagerName(display) == "Weston WM";
    XCloseDisplay(display);
}

// Any client may set a root property to any 32-bit values: only a rectangle
// that X's own 16-bit coordinates can hold is taken, so sums of its fields stay small.
bool workAreaFrom(const long* values, int count, ScreenRect& area)
{
    if (count < 4) return false;
    for (int i = 0; i < 2; i++)
        if (values[i] < -32768 || values[i] > 32767) return false;
    for (int i = 2; i < 4; i++)
        if (values[i] < 1 || values[i] > 65535) return false;
    area = {(int)values[0], (int)values[1], (int)values[2], (int)values[3]};
    return true;
}

// Edges are summed in long long: a Desktop is any record a caller made.
static long long rightOf(const ScreenRect& r)
{
    return (long long)r.x + r.width;
}

static long long bottomOf(const ScreenRect& r)
{
    return (long long)r.y + r.height;
}

static bool holds(const ScreenRect& r, int x, int y)
{
    return x >= r.x && x < rightOf(r) && y >= r.y && y < bottomOf(r);
}

int monitorAt(const Desktop& desktop, int x, int y)
{
    for (int i = 0; i < desktop.monitorCount; i++)
        if (holds(desktop.monitors[i], x, y)) return i;
    return desktop.monitorCount > 0 ? desktop.primary : -1;
}

ScreenRect monitorRect(const Desktop& desktop, int monitor)
{
    return monitor >= 0 && monitor < desktop.monitorCount ? desktop.monitors[monitor] : desktop.screen;
}

ScreenRect workAreaOf(const Desktop& desktop, int monitor)
{
    ScreenRect m = monitorRect(desktop, monitor);
    if (desktop.hasWorkArea) {
        const ScreenRect& w = desktop.workArea;
        int x0 = m.x > w.x ? m.x : w.x, y0 = m.y > w.y ? m.y : w.y;
        long long x1 = rightOf(m) < rightOf(w) ? rightOf(m) : rightOf(w);
        long long y1 = bottomOf(m) < bottomOf(w) ? bottomOf(m) : bottomOf(w);
        // Within the monitor, so the width and height fit an int as the monitor's do.
        if (x1 > x0 && y1 > y0) return {x0, y0, (int)(x1 - x0), (int)(y1 - y0)};
    }
    int w = m.width - m.width / 10, h = m.height - m.height / 10;
    return {m.x + (m.width - w) / 2, m.y + (m.height - h) / 2, w, h};
}

ScreenRect centredIn(const ScreenRect& area, int w, int h)
{
    int x = w <= area.width ? area.x + (area.width - w) / 2 : area.x;
    int y = h <= area.height ? area.y + (area.height - h) / 2 : area.y;
    return {x, y, w, h};
}

// A _NET_WM message about `window` to the root, as the window manager reads them.
static void sendToWindowManager(::Display* display, Window window, const char* type, const long (&data)[5])
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    for (int i = 0; i < 5; i++) event.xclient.data.l[i] = data[i];
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The connection held since the display was found, else one of its own (closed by the caller when `opened`).
static ::Display* displayForCalls(bool& opened)
{
    opened = heldDisplay == nullptr;
    return opened ? XOpenDisplay(nullptr) : heldDisplay;
}

// The minimum and maximum size dropped from the window's WM_NORMAL_HINTS, the rest kept.
static void freeWindowSize(::Display* display, Window window)
{
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return;
    long supplied = 0;
    if (XGetWMNormalHints(display, window, hints, &supplied) == 0) hints->flags = 0;
    hints->flags &= ~(PMinSize | PMaxSize);
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
}

void keepWindowPlace(sf::WindowHandle window, int x, int y)
{
    bool opened = false;
    ::Display* display = displayForCalls(opened);
    if (display == nullptr) return;
    XSizeHints* hints = XAllocSizeHints();
    if (hints != nullptr) {
        long supplied = 0;
        if (XGetWMNormalHints(display, (Window)window, hints, &supplied) == 0) hints->flags = 0;
        hints->flags |= USPosition | PPosition;
        hints->x = x;
        hints->y = y;
        XSetWMNormalHints(display, (Window)window, hints);
        XFree(hints);
    }
    XFlush(display);
    if (opened) XCloseDisplay(display);
}

// SFML's window without a frame also asks, through the Motif hints, that the
// window manager offer it no functions, close included: kwin then ignores
// its close request (Alt+F4, a pager's close). Only "no decorations" is kept.
static void keepWindowFunctions(::Display* display, Window window)
{
    const long decorationsOnly = 1L << 1;  // MWM_HINTS_DECORATIONS, without MWM_HINTS_FUNCTIONS
    const long hints[5] = {decorationsOnly, 0, 0, 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, motif, motif, 32, PropModeReplace, (const unsigned char*)hints, 5);
}

// weston's X window manager fullscreens a window that is shown already marked
// so on the output it takes for an old-style fullscreen window, one without
// decorations whose WM_NORMAL_HINTS give that output's size and place;
// without one it chose an output of its own (weston 16: the first, whichever
// the window was on).
static void hintOutputRect(::Display* display, Window window, const ScreenRect& output)
{
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return;
    long supplied = 0;
    if (XGetWMNormalHints(display, window, hints, &supplied) == 0) hints->flags = 0;
    hints->flags |= USPosition | PPosition | PSize;
    hints->x = output.x;
    hints->y = output.y;
    hints->width = output.width;
    hints->height = output.height;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
}

void markFullscreenBeforeShown(sf::WindowHandle window, const Desktop& desktop, int monitor)
{
    bool opened = false;
    ::Display* display = displayForCalls(opened);
    if (display == nullptr) return;
    freeWindowSize(display, (Window)window);
    if (desktop.placesOnlyAtCreation && monitor >= 0 && monitor < desktop.monitorCount)
        hintOutputRect(display, (Window)window, desktop.monitors[monitor]);
    keepWindowFunctions(display, (Window)window);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display, (Window)window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, (const unsigned char*)&fullscreen, 1);
    if (desktop.fullscreenMonitors && monitor >= 0) {
        const long monitors[4] = {monitor, monitor, monitor, monitor};
        XChangeProperty(display, (Window)window, XInternAtom(display, "_NET_WM_FULLSCREEN_MONITORS", False),
                        XA_CARDINAL, 32, PropModeReplace, (const unsigned char*)monitors, 4);
    }
    XFlush(display);
    if (opened) XCloseDisplay(display);
}

void askForFullscreen(sf::WindowHandle window, const Desktop& desktop, int monitor)
{
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    // In this one connection, so the window manager reads the new hints before the request.
    freeWindowSize(display, (Window)window);
    if (desktop.fullscreenMonitors && monitor >= 0) {
        // The monitor's index in RandR's list is its Xinerama index.
        const long monitors[5] = {monitor, monitor, monitor, monitor, 1};
        sendToWindowManager(display, (Window)window, "_NET_WM_FULLSCREEN_MONITORS", monitors);
    }
    const long add = 1, source = 1;  // _NET_WM_STATE_ADD, from an application
    const long state[5] = {add, (long)XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False), 0, source, 0};
    sendToWindowManager(display, (Window)window, "_NET_WM_STATE", state);
    XFlush(display);
    XCloseDisplay(display);
}

bool arrangedByWindowManager(sf::WindowHandle window)
{
    bool opened = false;
    ::Display* display = displayForCalls(opened);
    if (display == nullptr) return false;
    const Atom arranging[] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", True),
                              XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", True),
                              XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True)};
    Atom state = XInternAtom(display, "_NET_WM_STATE", True), type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool arranged = false;
    // A window already destroyed answers with an error, which Xlib's own handler would end the game for.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    if (state != 0 && XGetWindowProperty(display, (Window)window, state, 0, 64, False, XA_ATOM, &type, &format,
                                         &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        for (unsigned long i = 0; i < count && !arranged; i++)
            for (Atom wanted : arranging)
                if (wanted != 0 && ((Atom*)data)[i] == wanted) arranged = true;
    }
    if (data != nullptr) XFree(data);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (opened) XCloseDisplay(display);
    return arranged;
}

void setUtf8Caption(sf::WindowHandle window, const std::string& caption)
{
    bool opened = false;
    ::Display* display = displayForCalls(opened);
    if (display == nullptr) return;
    XChangeProperty(display, (Window)window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    (const unsigned char*)caption.data(), (int)caption.size());
    XFlush(display);
    if (opened) XCloseDisplay(display);
}
