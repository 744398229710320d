"""The real shop floor, played through headless as a child would: level 1, play, each listed good dragged from
its shelf into the trolley, then the way on to the counter. It runs on the real scenes, since the scene data is
what it checks."""
import e2e
from shop_floor import START, read_floor, shop_script


class Shopping(e2e.Case):
    scenes = e2e.REAL

    def test_level_one(self):
        # Pass 1: the start page's labels, and the list the first customer brings (read off the demand panel).
        look = self.game("--scene", "shopping", "--level", "1",
                         script="wait 0.7\ndump start.json\ntap PlayButton\nwait 2.2\ndump list.json\n")
        self.assertPassed(look)
        self.assertIn("Game is in the starting state", look.log)
        labels = {m[1]: o["text"] for m, o in
                  self.dump("start.json").matching(r"Canvas/StartPage/(CustomerCountText|LevelCountText)")}
        self.assertEqual(labels, {"LevelCountText": "1", "CustomerCountText": "1"})
        floor = read_floor(self, self.dump("list.json"))
        self.assertGreaterEqual(len(floor.shelves), 30, "goods on the shelves")

        # Pass 2: walk to each listed good and drag it to the trolley.
        script = START + shop_script(floor) + \
            "wait 3\nexpect-log chracter call with next button\nexpect-log nextBtn\ndump end.json\n"
        play = self.game("--scene", "shopping", "--level", "1", script=script)
        self.assertPassed(play)
        self.assertNotIn("losing state", play.log)

        # The list is done, the customer left, the floor is over: the next button is up, no page came in.
        end = self.dump("end.json")
        state = {path: end.get(path)["activeInHierarchy"] for path in
                 ["Canvas/NextButton", "Canvas/MovementButtonContainer", "Main Camera/DemandPanel/Grid", "Characters"]}
        self.assertEqual(state, {"Canvas/NextButton": True, "Canvas/MovementButtonContainer": False,
                                 "Main Camera/DemandPanel/Grid": False, "Characters": True})
        self.assertEqual(end.matching(r"Characters/.*"), [], "the customer left")

    def test_started_without_a_level_plays_level_one(self):
        look = self.game("--scene", "shopping", script="wait 0.7\ndump start.json\n")
        self.assertPassed(look)
        labels = {m[1]: o["text"] for m, o in
                  self.dump("start.json").matching(r"Canvas/StartPage/(CustomerCountText|LevelCountText)")}
        self.assertEqual(labels, {"LevelCountText": "1", "CustomerCountText": "1"})
        # Won on a fresh store, it opens level 2, as a level started from the selection does.
        won = self.game("--scene", "shopping", "--autoplay", "--autoplay-levels", "1", "--frames", "20000")
        self.assertPassed(won)
        self.assertEqual(self.settings("get", "level").out, "2\n")


if __name__ == "__main__":
    e2e.main()
