#include "app/SessionSim.h"

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "app/MatchWatcher.h"
#include "app/ObjectPaths.h"
#include "app/ScratchFolder.h"
#include "engine/components/Button.h"
#include "engine/core/GameObject.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "menu/Menu.h"
#include "menu/StoredKeys.h"

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>

namespace app {

namespace {

/// Frames a scene switch or a window may take before the run calls it stuck.
constexpr int kWaitFrames = 600;
constexpr char kPlay[] = "Canvas/mainScreen/playPlace/b_Play";
constexpr char kOfferDecline[] = "Canvas/rewardWindow2/b_nothx";

/// One side of the wardrobe as the menu shows it: the button that opens it, its screen's grid of cells
/// (named by index) with the random unlock and the back button, the stored flag family and the price.
struct Wardrobe {
    const char* kind;
    const char* open;
    const char* screen;
    const char* unlock;
    const char* prefix;
    const char* worn;
    int price;
};
const Wardrobe kWardrobes[] = {
    {"skin", "Canvas/mainScreen/b_skins", "Canvas/skinScreen/", "unlockSkinPlace/b_unlockSkin", keys::SkinPrefix,
     keys::CurSkin, Menu::kSkinPrice},
    {"hat", "Canvas/mainScreen/b_hats", "Canvas/hatScreen/", "unlockHatPlace/b_unlockHat", keys::HatPrefix,
     keys::CurHat, Menu::kHatPrice},
};

/// Clicks the object's button as a person would; false when it is missing, hidden or refuses.
bool click(engine::World& world, const std::string& path) {
    engine::GameObject* o = ObjectPaths(world).find(path);
    if (!o || !o->activeInHierarchy()) return false;
    auto* button = o->getComponent<engine::Button>();
    return button && button->click();
}

class Runner {
public:
    explicit Runner(const SessionSimOptions& options) : options_(options) {
        SessionOptions sessionOptions = options.session;
        if (sessionOptions.dataDir.empty()) sessionOptions.dataDir = scratch_.emplace().path();
        session_ = std::make_unique<GameSession>(sessionOptions);
    }

    SessionSimReport play() {
        engine::World& w = world();
        w.loadScene(0);
        frame(0.0f);
        waitFor(contract::scene::MainMenu);
        for (int game = 0; game < options_.matches;) {
            buyUnlocks();
            const std::string scene = startGame();
            if (scene != contract::scene::tutorial) ++game;
            playGame(scene);
            waitFor(contract::scene::MainMenu);
        }
        engine::SettingsStore& store = w.settings();
        report_.storedGold = store.getInt(keys::Gold);
        report_.storedLevel = store.getInt(keys::Level);
        report_.storedStage = store.getInt(keys::CurrentStage);
        report_.skinsOwned = owned(kWardrobes[0]);
        report_.hatsOwned = owned(kWardrobes[1]);
        return std::move(report_);
    }

private:
    engine::World& world() { return session_->world(); }

    void frame(float dt) {
        session_->frame(dt);
        if (world().activeScene() != scene_) {
            scene_ = world().activeScene();
            report_.scenes.push_back(scene_);
        }
    }

    void waitFor(const std::string& scene) {
        for (int i = 0; i < kWaitFrames && world().activeScene() != scene; ++i) frame(options_.frameTime);
        if (world().activeScene() != scene)
            throw std::runtime_error("scene \"" + scene + "\" did not come; still in \"" + world().activeScene() +
                                     "\"");
        frame(options_.frameTime);
    }

    /// Buys random unlocks, a skin or a hat drawn by the run's own generator (the game's stays untouched),
    /// for as long as the gold pays for the one drawn and it is still on sale.
    void buyUnlocks() {
        engine::SettingsStore& store = world().settings();
        for (;;) {
            const Wardrobe& side = kWardrobes[std::uniform_int_distribution<int>(0, 1)(choices_)];
            if (store.getInt(keys::Gold) < side.price) return;
            if (!click(world(), side.open))
                throw std::runtime_error(std::string("the menu's ") + side.open + " button could not be clicked");
            frame(options_.frameTime);
            const int before = store.getInt(keys::Gold);
            const bool bought = click(world(), std::string(side.screen) + side.unlock);
            frame(options_.frameTime);
            if (bought && store.getInt(keys::Gold) < before)
                report_.unlocks.push_back(std::string(side.kind) + " " + std::to_string(store.getInt(side.worn)));
            click(world(), std::string(side.screen) + "b_back");
            frame(options_.frameTime);
            if (!bought) return;
        }
    }

    /// The items of a wardrobe side stored as owned, by the cells its grid shows.
    int owned(const Wardrobe& side) {
        engine::SettingsStore& store = world().settings();
        int count = 0;
        for (int i = 0; ObjectPaths(world()).find(side.screen + std::to_string(i)); ++i)
            if (store.getInt(side.prefix + std::to_string(i)) == 1) ++count;
        return count;
    }

    /// Presses Play, declines the offer window when it shows, and waits for the game's scene.
    std::string startGame() {
        if (!click(world(), kPlay)) throw std::runtime_error("the menu's Play button could not be clicked");
        // Play either starts the game at the frame's end or brings up the offer window, whose decline button
        // shows a moment later.
        frame(options_.frameTime);
        bool declined = false;
        for (int i = 0; i < kWaitFrames && world().activeScene() == contract::scene::MainMenu; ++i) {
            if (!declined) declined = click(world(), kOfferDecline);
            frame(options_.frameTime);
        }
        if (world().activeScene() == contract::scene::MainMenu)
            throw std::runtime_error("Play did not leave the main menu");
        return world().activeScene();
    }

    void playGame(const std::string& scene) {
        engine::World& w = world();
        SimReport& game = report_.games.emplace_back();
        game.scene = scene;
        game.seed = options_.session.seed;
        const double start = w.time().time();
        const auto wallStart = std::chrono::steady_clock::now();
        MatchWatcher watch(w, game);
        watch.attach(start);
        Autopilot pilot(session_->input());
        game.end = "cap";
        while (w.time().time() - start < options_.maxSeconds) {
            pilot.steer(w, watch);
            frame(options_.frameTime);
            if (w.activeScene() != scene) {
                game.end = w.activeScene() == contract::scene::MainMenu ? "menu" : "left";
                break;
            }
            watch.observe();
            if (watch.resultsShown()) {
                watch.readResults();
                game.end = "results";
                engine::GameObject* button = watch.manager()->b_nothx.get();
                auto* press = button ? button->getComponent<engine::Button>() : nullptr;
                if (!press || !press->click())
                    throw std::runtime_error("the results' no-thanks button could not be clicked");
                break;
            }
        }
        engine::SettingsStore& store = w.settings();
        game.storedGold = store.getInt(keys::Gold);
        game.storedLevel = store.getInt(keys::Level);
        game.storedStage = store.getInt(keys::CurrentStage);
        game.simulatedSeconds = w.time().time() - start;
        game.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (game.end == "cap") w.loadScene(contract::scene::MainMenu);
    }

    const SessionSimOptions& options_;
    std::optional<ScratchFolder> scratch_;
    std::unique_ptr<GameSession> session_;
    std::string scene_;
    std::mt19937_64 choices_{options_.session.seed};
    SessionSimReport report_;
};

} // namespace

void SessionSimReport::printText(std::ostream& out) const {
    out << "scenes:";
    for (const std::string& s : scenes) out << " \"" << s << "\"";
    out << '\n';
    for (const SimReport& game : games) game.printText(out);
    out << "unlocks won:";
    for (const std::string& u : unlocks) out << ' ' << u << ';';
    if (unlocks.empty()) out << " none";
    out << '\n';
    out << "summary: Gold " << storedGold << ", Level " << storedLevel << ", CurrentStage " << storedStage
        << ", skins owned " << skinsOwned << ", hats owned " << hatsOwned << '\n';
}

nlohmann::json SessionSimReport::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const SimReport& game : games) list.push_back(game.toJson());
    return {{"scenes", scenes},
            {"games", std::move(list)},
            {"unlocks", unlocks},
            {"stored", {{"Gold", storedGold}, {"Level", storedLevel}, {"CurrentStage", storedStage}}},
            {"skinsOwned", skinsOwned},
            {"hatsOwned", hatsOwned}};
}

SessionSimReport SessionSim::run(const SessionSimOptions& options) { return Runner(options).play(); }

int SessionSim::print(const SessionSimOptions& options, bool json, std::ostream& out, std::ostream& err) {
    SessionSimReport report;
    try {
        report = run(options);
    } catch (const std::exception& error) {
        err << "dash-arena sim: " << error.what() << '\n';
        return 1;
    }
    if (json) out << report.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    else report.printText(out);
    for (const SimReport& game : report.games)
        if (game.end == "cap") return 2;
    return 0;
}

} // namespace app
