/*
 * Checks that materials read from JSON keep their colour and pattern when written and read again,
 * and that bad pattern settings are refused with a message that names the trouble. Each case goes
 * through the codec's static read, which needs a resolver for object references; a stub that
 * resolves nothing is passed in. Refusals arrive as FieldError.
 */
#include "engine/components/Material.h"

#include <gtest/gtest.h>

#include <string>

using engine::Codec;
using engine::json;
using engine::Material;
using engine::Pattern;
using MaterialCodec = Codec<std::shared_ptr<Material>>;

namespace {

// Answers null for every reference, which is enough here because none of the materials below names
// an object.
struct NoRefs : engine::RefResolver {
    engine::GameObject* resolve(const nlohmann::json&) const override { return nullptr; }
};

TEST(MaterialCodec, APatternedMaterialReadsAndWritesItsPattern) {
    const NoRefs refs;
    const auto floor = MaterialCodec::read(
        json::parse(R"({"color": [0.2, 0.3, 0.4, 1], "pattern": "planks", "patternColor": [0.1, 0.1, 0.1],
                        "patternSize": 4})"),
        refs);
    EXPECT_EQ(floor->pattern, Pattern::Planks);
    EXPECT_FLOAT_EQ(floor->patternColor.r, 0.1f);
    // The JSON gives three numbers for this colour, so the alpha of 1 is filled in by the reader.
    EXPECT_FLOAT_EQ(floor->patternColor.a, 1.0f);
    EXPECT_FLOAT_EQ(floor->patternSize, 4.0f);
    const auto again = MaterialCodec::read(MaterialCodec::write(floor), refs);
    EXPECT_EQ(again->pattern, Pattern::Planks);
    EXPECT_EQ(again->patternColor, floor->patternColor);
    EXPECT_FLOAT_EQ(again->patternSize, 4.0f);
    EXPECT_EQ(again->color, floor->color);

    // A plain colour stays plain, and writes no pattern.
    const auto plain = MaterialCodec::read(json::parse("[1, 0, 0, 1]"), refs);
    EXPECT_EQ(plain->pattern, Pattern::Plain);
    EXPECT_FALSE(MaterialCodec::write(plain).contains("pattern"));
}

TEST(MaterialCodec, ABadPatternIsRefusedNamingWhatWasWrong) {
    const NoRefs refs;
    struct Case {
        const char* material;
        const char* says;
    };
    // The unknown pattern "stripes" must be answered with a message that mentions "tiles", a name
    // that is accepted. The last row has a misspelt key, which must be refused and not skipped.
    for (const Case c :
         {Case{R"({"pattern": "stripes"})", "tiles"}, Case{R"({"pattern": "tiles", "patternSize": 0})", "patternSize"},
          Case{R"({"pattern": "tiles", "patternSize": -2})", "patternSize"},
          Case{R"({"pattern": "tiles", "patternColour": [1, 1, 1]})", "patternColour"}}) {
        try {
            MaterialCodec::read(json::parse(c.material), refs);
            ADD_FAILURE() << c.material << " was taken";
        } catch (const engine::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.material << ": " << e.what();
        }
    }
}

} // namespace
