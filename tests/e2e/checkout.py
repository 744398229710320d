"""Shared by the end-to-end tests that play a checkout: where a world point is on the script's screen, and the taps
that take the notes of a payment into the drawer."""

NOTES = [100, 50, 20, 10, 5, 2, 1]


def pixel(x, y):
    """World (in thousandths, so columns add up exactly) to script pixels: 800 px for the view's 6.7 units,
    origin at the screen centre, y down."""
    return 600 + int(x * 800 / 6700), 400 - int(y * 800 / 6700)


def note_taps(total, first):
    """Taps on the notes the counter counts out for `total`, largest first: a column per denomination from the
    hundreds' place `first` (x, y in thousandths) leftwards 0.41 apart, each note 0.21 above the one before.
    Upright notes fan up a stack, so each is tapped low, below the note over it (the ones under it are taken by
    then). Returns the script and the number of notes."""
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
            script += f"down {x} {y}\nframes 1\nup\nframes 1\n"
            tapped += 1
    return script, tapped
