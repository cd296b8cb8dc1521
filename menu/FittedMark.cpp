/*
 * Shows the mark on a wardrobe cell when the cell's name equals the stored number of the worn skin
 * or hat. Each mark checks itself on start, and checkCells repeats the check across a whole
 * screen.
 */
#include "menu/FittedMark.h"

#include "engine/components/Image.h"
#include "engine/core/World.h"
#include "match/SceneContract.h"
#include "menu/StoredKeys.h"

void FittedMark::describe(engine::ClassBuilder<FittedMark>& b) {
    b.field("skin", &FittedMark::skin).field("hat", &FittedMark::hat).op("CheckFitted", &FittedMark::CheckFitted);
}

void FittedMark::start() { CheckFitted(); }

void FittedMark::CheckFitted() {
    const engine::GameObject* cell = transform().parent();
    auto* image = gameObject().getComponent<engine::Image>();
    if (!cell || !image || (!skin && !hat)) return;
    // skin wins when both flags are set; a stored 2 enables the image only in the cell named "2".
    const int worn = world().settings().getInt(skin ? keys::CurSkin : keys::CurHat);
    image->setEnabled(cell->name() == std::to_string(worn));
}

void FittedMark::checkCells(engine::GameObject& screen) {
    for (engine::GameObject* cell : screen.transform().children())
        for (engine::GameObject* part : cell->transform().children())
            if (part->name() == contract::cell::fitted)
                if (auto* mark = part->getComponent<FittedMark>()) mark->CheckFitted();
}
