/*
 * Turns a running match into report events by comparing every frame with what was kept from the
 * one before. attach() comes first, as it forgets the last match and looks up the manager and the
 * countdown; observe() then follows the fighters and pairs kills with deaths. The fighter list
 * only grows until the next attach(), so an index into it keeps naming the same fighter. Once
 * resultsShown() holds, readResults() copies the table from the screen.
 */
#include "app/MatchWatcher.h"

#include "engine/components/Image.h"
#include "engine/components/TextLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fighter/Controll.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "menu/StoredKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

using nlohmann::json;

namespace {

/// A timer that jumped up by more than this since the last frame was refilled by a pick-up.
constexpr float kRefill = 0.5f;
/// Screens and rows are out of view when moved this far; anything nearer shows.
constexpr float kOffScreen = 5000.0f;

// Kinds outside the table get the general word; reportDeaths() passes -1 on purpose when the
// killer's record is gone.
const char* weaponName(int kind) {
    return kind >= 0 && kind < contract::item::weaponCount ? contract::item::names[kind] : "weapon";
}

// Being active is not enough, since a screen can be active and still be moved away. A position of
// exactly 5000 on x or y already counts as out of view, and z plays no part.
bool onScreen(const engine::GameObject& o) {
    const engine::Vec3 p = o.transform().position();
    return o.activeInHierarchy() && std::abs(p.x) < kOffScreen && std::abs(p.y) < kOffScreen;
}

// A missing object and one without a label both read as empty text.
std::string textOf(const engine::GameObject* o) {
    const auto* label = o ? o->getComponent<engine::TextLabel>() : nullptr;
    return label ? label->text : std::string();
}

} // namespace

MatchWatcher::MatchWatcher(engine::World& world, SimReport& report) : world_(world), report_(report) {}

void MatchWatcher::attach(double startTime) {
    startTime_ = startTime;
    manager_ = world_.find(contract::arena::GameManager);
    // The label may still be inactive when the scene loads, so inactive objects are searched too;
    // observe() waits until it shows.
    countdown_ = world_.findAny(contract::arena::t_textStarting);
    countdownText_.clear();
    started_ = false;
    finished_ = false;
    fighters_.clear();
}

double MatchWatcher::now() const { return world_.time().time() - startTime_; }

GameManager* MatchWatcher::manager() const {
    engine::GameObject* o = manager_.get();
    return o ? o->getComponent<GameManager>() : nullptr;
}

// The pointer goes into the fighter list, so do not keep it across observe(), which may grow the
// list and move it.
const MatchWatcher::Fighter* MatchWatcher::player() const {
    for (const Fighter& f : fighters_)
        if (!f.bot) return &f;
    return nullptr;
}

std::string MatchWatcher::nameOf(const Fighter& f) {
    const engine::GameObject* o = f.object.get();
    return o ? o->name() : std::string("?");
}

std::string MatchWatcher::label(const char* name) const { return textOf(world_.find(name)); }

void MatchWatcher::observe() {
    GameManager* gm = manager();
    if (!gm) return;
    if (!started_) {
        if (const engine::GameObject* c = countdown_.get(); c && c->activeInHierarchy()) {
            const auto* text = c->getComponent<engine::TextLabel>();
            // Only a change of text is an event: a "3" that stays for sixty frames is reported
            // once.
            if (text && !text->text.empty() && text->text != countdownText_) {
                countdownText_ = text->text;
                report_.add(now(), "countdown", "countdown " + countdownText_, {{"value", countdownText_}});
            }
        }
    }
    // Runs before the start event and the loop below, so that a fighter entering in this very
    // frame is counted and followed at once.
    discover();
    if (!started_ && gm->gameStarted) {
        started_ = true;
        // The name the player's label takes half a second after the fighter enters.
        const std::string you = world_.settings().getText(keys::Nickname);
        report_.add(now(), "start",
                    "play starts: " + std::to_string(fighters_.size()) +
                        (fighters_.size() == 1 ? " fighter" : " fighters") + ", you are " + you,
                    {{"fighters", fighters_.size()}, {"you", you}});
    }
    killers_.clear();
    victims_.clear();
    // All fighters are read before a death is reported, because the killer may stand later in the
    // list than the victim.
    for (Fighter& f : fighters_)
        if (f.alive) follow(f, killers_, victims_);
    if (!victims_.empty()) reportDeaths(killers_, victims_);
    if (!finished_ && gm->gameFinished) {
        finished_ = true;
        report_.add(now(), "finish", gm->tutorial ? "tutorial done" : "match over, results shown");
    }
}

void MatchWatcher::discover() {
    GameManager* gm = manager();
    for (engine::GameObject* o : world_.findWithTag(contract::tag::Player)) {
        const bool known =
            std::any_of(fighters_.begin(), fighters_.end(), [o](const Fighter& f) { return f.object.get() == o; });
        Controll* record = o->getComponent<Controll>();
        // An object that has the tag but no record yet is not remembered, so it is looked at again
        // in the next frame.
        if (known || !record) continue;
        Fighter f;
        f.object = o;
        f.record = record;
        // Copied, because the death report still needs it when the record no longer exists.
        f.bot = record->Bot;
        fighters_.push_back(f);
        // The fighter is already in the list here, so the third to enter a match of six reads
        // "(3/6)".
        const int max = gm ? gm->countPlayersMax : 0;
        if (f.bot)
            report_.add(now(), "enter",
                        o->name() + " enters" +
                            (max > 0 ? " (" + std::to_string(fighters_.size()) + "/" + std::to_string(max) + ")"
                                     : std::string()),
                        {{"name", o->name()}, {"bot", true}});
        else report_.add(now(), "enter", "your fighter enters", {{"name", o->name()}, {"bot", false}});
    }
}

// `f` must be an element of the fighter list itself, not a copy, as its index is worked out from
// its address.
void MatchWatcher::follow(Fighter& f, std::vector<std::size_t>& killers, std::vector<std::size_t>& victims) {
    const std::size_t index = static_cast<std::size_t>(&f - fighters_.data());
    const Controll* c = f.record.get();
    // A lost record ends the following for good, so a death cannot be reported twice. It counts as
    // a death only while the object is still there and untagged; a fighter whose whole object is
    // gone is dropped without an event.
    if (!c) {
        f.alive = false;
        const engine::GameObject* o = f.object.get();
        if (o && o->tag() == contract::tag::Untagged) victims.push_back(index);
        return;
    }
    // One entry per kill: a count that goes from 2 to 4 adds this fighter twice, so it can be
    // credited with two victims.
    for (int k = f.kills; k < c->killCount; ++k) killers.push_back(index);
    f.kills = c->killCount;
    // A timer going from 3.0 to 10.0 passes 3.5 and is a pick-up; one going from 9.8 to 10.0 is
    // not. The kept values begin at zero, so a fighter first seen with more than 0.5 on a timer is
    // reported as well.
    if (c->iAttack > f.weaponTime + kRefill) pickUp(f, weaponName(c->attackType));
    if (c->iSpeed > f.speedTime + kRefill) pickUp(f, contract::item::Speed);
    if (c->iCamera > f.camTime + kRefill) pickUp(f, contract::item::Cam);
    if (c->iShield > f.shieldTime + kRefill) pickUp(f, contract::item::Shield);
    if (c->iJetpack > f.jetpackTime + kRefill) pickUp(f, contract::item::Jetpack);
    // Kept on every frame, pick-up or not, so that the next comparison is with the last frame and
    // not with the last refill.
    f.weaponTime = c->iAttack;
    f.speedTime = c->iSpeed;
    f.camTime = c->iCamera;
    f.shieldTime = c->iShield;
    f.jetpackTime = c->iJetpack;
}

void MatchWatcher::pickUp(const Fighter& f, const char* item) {
    const std::string name = nameOf(f);
    report_.add(now(), "pickup", name + (f.bot ? "" : " (you)") + " takes " + item,
                {{"name", name}, {"item", item}, {"bot", f.bot}});
}

// `killers` must not be empty. When no distance can be measured because an object is gone, the
// first entry gets the credit. Only one entry is taken out, so from 4, 4, 1 a second kill by
// fighter 4 stays open for the next victim.
std::size_t MatchWatcher::nearestKiller(std::vector<std::size_t>& killers, const Fighter& victim) const {
    // A kill needs contact, so of the fighters that killed in this frame the nearest one took this victim.
    const engine::GameObject* v = victim.object.get();
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < killers.size(); ++i) {
        const engine::GameObject* k = fighters_[killers[i]].object.get();
        if (!k || !v) continue;
        const float d = glm::distance(k->transform().position(), v->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    const std::size_t killer = killers[best];
    killers.erase(killers.begin() + static_cast<std::ptrdiff_t>(best));
    return killer;
}

void MatchWatcher::reportDeaths(std::vector<std::size_t>& killers, const std::vector<std::size_t>& victims) {
    // The manager's count has already dropped by every death of the frame; the places run down from
    // the count before them in the order the fighters entered.
    const GameManager* gm = manager();
    const int after = gm ? gm->countPlayers : 0;
    const int deaths = static_cast<int>(victims.size());
    for (int i = 0; i < deaths; ++i) {
        const Fighter& v = fighters_[victims[static_cast<std::size_t>(i)]];
        const std::string victim = nameOf(v);
        // With no credit left, the victim gets a death event alone.
        if (!killers.empty()) {
            const Fighter& k = fighters_[nearestKiller(killers, v)];
            const Controll* kc = k.record.get();
            const char* weapon = weaponName(kc ? kc->attackType : -1);
            const std::string killer = nameOf(k);
            report_.add(now(), "kill", killer + (k.bot ? "" : " (you)") + " kills " + victim + " with the " + weapon,
                        {{"killer", killer}, {"victim", victim}, {"weapon", weapon}, {"byPlayer", !k.bot}});
        }
        // With 5 fighters left after 2 deaths, the first victim is placed 5 + 2 - 0 = 7 and the
        // second 6.
        const int place = after + deaths - i;
        report_.add(now(), "death", victim + (v.bot ? "" : " (you)") + " is out in place " + std::to_string(place),
                    {{"name", victim}, {"place", place}, {"bot", v.bot}});
    }
}

// Never true in a tutorial, so a match played there ends by a scene change or at the cap.
bool MatchWatcher::resultsShown() const {
    const GameManager* gm = manager();
    if (!gm || gm->tutorial || !gm->gameFinished) return false;
    const engine::GameObject* button = gm->b_nothx.get();
    const engine::GameObject* screen = world_.find(contract::arena::GameFinished);
    return button && screen && button->activeInHierarchy() && onScreen(*screen);
}

void MatchWatcher::readResults() {
    report_.results.clear();
    for (const char* rowName : contract::arena::placeRows) {
        const engine::GameObject* row = world_.find(rowName);
        // Rows out of view are left out, so the table is as long as what the screen shows.
        if (!row || !onScreen(*row)) continue;
        SimReport::Row r;
        for (const engine::GameObject* child : row->transform().children()) {
            // Children are told apart by name; a text the row lacks stays empty.
            if (child->name() == contract::row::t_num) r.place = textOf(child);
            else if (child->name() == contract::row::t_playerName) r.name = textOf(child);
            else if (child->name() == contract::row::t_playerKills) r.kills = textOf(child);
        }
        // The player's row is the one painted opaque black.
        const auto* background = row->getComponent<engine::Image>();
        r.player = background && background->color == engine::Color(0, 0, 0, 1);
        report_.results.push_back(std::move(r));
    }
    report_.status = label(contract::arena::t_endStatus);
    report_.goldEarned = label(contract::arena::t_goldEarn);
    report_.killsMax = label(contract::arena::t_killsMax);
    report_.killsRow = label(contract::arena::t_killsRow);
}

} // namespace app
