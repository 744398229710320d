"""The background music on the real scenes: one track from the title screen through the selection and the shop
floor and back to the title screen, never started twice and never broken off; the sound button silences it."""
import json

import e2e


class Music(e2e.Case):
    scenes = e2e.REAL

    def test_one_track_from_the_title_screen_to_the_shop_floor_and_back(self):
        self.settings("set", "PRIVACY", "1")
        run = self.game(script="""
wait 1.5
tap Play
wait 1
tap Level1
wait 3.6
expect-log HandleInterstitialOpened event received
wait 2.5
tap AdsOverlay/Interstitial/Card/Close
wait 1
expect-log ------------- Game is in the starting state ---------------
dump shop.json
tap PlayButton
wait 1.5
tap SoundButton
wait 0.2
dump muted.json
tap SoundButton
wait 0.2
tap PauseButton
wait 0.7
tap Canvas/PausePage/HomeButton
wait 1.5
dump home.json
""")
        self.assertPassed(run)
        shop = json.loads(self.read("shop.json"))
        self.assertEqual(shop["scene"], "shopping")
        self.assertIn("Music: music", shop["playing"], "the title screen's music plays on in the shop")
        muted = json.loads(self.read("muted.json"))
        self.assertEqual(muted["volume"], 0, "the sound button silences everything")
        self.assertIn("Music: music", muted["playing"], "silenced, not stopped: it plays on where it was")
        home = json.loads(self.read("home.json"))
        self.assertEqual(home["volume"], 1)
        self.assertEqual(home["scene"], "mainmenu")
        starts = [s for s in home["sounds"] if s["clip"] == "music"]
        self.assertEqual(starts, [{"object": "Music", "clip": "music", "play": True}],
                         "one start of the track and no stop")
        self.assertIn("Music: music", home["playing"])
        keepers = [o for o in home["objects"] if "BgSoundController" in o["components"]]
        self.assertEqual(len(keepers), 1, [o["path"] for o in keepers])


if __name__ == "__main__":
    e2e.main()
