"""Bounded waits for the end-to-end drivers.

Every wait here looks again and again, a short poll interval apart, at something the program
shows (a window by name, the keyboard focus, a file, the screen) until it is there or a
deadline has passed; then the driver fails, with a screenshot where one helps. No wait
assumes that a fixed time is "long enough".
"""
import ctypes
import os
import subprocess
import sys
import time

POLL = 0.05  # seconds between two looks at what is awaited
QUIET = 0.3  # the screen unchanged this long has been drawn in full (a caret blinks every 0.5 s)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def shoot_root(path):
    subprocess.run(["import", "-window", "root", path])


def until(condition, seconds, what=None, shot=None):
    """The first true value condition() returns within `seconds`. When none comes: None if
    `what` is None, else the driver fails with `what` (the screen saved in `shot` if given)."""
    end = time.monotonic() + seconds
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() >= end:
            break
        time.sleep(POLL)
    if what is None:
        return None
    if shot:
        shoot_root(shot)
        fail(what + "; the screen is in " + shot)
    fail(what)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True)


# ---------------------------------------------------------------- windows and focus

def find_window(name):
    """The newest visible top-level window titled exactly `name`, or None."""
    ids = xdotool("search", "--onlyvisible", "--name", "^" + name + "$").stdout.split()
    return ids[-1] if ids else None


def window_id(name, timeout=10.0):
    """The window titled `name` once it is shown, or None after `timeout` seconds."""
    return until(lambda: find_window(name), timeout)


def window_gone(name, seconds, what, shot=None):
    """Waits until no visible window is titled `name` any more (a dialog closed)."""
    until(lambda: find_window(name) is None, seconds, what, shot)


def focused_window():
    return xdotool("getwindowfocus").stdout.strip() or None


def focus(wid, seconds=10.0):
    """Gives a window the keyboard focus and waits until it has it and has drawn itself so:
    keys typed before that would go to the window that had the focus."""
    xdotool("windowfocus", "--sync", wid)
    until(lambda: focused_window() == wid, seconds,
          "window %s did not take the keyboard focus within %g s" % (wid, seconds))
    settle()


# ---------------------------------------------------------------- input

def keys(*sequence):
    """Presses each key in the focused window, and after each waits until the program has
    drawn its answer, so that a key that opens a menu or a list is answered before the next."""
    for k in sequence:
        xdotool("key", "--clearmodifiers", k)
        settle()


def type_text(text):
    xdotool("type", "--delay", "30", text)
    settle()


# ---------------------------------------------------------------- the screen

class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class _Screen:
    """The root window's contents, read straight from the X server (much faster than a
    screenshot file, so the screen can be watched a short interval apart)."""
    Z_PIXMAP = 2

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        self.x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
            [ctypes.POINTER(ctypes.c_ulong)] + [ctypes.POINTER(ctypes.c_int)] * 2 + \
            [ctypes.POINTER(ctypes.c_uint)] * 4
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            fail("cannot open the display")
        self.root = self.x11.XDefaultRootWindow(self.display)
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        self.x11.XGetGeometry(self.display, self.root, ctypes.byref(root), ctypes.byref(x),
                              ctypes.byref(y), ctypes.byref(width), ctypes.byref(height),
                              ctypes.byref(border), ctypes.byref(depth))
        self.size = (width.value, height.value)

    def grab(self):
        image = self.x11.XGetImage(self.display, self.root, 0, 0, self.size[0], self.size[1],
                                   0xFFFFFFFF, self.Z_PIXMAP)
        if not image:
            fail("cannot read the screen")
        data = ctypes.string_at(image.contents.data,
                                image.contents.bytes_per_line * image.contents.height)
        self.x11.XDestroyImage(image)
        return data


_screen = None


def grab():
    """The whole screen's contents as bytes, to compare with another grab."""
    global _screen
    if _screen is None:
        _screen = _Screen()
    return _screen.grab()


def settle(seconds=20.0, quiet=QUIET):
    """Waits until the screen has stayed the same for `quiet` seconds: the program has drawn
    all that the last input asked of it."""
    last, since = grab(), time.monotonic()
    end = since + seconds
    while time.monotonic() < end:
        time.sleep(POLL)
        now = grab()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return
    fail("the screen did not come to rest within %g s" % seconds)


def screen_changes(before, seconds, what, shot=None):
    """Waits until the screen differs from the grab `before`, then until it is drawn in full."""
    until(lambda: grab() != before, seconds, what, shot)
    settle()


# ---------------------------------------------------------------- files

def file_written(path, seconds, what, shot=None):
    """Waits until `path` exists, is not empty and has not changed for QUIET seconds."""
    seen = {"state": None, "since": 0.0}

    def complete():
        if not os.path.isfile(path):
            return False
        st = os.stat(path)
        state, now = (st.st_size, st.st_mtime_ns), time.monotonic()
        if state != seen["state"]:
            seen["state"], seen["since"] = state, now
        return st.st_size > 0 and now - seen["since"] >= QUIET
    until(complete, seconds, what, shot)


# ---------------------------------------------------------------- from the shell scripts

def main(argv):
    """polling.py settle SECONDS: waits until the screen has come to rest (exit status 1 with a
    FAIL line when it does not within SECONDS)."""
    if len(argv) == 3 and argv[1] == "settle":
        settle(float(argv[2]))
        return 0
    print("usage: polling.py settle SECONDS", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
