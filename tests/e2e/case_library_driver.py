"""End-to-end case library: the real program under a virtual X server of 1600 x 1000.

An older case, cast on another day, is already in the case folder, its file dated later so
that it heads the unfiltered library. The driver casts day 10 of the month the calendar opens
on, saves the report with Ctrl+S into the case folder (the name the dialog proposes), opens
视图 > 命例库, picks the saved chart's day pillar in the day filter and opens the first row
with Enter. The recent-files list then names the saved case, and never the other one: only
the filter puts the saved case first.

Run inside the display (see case_library.sh):
    case_library_driver.py PROGRAM CLI ARTIFACT_FOLDER HOME
Keys go through xdotool to the focused window, as a user's would.
"""
import contextlib
import glob
import json
import os
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_driver as d  # noqa: E402
import polling  # noqa: E402
from polling import until as wait_for  # noqa: E402

SIXTY = [("甲乙丙丁戊己庚辛壬癸"[i % 10] + "子丑寅卯辰巳午未申酉戌亥"[i % 12]) for i in range(60)]


def cases_in(folder):
    return sorted(glob.glob(os.path.join(folder, "*.rtf")))


def indexed(index, cases):
    """Whether the case index lists this many cases (read as the program goes on writing)."""
    try:
        with contextlib.closing(sqlite3.connect("file:%s?mode=ro" % index, uri=True, timeout=0.1)) as db:
            return db.execute("SELECT COUNT(*) FROM cases").fetchone()[0] == cases
    except sqlite3.Error:
        return False


def cli_json(cli, *args):
    out = subprocess.run([cli, *args], check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def main():
    program, cli, artifacts, home = sys.argv[1:5]
    program_folder = os.path.join(os.environ["XDG_DATA_HOME"], "Tessarimbolux")
    folder = os.path.join(program_folder, "保存命例")
    index = os.path.join(program_folder, "cases.sqlite")
    recent = os.path.join(program_folder, "最近的文件.lst")
    failure_shot = os.path.join(artifacts, "e2e_case_failure.png")
    os.makedirs(folder, exist_ok=True)

    other_request = os.path.join(home, "other.jsonl")
    with open(other_request, "w", encoding="utf-8") as f:
        f.write(json.dumps({"pickedDate": "1975-03-04", "hourText": "12时", "minuteText": "00分",
                            "sex": "女", "name": "旧例"}, ensure_ascii=False) + "\n")
    subprocess.run([cli, "cases", "import", other_request, "--folder", folder,
                    "--db", os.path.join(home, "seed.sqlite")], check=True, capture_output=True)
    [other] = cases_in(folder)
    later = time.time() + 24 * 3600
    os.utime(other, (later, later))

    p = d.start(program)
    try:
        main_window = d.window_id("Tessarimbolux")
        display = d.cast(program, artifacts)

        # Ctrl+S on the new report: the save dialog proposes the case folder and the name.
        d.activate_report(display)
        d.focus(main_window)
        d.open_dialog("保存", "Ctrl+S on the new report opened no save dialog", "ctrl+s")
        d.keys("Return")
        wait_for(lambda: len(cases_in(folder)) == 2, 10,
                 "the save dialog's proposed name saved no report into the case folder", failure_shot)
        [saved] = [path for path in cases_in(folder) if path != other]
        polling.file_written(saved, 10, "the saved report did not come to rest", failure_shot)
        rows = cli_json(cli, "cases", "index", folder, "--db", os.path.join(home, "check.sqlite"))
        del rows
        days = {r["path"]: r["pillars"]["day"]
                for r in cli_json(cli, "cases", "search", "--db", os.path.join(home, "check.sqlite"))}
        if saved not in days:
            d.fail("the saved report is not indexed as a case")
        day = days[saved]
        if day == days.get(other):  # then the filter could not tell them apart
            d.fail("the cast chart has the other case's day pillar")
        print("OK: cast and saved %s (day pillar %s)" % (os.path.basename(saved), day))

        # 视图 > 命例库: the library opens (and makes its index) with the search box focused.
        d.focus(main_window)
        d.keys("alt+v", "l")
        wait_for(lambda: os.path.isfile(index), 15, "视图 > 命例库 did not open the case library", failure_shot)
        wait_for(lambda: indexed(index, 2), 15, "the case library did not index the two cases", failure_shot)
        polling.settle()
        # search box > 重新排盘 > 删除 > 年柱 > 月柱 > 日柱; the pillar is picked from its list.
        d.keys(*["Tab"] * 5)
        d.keys(*["Down"] * (SIXTY.index(day) + 1))
        d.shoot("e2e_case_library.png", artifacts)
        # 日柱 > 时柱 > 日主 > 旺衰 > 性别 > 神煞 > 刑冲合会 > from > to > same pillars > the table's
        # first row.
        d.keys(*["Tab"] * 10)
        d.keys("ctrl+Home")
        before = os.stat(recent).st_mtime_ns if os.path.isfile(recent) else 0
        d.keys("Return")
        wait_for(lambda: os.path.isfile(recent) and os.stat(recent).st_mtime_ns != before, 10,
                 "Enter on the library's first row opened no document", failure_shot)
        polling.file_written(recent, 10, "the recent-files list did not come to rest", failure_shot)
        polling.settle()
        d.shoot("e2e_case_opened.png", artifacts)
        with open(recent, encoding="utf-8") as f:
            listed = [line.strip() for line in f if line.strip()]
        if not listed or listed[0] != saved:
            d.fail("the case opened from the filtered library is not the saved one: %s" % listed[:2])
        if other in listed:
            d.fail("the library's filter left the other case first: it was opened")
        print("OK: the day filter %s found the saved case and Enter opened it" % day)
    finally:
        d.stop(p)


if __name__ == "__main__":
    main()
