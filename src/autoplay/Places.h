// Where the things the player looks for are in the scenes, by what the player calls them: the one place that
// knows how the scene files are laid out. A scene file that moves a page or renames a button changes this table
// and nothing else of the autoplayer.
#pragma once

namespace mm::autoplay::place {

// ---- the scenes
inline constexpr const char* titleScene = "mainmenu";
inline constexpr const char* selectionScene = "selection";
inline constexpr const char* shopScene = "shopping";
inline constexpr const char* counterScene = "cashregister";

// ---- over every scene: ads, the grown-up check, the break
inline constexpr const char* interstitial = "AdsOverlay/Interstitial";
inline constexpr const char* rewarded = "AdsOverlay/Rewarded";
inline constexpr const char* adClose = "/Card/Close";        // under either ad
inline constexpr const char* grownUpCheck = "GrownUpCheck";  // by name: it comes up on several pages
inline constexpr const char* checkTask = "/Box/Task";        // under the check
inline constexpr const char* checkKeys = "/Box/Keys";
inline constexpr const char* checkCancel = "/Box/Cancel";
inline constexpr const char* breakPage = "BreakCanvas/Break";
inline constexpr const char* breakOk = "BreakCanvas/Break/Box/OK";

// ---- the title screen
inline constexpr const char* notice = "Canvas/start_Privacy";
inline constexpr const char* noticeOk = "Canvas/start_Privacy/Panel/OK";
inline constexpr const char* exitNo = "ExitCanvas/ExitDialog/Box/No";
inline constexpr const char* corner = "Canvas/Corner";
inline constexpr const char* cornerPolicyOk = "Canvas/Corner/PrivacyPolicy/Panel/OK";
inline constexpr const char* cornerClose = "Canvas/Corner/Close";
inline constexpr const char* play = "Play";

// ---- the level selection
inline constexpr const char* loading = "Canvas/Loading";
inline constexpr const char* levels = "Canvas/Levels";  // the level buttons of the page shown
inline constexpr const char* calculatorCheckout = "Canvas/Checkout/Calculator";
inline constexpr const char* scannerCheckout = "Canvas/Checkout/Scanner";
inline constexpr const char* checkoutChosen = "/Chosen";  // the mark on the chosen checkout
inline constexpr const char* nextPage = "Canvas/NextPage";
inline constexpr const char* previousPage = "Canvas/PreviousPage";

// ---- the pages and buttons of both play scenes
inline constexpr const char* startPage = "Canvas/StartPage";
inline constexpr const char* startPlay = "Canvas/StartPage/PlayButton";
inline constexpr const char* pausePage = "Canvas/PausePage";
inline constexpr const char* pauseResume = "Canvas/PausePage/ResumeButton";
inline constexpr const char* pauseReplay = "Canvas/PausePage/ReplayButton";
inline constexpr const char* pauseLevels = "Canvas/PausePage/LevelsButton";
inline constexpr const char* winningPage = "Canvas/WinningPage";
inline constexpr const char* winningLevels = "Canvas/WinningPage/LevelsButton";
inline constexpr const char* losingPage = "Canvas/LosingPage";
inline constexpr const char* losingReplay = "Canvas/LosingPage/ReplayButton";
inline constexpr const char* rateUs = "Canvas/RateUsBox";
inline constexpr const char* rateUsNo = "Canvas/RateUsBox/NoButton";
inline constexpr const char* pauseButton = "Canvas/PauseButton";
inline constexpr const char* soundButton = "Canvas/SoundButton";

// ---- the shop floor
inline constexpr const char* walkingButtons = "Canvas/MovementButtonContainer";
inline constexpr const char* walkRight = "Canvas/MovementButtonContainer/RightButton";
inline constexpr const char* walkLeft = "Canvas/MovementButtonContainer/LeftButton";
inline constexpr const char* shoppingList = "Main Camera/DemandPanel/Grid";
inline constexpr const char* customers = "Characters";
inline constexpr const char* trolley = "Trolley";  // each customer's own
inline constexpr const char* shelves = "Shelves";  // shelves, then the goods on each
inline constexpr const char* toCheckout = "Canvas/NextButton";

// ---- the checkouts
inline constexpr const char* calculatorBelt = "CounterCanvas/Counter/ItemsParent";
inline constexpr const char* scannerBelt = "ItemsParent";
inline constexpr const char* priceTag = "Tag/Price";  // on an item at the calculator
inline constexpr const char* barcode = "tag";         // on an item at the scanner
inline constexpr const char* calculator = "CounterCanvas/Counter/Calculator";
inline constexpr const char* display = "CounterCanvas/Counter/Calculator/UserAreaText";
inline constexpr const char* plusKey = "CounterCanvas/Counter/Calculator/Button (Plus)";
inline constexpr const char* equalKey = "CounterCanvas/Counter/Calculator/Button (Equal)";
inline constexpr const char* clearKey = "CounterCanvas/Counter/Calculator/Button (Clear)";
inline constexpr const char* rightPriceHand = "CounterCanvas/Counter/Indicator";
inline constexpr const char* bag = "Bag";
inline constexpr const char* scanner = "Scanner";
inline constexpr const char* scannerLight = "lid";  // on the scanner
inline constexpr const char* totalBoard = "Canvas/TotalBoard/TotalSum";
inline constexpr const char* calculatorTotal = "CounterCanvas/Counter/Calculator/TotelAreaText";
inline constexpr const char* purse = "Purse";
inline constexpr const char* receipt = "receipt";
// Giving change: the drawer's cells are named by their notes, beside the check key.
inline constexpr const char* changeDrawer = "ChangeDrawer";
inline constexpr const char* changeCheck = "Check";
inline constexpr const char* changeHand = "ChangeHand";  // the notes on it are named by their values
inline constexpr const char* changePaid = "Canvas/ChangeBoard/Amount";
// The notes the customer pays with, by the name each flies out under.
inline constexpr const char* notes[] = {"100", "50", "20", "10", "5", "2", "1"};

}  // namespace mm::autoplay::place
