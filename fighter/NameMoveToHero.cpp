/*
 * Names a fighter in two stages and keeps its label in place. On creation the label takes its
 * parent as the fighter and shows a drawn nickname; each later frame copies the fighter's position
 * and advances a timer, which finally triggers the switch to the stored nickname. The shown text
 * and the fighter object's name are set together, except for a bot placed in the scene, whose
 * object is renamed on the first update.
 */
#include "fighter/NameMoveToHero.h"

#include "engine/components/Text3D.h"
#include "engine/core/World.h"
#include "fighter/Controll.h"
#include "fighter/NicknameList.h"
#include "menu/StoredKeys.h"

void NameMoveToHero::describe(engine::ClassBuilder<NameMoveToHero>& b) {
    b.field("hero", &NameMoveToHero::hero)
        .field("timer", &NameMoveToHero::timer)
        .op("NickGen", &NameMoveToHero::NickGen)
        .op("SelfNick", &NameMoveToHero::SelfNick);
}

void NameMoveToHero::awake() {
    // Taken once, while the label is still the fighter's child; detaching it later doesn't affect
    // hero.
    hero = transform().parent();
    engine::GameObject* fighter = hero.get();
    const auto* record = fighter ? fighter->getComponent<Controll>() : nullptr;
    if (record && record->Bot) {
        // Spawned bots get `Bot` only after their creation steps, so this is a bot placed in the scene.
        pendingName_ = drawNickname();
        showNickname(pendingName_);
        renamePending_ = true;
        return;
    }
    NickGen();
}

void NameMoveToHero::update() {
    engine::GameObject* fighter = hero.get();
    if (!fighter) return;
    if (renamePending_) {
        fighter->setName(std::move(pendingName_));
        // A moved-from string has an unspecified value, so it is emptied explicitly.
        pendingName_.clear();
        renamePending_ = false;
    }
    transform().setPosition(fighter->transform().position());
    timer += world().time().deltaTime();
    if (timer > kSelfNickDelay) {
        SelfNick();
        // From -999 the timer needs about 999.5 seconds to pass the delay again.
        timer = kApplied;
    }
}

void NameMoveToHero::NickGen() {
    const std::string nickname = drawNickname();
    showNickname(nickname);
    if (engine::GameObject* fighter = hero.get()) fighter->setName(nickname);
}

// Bot is tested here, after the delay, because a spawned bot doesn't have it set yet in awake().
void NameMoveToHero::SelfNick() {
    engine::GameObject* fighter = hero.get();
    if (!fighter) return;
    if (const auto* record = fighter->getComponent<Controll>(); record && record->Bot) return;
    const std::string nickname = world().settings().getText(keys::Nickname);
    showNickname(nickname);
    markAsSelf();
    fighter->setName(nickname);
}

std::string NameMoveToHero::drawNickname() {
    auto& random = world().random();
    // The upper end is excluded, so four draws in five use the list; the rest give "Player" with a
    // number from 1131 to 98339.
    if (random.range(0, 5) != 0) {
        const auto& list = NicknameList::entries();
        return list[static_cast<std::size_t>(random.range(0, static_cast<int>(list.size())))];
    }
    return "Player" + std::to_string(random.range(1131, 98340));
}

void NameMoveToHero::showNickname(const std::string& nickname) {
    for (engine::GameObject* child : transform().children())
        if (auto* text = child->getComponent<engine::Text3D>()) text->text = nickname;
}

void NameMoveToHero::markAsSelf() {
    for (engine::GameObject* child : transform().children())
        if (auto* text = child->getComponent<engine::Text3D>()) text->color = kSelfColor;
}
