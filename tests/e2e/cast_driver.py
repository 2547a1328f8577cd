"""End-to-end cast: the real program under a virtual X server. Picks day 10 of the month the
perpetual calendar opens on, presses the cast button, waits for the report document and saves
a screenshot of the whole main window.

Run inside the display (see cast.sh): cast_driver.py PROGRAM SCREENSHOT.png
The calendar is found on screen by its week header, whose light cyan (192, 255, 255) appears
nowhere else; every other place follows from the form's layout at 96 dots per inch. Mouse
clicks go through the X test extension, so the program sees a real user's clicks.
"""
import ctypes
import datetime
import os
import signal
import subprocess
import sys
import tempfile
import time

WEEK_HEADER = (192, 255, 255)
REPORT_PAGE = (204, 232, 207)  # the report's default page colour, 13625548
SCREEN = (1600, 1000)  # a desktop on which the whole board fits beside the form
# Inside the control: the week header starts at (2, 26); day cells are 28 pixels high from
# y = 46. Inside the form: the control at (4, 4), the cast button at (4, 408), 361 x 28.
CAST_BUTTON_FROM_CONTROL = (4 - 4 + 180, 408 - 4 + 14)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class Display:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            fail("cannot open the display")

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.2)
        for pressed in (1, 0):
            self.xtst.XTestFakeButtonEvent(self.display, 1, pressed, 0)
            self.x11.XFlush(self.display)
            time.sleep(0.1)


def screen_pixels():
    """The whole screen as rows of (r, g, b)."""
    with tempfile.NamedTemporaryFile(suffix=".rgb") as raw:
        subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:" + raw.name], check=True)
        data = open(raw.name, "rb").read()
    width, height = SCREEN
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


def find_calendar(pixels):
    """The calendar control's top-left corner on screen and its width, or None."""
    for y, row in enumerate(pixels):
        if WEEK_HEADER in row:
            x = row.index(WEEK_HEADER)
            run = 0
            while x + run < len(row) and row[x + run] == WEEK_HEADER:
                run += 1
            return x - 2, y - 26, run + 4
    return None


def count(pixels, colour, box):
    left, top, right, bottom = box
    return sum(1 for row in pixels[top:bottom] for p in row[left:right] if p == colour)


def wait_for_window(program):
    for _ in range(300):
        if subprocess.run(["xwininfo", "-name", "Tessarimbolux"], capture_output=True).returncode == 0:
            return
        if program.poll() is not None:
            fail("the program ended before showing its window")
        time.sleep(0.1)
    fail("no window titled Tessarimbolux within 30 s")


def main():
    program_path, shot = sys.argv[1], sys.argv[2]
    program = subprocess.Popen([program_path])
    try:
        wait_for_window(program)
        found = None
        for _ in range(20):
            time.sleep(1)  # start-up, and the update history the first activation opens
            pixels = screen_pixels()
            found = find_calendar(pixels)
            if found:
                break
        if not found:
            fail("the perpetual calendar is not on screen")
        time.sleep(1)
        pixels = screen_pixels()
        left, top, width = found
        cw = (width - 10) // 7 + 1
        label = (left, top + 332, left + 361, top + 397)  # the message label below the calendar
        label_before = [row[label[0]:label[2]] for row in pixels[label[1]:label[3]]]

        today = datetime.date.today()
        first = (today.replace(day=1).weekday() + 1) % 7  # 0 = Sunday
        cell = first + 10 - 1
        display = Display()
        display.click(left + cw * (cell % 7) + 2 + cw // 2, top + 28 * (cell // 7) + 46 + 14)
        for _ in range(20):
            time.sleep(0.5)
            pixels = screen_pixels()
            if [row[label[0]:label[2]] for row in pixels[label[1]:label[3]]] != label_before:
                break
        else:
            fail("clicking day 10 did not change the message label")

        display.click(left + CAST_BUTTON_FROM_CONTROL[0], top + CAST_BUTTON_FROM_CONTROL[1])
        for _ in range(100):
            time.sleep(0.2)
            pixels = screen_pixels()
            if count(pixels, REPORT_PAGE, (0, 0) + SCREEN) > 5000:  # the board is shown on top of it
                break
        else:
            fail("no report document appeared within 20 s")
        time.sleep(0.5)
        subprocess.run(["import", "-window", "Tessarimbolux", shot], check=True)
        print("OK: picked day 10, cast, report shown; screenshot saved as " + shot)
    finally:
        if program.poll() is None:
            program.send_signal(signal.SIGKILL)  # the unsaved report would ask before closing
            program.wait()


if __name__ == "__main__":
    main()
