// The content's type scale: a text label's size is written as one of its names, and a wrong name or a bad
// scale is refused naming what is wrong.
#include "engine/components/TextLabel.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>

using testing::HasSubstr;

namespace {

class TypeScaleTest : public testing::Test {
protected:
    TypeScaleTest() {
        dir = std::filesystem::temp_directory_path() / ("dash-type-scale-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "build.json") << R"({"scenes": ["menu"]})";
    }
    ~TypeScaleTest() override { std::filesystem::remove_all(dir); }
    void scale(const std::string& text) { std::ofstream(dir / "type-scale.json") << text; }
    /// The menu scene with one label of that size, as written in the file.
    void label(const std::string& size) {
        std::ofstream(dir / "scenes" / "menu.json")
            << R"({"objects": [{"name": "t_title", "components": [{"type": "TextLabel", "text": "HI", "fontSize": )"
            << size << "}]}]}";
    }
    /// Loads the menu; the label's size, or nothing when the scene did not load (the log says why).
    std::optional<float> loaded(std::string* log = nullptr) {
        engine::Services services;
        services.scenes = std::make_unique<engine::ContentLibrary>(dir);
        engine::World world(std::move(services));
        world.log().setEcho(false);
        world.loadScene("menu");
        world.frame(0.0f);
        for (const auto& line : world.log().lines())
            if (log) *log += line;
        engine::GameObject* title = world.find("t_title");
        if (!title) return std::nullopt;
        return title->getComponent<engine::TextLabel>()->fontSize;
    }

    std::filesystem::path dir;
};

TEST_F(TypeScaleTest, ALabelTakesTheSizeOfItsNameAndANumberStaysAsWritten) {
    scale(R"({"body": 24, "title": 48})");
    label(R"("title")");
    EXPECT_EQ(loaded(), 48.0f);
    label("31");
    EXPECT_EQ(loaded(), 31.0f);
}

TEST_F(TypeScaleTest, AnUnknownNameIsRefusedListingTheSizes) {
    scale(R"({"body": 24, "title": 48})");
    label(R"("huge")");
    std::string log;
    EXPECT_EQ(loaded(&log), std::nullopt);
    EXPECT_THAT(log, HasSubstr("object \"t_title\""));
    EXPECT_THAT(log, HasSubstr("no size \"huge\" in the type scale (sizes: body, title)"));
}

TEST_F(TypeScaleTest, ABadScaleIsRefusedNamingItsEntry) {
    label(R"("body")");
    for (const auto& [text, problem] :
         {std::pair{R"({"body": "big"})", R"("body": expected a size)"}, std::pair{R"({"body": 0})", R"("body")"},
          std::pair{R"([24])", "an object of names and sizes"}, std::pair{R"({"body": 24,})", "type-scale.json"}}) {
        SCOPED_TRACE(text);
        scale(text);
        try {
            engine::ContentLibrary library(dir);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr("type-scale.json"));
            EXPECT_THAT(e.what(), HasSubstr(problem));
        }
    }
}

} // namespace
