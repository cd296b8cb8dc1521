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
/// empty; every write is durable when the call returns, unless it is part of a step.
///
/// A step (begin() to commit()) groups the writes of one game step, such as a match's reward or a purchase:
/// they reach the store together or not at all, and reads in between see them. A step begun inside a step
/// joins it, and only the outermost commit() writes. rollback() drops the whole step; SettingsStep does it
/// when a step is left by an exception.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int getInt(const std::string& key) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual std::string getText(const std::string& key) = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;

    void begin();
    /// Throws SettingsError, with nothing of the step written, when the store cannot take the step.
    void commit();
    void rollback() noexcept;
    bool inStep() const { return depth_ > 0; }

protected:
    /// The outermost begin, commit and rollback of a step; a failed commit leaves nothing of it written.
    virtual void beginWrites() = 0;
    virtual void commitWrites() = 0;
    virtual void rollbackWrites() noexcept = 0;

private:
    int depth_ = 0;
};

/// One game step's writes, as a scope: begun when made, dropped when left without commit().
class SettingsStep {
public:
    explicit SettingsStep(SettingsStore& store) : store_(store) { store_.begin(); }
    ~SettingsStep() {
        if (!committed_) store_.rollback();
    }
    SettingsStep(const SettingsStep&) = delete;
    SettingsStep& operator=(const SettingsStep&) = delete;

    void commit() {
        committed_ = true;
        store_.commit();
    }

private:
    SettingsStore& store_;
    bool committed_ = false;
};

} // namespace engine
