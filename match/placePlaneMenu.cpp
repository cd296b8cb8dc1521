/*
 * Shows one results row by shifting it: start moves it kAway aside, and SetPlayerText moves it
 * back and fills its labels. The two shifts cancel out only when start has run first and the row
 * is filled once.
 */
#include "match/placePlaneMenu.h"

#include "engine/components/Image.h"
#include "engine/components/TextLabel.h"
#include "engine/core/GameObject.h"
#include "match/SceneContract.h"

void placePlaneMenu::describe(engine::ClassBuilder<placePlaneMenu>&) {}

void placePlaneMenu::start() { transform().translate(engine::Vec3(kAway, 0, 0)); }

void placePlaneMenu::SetPlayerText(int place, const std::string& nickname, int kills, bool bot) {
    transform().translate(engine::Vec3(-kAway, 0, 0));
    for (engine::GameObject* child : transform().children()) {
        auto* label = child->getComponent<engine::TextLabel>();
        // Children without a label, or with a name not tested below, stay as authored.
        if (!label) continue;
        const std::string& name = child->name();
        if (name == contract::row::t_num) label->text = std::to_string(place);
        else if (name == contract::row::t_playerName) label->text = nickname;
        else if (name == contract::row::t_playerKills) label->text = std::to_string(kills);
    }
    if (!bot) {
        if (auto* image = gameObject().getComponent<engine::Image>()) image->color = engine::Color(0, 0, 0, 1);
    }
}
