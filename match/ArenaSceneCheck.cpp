/*
 * Walks the object trees of a scene once, gathering names, tags and the first GameManager outside
 * menu mode, and then tests them against what a match or the tutorial needs. Each failed test adds
 * one text to the result, so a caller sees the problems together and not just the first. A scene
 * without such a manager returns early with an empty list.
 */
#include "match/ArenaSceneCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"

#include <cmath>
#include <set>
#include <sstream>

namespace {

/// The names and tags met in a scene's trees, and its first arena manager.
struct SceneSurvey {
    std::set<std::string> names;
    std::multiset<std::string> tags;
    // Points into the surveyed tree, so the survey must not outlive the roots it visited.
    const GameManager* manager = nullptr;

    // Goes depth first, parent before children, so of several managers the first in tree order is
    // kept. One in menu mode is passed over and the search goes on.
    void visit(const engine::GameObject& object) {
        names.insert(object.name());
        tags.insert(object.tag());
        if (!manager)
            if (const auto* gm = object.getComponent<GameManager>(); gm && !gm->inMenu) manager = gm;
        for (const engine::GameObject* child : object.transform().children()) visit(*child);
    }
};

std::string quoted(const char* name) { return std::string("\"") + name + "\""; }

// Joins the missing names into a single problem: two absent objects give one text holding both
// names, and none absent gives no text.
void requireObjects(const SceneSurvey& survey, std::initializer_list<const char*> needed, const std::string& why,
                    std::vector<std::string>& problems) {
    std::string missing;
    for (const char* name : needed)
        if (!survey.names.count(name)) missing += (missing.empty() ? "" : ", ") + quoted(name);
    if (!missing.empty()) problems.push_back(why + " lacks the objects " + missing);
}

bool allSet(const std::vector<engine::Ref<engine::GameObject>>& templates) {
    for (const auto& t : templates)
        if (!t) return false;
    return true;
}

// A stream writes 100.0f as 100, where std::to_string would give 100.000000.
std::string number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

std::vector<std::string> ArenaSceneCheck::problems(const std::vector<engine::GameObject*>& roots) {
    SceneSurvey survey;
    for (const engine::GameObject* root : roots) survey.visit(*root);
    std::vector<std::string> found;
    if (!survey.manager) return found;
    namespace arena = contract::arena;

    requireObjects(survey,
                   {arena::PausePanel, arena::GameFinished, arena::t_countPlayers, arena::waitPlayers,
                    arena::gameStarting, arena::b_nothx, arena::tutorialMove, arena::t_levelL, arena::t_levelR},
                   "the arena", found);
    if (survey.tags.count(contract::tag::Respawn) == 0) {
        // Without respawn points the manager plays the tutorial with the fighters placed in the scene.
        requireObjects(survey,
                       {arena::Box_air, arena::Enemy, arena::arrowWeapon, arena::tutor1, arena::tutor2, arena::tutor3},
                       "a scene without respawn points plays the tutorial, which", found);
        if (survey.tags.count(contract::tag::Player) == 0)
            found.push_back("a scene without respawn points plays the tutorial, which lacks a fighter tagged " +
                            quoted(contract::tag::Player) + " to be the player");
    }
    if (survey.tags.count(contract::tag::ItemRespawn) == 0)
        found.push_back("the arena has no drop zone (an object tagged " + quoted(contract::tag::ItemRespawn) +
                        "), so no item could ever fall");

    const GameManager& gm = *survey.manager;
    // The finite test is needed for NaN, since both comparisons after it are false for NaN and
    // would let it pass.
    if (!std::isfinite(gm.playerSpeed) || gm.playerSpeed <= 0.0f || gm.playerSpeed > kMaxPlayerSpeed)
        found.push_back("GameManager.playerSpeed must be above 0 and at most " + number(kMaxPlayerSpeed) + ", got " +
                        number(gm.playerSpeed));
    if (gm.Skins.empty() || !allSet(gm.Skins))
        found.push_back("GameManager.Skins must list at least one fighter template, and no empty entry");
    // Numbers below weaponCount are weapons and the rest power-ups, so a list of exactly
    // weaponCount entries would leave GameManager::randomPowerUp an empty range to draw from.
    if (static_cast<int>(gm.Items.size()) <= contract::item::weaponCount || !allSet(gm.Items))
        found.push_back("GameManager.Items must list the " + std::to_string(contract::item::weaponCount) +
                        " weapons and at least one power-up, and no empty entry; it has " +
                        std::to_string(gm.Items.size()));
    if (!gm.BoxAir) found.push_back("GameManager.BoxAir must name the air-drop box template");
    return found;
}
