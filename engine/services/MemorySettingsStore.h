#pragma once

#include "engine/services/SettingsStore.h"

#include <map>
#include <optional>

namespace engine {

/// Stored settings kept in memory only, for tests and throw-away runs. A step keeps a copy of the entries
/// from its begin, put back by a rollback.
class MemorySettingsStore : public SettingsStore {
public:
    int getInt(const std::string& key) override;
    void setInt(const std::string& key, int value) override { entries_.ints[key] = value; }
    std::string getText(const std::string& key) override;
    void setText(const std::string& key, const std::string& value) override { entries_.texts[key] = value; }

protected:
    void beginWrites() override { before_ = entries_; }
    void commitWrites() override { before_.reset(); }
    void rollbackWrites() noexcept override;

private:
    struct Entries {
        std::map<std::string, int> ints;
        std::map<std::string, std::string> texts;
    };
    Entries entries_;
    std::optional<Entries> before_;
};

} // namespace engine
