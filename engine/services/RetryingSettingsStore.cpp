/*
 * Reads settings from three layers, newest first: the open step, the committed steps not yet taken
 * by the store, then the store. A commit merges the open step into kept_ and tries to save all of
 * it; after a refusal kept_ stays, and a later commit, retry or saveKept tries again. The flag
 * failing_ limits messages to one per change between refused and saved.
 */
#include "engine/services/RetryingSettingsStore.h"

#include <utility>

namespace engine {

namespace {

// Returns a pointer so that a stored 0 or empty text differs from no entry, which must fall
// through to the next layer.
template <class Value>
const Value* latest(const std::map<std::string, Value>& step, const std::map<std::string, Value>& kept,
                    const std::string& key) {
    if (auto it = step.find(key); it != step.end()) return &it->second;
    if (auto it = kept.find(key); it != kept.end()) return &it->second;
    return nullptr;
}

// The newer value replaces the older: 5 in `to` and 7 in `from` under one key leave 7.
template <class Value> void mergeInto(std::map<std::string, Value>& to, std::map<std::string, Value>& from) {
    for (auto& [key, value] : from) to[key] = std::move(value);
    from.clear();
}

} // namespace

RetryingSettingsStore::RetryingSettingsStore(std::unique_ptr<SettingsStore> store, Tell tell,
                                             std::chrono::milliseconds retryEvery)
    : store_(std::move(store)), tell_(std::move(tell)), retryEvery_(retryEvery) {}

int RetryingSettingsStore::getInt(const std::string& key) {
    if (const int* value = latest(step_.ints, kept_.ints, key)) return *value;
    return store_->getInt(key);
}

std::string RetryingSettingsStore::getText(const std::string& key) {
    if (const std::string* value = latest(step_.texts, kept_.texts, key)) return *value;
    return store_->getText(key);
}

void RetryingSettingsStore::setInt(const std::string& key, int value) {
    SettingsStep step(*this);
    step_.ints[key] = value;
    step.commit();
}

void RetryingSettingsStore::setText(const std::string& key, const std::string& value) {
    SettingsStep step(*this);
    step_.texts[key] = value;
    step.commit();
}

void RetryingSettingsStore::commitWrites() {
    mergeInto(kept_.ints, step_.ints);
    mergeInto(kept_.texts, step_.texts);
    // A SettingsError is caught inside save, so a refusal by the store does not fail this commit.
    save();
}

// Leaves kept_ alone: it belongs to steps that were already committed.
void RetryingSettingsStore::rollbackWrites() noexcept {
    step_.ints.clear();
    step_.texts.clear();
}

void RetryingSettingsStore::setIntNow(const std::string& key, int value) {
    Writes extra;
    extra.ints[key] = value;
    // Calls write and not save, so the store's exception reaches the caller; `extra` then vanishes
    // with this call while kept_ remains.
    write(extra);
}

void RetryingSettingsStore::setTextNow(const std::string& key, const std::string& value) {
    Writes extra;
    extra.texts[key] = value;
    write(extra);
}

void RetryingSettingsStore::retry() {
    if (!unsaved()) return;
    // Measured from the last save, whichever call started it, so a commit that was just refused
    // also delays the next retry.
    if (std::chrono::steady_clock::now() - lastTry_ < retryEvery_) return;
    save();
}

void RetryingSettingsStore::saveKept() { save(); }

void RetryingSettingsStore::write(const Writes& extra) {
    {
        SettingsStep step(*store_);
        // The kept entries go first so that `extra` wins where both hold a key. The cast gives
        // both list elements the same pointer type, which the braced list needs.
        for (const Writes* writes : {static_cast<const Writes*>(&kept_), &extra}) {
            for (const auto& [key, value] : writes->ints) store_->setInt(key, value);
            for (const auto& [key, value] : writes->texts) store_->setText(key, value);
        }
        step.commit();
    }
    // Worked out before the two resets below, and reached only once the store's step has
    // committed; an exception above leaves kept_ and failing_ as they were. An ordinary first save
    // has failing_ false and so tells nothing.
    const bool keptSaved = unsaved() && failing_;
    kept_ = {};
    failing_ = false;
    if (keptSaved) tell_("Progress saved.");
}

void RetryingSettingsStore::save() {
    if (!unsaved()) return;
    // Set before the attempt, so that a failed try counts towards the waiting time too.
    lastTry_ = std::chrono::steady_clock::now();
    try {
        write({});
    } catch (const SettingsError& error) {
        if (!failing_)
            tell_(std::string("Progress not saved: ") + error.what() +
                  ". It is kept, and saved as soon as the settings file takes writes again.");
        failing_ = true;
    }
}

} // namespace engine
