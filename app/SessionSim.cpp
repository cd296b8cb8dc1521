#include "app/SessionSim.h"

#include "app/GameSession.h"
#include "app/ObjectPaths.h"
#include "app/ReportOutput.h"
#include "app/ScratchFolder.h"
#include "app/replay/Recorder.h"
#include "engine/components/Button.h"
#include "engine/core/GameObject.h"
#include "match/SceneContract.h"
#include "menu/Menu.h"
#include "menu/StoredKeys.h"
#include "platform/headless/DesktopNativeActivity.h"

#include <functional>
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
constexpr char kSpeedStart[] = "Canvas/rewardWindow2/b_speedStart";
constexpr char kWeaponStart[] = "Canvas/rewardWindow2/b_weaponStart";
constexpr char kFreeGold[] = "Canvas/mainScreen/b_freeGold";
constexpr char kClaim[] = "GameFinished/summary/b_claim3";
constexpr char kResultsDecline[] = "GameFinished/summary/b_nothx";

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

/// Clicks the object's button as a person would (recorded as the driver's click); false when it is missing,
/// hidden or refuses.
bool click(GameSession& session, const std::string& path) {
    engine::GameObject* o = ObjectPaths(session.world()).find(path);
    if (!o || !o->activeInHierarchy()) return false;
    auto* button = o->getComponent<engine::Button>();
    if (!button) return false;
    if (Recorder* recorder = session.recorder()) recorder->request({{"cmd", "click"}, {"object", path}});
    return button->click();
}

/// Loads the scene as the driver's load does, recorded as one.
void load(GameSession& session, const std::string& scene) {
    session.world().loadScene(scene);
    if (Recorder* recorder = session.recorder()) recorder->request({{"cmd", "load"}, {"scene", scene}});
}

class Runner {
public:
    explicit Runner(const SessionSimOptions& options) : options_(options) {
        SessionOptions sessionOptions = options.session;
        if (sessionOptions.dataDir.empty()) sessionOptions.dataDir = scratch_.emplace().path();
        session_ = std::make_unique<GameSession>(sessionOptions);
        session_->audio().keepRecord(false); // nobody reads what was played
        desktop_ = dynamic_cast<platform::DesktopNativeActivity*>(&session_->native());
        if (options.offers != Offers::Decline && !desktop_)
            throw std::runtime_error("offers can be taken only on the desktop native side (--native desktop)");
        player_.emplace(*session_, options.play);
        if (!options.record.empty())
            recorder_ = std::make_unique<Recorder>(options.record, *session_, "sim",
                                                   nlohmann::json{{"matches", options.matches}});
    }

    SessionSimReport play() {
        engine::World& w = world();
        load(*session_, w.scenes().buildList().at(0));
        frame(0.0f);
        waitFor(contract::scene::MainMenu);
        for (int game = 0; game < options_.matches;) {
            // A fresh player's first Play is the tutorial, game 0.
            const bool tutorialNext = w.settings().getInt(keys::StartGameCount) == 0;
            if (options_.offers != Offers::Decline) takeFreeGold(tutorialNext ? 0 : game + 1);
            buyUnlocks();
            const std::string scene = startGame(tutorialNext ? 0 : game + 1);
            if (scene != contract::scene::tutorial) ++game;
            playGame(scene == contract::scene::tutorial ? 0 : game);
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
        noteScene();
    }

    void noteScene() {
        if (world().activeScene() != scene_) {
            scene_ = world().activeScene();
            report_.scenes.push_back(scene_);
        }
    }

    void waitFor(const std::string& scene) {
        for (int i = 0; i < kWaitFrames && world().activeScene() != scene; ++i) frame(options_.play.frameTime);
        if (world().activeScene() != scene)
            throw std::runtime_error("scene \"" + scene + "\" did not come; still in \"" + world().activeScene() +
                                     "\"");
        frame(options_.play.frameTime);
    }

    /// Clicks a button that asks for a rewarded video, closes the video at once when the run fails its
    /// videos, and plays frames until the native side has answered. Records the offer with the gold it
    /// added; `granted` tells from the game whether the reward arrived.
    void watchVideo(int game, const char* offer, const std::string& button, const std::function<bool()>& granted) {
        engine::SettingsStore& store = world().settings();
        const int before = store.getInt(keys::Gold);
        if (!click(*session_, button)) throw std::runtime_error("the " + button + " button could not be clicked");
        if (!desktop_->videoSecondsLeft()) throw std::runtime_error("the " + button + " button started no video");
        if (options_.offers == Offers::Fail) desktop_->cancelVideo();
        for (int i = 0; i < kWaitFrames && desktop_->videoSecondsLeft(); ++i) frame(options_.play.frameTime);
        if (desktop_->videoSecondsLeft()) throw std::runtime_error(std::string("the ") + offer + " video never ended");
        // The answer arrives in the frame's poll; what it grants is in place once that frame is over.
        frame(options_.play.frameTime);
        report_.offers.push_back({game, offer, granted(), store.getInt(keys::Gold) - before});
    }

    void takeFreeGold(int game) {
        engine::SettingsStore& store = world().settings();
        const int before = store.getInt(keys::Gold);
        watchVideo(game, "free gold", kFreeGold, [&] { return store.getInt(keys::Gold) > before; });
    }

    /// Buys random unlocks, a skin or a hat drawn by the run's own generator (the game's stays untouched),
    /// for as long as the gold pays for the one drawn and it is still on sale.
    void buyUnlocks() {
        engine::SettingsStore& store = world().settings();
        for (;;) {
            const Wardrobe& side = kWardrobes[std::uniform_int_distribution<int>(0, 1)(choices_)];
            if (store.getInt(keys::Gold) < side.price) return;
            if (!click(*session_, side.open))
                throw std::runtime_error(std::string("the menu's ") + side.open + " button could not be clicked");
            frame(options_.play.frameTime);
            const int before = store.getInt(keys::Gold);
            const bool bought = click(*session_, std::string(side.screen) + side.unlock);
            frame(options_.play.frameTime);
            if (bought && store.getInt(keys::Gold) < before)
                report_.unlocks.push_back(std::string(side.kind) + " " + std::to_string(store.getInt(side.worn)));
            click(*session_, std::string(side.screen) + "b_back");
            frame(options_.play.frameTime);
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

    /// Presses Play, answers the offer window when it shows, and waits for the game's scene.
    std::string startGame(int game) {
        if (!click(*session_, kPlay)) throw std::runtime_error("the menu's Play button could not be clicked");
        // Play either starts the game at the frame's end or brings up the offer window, whose decline button
        // shows a moment later.
        frame(options_.play.frameTime);
        if (world().activeScene() == contract::scene::MainMenu && options_.offers != Offers::Decline) {
            // The reward starts the game at once (and the fighter takes up the start it gave).
            const auto started = [this] { return world().activeScene() != contract::scene::MainMenu; };
            if (options_.offers == Offers::Weapon) watchVideo(game, "weapon start", kWeaponStart, started);
            else watchVideo(game, "speed start", kSpeedStart, started);
        }
        bool declined = false;
        for (int i = 0; i < kWaitFrames && world().activeScene() == contract::scene::MainMenu; ++i) {
            if (!declined) declined = click(*session_, kOfferDecline);
            frame(options_.play.frameTime);
        }
        if (world().activeScene() == contract::scene::MainMenu)
            throw std::runtime_error("Play did not leave the main menu");
        return world().activeScene();
    }

    void playGame(int game) {
        engine::World& w = world();
        SimReport& report = report_.games.emplace_back();
        report.scene = w.activeScene();
        report.seed = options_.session.seed;
        const std::string label = game == 0 ? std::string("tutorial")
                                            : "game " + std::to_string(game) + "/" + std::to_string(options_.matches) +
                                                  ", scene \"" + report.scene + "\"";
        player_->play(report, w.time().time(), label);
        noteScene();
        if (report.end == "cap") load(*session_, contract::scene::MainMenu);
        if (report.end != "results") return;
        if (options_.offers != Offers::Decline) {
            watchVideo(game, "claim x3", kClaim, [&] { return w.activeScene() == contract::scene::MainMenu; });
            if (w.activeScene() == contract::scene::MainMenu) return;
        }
        if (!click(*session_, kResultsDecline))
            throw std::runtime_error("the results' no-thanks button could not be clicked");
    }

    const SessionSimOptions& options_;
    std::optional<ScratchFolder> scratch_;
    std::unique_ptr<GameSession> session_;
    /// Records session_ when asked to; declared after it, so it goes first.
    std::unique_ptr<Recorder> recorder_;
    platform::DesktopNativeActivity* desktop_ = nullptr;
    std::optional<MatchPlayer> player_;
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
    if (!offers.empty()) {
        out << "offers:\n";
        for (const Offer& o : offers) {
            out << "  " << (o.game == 0 ? std::string("tutorial") : "game " + std::to_string(o.game)) << ": " << o.offer
                << (o.rewarded ? " rewarded" : " failed");
            if (o.gold != 0) out << ", gold " << (o.gold > 0 ? "+" : "") << o.gold;
            out << '\n';
        }
    }
    out << "summary: Gold " << storedGold << ", Level " << storedLevel << ", CurrentStage " << storedStage
        << ", skins owned " << skinsOwned << ", hats owned " << hatsOwned << '\n';
}

nlohmann::json SessionSimReport::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const SimReport& game : games) list.push_back(game.toJson());
    nlohmann::json answered = nlohmann::json::array();
    for (const Offer& o : offers)
        answered.push_back({{"game", o.game}, {"offer", o.offer}, {"rewarded", o.rewarded}, {"gold", o.gold}});
    return {{"scenes", scenes},
            {"games", std::move(list)},
            {"unlocks", unlocks},
            {"offers", std::move(answered)},
            {"stored", {{"Gold", storedGold}, {"Level", storedLevel}, {"CurrentStage", storedStage}}},
            {"skinsOwned", skinsOwned},
            {"hatsOwned", hatsOwned}};
}

SessionSimReport SessionSim::run(const SessionSimOptions& options) { return Runner(options).play(); }

int SessionSim::print(const SessionSimOptions& options, bool json, std::ostream& out, std::ostream& err) {
    const auto capped = [](const SessionSimReport& report) {
        for (const SimReport& game : report.games)
            if (game.end == "cap") return true;
        return false;
    };
    return printReport([&] { return run(options); }, capped, json, out, err);
}

} // namespace app
