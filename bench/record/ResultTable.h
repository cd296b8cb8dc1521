#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace bench {

/// The figures of record as they come in: printed as rows (figure, measured, target, met) and kept as JSON.
class ResultTable {
public:
    /// `met`: 1 or 0 when the figure has a target, -1 when it has none.
    void row(const std::string& figure, double value, const std::string& unit, const std::string& target = "",
             int met = -1);
    void heading(const std::string& text);
    const nlohmann::json& json() const { return json_; }

private:
    nlohmann::json json_ = nlohmann::json::array();
};

} // namespace bench
