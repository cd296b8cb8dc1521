#pragma once

#include "app/Driver.h"
#include "app/GameSession.h"
#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app {

/// The browser page's test hook: answers the driver's read requests (`scene`, `object`, `get`,
/// `store_get`, `find`, docs/driver.md) about the game the page plays, and `where` (an interface object's centre in
/// the page's pixels, so a test can touch it), and refuses every other request: a browser test reads the
/// game through it while its play is done with the page's own touch events.
class PageHook {
public:
    /// Where an active interface object's centre is on the page; nullopt when there is none of that name.
    using Locate = std::function<std::optional<engine::Vec2>(const std::string& name)>;

    PageHook(GameSession& game, Locate locate) : driver_(game), locate_(std::move(locate)) {}

    /// One request line in, one answer line out, as the driver words them.
    std::string answer(std::string_view line);

private:
    Driver driver_;
    Locate locate_;
};

} // namespace app
