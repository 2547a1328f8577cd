"""End-to-end maximising: the real program under a virtual X server of 1600 x 1000.

After a cast the report is brought forward from the Window menu and maximised by a double
click on its title bar: its page then spans the workspace. The birth-data form is brought
forward twice, from the Window menu's list and by 视图 > 万年历 (hidden, then shown): each time its
calendar must be where it was at start, that is the form keeps its frame and place instead of
being maximised without a frame over the others, and the report stays maximised beside it.
Screenshots of each step are kept.

Run inside the display (see maximise.sh): maximise_driver.py PROGRAM ARTIFACT_FOLDER
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cast_driver  # noqa: E402
import desktop_driver as d  # noqa: E402
import polling  # noqa: E402

PAGE = cast_driver.REPORT_PAGE


def page_rows(pixels):
    """The rows in which the report's page colour runs at least 300 pixels, with their spans."""
    return [(y, start, end) for y, start, end in cast_driver.colour_runs(pixels, PAGE) if end - start >= 300]


def double_click(display, x, y):
    display.move(x, y)
    polling.settle()  # the title bar has taken the pointer
    display.press_and_release(times=2)


def check_form(at_start, artifacts, shot, how):
    polling.settle()
    path = d.shoot(shot, artifacts)
    pixels = cast_driver.screen_pixels()
    found = cast_driver.find_calendar(pixels)
    if not found:
        d.fail("%s: the perpetual calendar is not on screen (see %s)" % (how, path))
    if found != at_start:
        d.fail("%s: the calendar moved from %s to %s: the form lost its frame or place (see %s)"
               % (how, at_start, found, path))
    left, top, width = found
    # The report, still maximised, shows right of the form over most of the workspace's height.
    beside = [y for y, start, end in page_rows(pixels) if start > left + width and end >= 1500]
    if len(beside) < 500:
        d.fail("%s: the maximised report is not beside the form (see %s)" % (how, path))
    print("OK: %s: the form keeps its frame at %s beside the maximised report" % (how, found[:2]))


def main():
    program, artifacts = sys.argv[1:3]
    p = d.start(program)
    try:
        main_window = d.window_id("Tessarimbolux")
        failure = os.path.join(artifacts, "e2e_maximise_failure.png")
        at_start = cast_driver.wait_started(failure)
        display = cast_driver.cast_day_10(at_start, failure)

        # The report forward (the Window menu's last entry) and maximised by its title bar.
        polling.focus(main_window)
        d.keys("alt+w", "Up", "Return")
        rows = page_rows(cast_driver.screen_pixels())
        if not rows:
            d.fail("the report's page is not on screen")
        top, left, _ = rows[0]
        before = polling.grab()
        double_click(display, left + 120, top - 14)
        polling.screen_changes(before, 10, "a double click on the report's title bar changed nothing", failure)
        path = d.shoot("e2e_maximise_report.png", artifacts)
        rows = page_rows(cast_driver.screen_pixels())
        if not rows or rows[0][1] > 40 or rows[0][2] < 1500:
            d.fail("a double click on the report's title bar did not maximise it (see %s)" % path)
        print("OK: the report is maximised")

        d.keys("alt+w", "1")  # the Window menu's first entry: 万年历
        check_form(at_start, artifacts, "e2e_maximise_form_by_window_menu.png", "窗口 > 万年历")
        d.keys("alt+v", "w")  # 万年历: hidden
        polling.until(lambda: not cast_driver.find_calendar(cast_driver.screen_pixels()), 10,
                      "视图 > 万年历 did not hide the form", failure)
        d.keys("alt+v", "w")  # and shown again
        check_form(at_start, artifacts, "e2e_maximise_form_by_menu.png", "视图 > 万年历")
    finally:
        d.stop(p)


if __name__ == "__main__":
    main()
