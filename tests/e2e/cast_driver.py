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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import polling  # noqa: E402

WEEK_HEADER = (192, 255, 255)
REPORT_PAGE = (204, 232, 207)  # the report's default page colour, 13625548
SCREEN = (1600, 1000)  # a desktop on which the whole board fits beside the form
# Inside the control: the week header starts at (2, 26); day cells are 28 pixels high from
# y = 46. Inside the form: the control at (4, 4), the cast button at (4, 436), 361 x 28.
CAST_BUTTON_FROM_CONTROL = (4 - 4 + 180, 436 - 4 + 14)


fail = polling.fail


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
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            fail("cannot open the display")

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XSync(self.display, 0)

    def press_and_release(self, times=1):
        """Clicks the left button where the pointer is `times` times in a row (2: a double
        click); the server has passed the events on when this returns."""
        for pressed in (1, 0) * times:
            self.xtst.XTestFakeButtonEvent(self.display, 1, pressed, 0)
        self.x11.XSync(self.display, 0)

    def click(self, x, y):
        self.move(x, y)
        self.press_and_release()


def screen_rgb():
    """The whole screen as bytes, three (r, g, b) a pixel, row by row."""
    with tempfile.NamedTemporaryFile(suffix=".rgb") as raw:
        subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:" + raw.name], check=True)
        return open(raw.name, "rb").read()


def screen_pixels(data=None):
    """The whole screen as rows of (r, g, b)."""
    data = data if data is not None else screen_rgb()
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


def colour_runs(pixels, colour):
    """(y, start, end) of every horizontal run of `colour`, row by row, left to right."""
    for y, row in enumerate(pixels):
        x = 0
        while x < len(row):
            if row[x] == colour:
                start = x
                while x < len(row) and row[x] == colour:
                    x += 1
                yield y, start, x
            else:
                x += 1


def count(pixels, colour, box):
    left, top, right, bottom = box
    return sum(1 for row in pixels[top:bottom] for p in row[left:right] if p == colour)


def wait_for_window(program):
    def shown():
        if program.poll() is not None:
            fail("the program ended before showing its window")
        return subprocess.run(["xwininfo", "-name", "Tessarimbolux"], capture_output=True).returncode == 0
    polling.until(shown, 30, "no window titled Tessarimbolux within 30 s")


def document_page_shown(data):
    """Whether a document's white page, at least 600 pixels wide and 200 high, is on screen."""
    width, height = SCREEN
    white = b"\xff" * (600 * 3)
    return sum(1 for y in range(height) if white in data[y * width * 3:(y + 1) * width * 3]) >= 200


def wait_started(shot=None):
    """The calendar's place (as find_calendar) once start-up is over: the calendar is drawn and
    so is the update history the first activation opens over the workspace."""
    def started():
        data = screen_rgb()
        return document_page_shown(data) and find_calendar(screen_pixels(data))
    polling.until(started, 30, "the perpetual calendar and the update history are not on screen", shot)
    polling.settle()
    return find_calendar(screen_pixels())


def message_label(pixels, found):
    """The pixels of the form's message label below the calendar."""
    left, top, _ = found
    return [row[left:left + 361] for row in pixels[top + 356:top + 421]]


def report_shown():
    return count(screen_pixels(), REPORT_PAGE, (0, 0) + SCREEN) > 5000  # the board is over it


def cast_day_10(found, shot=None):
    """Clicks day 10 of the month the calendar found shows, awaits the message label's answer,
    presses the cast button and awaits the report, drawn in full. Returns the Display used."""
    left, top, width = found
    cw = (width - 10) // 7 + 1
    label_before = message_label(screen_pixels(), found)
    today = datetime.date.today()
    first = (today.replace(day=1).weekday() + 1) % 7  # 0 = Sunday
    cell = first + 10 - 1
    display = Display()
    display.click(left + cw * (cell % 7) + 2 + cw // 2, top + 28 * (cell // 7) + 46 + 14)
    polling.until(lambda: message_label(screen_pixels(), found) != label_before, 10,
                  "clicking day 10 did not change the message label", shot)
    polling.settle()
    display.click(left + CAST_BUTTON_FROM_CONTROL[0], top + CAST_BUTTON_FROM_CONTROL[1])
    polling.until(report_shown, 20, "no report document appeared within 20 s", shot)
    polling.settle()
    return display


def main():
    program_path, shot = sys.argv[1], sys.argv[2]
    failure = os.path.join(os.path.dirname(os.path.abspath(shot)), "e2e_cast_failure.png")
    program = subprocess.Popen([program_path])
    try:
        wait_for_window(program)
        cast_day_10(wait_started(failure), failure)
        subprocess.run(["import", "-window", "Tessarimbolux", shot], check=True)
        print("OK: picked day 10, cast, report shown; screenshot saved as " + shot)
    finally:
        if program.poll() is None:
            program.send_signal(signal.SIGKILL)  # the unsaved report would ask before closing
            program.wait()


if __name__ == "__main__":
    main()
