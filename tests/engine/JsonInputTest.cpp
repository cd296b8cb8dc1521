// JSON from outside: what is read is exactly what was written, and no text can take the reader or what
// comes after it (copying, printing, destroying the value) down the stack.

#include "engine/core/JsonInput.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using engine::JsonInput;
using engine::JsonInputError;
using Kind = JsonInputError::Kind;
using nlohmann::json;
using ::testing::HasSubstr;

/// `depth` arrays one inside the other, around `inner`.
std::string nested(int depth, const std::string& inner = "") {
    // The inner text is put in as it stands, so nested(2, "7") is [[7]], and without one the
    // innermost array is empty: nested(2) is [[]].
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// One text that must be refused. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits.
struct Refused {
    const char* name;
    // A std::string, since some rows hold a NUL byte and give their length: 14 characters of JSON,
    // the NUL and the 4 of "junk" make 19. A plain C string would end at offset 14.
    std::string text;
    Kind kind;
    // Only a part of the message has to match, so a row can name the one detail that matters to
    // it.
    std::string says;
};

// GoogleTest finds this by the argument's type. It prints the name in place of the text, which can
// be 120000 brackets long.
void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class JsonInputRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(JsonInputRefuses, WithTheReasonInBothOrders) {
    const Refused& r = GetParam();
    // The plus turns each lambda into a plain function pointer. Without it the two would have
    // different types and the braced list could not be deduced.
    for (const auto& read : {+[](std::string_view t) { (void)JsonInput::parse(t); },
                             +[](std::string_view t) { (void)JsonInput::parseOrdered(t); }}) {
        try {
            read(r.text);
            // Records the failure without leaving the test, so the second reader is still tried.
            ADD_FAILURE() << "read without error";
        } catch (const JsonInputError& error) {
            EXPECT_EQ(error.kind(), r.kind) << error.what();
            EXPECT_THAT(error.what(), HasSubstr(r.says));
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, JsonInputRefuses, ::testing::Values(
    Refused{"ManyThousandLevels", nested(60000), Kind::TooDeep, "nested deeper than 128 levels"},
    Refused{"UnclosedLevels", std::string(60000, '['), Kind::TooDeep, "128"},
    Refused{"OneLevelTooMany", nested(129), Kind::TooDeep, "128"},
    Refused{"DeepInsideAnObject", R"({"a": {"b": )" + nested(127) + "}}", Kind::TooDeep, "128"},
    Refused{"NulAfterTheValue", std::string("{\"cmd\":\"quit\"}\0junk", 19), Kind::NulByte, "NUL byte at offset 14"},
    Refused{"NulInsideAString", std::string("[\"a\0b\"]", 7), Kind::NulByte, "offset 3"},
    Refused{"DuplicateKey", R"({"n": 1, "n": 2})", Kind::DuplicateKey, "the key \"n\" appears twice in one object"},
    Refused{"DuplicateKeyNested", R"({"a": [{"x": 1, "y": 2, "x": 3}]})", Kind::DuplicateKey, "\"x\""},
    Refused{"NotJson", "not json", Kind::Syntax, "line 1, column 2"},
    Refused{"Truncated", R"({"a": [1, 2)", Kind::Syntax, "parse error"},
    Refused{"TrailingText", R"({} {})", Kind::Syntax, "parse error"},
    Refused{"NumberTooLarge", "[1e400]", Kind::Syntax, "number overflow parsing '1e400' at line 1, column 2"},
    Refused{"NumberTooLargeOnALaterLine", "[1,\n  2,\n -1e400]", Kind::Syntax, "'-1e400' at line 3, column 2"}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

TEST(JsonInput, ReadsWhatIsWithinTheBounds) {
    // 128 arrays are accepted and 129 are refused above. The 7 inside the innermost one does not
    // count as a level.
    EXPECT_EQ(JsonInput::parse(nested(128, "7")), json::parse(nested(128, "7")));
    // The same key in different objects, and keys that differ only in case, are different keys.
    EXPECT_EQ(JsonInput::parse(R"({"a": {"k": 1}, "b": {"k": 2}, "K": 3, "k": 4})"),
              json::parse(R"({"a": {"k": 1}, "b": {"k": 2}, "K": 3, "k": 4})"));
    // An escaped NUL is a character of a text, not the end of the input.
    EXPECT_EQ(JsonInput::parse(R"(["a\u0000b"])")[0].get<std::string>(), std::string("a\0b", 3));
    // 18446744073709551615 is the largest unsigned 64-bit number: it fits no signed integer, and a
    // double would round it. "z" stands before "a" so that sorting the keys would show.
    const auto ordered = JsonInput::parseOrdered(R"({"z": 1, "a": [true, null, -2, 18446744073709551615, 0.5]})");
    EXPECT_EQ(ordered.begin().key(), "z");
    EXPECT_EQ(ordered.dump(), R"({"z":1,"a":[true,null,-2,18446744073709551615,0.5]})");
}

TEST(JsonInput, FindsAMemberWhateverElseIsWrongWithTheText) {
    struct Case {
        const char* name;
        std::string text;
        // nullopt means that no member is given back, while json(nullptr) is a member that was
        // found and holds null. The two must not be mixed up.
        std::optional<json> id;
    };
    // Depth and repeated keys count only in the member itself: beside it they are passed over,
    // inside its value they give nullopt. Text that breaks off gives nullopt even when the member
    // before the break was complete.
    const Case cases[] = {
        {"plain", R"({"cmd": "x", "id": 7})", json(7)},
        {"structured", R"({"id": {"run": [1, "a"]}, "cmd": 1})", json::parse(R"({"run": [1, "a"]})")},
        {"null", R"({"id": null})", json(nullptr)},
        {"rest too deep", R"({"id": "a", "n": )" + nested(60000) + "}", json("a")},
        {"rest repeats keys", R"({"n": 1, "id": 2, "n": 3})", json(2)},
        {"deep before it", R"({"n": )" + nested(5000) + R"(, "id": 3})", json(3)},
        {"nested id keys are not it", R"({"a": {"id": 1}})", std::nullopt},
        {"given twice", R"({"id": 1, "id": 2})", std::nullopt},
        {"itself too deep", R"({"id": )" + nested(60000) + "}", std::nullopt},
        {"itself repeats keys", R"({"id": {"a": 1, "a": 2}})", std::nullopt},
        {"not an object", R"([{"id": 1}])", std::nullopt},
        {"not JSON", R"({"id": 1, )", std::nullopt},
        {"a NUL byte", std::string("{\"id\":1}\0", 9), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonInput::member(c.text, "id"), c.id) << c.name;
}

} // namespace
