#pragma once

#include "Probe.h"
#include "TempFolder.h"

#include "app/Driver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace app_tests {

/// The fixture content folder of these tests.
std::filesystem::path fixtureContent();

/// A driver in this process on the fixture content and a fresh data folder, started on the "Lab" scene
/// (whose Probe behaviour only these tests know), the log kept off standard error.
class DriverFixture : public ::testing::Test {
protected:
    DriverFixture();

    /// The answer to one request line.
    nlohmann::json sendLine(const std::string& line);
    nlohmann::json send(const nlohmann::json& request) { return sendLine(request.dump()); }
    /// The answer to a request that must succeed, without "ok".
    nlohmann::json ok(const nlohmann::json& request);
    /// The error text of a request that must fail.
    std::string error(const nlohmann::json& request);
    /// A start request on this fixture's data folder, with these arguments added.
    nlohmann::json startRequest(const nlohmann::json& extra = nlohmann::json::object()) const;
    /// A field of the Probe behaviour on that object.
    nlohmann::json probe(const std::string& field, const std::string& object = "Probe");
    /// Every object, component, field, the clock and the scene, as JSON.
    nlohmann::json snapshot();

    TempFolder data_;
    app::Driver driver_;
};

} // namespace app_tests
