#pragma once

#include "engine/services/SettingsStore.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace engine {

/// Stored settings over a store that may refuse writes (a full disk, a read-only file). Each step is written
/// to the store as one step of its own; a step the store cannot take is kept in memory and read back as if
/// written, and the kept steps are written together with the next step, or by retry(), as soon as the store
/// takes writes again. Nothing a behaviour does with the settings fails because a write did: the player is
/// told instead, through `tell`, once when progress is first kept unsaved and once when it is saved.
/// A write outside a step is a step of its own.
class RetryingSettingsStore : public SettingsStore {
public:
    using Tell = std::function<void(const std::string&)>;
    /// `retryEvery`: the least time between two tries of retry().
    RetryingSettingsStore(std::unique_ptr<SettingsStore> store, Tell tell,
                          std::chrono::milliseconds retryEvery = std::chrono::seconds(1));

    int getInt(const std::string& key) override;
    void setInt(const std::string& key, int value) override;
    std::string getText(const std::string& key) override;
    void setText(const std::string& key, const std::string& value) override;

    /// Writes one entry to the store at once, with the kept steps: throws SettingsError, and keeps nothing
    /// of it, when the store cannot take it. For tools that must know a write is on disk.
    void setIntNow(const std::string& key, int value);
    void setTextNow(const std::string& key, const std::string& value);

    /// Tries to write the kept steps, at most once per `retryEvery`; cheap when nothing is kept.
    void retry();
    /// Tries to write the kept steps now.
    void saveKept();
    /// Whether steps are kept that the store has not taken.
    bool unsaved() const { return !kept_.ints.empty() || !kept_.texts.empty(); }
    /// The store written to.
    SettingsStore& store() { return *store_; }

protected:
    void beginWrites() override {}
    void commitWrites() override;
    void rollbackWrites() noexcept override;

private:
    struct Writes {
        std::map<std::string, int> ints;
        std::map<std::string, std::string> texts;
    };
    /// Writes the kept steps and `extra` in one step of the store; throws what the store threw.
    void write(const Writes& extra);
    /// write() of the kept steps, telling the player of a refusal once instead of throwing.
    void save();

    std::unique_ptr<SettingsStore> store_;
    Tell tell_;
    std::chrono::milliseconds retryEvery_;
    std::chrono::steady_clock::time_point lastTry_{};
    /// The open step's writes, and those of the steps the store has not taken, in that order of reading.
    Writes step_;
    Writes kept_;
    /// Whether the last try to write was refused (and the player told).
    bool failing_ = false;
};

} // namespace engine
