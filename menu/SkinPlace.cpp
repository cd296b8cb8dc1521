/*
 * Keeps the menu's dressed preview in step with the stored skin and hat. A click on a cell reaches
 * RefreshSkin or RefreshSkinHat, which read the index from the cell's name, store it, update the
 * marks and call PlaceSkin. PlaceSkin replaces the children of this object with a fresh copy of
 * the skin's template.
 */
#include "menu/SkinPlace.h"

#include "engine/components/AudioSource.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "menu/FittedMark.h"
#include "menu/StoredKeys.h"

#include <array>
#include <charconv>

namespace {

// Children of a fighter that only a match uses.
constexpr std::array<const char*, 6> kMatchOnlyChildren = {
    contract::fighter::downCircle,    contract::fighter::wayCircle, contract::fighter::RefreshSlash,
    contract::fighter::RefreshKiller, contract::fighter::deadAnim,  contract::fighter::playerName};

} // namespace

void SkinPlace::describe(engine::ClassBuilder<SkinPlace>& b) {
    b.field("skins", &SkinPlace::skins)
        .op("RefreshSkin", &SkinPlace::RefreshSkin)
        .op("RefreshSkinHat", &SkinPlace::RefreshSkinHat)
        .op("PlaceSkin", &SkinPlace::PlaceSkin);
}

void SkinPlace::start() {
    // The list must be in place before PlaceSkin indexes it. Without a manager, the list already
    // in the field is used.
    if (engine::GameObject* holder = world().find(contract::menu::GameManager))
        if (const auto* manager = holder->getComponent<GameManager>()) skins = manager->Skins;
    PlaceSkin(world().settings().getInt(keys::CurSkin));
}

std::optional<int> SkinPlace::cellIndex(const engine::GameObject* btn) {
    if (!btn) {
        world().log().write("SkinPlace: a wardrobe choice came without its cell");
        return std::nullopt;
    }
    const std::string& name = btn->name();
    int index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must be a number: "12" gives 12, while "12a" stops early and is refused, as
    // is an empty name.
    if (error != std::errc() || end != name.data() + name.size()) {
        world().log().write("SkinPlace: the cell \"" + name + "\" is not named by an index");
        return std::nullopt;
    }
    return index;
}

void SkinPlace::playClick() {
    if (engine::GameObject* click = world().find(contract::sound::s_click))
        if (auto* source = click->getComponent<engine::AudioSource>()) source->play();
}

void SkinPlace::RefreshSkin(engine::GameObject* btn) {
    playClick();
    const std::optional<int> num = cellIndex(btn);
    if (!num) return;
    world().settings().setInt(keys::CurSkin, *num);
    // Comes after the store is written, because the marks are checked against the stored choice.
    markFitted(*btn);
    PlaceSkin(*num);
}

void SkinPlace::RefreshSkinHat(engine::GameObject* btn) {
    playClick();
    const std::optional<int> num = cellIndex(btn);
    if (!num) return;
    world().settings().setInt(keys::CurHat, *num);
    markFitted(*btn);
    // PlaceSkin takes a skin index, so the hat's number goes only to the store and the current
    // skin is placed anew.
    PlaceSkin(world().settings().getInt(keys::CurSkin));
}

void SkinPlace::markFitted(const engine::GameObject& btn) {
    if (engine::GameObject* screen = btn.transform().parent()) FittedMark::checkCells(*screen);
}

void SkinPlace::PlaceSkin(int num) {
    engine::World& w = world();
    engine::Transform& place = transform();
    // Works on a copy of the list, so destroying children cannot disturb the loop. The old preview
    // goes even when no new one can be made.
    const std::vector<engine::GameObject*> previous = place.children();
    for (engine::GameObject* child : previous) w.destroy(child);
    // A stored index outside the list would read past it: the preview stays empty instead.
    const engine::GameObject* pattern =
        num >= 0 && num < static_cast<int>(skins.size()) ? skins[static_cast<std::size_t>(num)].get() : nullptr;
    if (!pattern) {
        w.log().write("SkinPlace: no skin template " + std::to_string(num) + " to dress the preview with");
        return;
    }
    engine::GameObject* copy = w.spawn(*pattern, place.position(), place.rotation());
    // Strips the copy only; the template keeps these parts for a match.
    for (engine::GameObject* child : copy->transform().children())
        for (const char* matchOnly : kMatchOnlyChildren)
            if (child->name() == matchOnly) w.destroy(child);
    // As a child of this object, the copy is found and destroyed by the next PlaceSkin.
    copy->transform().setParent(&gameObject(), true);
}
