#pragma once

#include "app/SimReport.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class Controll;
class GameManager;

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace app {

/// Follows a match from the outside, as a player would: after every frame it reads the manager's fields,
/// the fighters' tags and records and a few labels, and turns what changed into report events. It
/// changes nothing in the game. The fighters it has seen are also what the autopilot plays against.
class MatchWatcher {
public:
    /// A fighter as last seen: alive while its record is there.
    struct Fighter {
        engine::Ref<engine::GameObject> object;
        engine::Ref<Controll> record;
        bool bot = false;
        bool alive = true;
        int kills = 0;
        float weaponTime = 0.0f;
        float speedTime = 0.0f;
        float camTime = 0.0f;
        float shieldTime = 0.0f;
        float jetpackTime = 0.0f;
    };

    MatchWatcher(engine::World& world, SimReport& report);

    /// Starts following the scene that has just become active; `startTime` is the game time it loaded at.
    void attach(double startTime);
    /// Reads the game after a frame and records what changed.
    void observe();
    /// The results screen is up and its no-thanks button shows.
    bool resultsShown() const;
    /// Fills the report's results table and labels from the screen as it shows now.
    void readResults();

    GameManager* manager() const;
    const std::vector<Fighter>& fighters() const { return fighters_; }
    /// The player's fighter, or nullptr before it is seen.
    const Fighter* player() const;
    double now() const;

private:
    void discover();
    void follow(Fighter& f, std::vector<std::size_t>& killers, std::vector<std::size_t>& victims);
    void reportDeaths(std::vector<std::size_t>& killers, const std::vector<std::size_t>& victims);
    /// Takes the killer credit that belongs to `victim` out of `killers` and returns its fighter.
    std::size_t nearestKiller(std::vector<std::size_t>& killers, const Fighter& victim) const;
    void pickUp(const Fighter& f, const char* item);
    std::string label(const char* name) const;
    static std::string nameOf(const Fighter& f);

    engine::World& world_;
    SimReport& report_;
    double startTime_ = 0.0;
    engine::Ref<engine::GameObject> manager_;
    engine::Ref<engine::GameObject> countdown_;
    std::string countdownText_;
    bool started_ = false;
    bool finished_ = false;
    std::vector<Fighter> fighters_;
    std::vector<std::size_t> killers_;
    std::vector<std::size_t> victims_;
};

} // namespace app
