#include "app/App.h"

#include "platform/core/Startup.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/HeadlessBackend.h"
#include "app/Options.h"
#include "app/Paths.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "app/Stats.h"
#include "autoplay/Autoplayer.h"
#include "flow/Language.h"
#include "platform/BuiltInComponents.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Jobs.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene_data/Prefetch.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"

#if MINIMART_WITH_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserLoop.h"
#endif

namespace mm::app {

namespace {

namespace fs = std::filesystem;

int fail(int status, const std::string& message) {
    std::cerr << "minimart: " << message << "\n";
    return status;
}

bool resolveDataDir(const std::optional<fs::path>& given, fs::path& dir) {
    dir = given ? *given : defaultDataDir();
    return !dir.empty();
}

// A key as `settings list` prints it: one line, and the first "=" not after a backslash ends it, whatever the key
// holds ("a=b" is listed a\=b, a newline \n, a backslash \\, other control characters \xNN).
std::string listedKey(std::string_view key) { return escaped(key, "="); }

int runSettings(const SettingsCommand& cmd) {
    // The store's notices (a fresh file, a damaged one moved aside) go to standard error; stdout carries the answer.
    fs::path dir;
    if (!resolveDataDir(cmd.dataDir, dir)) return fail(kExitFailed, "no per-user data folder; give --data-dir DIR");
    auto store = SqliteSettings::open(dir);
    switch (cmd.action) {
        case SettingsCommand::Action::List:
            for (const auto& [key, value] : store->all()) std::cout << listedKey(key) << '=' << value << '\n';
            return kExitOk;
        case SettingsCommand::Action::Get:
            if (!store->hasKey(cmd.key))
                return fail(kExitFailed, "no setting \"" + cmd.key + "\" in " + store->path().string());
            std::cout << store->getInt(cmd.key) << '\n';
            return kExitOk;
        case SettingsCommand::Action::Set: {
            if (!store->persistent())
                return fail(kExitFailed, "the settings store at " + dir.string() + " can't be written");
            // A write the disk refused is held in memory for a later try, which this command won't make.
            store->setInt(cmd.key, cmd.value);
            if (store->holdsUnsaved()) return fail(kExitFailed, "\"" + cmd.key + "\" was not saved");
            return kExitOk;
        }
    }
    return kExitOk;
}

// Opens the store on the job runner (a first start creates it, which waits on the disk) while the caller gets on
// with the window; take() waits for it and logs its line, from the caller's thread as every line is. Without
// threads (a browser, whose files are the main thread's) it opens at once.
class StoreOpening {
public:
    explicit StoreOpening(fs::path dir) : dir_(std::move(dir)) {
        job_.post([this] { open(); });
    }

    std::unique_ptr<SqliteSettings> take(double& ms) {
        job_.wait();
        if (!notice_.empty()) notice(notice_);
        ms = ms_;
        return std::move(store_);
    }

private:
    void open() {
        const double start = secondsSinceProcessStart();
        store_ = SqliteSettings::open(dir_, notice_);
        ms_ = (secondsSinceProcessStart() - start) * 1e3;
    }

    fs::path dir_;
    std::unique_ptr<SqliteSettings> store_;
    std::string notice_;
    double ms_ = 0;
    jobs::Group job_;  // last: waited for before the rest goes
};

std::unique_ptr<Backend> makeBackend(const RunOptions& opts, std::string& error) {
    if (opts.headless) return std::make_unique<HeadlessBackend>(opts.size, opts.offline);
#if MINIMART_WITH_SDL
    sdl::WindowOptions w;
    w.size = opts.size;
    w.fullscreen = opts.fullscreen;
    w.offline = opts.offline;
    return sdl::makeWindowBackend(w, error);
#else
    error = "this build has no window (built without SDL); run it with --headless";
    return nullptr;
#endif
}

// The summary line always; a stuck run is status 4 with its one line; a run whose --frames ran out before its
// levels were played is a failure, not a quiet success.
int finishAutoplay(const autoplay::Autoplayer& player, const RunOptions& opts, long frames, int status) {
    std::cout << player.summary(frames) << std::endl;
    if (player.stuck()) {
        std::cerr << player.stuckLine() << "\n";
        return autoplay::kExitStuck;
    }
    if (status == kExitOk && opts.autoplayLevels && player.tally().levels < *opts.autoplayLevels &&
        !Engine::get().platform().quitRequested())
        return fail(kExitFailed, "--frames " + std::to_string(frames) + " ran out after " +
                                     std::to_string(player.tally().levels) + " of " +
                                     std::to_string(*opts.autoplayLevels) + " levels");
    return status;
}

// ---- the steps of a run

// The whole script is checked before anything starts, so a typo costs no run. False with the message given.
bool readScript(const RunOptions& opts, Script& script, int& status) {
    if (!opts.input) return true;
    const std::string name = opts.input->string();
    auto parsed = loadScript(*opts.input, opts.size);
    if (parsed.error) {
        status = fail(kExitUsage, parsed.error->line == 0
                                      ? parsed.error->message
                                      : name + ":" + std::to_string(parsed.error->line) + ": " + parsed.error->message);
        return false;
    }
    script = std::move(parsed.script);
    return true;
}

// The run's log: the file or stdout, and the record that expect-log looks back over, which starts before
// anything can log.
struct RunLog {
    std::shared_ptr<LogSink> out;
    std::shared_ptr<CaptureSink> record = std::make_shared<CaptureSink>();
};

// Nothing a run writes may land on the player's progress: an output aimed at the store's files is refused
// before anything starts.
bool refuseStoreOutputs(const RunOptions& opts, const Script& script, const fs::path& dataDir, int& status) {
    auto onStore = [&](const fs::path& file) { return SqliteSettings::isStoreFile(dataDir, file); };
    auto refuse = [&](const std::string& what, const fs::path& file) {
        status = fail(kExitUsage, what + " " + mm::quoted(file.string()) +
                                      ": that is a file of the settings store; write elsewhere");
        return false;
    };
    if (opts.logFile && onStore(*opts.logFile)) return refuse("--log", *opts.logFile);
    if (opts.statsFile && onStore(*opts.statsFile)) return refuse("--stats", *opts.statsFile);
    for (const auto& shot : opts.screenshots)
        if (onStore(shot.file)) return refuse("--screenshot", shot.file);
    for (const auto& c : script.commands)
        if ((c.op == ScriptOp::Dump || c.op == ScriptOp::Screenshot) && onStore(c.text))
            return refuse(opts.input->string() + ":" + std::to_string(c.line) + ": " +
                              (c.op == ScriptOp::Dump ? "dump" : "screenshot"),
                          c.text);
    return true;
}

bool openLog(const RunOptions& opts, const Script& script, RunLog& log, int& status) {
    Log::clearSinks();
    std::string why;
    log.out = opts.logFile ? Log::fileSink(opts.logFile->string(), why) : Log::stdoutSink();
    if (!log.out) {
        status = fail(kExitFailed, "--log: can't write " + opts.logFile->string() + " (" + why + ")");
        return false;
    }
    Log::addSink(log.out);
    bool expectsLog = false;
    for (const auto& c : script.commands) expectsLog |= c.op == ScriptOp::ExpectLog;
    if (expectsLog) Log::addSink(log.record);
    return true;
}

std::uint64_t seedRun(const RunOptions& opts) {
    std::uint64_t seed = 0;
    if (opts.seed) {
        seed = *opts.seed;
    } else {
        seed = std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
        std::cerr << "minimart: seed " << seed << " (--seed " << seed << " plays this run again)\n";
    }
    Random::seed(seed);
    return seed;
}

double msSince(double from) { return (secondsSinceProcessStart() - from) * 1e3; }

// What a run plays on: the window (or the headless backend), the store, and the scenes made ready ahead.
struct Devices {
    std::unique_ptr<Backend> backend;
    std::unique_ptr<SqliteSettings> store;
    std::shared_ptr<scene_data::Prefetch> prefetch;
};

// The window and the store open side by side; the first scene's images decode while the game starts up.
bool openDevices(const RunOptions& opts, const fs::path& dataDir, const fs::path& scenes, Devices& d, RunStats& stats,
                 int& status) {
    StoreOpening opening(dataDir);
    std::string error;
    const double mark = secondsSinceProcessStart();
    d.backend = makeBackend(opts, error);
    stats.startup.backendMs = msSince(mark);
    if (!d.backend) {
        status = fail(kExitFailed, error);
        return false;
    }
    d.prefetch = std::make_shared<scene_data::Prefetch>(*d.backend, scenes);
    d.prefetch->beforeFirst(opts.scene);
    d.store = opening.take(stats.startup.storeMs);
    return true;
}

// The engine's parts: the store in use, the components, the scene files, the platform, the game's own start-up
// (the level table, --level, the offline ads, the stored volumes).
bool wireEngine(const RunOptions& opts, const fs::path& scenes, SqliteSettings* store, Backend& backend, int& status) {
    Engine& engine = Engine::get();
    Settings::use(store);
    registerBuiltInComponents();
    engine.setSceneSource(scene_data::fileSource(scenes));
    engine.setPlatform(&backend.platform());  // before the start-up: it sets the stored volumes
    backend.platform().setSafeInsets(opts.insets);
    Startup::Options gameOptions = opts.gameOptions;
    gameOptions["scenes"] = scenes.string();
    gameOptions["scene"] = opts.scene;
    std::string why;
    if (auto lang = gameOptions.find("lang"); lang != gameOptions.end()) {
        // The game's own list, not the tables' folder: an APK's assets are no folder to list.
        std::vector<std::string> known(language::kLanguages.begin(), language::kLanguages.end());
        std::sort(known.begin(), known.end());
        if (std::find(known.begin(), known.end(), lang->second) == known.end()) {
            std::string list;
            for (const auto& code : known) list += (list.empty() ? "" : ", ") + code;
            status = fail(kExitUsage,
                          "--lang: " + mm::quoted(lang->second) + " is not one of the game's languages (" + list + ")");
            return false;
        }
    }
    if (!Startup::run(gameOptions, why)) {
        engine.setPlatform(nullptr);
        Settings::use(nullptr);
        status = fail(kExitFailed, why);
        return false;
    }
    // A write the disk refused is tried again every few seconds of play, not only with the next change.
    engine.addSystem(FramePhase::Input, "settings-retry", [store](float dt) { store->retryHeld(dt); });
    return true;
}

// The first scene, with what it shows at once decoded before the first frame; the rest of its images are on
// their way, and those of the scenes after it are wanted from its third frame, as for every scene. The engine
// logs why a scene didn't load; the same line goes to stderr for whoever started us.
bool loadFirstScene(const RunOptions& opts, Backend& backend, RunStats& stats, int& status) {
    Engine& engine = Engine::get();
    auto why = std::make_shared<CaptureSink>();
    Log::addSink(why);
    const double mark = secondsSinceProcessStart();
    const bool loaded = engine.loadSceneNow(opts.scene);
    if (loaded) backend.prepareToShow(engine);
    stats.startup.firstSceneMs = msSince(mark);
    Log::removeSink(why);
    if (!loaded)
        status =
            fail(kExitFailed, why->lines.empty() ? "scene \"" + opts.scene + "\" was not loaded" : why->lines.back());
    return loaded;
}

LoopConfig loopConfig(const RunOptions& opts, RunStats& stats, std::shared_ptr<scene_data::Prefetch> prefetch) {
    LoopConfig loop;
    loop.dt = opts.dt.value_or(1.f / 60);
    loop.fixedDt = opts.headless || opts.dt.has_value();
    // The window already keeps to the display (vsync or a 60 Hz cap); a fixed --dt is paced here.
    loop.paced = !opts.headless && opts.dt.has_value();
    loop.frames = opts.frames;
    loop.screenshots = opts.screenshots;
    loop.scripted = opts.input.has_value();
    if (opts.input) loop.scriptName = opts.input->string();
    loop.stats = &stats;
    loop.prefetch = std::move(prefetch);
    return loop;
}

std::unique_ptr<autoplay::Autoplayer> makeAutoplayer(const RunOptions& opts, std::uint64_t seed, LoopConfig& loop) {
    if (!opts.autoplay) return nullptr;
    autoplay::Options ap;
    ap.mistakes = opts.autoplayMistakes;
    ap.levels = opts.autoplayLevels;
    ap.seed = seed;
    ap.alternateCheckouts = !opts.gameOptions.count("checkout");
    // Beside the log, so a soak's stuck run keeps its evidence with its log.
    if (opts.logFile) ap.stuckDump = fs::path(*opts.logFile).replace_extension(".stuck.json");
    auto player = std::make_unique<autoplay::Autoplayer>(Engine::get(), ap);
    loop.beforeStep = [p = player.get()](float dt) { return p->beforeFrame(dt); };
    return player;
}

// The frames, until the script, --frames, the player or the window ends them.
int runLoop(const RunOptions& opts, const Script& script, std::uint64_t seed, const RunLog& log, Devices& d,
            LoopConfig loop) {
    std::unique_ptr<autoplay::Autoplayer> player = makeAutoplayer(opts, seed, loop);
#ifdef __EMSCRIPTEN__
    loop.stats = nullptr;    // lives on this stack, which the browser's loop outlives; a page run never ends
    (void)player.release();  // the browser runs the frames from here on; an autoplayer lives as long as the page
    web::runInBrowser(std::move(d.backend), std::move(d.store), log.record, loop);
#endif
    Runner runner(Engine::get(), *d.backend, *log.record, std::move(loop));
    const int status = runner.run(script);
    return player ? finishAutoplay(*player, opts, runner.framesRun(), status) : status;
}

// Objects go while the platform and the store they may touch in OnDestroy still exist. Every line of the log
// was meant to reach the file: a run whose log was lost did not run as asked.
int tearDown(const RunOptions& opts, const RunLog& log, std::unique_ptr<Backend> backend, int status) {
    Engine& engine = Engine::get();
    engine.reset();
    engine.removeSystem("settings-retry");
    engine.setPlatform(nullptr);
    backend.reset();
    Settings::use(nullptr);
    Log::clearSinks();
    if (log.out->failed() && status == kExitOk)
        status =
            fail(kExitFailed, "--log: could not write " + opts.logFile->string() + " (" + log.out->failure() + ")");
    return status;
}

int runGame(const RunOptions& opts, const fs::path& exeDir) {
    int status = kExitOk;
    Script script;
    RunLog log;
    fs::path dataDir;
    if (!readScript(opts, script, status)) return status;
    if (!resolveDataDir(opts.dataDir, dataDir))
        return fail(kExitFailed, "no per-user data folder; give --data-dir DIR");
    if (!refuseStoreOutputs(opts, script, dataDir, status) || !openLog(opts, script, log, status)) return status;
    const std::uint64_t seed = seedRun(opts);
#if MINIMART_WITH_SDL
    sdl::useSdlFiles();  // the art and scenes of an APK are no files on a disk
#endif
    Assets::setRoot(assetsDir(exeDir));

    RunStats stats(opts.statsFile);
    Devices d;
    if (!openDevices(opts, dataDir, scenesDir(exeDir), d, stats, status) ||
        !wireEngine(opts, scenesDir(exeDir), d.store.get(), *d.backend, status))
        return status;
    if (loadFirstScene(opts, *d.backend, stats, status))
        status = runLoop(opts, script, seed, log, d, loopConfig(opts, stats, d.prefetch));
    std::string error;
    if (!stats.finish(error) && status == kExitOk) status = fail(kExitFailed, "--stats: " + error);
    return tearDown(opts, log, std::move(d.backend), status);
}

}  // namespace

int runMain(int argc, char** argv) {
#ifdef __GLIBC__
    // Images come and go by the megabyte. A fixed threshold keeps each in pages of its own that go back to the
    // system when it is freed; glibc would otherwise raise it after the first free and keep them in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine cl = parseCommandLine(args);
    if (auto* text = std::get_if<ShowText>(&cl)) {
        std::cout << text->text;
        return kExitOk;
    }
    if (auto* bad = std::get_if<UsageError>(&cl)) {
        std::cerr << bad->message << "\n";
        return kExitUsage;
    }
    if (auto* settings = std::get_if<SettingsCommand>(&cl)) return runSettings(*settings);
    return runGame(std::get<RunOptions>(cl), executableDir(argc > 0 ? argv[0] : nullptr));
}

}  // namespace mm::app
