#pragma once

#include "engine/services/MemorySettingsStore.h"

#include <string>

namespace testing_support {

/// Settings in memory that refuse every write while `refusing` is set, as a full disk or a read-only
/// file would: each write, and each step's commit, throws SettingsError and changes nothing.
class RefusingSettingsStore : public engine::MemorySettingsStore {
public:
    void setInt(const std::string& key, int value) override {
        refuse(key);
        MemorySettingsStore::setInt(key, value);
    }
    void setText(const std::string& key, const std::string& value) override {
        refuse(key);
        MemorySettingsStore::setText(key, value);
    }

    bool refusing = false;
    /// Writes refused so far.
    int refused = 0;

protected:
    void commitWrites() override {
        refuse("the step");
        MemorySettingsStore::commitWrites();
    }

private:
    void refuse(const std::string& what) {
        if (!refusing) return;
        ++refused;
        throw engine::SettingsError("settings: " + what + " was not saved: the disk is full");
    }
};

} // namespace testing_support
