#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What one sim run tells: the events a player would follow, the results screen as it shows, the
/// stored progress afterwards and the time taken. Printed as text or as one JSON document.
struct SimReport {
    /// One moment of the match. `time` is game seconds since the played scene loaded; `fields` holds the
    /// event's own values (names, places, items) for the JSON form, `text` the line a person reads.
    struct Event {
        double time = 0.0;
        std::string kind;
        std::string text;
        nlohmann::json fields = nlohmann::json::object();
    };
    /// One shown row of the results table, as its three labels read.
    struct Row {
        std::string place;
        std::string name;
        std::string kills;
        bool player = false;
    };
    /// How the run ended: "results" (the no-thanks button showed), "menu" (the main menu came back) or
    /// "cap" (the game-time cap ran out first).
    std::string end;
    std::string scene;
    std::uint64_t seed = 0;
    std::vector<Event> events;
    std::vector<Row> results;
    std::string status;
    std::string goldEarned;
    std::string killsMax;
    std::string killsRow;
    int storedGold = 0;
    int storedLevel = 0;
    int storedStage = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;

    void add(double time, std::string kind, std::string text, nlohmann::json fields = nlohmann::json::object());
    void printText(std::ostream& out) const;
    nlohmann::json toJson() const;
};

} // namespace app
