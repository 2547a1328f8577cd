"""End-to-end case library: the real program under a virtual X server. A case of another day
is already in the case folder. The driver casts day 10 of the month the calendar opens on, saves
the report with 文件 > 保存 into the case folder, opens 视图 > 命例库, picks the saved chart's day
pillar in the day filter (so the other case disappears), and opens the case with Enter.

Run inside the display (see case_library.sh):
    case_library_driver.py PROGRAM CLI LIBRARY.png OPENED.png
Clicks and keys go through the X test extension, as a user's would.
"""
import ctypes
import datetime
import glob
import json
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cast_driver import (CAST_BUTTON_FROM_CONTROL, REPORT_PAGE, SCREEN, Display, count, fail,  # noqa: E402
                         find_calendar, screen_pixels, wait_for_window)

SIXTY = [("甲乙丙丁戊己庚辛壬癸"[i % 10] + "子丑寅卯辰巳午未申酉戌亥"[i % 12]) for i in range(60)]


class Keyboard(Display):
    def __init__(self):
        super().__init__()
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]

    def key(self, *names):
        """Presses the keys in order and releases them in reverse: key("Control_L", "s")."""
        codes = [self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(n.encode()))
                 for n in names]
        for c in codes:
            self.xtst.XTestFakeKeyEvent(self.display, c, 1, 0)
            self.x11.XFlush(self.display)
            time.sleep(0.05)
        for c in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, c, 0, 0)
            self.x11.XFlush(self.display)
            time.sleep(0.05)
        time.sleep(0.15)


def cases_in(folder):
    return sorted(glob.glob(os.path.join(folder, "*.rtf")))


def main():
    program_path, cli, library_shot, opened_shot = sys.argv[1:5]
    folder = os.path.join(os.environ["XDG_DATA_HOME"], "Tessarimbolux", "保存命例")
    os.makedirs(folder, exist_ok=True)
    # Another case, cast on another day, already in the library.
    other = os.path.join(os.environ["HOME"], "other.jsonl")
    with open(other, "w", encoding="utf-8") as f:
        f.write(json.dumps({"pickedDate": "1975-03-04", "hourText": "12时", "minuteText": "00分",
                            "sex": "女", "name": "旧例"}, ensure_ascii=False) + "\n")
    subprocess.run([cli, "cases", "import", other, "--folder", folder,
                    "--db", os.path.join(os.environ["HOME"], "seed.sqlite")], check=True,
                   capture_output=True)
    program = subprocess.Popen([program_path])
    try:
        wait_for_window(program)
        found = None
        for _ in range(20):
            time.sleep(1)
            found = find_calendar(screen_pixels())
            if found:
                break
        if not found:
            fail("the perpetual calendar is not on screen")
        time.sleep(1)
        left, top, width = found
        cw = (width - 10) // 7 + 1
        today = datetime.date.today()
        first = (today.replace(day=1).weekday() + 1) % 7
        cell = first + 10 - 1
        keys = Keyboard()
        keys.click(left + cw * (cell % 7) + 2 + cw // 2, top + 28 * (cell // 7) + 46 + 14)
        time.sleep(1)
        keys.click(left + CAST_BUTTON_FROM_CONTROL[0], top + CAST_BUTTON_FROM_CONTROL[1])
        for _ in range(100):
            time.sleep(0.2)
            if count(screen_pixels(), REPORT_PAGE, (0, 0) + SCREEN) > 20000:
                break
        else:
            fail("no report document appeared within 20 s")

        # The analysis board opens above the report: a click on the report's page makes the
        # report the active document.
        pixels = screen_pixels()
        page = next(((x, y) for y in range(0, SCREEN[1], 4) for x in range(0, SCREEN[0], 4)
                     if pixels[y][x] == REPORT_PAGE), None)
        if not page:
            fail("the report's page is not on screen")
        keys.click(page[0] + 20, page[1] + 10)
        time.sleep(0.5)
        # 文件 > 保存: the dialog proposes the case folder and the person's name.
        before = cases_in(folder)
        keys.key("Alt_L", "f")
        time.sleep(0.5)
        keys.key("s")
        time.sleep(2)
        keys.key("Return")
        for _ in range(50):
            time.sleep(0.2)
            if len(cases_in(folder)) > len(before):
                break
        else:
            subprocess.run(["import", "-window", "root", library_shot])
            fail("文件 > 保存 and Enter saved no report into the case folder; the screen is in " + library_shot)
        saved = [p for p in cases_in(folder) if p not in before][0]
        search = subprocess.run([cli, "cases", "index", folder, "--db",
                                 os.path.join(os.environ["HOME"], "check.sqlite")],
                                check=True, capture_output=True)
        rows = subprocess.run([cli, "cases", "search", "--db",
                               os.path.join(os.environ["HOME"], "check.sqlite")],
                              check=True, capture_output=True, text=True).stdout.splitlines()
        day = [json.loads(r) for r in rows if json.loads(r)["path"] == saved][0]["pillars"]["day"]
        del search

        # 视图 > 命例库: the library opens with its search box focused.
        keys.key("Alt_L", "v")
        time.sleep(0.5)
        keys.key("l")
        time.sleep(3)  # opening indexes the folder
        # search box > 重新排盘 > 删除 > 年柱 > 月柱 > 日柱; the day pillar is picked from the list.
        for _ in range(5):
            keys.key("Tab")
        for _ in range(SIXTY.index(day) + 1):
            keys.key("Down")
        time.sleep(1)
        # 日柱 > 时柱 > 日主 > 旺衰 > 性别 > from > to > same pillars > the table's first row.
        for _ in range(8):
            keys.key("Tab")
        keys.key("Down")
        time.sleep(0.5)
        subprocess.run(["import", "-window", "Tessarimbolux", library_shot], check=True)
        page_before = count(screen_pixels(), REPORT_PAGE, (0, 0) + SCREEN)
        keys.key("Return")
        for _ in range(50):
            time.sleep(0.2)
            if count(screen_pixels(), REPORT_PAGE, (0, 0) + SCREEN) > page_before + 20000:
                break
        else:
            fail("Enter on the filtered case opened no report document")
        time.sleep(0.5)
        subprocess.run(["import", "-window", "Tessarimbolux", opened_shot], check=True)
        print("OK: cast, saved %s (day pillar %s), filtered the library and opened the case; "
              "screenshots %s and %s" % (os.path.basename(saved), day, library_shot, opened_shot))
    finally:
        if program.poll() is None:
            program.send_signal(signal.SIGKILL)
            program.wait()


if __name__ == "__main__":
    main()
