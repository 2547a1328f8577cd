"""End-to-end desktop conventions: the real program under a virtual X server of 1600 x 1000
with an English (C) system locale.

1. The first cast on a fresh program folder shows the whole analysis board: the black outlines
   of its left table and right panels are found on screen in full (nothing clipped, so the
   workspace needs no scroll bars). Screenshots: the main window after the cast, the board.
2. Ctrl+S on the report opens the (Chinese) save dialog; a typed path saves the report.
3. Ctrl+P opens the print dialog; the File menu's 打印预览 opens the preview.
4. 导出为PDF… writes a PDF in which pdftotext finds the report's header.
5. After a restart the recent-files list of the File menu reopens the saved report, and Ctrl+S
   then writes it without asking.

Run inside the display (see desktop.sh): desktop_driver.py PROGRAM ARTIFACT_FOLDER HOME
"""
import datetime
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cast_driver  # noqa: E402

cast_driver.SCREEN = (1600, 1000)
BLACK = (0, 0, 0)
# The board's outlines at 96 dots per inch: the left table 7935 twips wide, the right panels
# 7095 twips wide, the lower right panel 2895 twips high.
LEFT_TABLE, RIGHT_PANEL, RIGHT_PANEL_HEIGHT = 529, 473, 193


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True)


def window_id(name, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        found = xdotool("search", "--onlyvisible", "--name", "^" + name + "$")
        ids = found.stdout.split()
        if ids:
            return ids[-1]
        time.sleep(0.2)
    return None


def focus(wid):
    xdotool("mousemove", "--window", wid, "40", "40")
    xdotool("windowfocus", "--sync", wid)
    time.sleep(0.3)


def keys(*sequence):
    for k in sequence:
        xdotool("key", "--clearmodifiers", k)
        time.sleep(0.25)


def type_text(text):
    xdotool("type", "--delay", "30", text)
    time.sleep(0.3)


def shoot(name, folder, window="root"):
    path = os.path.join(folder, name)
    subprocess.run(["import", "-window", window, path], check=True)
    return path


def horizontal_runs(pixels, colour, length, slack=3):
    """(x, y) of the left ends of runs of `colour` whose length is within slack of `length`."""
    runs = []
    for y, row in enumerate(pixels):
        x = 0
        while x < len(row):
            if row[x] == colour:
                start = x
                while x < len(row) and row[x] == colour:
                    x += 1
                if abs((x - start) - length) <= slack:
                    runs.append((start, y))
            else:
                x += 1
    return runs


def start(program):
    p = subprocess.Popen([program])
    cast_driver.wait_for_window(p)
    return p


def stop(p):
    if p.poll() is None:
        p.send_signal(signal.SIGKILL)
        p.wait()


def cast(program, folder):
    found = None
    for _ in range(20):
        time.sleep(1)
        pixels = cast_driver.screen_pixels()
        found = cast_driver.find_calendar(pixels)
        if found:
            break
    if not found:
        fail("the perpetual calendar is not on screen")
    left, top, width = found
    cw = (width - 10) // 7 + 1
    today = datetime.date.today()
    first = (today.replace(day=1).weekday() + 1) % 7
    cell = first + 10 - 1
    display = cast_driver.Display()
    display.click(left + cw * (cell % 7) + 2 + cw // 2, top + 28 * (cell // 7) + 46 + 14)
    time.sleep(1)
    display.click(left + cast_driver.CAST_BUTTON_FROM_CONTROL[0], top + cast_driver.CAST_BUTTON_FROM_CONTROL[1])
    for _ in range(100):
        time.sleep(0.2)
        pixels = cast_driver.screen_pixels()
        if cast_driver.count(pixels, cast_driver.REPORT_PAGE, (0, 0) + cast_driver.SCREEN) > 5000:
            break
    else:
        fail("no report document appeared within 20 s")
    time.sleep(1.5)
    return display


def check_board(folder):
    pixels = cast_driver.screen_pixels()
    shoot("e2e_main_after_cast.png", folder)
    tables = horizontal_runs(pixels, BLACK, LEFT_TABLE)
    panels = horizontal_runs(pixels, BLACK, RIGHT_PANEL)
    if len(tables) < 2 or len(panels) < 6:
        fail("the board is not shown whole: %d table lines, %d panel lines" % (len(tables), len(panels)))
    x0, y0 = min(tables)
    right = max(x for x, _ in panels) + RIGHT_PANEL
    bottom = max(y for _, y in tables)
    if right >= cast_driver.SCREEN[0] - 2 or bottom >= cast_driver.SCREEN[1] - 2:
        fail("the board reaches the edge of the screen")
    # The lower right panel's bottom line lies a panel height below its top line.
    tops = sorted(y for _, y in panels)
    if not any(t + RIGHT_PANEL_HEIGHT - 2 <= b <= t + RIGHT_PANEL_HEIGHT + 2 for t in tops for b in tops):
        fail("the lower right panel of the board is cut")
    board = os.path.join(folder, "e2e_board.png")
    subprocess.run(["import", "-window", "root", "-crop",
                    "%dx%d+%d+%d" % (right - x0 + 24, bottom - y0 + 64, max(0, x0 - 12), max(0, y0 - 40)),
                    board], check=True)
    print("OK: the whole board is on screen (%d..%d, %d..%d)" % (x0, right, y0, bottom))
    return x0, y0


def activate_report(display):
    pixels = cast_driver.screen_pixels()
    for y in range(cast_driver.SCREEN[1] - 1, 0, -7):
        row = pixels[y]
        for x in range(0, cast_driver.SCREEN[0], 7):
            if row[x] == cast_driver.REPORT_PAGE and row[min(x + 20, len(row) - 1)] == cast_driver.REPORT_PAGE:
                display.click(x + 10, y)
                time.sleep(0.5)
                return
    fail("no visible part of the report to click")


def main():
    program, folder, home = sys.argv[1], sys.argv[2], sys.argv[3]
    saved = os.path.join(home, "e2e-report.rtf")
    pdf = os.path.join(home, "e2e-report.pdf")
    p = start(program)
    try:
        main_window = window_id("Tessarimbolux")
        display = cast(program, folder)
        check_board(folder)

        activate_report(display)
        focus(main_window)
        keys("ctrl+s")
        dialog = window_id("保存")
        if not dialog:
            fail("Ctrl+S on the new report opened no save dialog")
        focus(dialog)
        shoot("e2e_file_dialog.png", folder, dialog)
        keys("ctrl+a")
        type_text(saved)
        keys("Return")
        for _ in range(50):
            if os.path.isfile(saved):
                break
            time.sleep(0.2)
        else:
            fail("the report was not saved through the save dialog")
        print("OK: Ctrl+S and the save dialog saved " + saved)

        focus(main_window)
        keys("ctrl+p")
        printer = window_id("Print")
        if not printer:
            fail("Ctrl+P opened no print dialog")
        focus(printer)
        keys("Escape")
        time.sleep(0.5)

        focus(main_window)
        keys("alt+f", "v")
        preview = window_id("打印预览")
        if not preview:
            fail("the File menu's print preview did not open")
        time.sleep(1)
        shoot("e2e_print_preview.png", folder, preview)
        focus(preview)
        keys("Escape")
        time.sleep(0.5)
        print("OK: Ctrl+P and print preview")

        focus(main_window)
        keys("alt+f", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return")
        export = window_id("导出为PDF")
        if not export:
            fail("导出为PDF… opened no dialog")
        focus(export)
        keys("ctrl+a")
        type_text(pdf)
        keys("Return")
        for _ in range(50):
            if os.path.isfile(pdf) and os.path.getsize(pdf) > 0:
                break
            time.sleep(0.2)
        else:
            fail("no PDF was written")
        time.sleep(0.5)
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
        if "求测日期" not in text:
            fail("pdftotext does not find the report's header in the PDF: " + text[:200])
        print("OK: exported to PDF with the report's header")
    finally:
        stop(p)

    before = os.path.getmtime(saved)
    time.sleep(1.1)
    p = start(program)
    try:
        time.sleep(3)  # start-up and the update history of the first activation
        main_window = window_id("Tessarimbolux")
        focus(main_window)
        keys("alt+f", "Down", "Down", "Right", "Return")
        time.sleep(1.5)
        shoot("e2e_recent_reopened.png", folder, main_window)
        keys("ctrl+s")
        time.sleep(1.5)
        if window_id("保存", timeout=1):
            fail("the reopened report asked where to save: it was not opened from the recent list")
        if os.path.getmtime(saved) == before:
            fail("the recent-files entry did not reopen the saved report")
        print("OK: the recent-files list reopened the report after a restart")
    finally:
        stop(p)


if __name__ == "__main__":
    main()
