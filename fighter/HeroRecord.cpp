/*
 * Answers repeated questions about one object from a kept reference, and searches its components
 * again when the object changes or the record is gone or about to be destroyed.
 */
#include "fighter/HeroRecord.h"

#include "engine/core/GameObject.h"
#include "fighter/Controll.h"

const Controll* HeroRecord::of(const engine::GameObject& hero) {
    if (hero.id() == hero_)
        if (const Controll* kept = record_.get(); kept && !kept->destroyPending()) return kept;
    hero_ = hero.id();
    record_ = hero.getComponent<Controll>();
    // A null result isn't reused: the next call searches again.
    return record_.get();
}
