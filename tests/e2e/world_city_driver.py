"""End-to-end birth abroad: the real program under a virtual X server of 1600 x 1000.

The Window menu's first entry brings the birth-data form forward; Alt+G opens its search field
for a city abroad, which takes "New York"; Enter in the field picks the completer's best
match, 纽约, and shows its zone; Enter again, now the form's, casts. The report is saved with
Ctrl+S into the case folder and read back with the command line: its birth block must name
纽约, the zone America/New_York and the UTC offset that applied.

Run inside the display (see world_city.sh): world_city_driver.py PROGRAM CLI ARTIFACT_FOLDER
"""
import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cast_driver  # noqa: E402
import desktop_driver as d  # noqa: E402
from polling import focus as focus_window, until as wait_for  # noqa: E402


def main():
    program, cli, artifacts = sys.argv[1:4]
    folder = os.path.join(os.environ["XDG_DATA_HOME"], "Tessarimbolux", "保存命例")
    failure = os.path.join(artifacts, "e2e_world_city_failure.png")
    p = d.start(program)
    try:
        main_window = d.window_id("Tessarimbolux")
        cast_driver.wait_started(failure)
        focus_window(main_window)
        d.keys("alt+w", "1")   # the form forward
        d.keys("alt+g")        # its search field for a city abroad
        d.type_text("New York")
        d.keys("Return")       # picks the best match
        d.shoot("e2e_world_city_form.png", artifacts)
        before = cast_driver.count(cast_driver.screen_pixels(), cast_driver.REPORT_PAGE,
                                   (0, 0) + cast_driver.SCREEN)
        if before > 5000:
            d.fail("a report was cast before the city was picked")
        d.keys("Return")       # the form's: casts
        wait_for(lambda: cast_driver.count(cast_driver.screen_pixels(), cast_driver.REPORT_PAGE,
                                           (0, 0) + cast_driver.SCREEN) > 5000,
                 20, "Enter after picking the city cast no report", failure)
        d.shoot("e2e_world_city_cast.png", artifacts)

        # The report is the last window of the Window menu; Ctrl+S saves it.
        d.keys("alt+w", "Up", "Return")
        d.open_dialog("保存", "Ctrl+S on the report opened no save dialog", "ctrl+s", pointer=False)
        d.keys("Return")
        wait_for(lambda: glob.glob(os.path.join(folder, "*.rtf")), 10,
                 "the report was not saved in the case folder", failure)
        [saved] = glob.glob(os.path.join(folder, "*.rtf"))
        text = subprocess.run([cli, "rtf2txt", saved], check=True,
                              capture_output=True).stdout.decode("utf-8")
        for wanted in ("纽约", "America/New_York", "UTC\u2212"):
            if wanted not in text:
                d.fail("the report's birth block does not name %s:\n%s" % (wanted, text[:900]))
        print("OK: 纽约 picked by the completer, cast and saved as %s" % os.path.basename(saved))
    finally:
        d.stop(p)


if __name__ == "__main__":
    main()
