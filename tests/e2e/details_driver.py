"""End-to-end 专业细盘: the real program under a virtual X server of 1600 x 1000.

The driver casts day 10 of the month the calendar opens on, opens 视图 > 专业细盘, clicks the
third luck pillar and then the fifth of its years, and saves the picture with 保存图片… (Alt+S)
through the save dialog. Each step is awaited on screen: the page is found by its section
bands, and a chosen luck pillar or year by its highlight.

Run inside the display (see details.sh): details_driver.py PROGRAM ARTIFACT_FOLDER HOME
"""
import os
import shutil
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cast_driver  # noqa: E402
import desktop_driver as d  # noqa: E402
import polling  # noqa: E402

BAND = (236, 240, 246)    # the page's section bands
CHOSEN = (255, 243, 196)  # a chosen luck pillar or year
RULE = (190, 190, 190)    # the cells' frames
# The page's measures in logical pixels (details/ui/details_page.cpp): the right half starts
# at x 568 and is 440 wide; the luck band at y 42; bands are 20 high with 2 below; nine luck
# cells, ten year cells, twelve month cells.
RIGHT_X, RIGHT_WIDTH, LUCK_BAND_Y, BAND_STEP = 568, 440, 42, 22
PAGE_WIDTH = 1020


def poll(find, seconds, what, folder):
    """What find() sees on the screen, once it sees it; the screen is then drawn in full."""
    found = polling.until(lambda: find(cast_driver.screen_pixels()), seconds, what,
                          os.path.join(folder, "e2e_details_failure.png"))
    polling.settle()
    return found


def right_bands(pixels):
    """Top-left corners of the right half's bands (clean top rows of BAND, 440 long), top down."""
    return [(x, y) for x, y in d.horizontal_runs(pixels, BAND, RIGHT_WIDTH, slack=1)
            if y == 0 or pixels[y - 1][x + 50] != BAND]


def page_origin(pixels):
    bands = right_bands(pixels)
    if len(bands) < 3:
        return None
    x, y = bands[0]
    return x - RIGHT_X, y - LUCK_BAND_Y


def chosen_at(pixels, x, y):
    return pixels[y][x] == CHOSEN


def main():
    program, folder, home = sys.argv[1], sys.argv[2], sys.argv[3]
    picture = os.path.join(home, "细盘.png")
    p = d.start(program)
    try:
        main_window = d.window_id("Tessarimbolux")
        d.cast(program, folder)

        d.focus(main_window)
        d.keys("alt+v", "d")
        ox, oy = poll(page_origin, 20, "视图 > 专业细盘 showed no page of the chart", folder)
        print("OK: 专业细盘 is open, its page at (%d, %d)" % (ox, oy))

        # The third luck pillar: chosen, and its years listed with none chosen.
        luck_width = RIGHT_WIDTH / 9
        luck_top = oy + LUCK_BAND_Y + BAND_STEP
        lx = ox + RIGHT_X + int(luck_width * 2)
        display = cast_driver.Display()
        display.click(lx + int(luck_width / 2), luck_top + 50)
        poll(lambda px: chosen_at(px, lx + 2, luck_top + 1), 10, "clicking a luck pillar did not choose it", folder)

        def years_top(pixels):
            bands = right_bands(pixels)
            if len(bands) < 3:
                return None
            x0, y = bands[1]
            top = y + BAND_STEP
            if any(pixels[top + 1][x0 + 2 + 44 * j] == CHOSEN for j in range(10)):
                return None
            return top
        top = poll(years_top, 10, "the chosen luck pillar's years are not listed unchosen", folder)
        print("OK: the third luck pillar is chosen, its ten years listed")

        # The fifth of its years: chosen, and its twelve months listed in framed cells.
        yx = ox + RIGHT_X + 44 * 4
        display.click(yx + 22, top + 40)
        poll(lambda px: chosen_at(px, yx + 2, top + 1), 10, "clicking a year did not choose it", folder)

        def months_listed(pixels):
            bands = right_bands(pixels)
            if len(bands) < 4:
                return None
            x0, y = bands[2]
            row = y + BAND_STEP + 10
            return all(RULE in pixels[row][x - 1:x + 2]
                       for x in (x0 + int(RIGHT_WIDTH / 12 * k) for k in range(12))) or None
        poll(months_listed, 10, "the chosen year's twelve months are not listed", folder)
        d.shoot("e2e_details_window.png", folder)
        print("OK: the fifth year is chosen, its twelve months listed")

        # 保存图片… through its dialog: the picture is the page at twice its size.
        d.focus(main_window)
        d.open_dialog("保存图片", "保存图片… opened no save dialog", "alt+s")
        d.keys("ctrl+a")
        d.type_text(picture)
        d.keys("Return")
        # A picture at twice the page's size takes a while on a loaded machine or a checked build.
        polling.file_written(picture, 30, "保存图片… saved no picture",
                             os.path.join(folder, "e2e_details_save.png"))
        with open(picture, "rb") as f:
            head = f.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n":
            d.fail("the saved picture is no PNG")
        width = struct.unpack(">I", head[16:20])[0]
        if width != 2 * PAGE_WIDTH:
            d.fail("the saved picture is %d pixels wide, not twice the page's %d" % (width, PAGE_WIDTH))
        shutil.copy(picture, os.path.join(folder, "e2e_details_page.png"))
        print("OK: 保存图片… saved the page as a PNG %d pixels wide" % width)
    finally:
        d.stop(p)


if __name__ == "__main__":
    main()
