#pragma once

#include "engine/services/SettingsStore.h"

#include <map>

namespace engine {

/// Stored settings kept in memory only, for tests and throw-away runs.
class MemorySettingsStore : public SettingsStore {
public:
    int getInt(const std::string& key) override;
    void setInt(const std::string& key, int value) override { ints_[key] = value; }
    std::string getText(const std::string& key) override;
    void setText(const std::string& key, const std::string& value) override { texts_[key] = value; }

private:
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> texts_;
};

} // namespace engine
