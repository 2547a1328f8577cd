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
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cast_driver  # noqa: E402
import polling  # noqa: E402
from polling import fail, keys, type_text, window_id, xdotool  # noqa: E402,F401

cast_driver.SCREEN = (1600, 1000)
BLACK = (0, 0, 0)
# The board's outlines at 96 dots per inch: the left table 7935 twips wide, the right panels
# 7095 twips wide, the lower right panel 2895 twips high.
LEFT_TABLE, RIGHT_PANEL, RIGHT_PANEL_HEIGHT = 529, 473, 193


def focus(wid):
    """The pointer over the window, and the keyboard focus in it."""
    xdotool("mousemove", "--window", wid, "40", "40")
    polling.focus(wid)


def shoot(name, folder, window="root"):
    path = os.path.join(folder, name)
    subprocess.run(["import", "-window", window, path], check=True)
    return path


def horizontal_runs(pixels, colour, length, slack=3):
    """(x, y) of the left ends of runs of `colour` whose length is within slack of `length`."""
    return [(start, y) for y, start, end in cast_driver.colour_runs(pixels, colour)
            if abs((end - start) - length) <= slack]


def open_dialog(title, what, *sequence, pointer=True):
    """Presses the keys in the focused window and gives the window titled `title` they open the
    keyboard focus, the pointer over it unless `pointer` is False; fails with `what` when no
    such window opens."""
    keys(*sequence)
    wid = window_id(title)
    if not wid:
        fail(what)
    if pointer:
        focus(wid)
    else:
        polling.focus(wid)
    return wid


def start(program):
    p = subprocess.Popen([program])
    cast_driver.wait_for_window(p)
    return p


def stop(p):
    if p.poll() is None:
        p.send_signal(signal.SIGKILL)
        p.wait()


def cast(program, folder):
    """Day 10 of the month the calendar opens on, cast once start-up is over; the report is
    drawn in full when this returns the Display used."""
    failure = os.path.join(folder, "e2e_cast_failure.png")
    return cast_driver.cast_day_10(cast_driver.wait_started(failure), failure)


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
                polling.settle()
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
        dialog = open_dialog("保存", "Ctrl+S on the new report opened no save dialog", "ctrl+s")
        shoot("e2e_file_dialog.png", folder, dialog)
        keys("ctrl+a")
        type_text(saved)
        keys("Return")
        polling.file_written(saved, 10, "the report was not saved through the save dialog")
        print("OK: Ctrl+S and the save dialog saved " + saved)

        focus(main_window)
        open_dialog("Print", "Ctrl+P opened no print dialog", "ctrl+p")
        keys("Escape")
        polling.window_gone("Print", 10, "Escape did not close the print dialog")

        focus(main_window)
        preview = open_dialog("打印预览", "the File menu's print preview did not open", "alt+f", "v")
        shoot("e2e_print_preview.png", folder, preview)
        keys("Escape")
        polling.window_gone("打印预览", 10, "Escape did not close the print preview")
        print("OK: Ctrl+P and print preview")

        focus(main_window)
        open_dialog("导出为PDF", "导出为PDF… opened no dialog", "alt+f", *["Down"] * 7, "Return")
        keys("ctrl+a")
        type_text(pdf)
        keys("Return")
        polling.file_written(pdf, 10, "no PDF was written")
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
        if "求测日期" not in text:
            fail("pdftotext does not find the report's header in the PDF: " + text[:200])
        print("OK: exported to PDF with the report's header")
    finally:
        stop(p)

    # Dated a minute back, so that a save now shows in its time stamp at any clock resolution.
    before = (time.time_ns() // 10**9 - 60) * 10**9
    os.utime(saved, ns=(before, before))
    p = start(program)
    try:
        main_window = window_id("Tessarimbolux")
        cast_driver.wait_started(os.path.join(folder, "e2e_restart_failure.png"))
        focus(main_window)
        keys("alt+f", "Down", "Down", "Right", "Return")
        polling.until(cast_driver.report_shown, 20,
                      "the recent-files entry opened no report", os.path.join(folder, "e2e_recent_failure.png"))
        polling.settle()
        shoot("e2e_recent_reopened.png", folder, main_window)
        keys("ctrl+s")
        saved_again = polling.until(lambda: os.stat(saved).st_mtime_ns != before or window_id("保存", timeout=0), 10)
        if window_id("保存", timeout=0):
            fail("the reopened report asked where to save: it was not opened from the recent list")
        if not saved_again:
            fail("the recent-files entry did not reopen the saved report")
        print("OK: the recent-files list reopened the report after a restart")
    finally:
        stop(p)


if __name__ == "__main__":
    main()
