"""Shared by the end-to-end tests that play the real shop floor: the goods a customer asks for, read off a dump,
and the script that walks the customer to each and drags it from its shelf into the trolley."""

# The start page scales in from 0 (nothing can be hit while it is collapsed); after play it scales out over 1 s
# and the customer walks in over another 1 s.
START = "wait 0.7\ntap PlayButton\nwait 2.2\n"

CAMERA_START_X = -0.15  # where the camera starts, and its leftmost place
CAMERA_END_X = 86.18    # its rightmost place
STEP = 0.1              # the camera and the customer walk 0.1 unit a frame while a walk button is held


class Floor:
    """The demand panel's list, in order (`listed`), and each shelved good's path and world x (`shelves`)."""

    def __init__(self, dump):
        self.listed = [m[1] for m, _ in dump.matching(r"Main Camera/DemandPanel/Grid/([^/]+)")]
        self.shelves = {m[1]: (o["path"], o["position"][0]) for m, o in dump.matching(r"Shelves/[^/]+/([^/]+)")}


def read_floor(case, dump):
    floor = Floor(dump)
    # Level 1 asks for 2 goods, plus up to 2 more by chance.
    case.assertTrue(2 <= len(floor.listed) <= 4, f"expected 2 to 4 goods on the demand panel, got {floor.listed}")
    for good in floor.listed:
        case.assertIn(good, floor.shelves, f"listed good {good} is on no shelf")
    return floor


def shop_script(floor):
    """After START: for each listed good, walk until it is 1.5 units right of the view's centre (clear of the
    customer, the panel and the buttons), then drag it from its shelf into the trolley."""
    script = ""
    cam = round(CAMERA_START_X * 1000)  # in thousandths, so the walk adds up exactly frame by frame
    for good in floor.listed:
        path, x = floor.shelves[good]
        target = min(max(round(x * 1000) - 1500, round(CAMERA_START_X * 1000)), round(CAMERA_END_X * 1000))
        frames = int((target - cam) / (STEP * 1000))
        button = "RightButton" if frames >= 0 else "LeftButton"
        if frames:
            ms = abs(frames) * 1000 // 60
            script += f"hold {button} {ms // 1000}.{ms % 1000:03d}\nwait 0.1\n"
            cam += frames * round(STEP * 1000)
        script += f"down {path}\nframes 1\nmove Trolley\nwait 0.2\nup\nwait 1.3\n"
    return script
