"""The way into a level and back, on the real scenes: the title screen's first-start notice, the level selection,
a level button, the loading bar, the interstitial that may come before the shop floor, and the selection again
after a won level, with its stars and the next level open."""
import e2e


class Menus(e2e.Case):
    scenes = e2e.REAL

    def test_first_start_then_after_a_win(self):
        # A fresh install: the notice first and a grown-up's consent (OK, then the check's task read and
        # answered), then Play, level 1 (the only open one), the bar, the first level start's interstitial
        # (closable after a moment), and the shop floor's start page.
        first = self.game(script="""
wait 1
expect-log Not initialize
tap Canvas/start_Privacy/Panel/OK
grown-up
wait 1.5
tap Play
wait 1
expect-log levelstars0
tap Level1
expect-log time for level120
wait 3.6
expect-log HandleInterstitialOpened event received
wait 2.5
tap AdsOverlay/Interstitial/Card/Close
wait 1
expect-log ------------- Game is in the starting state ---------------
""")
        self.assertPassed(first)
        self.assertEqual(self.settings("get", "PRIVACY").out, "1\n", "the notice is acknowledged for good")
        self.assertEqual(self.settings("get", "ConsentSet").out, "1\n", "the grown-up consented")
        self.assertEqual(self.settings("get", "level").out, "1\n", "level 1 is open")

        # After level 1 was won with two stars: no notice, and the selection shows them with level 2 open.
        self.settings("set", "level", "2")
        self.settings("set", "level1star", "2")
        again = self.game(script="""
wait 1.5
tap Play
wait 1
expect-log levelstars2
expect-log levelstars0
tap Level2
expect-log time for level160
back
wait 0.5
expect-log mainmenu
""")
        self.assertPassed(again)
        self.assertNotIn("Not initialize", again.log, "no notice on a second start")


if __name__ == "__main__":
    e2e.main()
