#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A store that cannot be opened or written; the text names the file and what went wrong.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Named integers and texts that outlive the process. A missing integer reads 0, a missing text reads
/// empty; every write is durable when the call returns.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int getInt(const std::string& key) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual std::string getText(const std::string& key) = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;
};

} // namespace engine
