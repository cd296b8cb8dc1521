/*
 * Reads JSON through nlohmann's event interface, where a handler that returns false stops the
 * reader. For parse() and parseOrdered() a Builder assembles the whole value and leaves the reason
 * for a refusal in `refused`, which parseAs() throws. For member() a MemberReader passes the
 * events of one member to a Builder of its own, and failures become nullopt. NUL bytes are looked
 * for before either reader starts.
 */
#include "engine/core/JsonInput.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

using Kind = JsonInputError::Kind;

/// nlohmann's id of its syntax errors, which carry their line and column.
constexpr int kSyntaxErrorId = 101;

std::string tooDeep() { return "nested deeper than " + std::to_string(JsonInput::kMaxDepth) + " levels"; }

/// nlohmann's message without its exception id: what follows says where and what.
std::string withoutId(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at ..." becomes "parse error at ...": the 2
    // skips the bracket and the space.
    const auto idEnd = what.find("] ");
    return idEnd == std::string::npos ? what : what.substr(idEnd + 2);
}

// Has to run before the reader, because nlohmann's lexer takes a NUL byte between tokens for the
// end of the text and would ignore what follows.
void refuseNul(std::string_view text) {
    if (const auto at = text.find('\0'); at != std::string_view::npos)
        throw JsonInputError(Kind::NulByte, "a NUL byte at offset " + std::to_string(at));
}

/// Builds the value from the reader's events, refusing nesting beyond the bound and repeated keys as they
/// come. The reader itself keeps its place in an explicit stack, so nothing here recurses.
template <class Json> class Builder : public nlohmann::json_sax<Json> {
    using Base = nlohmann::json_sax<Json>;

public:
    Json root;
    /// Set once an event is refused; the reader stops there.
    std::optional<JsonInputError> refused;

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(typename Base::number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(typename Base::number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(typename Base::number_float_t value, const typename Base::string_t&) override {
        return add(Json(value));
    }
    bool string(typename Base::string_t& value) override { return add(Json(std::move(value))); }
    bool binary(typename Base::binary_t& value) override { return add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    // Each open container has its own set of names, so a key may recur in a nested or neighbouring
    // object but not twice in the same one. The accepted name is kept in `key_` until place()
    // stores its value.
    bool key(typename Base::string_t& name) override {
        if (!keys_.back().insert(name).second) {
            refused.emplace(Kind::DuplicateKey, "the key " + Json(name).dump() + " appears twice in one object");
            return false;
        }
        key_ = std::move(name);
        return true;
    }

    // `position` lies just past the token, so taking off the token's length gives its start. In
    // `[1e400]` the number ends after 6 bytes and is 5 long, so it starts at offset 1. The minimum
    // keeps the unsigned subtraction from wrapping.
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        refused.emplace(Kind::Syntax, withoutId(error.what()));
        // The reader's syntax errors say where they are; its range errors (a number like 1e400) do not.
        if (error.id != kSyntaxErrorId) refusedAt = position - std::min(position, token.size());
        return false;
    }
    /// Where a refused token starts, as a byte offset, for an error that does not say so itself.
    std::optional<std::size_t> refusedAt;

private:
    // Stores a value where the reader stands and returns its address: as the root, at the end of
    // the open array, or under the last key of the open object. The addresses in `open_` stay
    // valid because a parent gets its next element only after the open child has been closed and
    // popped.
    Json* place(Json&& value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }

    bool add(Json&& value) {
        place(std::move(value));
        return true;
    }

    bool open(Json&& container) {
        // Tested before the push, so kMaxDepth containers may be open at once. If the limit were
        // 2, `[[1]]` would pass and the third bracket of `[[[` would be refused.
        if (open_.size() >= static_cast<std::size_t>(JsonInput::kMaxDepth)) {
            refused.emplace(Kind::TooDeep, tooDeep());
            return false;
        }
        open_.push_back(place(std::move(container)));
        // Arrays get a set too, though it stays empty, so that both stacks grow and shrink
        // together.
        keys_.emplace_back();
        return true;
    }

    bool close() {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }

    std::vector<Json*> open_;
    std::vector<std::set<typename Base::string_t>> keys_;
    typename Base::string_t key_;
};

/// " at line L, column C" of the byte at `offset` in `text`, both counted from 1.
std::string lineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return " at line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

template <class Json> Json parseAs(std::string_view text) {
    refuseNul(text);
    Builder<Json> builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        // Only errors with a `refusedAt` get a place appended here; syntax errors already carry
        // theirs in the message.
        if (builder.refused && builder.refusedAt)
            throw JsonInputError(builder.refused->kind(),
                                 builder.refused->what() + lineAndColumn(text, *builder.refusedAt));
        if (builder.refused) throw *builder.refused;
        throw JsonInputError(Kind::Syntax, "the text could not be read");
    }
    return std::move(builder.root);
}

/// Follows the reader through a whole text, building only the one member of the outermost object; the
/// rest is only counted, however deep it goes.
class MemberReader : public nlohmann::json_sax<nlohmann::json> {
    using json = nlohmann::json;

public:
    explicit MemberReader(std::string_view key) : key_(key) {}

    // The key must occur exactly once in the outermost object. A repeated key, or a value the
    // Builder refused, gives nullopt.
    std::optional<json> found() const {
        if (seen_ != 1 || member_.refused) return std::nullopt;
        return member_.root;
    }

    bool null() override {
        return value([](Builder<json>& b) { return b.null(); });
    }
    bool boolean(bool v) override {
        return value([v](Builder<json>& b) { return b.boolean(v); });
    }
    bool number_integer(number_integer_t v) override {
        return value([v](Builder<json>& b) { return b.number_integer(v); });
    }
    bool number_unsigned(number_unsigned_t v) override {
        return value([v](Builder<json>& b) { return b.number_unsigned(v); });
    }
    bool number_float(number_float_t v, const string_t& s) override {
        return value([v, &s](Builder<json>& b) { return b.number_float(v, s); });
    }
    bool string(string_t& v) override {
        return value([&v](Builder<json>& b) { return b.string(v); });
    }
    bool binary(binary_t& v) override {
        return value([&v](Builder<json>& b) { return b.binary(v); });
    }

    // The outermost object is counted but not forwarded, so the Builder sees the member's value as
    // its own root. From then on a depth of 1 means directly inside that object.
    bool start_object(std::size_t size) override {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        forward([size](Builder<json>& b) { return b.start_object(size); });
        ++depth_;
        return true;
    }
    bool start_array(std::size_t size) override {
        if (depth_ == 0) return false; // not an object
        forward([size](Builder<json>& b) { return b.start_array(size); });
        ++depth_;
        return true;
    }
    bool end_object() override {
        return end([](Builder<json>& b) { return b.end_object(); });
    }
    bool end_array() override {
        return end([](Builder<json>& b) { return b.end_array(); });
    }

    // Keys at depth 1 decide whether capturing starts. Deeper ones belong to the captured value,
    // where the Builder checks them for repeats; in members that are not captured, repeats go
    // unnoticed.
    bool key(string_t& name) override {
        if (depth_ == 1) {
            capturing_ = name == key_;
            if (capturing_) ++seen_;
            return true;
        }
        forward([&name](Builder<json>& b) { return b.key(name); });
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // The Builder's result is ignored: once it refuses, it gets no more events, but the reader
    // goes on to check the syntax of the remaining text.
    template <class Event> void forward(Event&& event) {
        if (capturing_ && !member_.refused) event(member_);
    }

    // A plain value at depth 1 is the whole member, so capturing ends with it. Inside a container
    // it goes on until the closing bracket.
    template <class Event> bool value(Event&& event) {
        if (depth_ == 0) return false; // not an object
        forward(event);
        if (depth_ == 1) capturing_ = false;
        return true;
    }

    // In {"a":[1]} with key "a", the inner bracket raises the depth to 2 and its end lowers it to
    // 1. That end is still forwarded, so the Builder can close the array, and capturing stops only
    // afterwards. The outer brace brings the depth to 0 and is not forwarded, just as its opening
    // was not.
    template <class Event> bool end(Event&& event) {
        --depth_;
        if (depth_ >= 1) forward(event);
        if (depth_ == 1) capturing_ = false;
        return true;
    }

    // A view, so the caller's key must outlive the reader.
    std::string_view key_;
    int seen_ = 0;
    long depth_ = 0;
    bool capturing_ = false;
    Builder<json> member_;
};

} // namespace

nlohmann::json JsonInput::parse(std::string_view text) { return parseAs<nlohmann::json>(text); }

nlohmann::ordered_json JsonInput::parseOrdered(std::string_view text) { return parseAs<nlohmann::ordered_json>(text); }

// The result does not tell a missing member from malformed text, but a member whose value is null
// comes back as a JSON null, not as nullopt.
std::optional<nlohmann::json> JsonInput::member(std::string_view text, std::string_view key) {
    // Tested here and not with refuseNul(), which would throw.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    MemberReader reader(key);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
    return reader.found();
}

} // namespace engine
