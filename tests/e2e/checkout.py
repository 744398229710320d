"""Shared by the end-to-end tests that play a checkout: where a world point is on the script's screen, and the taps
that take the notes of a payment into the drawer."""

NOTES = [100, 50, 20, 10, 5, 2, 1]
CALCULATOR = "CounterCanvas/Counter/Calculator"


def digits(shown):
    """What a child keys for a price or reads of a total: its digits, without the money's sign ("$12" -> "12")."""
    return "".join(c for c in shown if c.isdigit())


def pixel(x, y):
    """World (in thousandths, so columns add up exactly) to script pixels: 800 px for the view's 6.7 units,
    origin at the screen centre, y down."""
    return 600 + int(x * 800 / 6700), 400 - int(y * 800 / 6700)


def calculator_script(listed, price, pause=""):
    """One customer at the calculator checkout: each listed good's price keyed in (`pause`, script lines, after
    every key), confirmed with plus (equal for the last), the item dragged into the bag. Ends as the last item
    falls. Returns the script and the total."""
    script, total = "", 0
    for k, good in enumerate(listed, 1):
        total += int(digits(price[good]))
        last = k == len(listed)
        for key in [*digits(price[good]), "Equal" if last else "Plus"]:
            script += f"tap {CALCULATOR}/Button ({key})\n{pause}"
        if not last:
            script += "expect-log Values are matched\n"
        script += f"down CounterCanvas/Counter/ItemsParent/{good}\nframes 1\nmove Bag\nwait 0.2\nup\n"
        if not last:
            script += "wait 2.2\n"  # the fall into the bag, the next item's slide
    return script, total


def note_taps(total, first, pause=""):
    """Taps on the notes the counter counts out for `total`, largest first: a column per denomination from the
    hundreds' place `first` (x, y in thousandths) leftwards 0.41 apart, each note 0.21 above the one before.
    Upright notes fan up a stack, so each is tapped low, below the note over it (the ones under it are taken by
    then). `pause` (script lines) follows each tap. Returns the script and the number of notes."""
    script, tapped = "", 0
    rest, column = total, first[0]
    for value in NOTES:
        count, rest = divmod(rest, value)
        if not count:
            continue
        if value != NOTES[0]:
            column -= 410
        for i in range(count):
            x, y = pixel(column, first[1] + 210 * i - 200)
            script += f"down {x} {y}\nframes 1\nup\nframes 1\n{pause}"
            tapped += 1
    return script, tapped


def assert_heard_at_counter(case, heard, items, notes):
    """What both checkouts play for one customer, in `heard` (the sound objects played, from a dump, from the
    counter's start): the bag for each item, a clink a note rising to the last, the receipt into the purse, then
    the chime of a customer served."""
    case.assertEqual(heard.count("bagdrop"), items, heard)
    clinks = [int(s[5:]) for s in heard if s.startswith("clink")]
    case.assertEqual(len(clinks), notes, heard)
    case.assertEqual(clinks, sorted(clinks), "each note's clink at least as high as the one before")
    case.assertEqual(clinks[-1], 6)
    case.assertEqual(heard.count("receiptdrop"), 1, heard)
    case.assertEqual(heard[heard.index("receiptdrop"):].count("served"), 1, heard)
