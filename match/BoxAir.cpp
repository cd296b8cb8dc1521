#include "match/BoxAir.h"

void BoxAir::describe(engine::ClassBuilder<BoxAir>& b) {
    b.field("item", &BoxAir::item)
        .field("parachute", &BoxAir::parachute)
        .field("box", &BoxAir::box)
        .field("shadow", &BoxAir::shadow)
        .field("scales", &BoxAir::scales)
        .field("x", &BoxAir::x)
        .field("z", &BoxAir::z);
    b.op("SetItem", &BoxAir::SetItem);
}

void BoxAir::SetItem(int num) { item = num; }
void BoxAir::update() {}
void BoxAir::land() {}
