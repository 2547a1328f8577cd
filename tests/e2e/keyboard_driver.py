"""End-to-end cast by keyboard alone: the real program under a virtual X server of 1600 x 1000.
No mouse event is sent: every step is a key pressed in the focused window.

The Window menu's first entry brings the birth-data form forward over the update history the
first start opens, its month grid focused; Tab goes once round the form back to the grid. Home
goes to today, Ctrl+Page Up, Page Up and the arrows walk to 1990-06-10; Tab to the hour and
minute lists, Home and Down pick 08时 and 30分; Tab to the name box, which takes "KeyTest";
Enter casts. The new report is brought forward from the Window menu (its last entry), saved
with Ctrl+S into the case folder under the name the dialog proposes, and read back with the
command line: its birth line must carry 1990-06-10 08:30.

Run inside the display (see keyboard.sh): keyboard_driver.py PROGRAM CLI ARTIFACT_FOLDER
"""
import calendar
import datetime
import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cast_driver  # noqa: E402
import desktop_driver as d  # noqa: E402
import polling  # noqa: E402

TARGET = datetime.date(1990, 6, 10)


def add_months(day, months):
    """As the grid moves by Page Up/Down: the day kept, limited to the new month's length."""
    index = day.year * 12 + day.month - 1 + months
    year, month = divmod(index, 12)
    return datetime.date(year, month + 1, min(day.day, calendar.monthrange(year, month + 1)[1]))


def keys_to(today, target):
    """The grid keys from today to the target: years, months, then days."""
    sequence, day = [], today
    for _ in range(day.year - target.year):
        sequence.append("ctrl+Prior")
        day = add_months(day, -12)
    months = day.month - target.month
    for _ in range(abs(months)):
        sequence.append("Prior" if months > 0 else "Next")
        day = add_months(day, -1 if months > 0 else 1)
    difference = (day - target).days
    return sequence + ["Left" if difference > 0 else "Right"] * abs(difference)


def main():
    program, cli, artifacts = sys.argv[1:4]
    folder = os.path.join(os.environ["XDG_DATA_HOME"], "Tessarimbolux", "保存命例")
    failure = os.path.join(artifacts, "e2e_keyboard_failure.png")
    p = d.start(program)
    try:
        main_window = d.window_id("Tessarimbolux")
        cast_driver.wait_started(failure)
        polling.focus(main_window)  # the keyboard focus, without moving the pointer

        # The Window menu's first entry brings the form forward, its grid focused; Tab goes
        # once round its fifteen stops back to the grid.
        d.keys("alt+w", "1")
        d.keys(*["Tab"] * 15)
        d.keys("Home")
        d.keys(*keys_to(datetime.date.today(), TARGET))
        d.shoot("e2e_keyboard_date.png", artifacts)
        d.keys("Tab", "Tab", "Home", *["Down"] * 8)      # 男, then the hour list: 08时
        d.keys("Tab", "Home", *["Down"] * 30)            # the minute list: 30分
        d.keys("Tab")                                    # the name box, its text selected
        d.type_text("KeyTest")
        d.shoot("e2e_keyboard_form.png", artifacts)
        d.keys("Return")
        polling.until(cast_driver.report_shown, 20, "Enter on the name box cast no report", failure)
        polling.settle()
        d.shoot("e2e_keyboard_cast.png", artifacts)

        # The report is the last window of the Window menu; Ctrl+S saves it.
        d.keys("alt+w", "Up", "Return")
        d.open_dialog("保存", "Ctrl+S on the report opened no save dialog", "ctrl+s", pointer=False)
        d.keys("Return")
        [saved] = polling.until(lambda: glob.glob(os.path.join(folder, "KeyTest*.rtf")), 10,
                                "the report was not saved as KeyTest in the case folder", failure)
        polling.file_written(saved, 10, "the saved report did not come to rest", failure)
        text = subprocess.run([cli, "rtf2txt", saved], check=True, capture_output=True).stdout.decode("utf-8")
        if "求测人  KeyTest" not in text:
            d.fail("the report does not name KeyTest:\n" + text[:300])
        if "公历 1990年06月10日08时30分" not in text:
            d.fail("the report's birth line is not 1990-06-10 08:30:\n" + text[:400])
        print("OK: by keyboard alone, KeyTest cast for 1990-06-10 08:30 and saved as %s" % os.path.basename(saved))
    finally:
        d.stop(p)


if __name__ == "__main__":
    main()
