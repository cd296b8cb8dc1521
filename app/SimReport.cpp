/*
 * Builds up a run's report and writes it in two forms. Events keep the order in which add was
 * called, since neither form sorts them. The text form leaves out the results, status and gold
 * parts when they are empty, while the JSON form keeps every key and shows such a part as an empty
 * value.
 */
#include "app/SimReport.h"

#include <cstdio>
#include <ostream>

namespace app {

using nlohmann::json;

void SimReport::add(double time, std::string kind, std::string text, json fields) {
    events.push_back({time, std::move(kind), std::move(text), std::move(fields)});
}

namespace {

// Pads to seven characters so the texts line up: 3.5 becomes "[   3.50] ", and the columns hold up
// to 9999.99.
std::string stamp(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "[%7.2f] ", seconds);
    return buffer;
}

// Goes through snprintf so the format flags of the caller's stream neither matter nor change.
std::string fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string padded(const std::string& text, std::size_t width) {
    // Pads by characters, not bytes, so that nicknames in other scripts keep the columns.
    std::size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "é" is two bytes
    // but one character, so a width of 4 adds three spaces.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    // A text that is too long is kept whole and pushes the rest of its row to the right.
    return characters >= width ? text : text + std::string(width - characters, ' ');
}

} // namespace

void SimReport::printText(std::ostream& out) const {
    out << "dash-arena sim: scene \"" << scene << "\", seed " << seed << '\n';
    for (const Event& e : events) out << stamp(e.time) << e.text << '\n';
    if (!results.empty()) {
        out << "results:\n";
        for (const Row& r : results)
            out << "  " << padded(r.place, 4) << padded(r.name, 24) << padded(r.kills, 4)
                << (r.player ? "  <- you" : "") << '\n';
    }
    if (!status.empty()) out << "status: " << status << '\n';
    if (!goldEarned.empty())
        out << "gold earned: " << goldEarned << " (kills " << killsMax << ", best streak " << killsRow << ")\n";
    out << "stored: Gold " << storedGold << ", Level " << storedLevel << ", CurrentStage " << storedStage << '\n';
    out << "ended: " << end << '\n';
    out << "simulated " << fixed(simulatedSeconds, 2) << " s in " << fixed(wallSeconds, 3) << " s of wall time";
    // The guard avoids a division by zero; 120 s simulated in 0.5 s prints "(240.0x)".
    if (wallSeconds > 0) out << " (" << fixed(simulatedSeconds / wallSeconds, 1) << "x)";
    out << '\n';
}

json SimReport::toJson() const {
    json list = json::array();
    for (const Event& e : events) {
        // Starts from the event's own fields, so a field named "time", "kind" or "text" is
        // overwritten by the three below.
        json item = e.fields;
        item["time"] = e.time;
        item["kind"] = e.kind;
        item["text"] = e.text;
        list.push_back(std::move(item));
    }
    json rows = json::array();
    for (const Row& r : results)
        rows.push_back({{"place", r.place}, {"name", r.name}, {"kills", r.kills}, {"player", r.player}});
    // A list made only of pairs that begin with a string becomes a JSON object, not an array.
    return {{"scene", scene},
            {"seed", seed},
            {"end", end},
            {"events", std::move(list)},
            {"results", std::move(rows)},
            {"status", status},
            {"goldEarned", goldEarned},
            {"killsMax", killsMax},
            {"killsRow", killsRow},
            {"stored", {{"Gold", storedGold}, {"Level", storedLevel}, {"CurrentStage", storedStage}}},
            {"simulatedSeconds", simulatedSeconds},
            {"wallSeconds", wallSeconds}};
}

} // namespace app
