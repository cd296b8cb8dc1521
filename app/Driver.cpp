/*
 * Runs a game by requests, one JSON object a line, and gives one JSON answer to each. A line is
 * parsed into a Request, its command is looked up in a table, and the handler found there returns
 * the fields of the answer, to which the outcome, new notices and the request's id are added.
 * Handlers report faults by throwing, and the fault becomes an answer, so the loop goes on after a
 * bad request. They share one current game, either made by start and owned here or lent by the
 * caller; commands that need a game are refused until there is one.
 */
#include "app/Driver.h"

#include "app/ObjectPaths.h"
#include "app/ObjectReport.h"
#include "app/Request.h"
#include "app/RequestError.h"
#include "app/RequestLineReader.h"
#include "app/RequestStopped.h"
#include "app/replay/Recorder.h"
#include "engine/components/Binding.h"
#include "engine/components/Button.h"
#include "engine/components/InputField.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace app {

using nlohmann::json;

namespace {

constexpr double kDefaultFrameTime = 1.0 / 60.0;
// Bounds on the work of one request, far above a whole session, so a typo cannot wedge a test run:
// a million frames is over four and a half hours at 60 a second.
constexpr int kMaxFrames = 1'000'000;
// That is 14400 s, or 864,000 frames at the default frame time, which stays under kMaxFrames. With
// a shorter frame time the frame bound is met first: 4 hours at 0.01 s would be 1,440,000 frames.
constexpr double kMaxRunSeconds = 4 * 3600.0;
// Beyond this a frame time is a mistake, not a slow frame; it also keeps the clock finite.
constexpr double kMaxFrameTime = 10.0;
// Not looked up as a reflected field: get and set handle it themselves, after the type's own
// fields, so a field with this name would take precedence.
constexpr std::string_view kEnabled = "enabled";

// No active scene is answered as null and not as an empty text.
json sceneName(const engine::World& world) {
    if (world.activeScene().empty()) return nullptr;
    return world.activeScene();
}

// Without indentation the result has no line breaks, which keeps an answer on one line. Invalid
// UTF-8 in a name or message is replaced, where the default would throw; handle calls this outside
// its try block, so a throw here would end the request loop.
std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

/// The operations of `type` named `name`.
std::vector<const engine::OpInfo*> overloads(const engine::TypeInfo& type, const std::string& name) {
    // The pointers lead into type.ops, so they hold only as long as that list is not changed.
    std::vector<const engine::OpInfo*> found;
    for (const engine::OpInfo& op : type.ops)
        if (op.name == name) found.push_back(&op);
    return found;
}

// Names each overloaded operation once. The search includes the quotes, so "Hit" is still listed
// when "HitAll" is already there.
std::string listOps(const engine::TypeInfo& type) {
    std::string list;
    for (const engine::OpInfo& op : type.ops)
        if (list.find("\"" + op.name + "\"") == std::string::npos)
            list += (list.empty() ? "" : ", ") + ("\"" + op.name + "\"");
    return list.empty() ? "none" : list;
}

// "enabled" closes the list because get and set accept it for every component; it also means the
// comma after the last field is never left hanging.
std::string listFields(const engine::TypeInfo& type) {
    std::string list;
    for (const engine::FieldInfo& f : type.fields) list += "\"" + f.name + "\", ";
    return list + "\"enabled\"";
}

} // namespace

// There is no game yet; the defaults are kept for start to build one from.
Driver::Driver(SessionOptions defaults, DriverLimits limits) : defaults_(std::move(defaults)), limits_(limits) {}

// The game belongs to the caller and must outlive the driver. owned_ stays empty, and attached_
// makes start refuse to put another game in its place.
Driver::Driver(GameSession& game, DriverLimits limits) : limits_(limits), session_(&game), attached_(true) {}

// Defined here, where Recorder is a complete type, as destroying the owned recorder requires.
Driver::~Driver() = default;

// A row holds the name, the arguments allowed, whether a game is needed, whether the request is
// recorded, and the handler. A recorded row must also need a game, because answer then reaches for
// the session's recorder without testing the session again.
const std::vector<Driver::Command>& Driver::commands() {
    static const std::vector<Command> table = {
        {"start", {"data_dir", "seed", "native", "lang", "content_dir"}, false, false, &Driver::start},
        {"load", {"scene", "index"}, true, false, &Driver::load},
        {"frames", {"n", "dt"}, true, false, &Driver::frames},
        {"run", {"seconds", "dt", "until_scene"}, true, false, &Driver::run},
        {"pointer", {"down"}, true, false, &Driver::pointer},
        {"axes", {"h", "v"}, true, false, &Driver::axes},
        {"click", {"object"}, true, true, &Driver::click},
        {"type", {"object", "text"}, true, true, &Driver::type},
        {"call", {"object", "component", "op", "arg"}, true, true, &Driver::call},
        {"message", {"object", "name", "text"}, true, true, &Driver::message},
        {"native", {"message", "text"}, true, true, &Driver::native},
        {"get", {"object", "component", "field"}, true, false, &Driver::get},
        {"set", {"object", "component", "field", "value"}, true, true, &Driver::set},
        {"object", {"name"}, true, false, &Driver::object},
        {"find", {"tag", "component"}, true, false, &Driver::find},
        {"store_get", {"key", "type"}, true, false, &Driver::storeGet},
        {"store_set", {"key", "int", "text"}, true, true, &Driver::storeSet},
        {"native_calls", {}, true, false, &Driver::nativeCalls},
        {"sounds", {}, true, false, &Driver::sounds},
        {"log", {}, true, false, &Driver::log},
        {"scene", {}, true, false, &Driver::scene},
        {"quit", {}, false, false, &Driver::quit},
    };
    return table;
}

// ---------------------------------------------------------------- requests and answers

std::string Driver::handle(std::string_view line) {
    std::optional<json> id;
    json reply;
    // The time limit counts from here, so parsing is part of it; runFrames compares against this
    // moment.
    requestStarted_ = std::chrono::steady_clock::now();
    try {
        const Request request = Request::parse(line);
        id = request.id();
        reply = answer(request);
        // Set here for all handlers, which return only their own fields, or an empty object when
        // they have nothing to tell.
        reply["ok"] = true;
    } catch (const RequestStopped& stopped) {
        // Caught apart from other errors because frames have already run: the answer keeps the
        // frame, time and scene reached beside the error.
        reply = stopped.progress();
        reply["ok"] = false;
        reply["error"] = stopped.what();
    } catch (const std::exception& error) {
        // When the parse itself threw, the id was never set, so it is looked for in the raw line
        // to let the sender still match the answer.
        if (!id) id = Request::idOf(line);
        reply = {{"ok", false}, {"error", error.what()}};
    }
    // Done after success and failure alike, so a notice raised by a failed request is not held
    // back.
    if (session_) {
        // What the game told the player about the stored progress since the last answer.
        const std::vector<std::string>& notices = session_->settingsNotices();
        // noticesSeen_ counts the notices already answered. With 3 in the list and 1 seen, the
        // last 2 go out and the count becomes 3.
        if (noticesSeen_ < notices.size()) {
            reply["notices"] =
                std::vector<std::string>(notices.begin() + static_cast<std::ptrdiff_t>(noticesSeen_), notices.end());
            noticesSeen_ = notices.size();
        }
    }
    // Added last, because the error branches replace the whole reply.
    if (id) reply["id"] = *id;
    return dump(reply);
}

// Checks in a fixed order: the command, then its argument names, then the need for a game. A
// misspelt argument is therefore reported even before start.
json Driver::answer(const Request& request) {
    for (const Command& c : commands()) {
        if (c.name != request.command()) continue;
        request.allowOnly(c.arguments);
        if (c.needsGame && !session_) throw RequestError("no game started: send \"start\" first");
        json reply = (this->*c.handler)(request);
        // Reached only when the handler did not throw, so failed requests are not recorded. The
        // recorder is asked from the session and not taken from recorder_, which is set only for a
        // game made by start.
        if (Recorder* recorder = c.recorded ? session_->recorder() : nullptr) recorder->request(request.withoutId());
        return reply;
    }
    throw RequestError("unknown command \"" + request.command() + "\"");
}

// Ends at the end of the input or once quit has been answered.
void Driver::run(std::istream& in, std::ostream& out) {
    RequestLineReader reader(in, limits_.lineBytes);
    std::string line;
    while (!finished_) {
        const RequestLineReader::Result read = reader.next(line);
        if (read == RequestLineReader::Result::End) break;
        // A line over the limit gets an answer of its own, without an id as its content was not
        // kept, and reading goes on with the next line.
        if (read == RequestLineReader::Result::TooLong) {
            out << dump({{"ok", false},
                         {"error", "request refused: the line is longer than " + std::to_string(reader.limit()) +
                                       " bytes, the most one request may be (it was passed over unread)"}})
                << '\n'
                << std::flush;
            continue;
        }
        // Flushed after every answer, since a program at the other end of a pipe may wait for it
        // before it sends the next request.
        out << handle(line) << '\n' << std::flush;
    }
}

// ---------------------------------------------------------------- helpers

json Driver::progress() {
    return {{"frame", world().time().frameCount()}, {"time", world().time().time()}, {"scene", sceneName(world())}};
}

// The type name is checked first, so a misspelt type is told apart from an object that merely
// lacks the component.
engine::Component& Driver::componentOf(engine::GameObject& object, const std::string& typeName) {
    if (!engine::TypeRegistry::global().find(typeName)) throw RequestError("no component type \"" + typeName + "\"");
    engine::Component* c = object.getComponentByTypeName(typeName);
    if (!c) throw RequestError("object \"" + object.path() + "\" has no " + typeName);
    return *c;
}

// Checks the upper bound only. The lower one differs between the callers: frames accepts 0, run
// does not.
void Driver::checkFrameTime(const char* command, double dt) {
    if (dt > kMaxFrameTime)
        throw RequestError(std::string("argument \"dt\" of ") + command + " must be at most " +
                           json(kMaxFrameTime).dump() + " s, got " + json(dt).dump());
}

// Runs up to n frames and returns early when the scene named by until is active. The callers have
// already bounded n and dt.
void Driver::runFrames(const char* command, int n, double dt, const std::optional<std::string>& until) {
    for (int i = 0; i < n; ++i) {
        // Tested before each frame, so nothing runs when the scene is already the active one.
        if (until && world().activeScene() == *until) return;
        session_->frame(static_cast<float>(dt));
        // The time is looked at after a frame and not after the last one. So a request runs at
        // least one frame however slow it is, and one that got all its frames done is not reported
        // as stopped.
        if (i + 1 < n && std::chrono::steady_clock::now() - requestStarted_ > limits_.requestTime)
            throw RequestStopped(std::string(command) + " stopped after " + std::to_string(i + 1) + " of " +
                                     std::to_string(n) + " frames: the request ran past its time bound of " +
                                     json(limits_.requestTime.count()).dump() +
                                     " s (--request-time-limit); unlike other errors, those frames have run",
                                 progress());
    }
}

// Without this test a run waiting for a misspelt scene would go through its whole time before
// anyone noticed.
void Driver::checkScene(const std::string& name) {
    if (!world().scenes().hasScene(name)) throw RequestError("no scene \"" + name + "\"");
}

// ---------------------------------------------------------------- the game process

json Driver::start(const Request& r) {
    if (attached_) throw RequestError("start is not available here: the window runs its own game");
    // A copy, so the arguments of one start do not become defaults for the next.
    SessionOptions options = defaults_;
    if (auto dir = r.optionalText("data_dir")) options.dataDir = *dir;
    else if (options.dataDir.empty())
        throw RequestError("missing argument \"data_dir\" for start (the command line gave no --data-dir)");
    // The test above covers only an absent argument; this one refuses an empty text that was
    // given.
    if (options.dataDir.empty()) throw RequestError("argument \"data_dir\" of start must not be empty");
    if (auto seed = r.optionalInteger("seed")) {
        // Refused before the cast, which would turn -1 into 18446744073709551615.
        if (*seed < 0) throw RequestError("argument \"seed\" of start must not be negative");
        options.seed = static_cast<std::uint64_t>(*seed);
    }
    if (auto side = r.optionalText("native")) {
        auto parsed = parseNativeSide(*side);
        if (!parsed)
            throw RequestError("argument \"native\" of start must be \"scripted\", \"desktop\" or \"none\", got \"" +
                               *side + "\"");
        options.native = *parsed;
    }
    if (auto lang = r.optionalText("lang")) options.lang = *lang;
    if (auto content = r.optionalText("content_dir")) options.contentDir = *content;

    // recorder_ is set only once a start has succeeded, so a recorded start that failed can be
    // tried again.
    if (recorder_)
        throw RequestError("start refused: the game is being recorded into \"" + recordFile_.string() +
                           "\", which holds one game");
    // Both are built in local variables first. If either constructor throws, the game running
    // until now stays in place with its session pointer and notice count.
    std::unique_ptr<GameSession> fresh;
    std::unique_ptr<Recorder> recorder;
    try {
        fresh = std::make_unique<GameSession>(options);
        if (!recordFile_.empty()) recorder = std::make_unique<Recorder>(recordFile_, *fresh, "drive");
    } catch (const std::exception& error) { throw RequestError(std::string("start failed: ") + error.what()); }
    // This destroys the previous game, and session_ is stale until it is set below. Moving the
    // pointer does not move the game, so its address stays the one the recorder was given.
    owned_ = std::move(fresh);
    recorder_ = std::move(recorder);
    session_ = owned_.get();
    // The new session has its own list of notices. Those raised while it was being made go out
    // with this very answer.
    noticesSeen_ = 0;
    json reply = {{"scene", nullptr}};
    if (!session_->warnings().empty()) reply["warnings"] = session_->warnings();
    return reply;
}

// Not marked as recorded in the table because it records itself, and by scene name even when the
// request gave an index.
json Driver::load(const Request& r) {
    const bool byName = r.has("scene");
    // Equal flags mean both or neither were given, and either case is refused.
    if (byName == r.has("index")) throw RequestError("load takes either \"scene\" or \"index\"");
    std::string name;
    if (byName) {
        name = r.text("scene");
        checkScene(name);
    } else {
        const int index = r.integer("index");
        const auto& list = world().scenes().buildList();
        // The sign is tested before the cast, which would make a negative index a huge one.
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            throw RequestError("no scene at build position " + std::to_string(index) + " (the build list has " +
                               std::to_string(list.size()) + ")");
        name = list[static_cast<std::size_t>(index)];
    }
    // Preparing the scene's prototypes first reports a bad scene file before anything has changed; a
    // failed preparation leaves nothing behind, a good one is kept for the switch.
    try {
        world().scenes().sceneRoots(world(), name);
    } catch (const std::exception& error) {
        throw RequestError("scene \"" + name + "\" could not be loaded: " + error.what());
    }
    world().loadScene(name);
    // Recorded before the frame that the load runs, which is recorded as a frame.
    if (Recorder* recorder = session_->recorder()) recorder->request({{"cmd", "load"}, {"scene", name}});
    // The switch happens at the end of the frame: creation steps run, first-frame steps wait.
    session_->frame(0.0f);
    // Asking for a scene does not prove that the switch took place, so the result is compared
    // before success is answered.
    if (world().activeScene() != name)
        throw RequestError("scene \"" + name + "\" is not the active scene after loading (\"" + world().activeScene() +
                           "\" is): see log");
    return {{"scene", name}};
}

json Driver::frames(const Request& r) {
    const int n = r.integer("n");
    const double dt = r.number("dt", kDefaultFrameTime);
    // 0 is allowed: no frame runs and the answer tells where the game stands.
    if (n < 0) throw RequestError("argument \"n\" of frames must not be negative");
    if (n > kMaxFrames)
        throw RequestError("argument \"n\" of frames must be at most " + std::to_string(kMaxFrames) +
                           " (the most frames one request may run), got " + std::to_string(n));
    if (dt < 0) throw RequestError("argument \"dt\" of frames must not be negative");
    checkFrameTime("frames", dt);
    runFrames("frames", n, dt, std::nullopt);
    return progress();
}

// Shares its name with the request loop; the handler type in the command table selects this
// overload.
json Driver::run(const Request& r) {
    const double seconds = r.number("seconds");
    const double dt = r.number("dt", kDefaultFrameTime);
    const auto until = r.optionalText("until_scene");
    if (seconds < 0) throw RequestError("argument \"seconds\" of run must not be negative");
    if (seconds > kMaxRunSeconds)
        throw RequestError("argument \"seconds\" of run must be at most " + json(kMaxRunSeconds).dump() +
                           " (4 hours), got " + json(seconds).dump());
    // Zero is refused here, unlike in frames, because the time is divided by it.
    if (dt <= 0) throw RequestError("argument \"dt\" of run must be positive");
    checkFrameTime("run", dt);
    // Whole frames covering the time; a hair of tolerance so 1 s at 1/60 is 60 frames, not 61. The count
    // is checked as a double, before it is made an integer.
    const double count = std::ceil(seconds / dt - 1e-9);
    // Written as a negation so that a value that is not a number is refused too. A tiny dt can
    // make the count infinite, which must not reach the cast to int below.
    if (!(count <= kMaxFrames))
        throw RequestError("run of " + json(seconds).dump() + " s at dt " + json(dt).dump() + " would be " +
                           json(count).dump() + " frames, more than the " + std::to_string(kMaxFrames) +
                           " one request may run");
    if (until) checkScene(*until);
    runFrames("run", static_cast<int>(count), dt, until);
    return progress();
}

json Driver::scene(const Request&) {
    json reply = progress();
    reply["time_scale"] = world().time().timeScale();
    return reply;
}

json Driver::quit(const Request&) {
    // Closed before the loop is told to end. If closing throws, the error becomes the answer to
    // quit and the driver keeps running.
    if (recorder_) recorder_->close();
    finished_ = true;
    return json::object();
}

// ---------------------------------------------------------------- input

json Driver::pointer(const Request& r) {
    // Sets the input without running a frame. A press of one frame is thus pointer down, frames
    // with n 1, pointer up.
    session_->input().setPointer(r.flag("down"));
    return json::object();
}

json Driver::axes(const Request& r) {
    const double h = r.number("h");
    const double v = r.number("v");
    // Both values are checked before either is set, so a bad one leaves the axes as they were.
    for (auto [name, value] : {std::pair{"h", h}, std::pair{"v", v}})
        if (value < -1.0 || value > 1.0)
            throw RequestError(std::string("argument \"") + name + "\" of axes must be in [-1, 1], got " +
                               json(value).dump());
    session_->input().setAxes(static_cast<float>(h), static_cast<float>(v));
    return json::object();
}

// ---------------------------------------------------------------- scene objects

json Driver::click(const Request& r) {
    engine::GameObject& o = ObjectPaths(world()).get(r.text("object"));
    auto* button = o.getComponent<engine::Button>();
    if (!button) throw RequestError("object \"" + o.path() + "\" has no Button");
    // What click returns is passed on as a value and not treated as an error, so a caller has to
    // read "clicked" as well as "ok".
    return {{"clicked", button->click()}};
}

json Driver::type(const Request& r) {
    engine::GameObject& o = ObjectPaths(world()).get(r.text("object"));
    const std::string text = r.text("text");
    auto* field = o.getComponent<engine::InputField>();
    if (!field) throw RequestError("object \"" + o.path() + "\" has no InputField");
    field->submit(text);
    return json::object();
}

// Picks among operations of the same name by whether an argument was given, then by the first kind
// that the value converts to, in the order the type lists them.
json Driver::call(const Request& r) {
    const ObjectPaths paths(world());
    engine::GameObject& o = paths.get(r.text("object"));
    const std::string typeName = r.text("component");
    const std::string opName = r.text("op");
    engine::Component& c = componentOf(o, typeName);
    const auto candidates = overloads(c.type(), opName);
    if (candidates.empty())
        throw RequestError(typeName + " has no operation \"" + opName + "\" (it has " + listOps(c.type()) + ")");
    // Null means that the request had no argument at all.
    const json* arg = r.optionalValue("arg");
    const std::string what = typeName + "." + opName;
    const engine::OpInfo* chosen = nullptr;
    engine::Arg value;
    std::string mismatch;
    for (const engine::OpInfo* op : candidates) {
        if ((op->arg == engine::ArgKind::None) != (arg == nullptr)) continue;
        if (!arg) {
            chosen = op;
            break;
        }
        // A failed conversion only rules out this overload. If the first one cannot take "abc" but
        // the next one can, the error is dropped and the next one is chosen.
        try {
            value = engine::argFromJson(op->arg, *arg, paths);
            chosen = op;
            break;
        } catch (const engine::FieldError& error) {
            // The first reason is kept for the case that no overload fits.
            if (mismatch.empty()) mismatch = error.what();
        }
    }
    // Three cases remain: an overload takes an argument but not this value, none takes an
    // argument, or all of them need one and none was given. In the last, the first candidate's
    // kind is named.
    if (!chosen) {
        if (!mismatch.empty()) throw RequestError("argument \"arg\" of " + what + ": " + mismatch);
        if (arg) throw RequestError(what + " takes no argument");
        throw RequestError(what + " needs an argument (" + engine::argKindName(candidates.front()->arg) + ")");
    }
    chosen->invoke(c, value);
    return json::object();
}

json Driver::message(const Request& r) {
    engine::GameObject& o = ObjectPaths(world()).get(r.text("object"));
    const std::string name = r.text("name");
    // Stays optional on its way to the world, so a message without text differs from one with an
    // empty text.
    const auto text = r.optionalText("text");
    world().sendMessage(o, name, text);
    return json::object();
}

json Driver::get(const Request& r) {
    engine::GameObject& o = ObjectPaths(world()).get(r.text("object"));
    const std::string field = r.text("field");
    const engine::Component& c = componentOf(o, r.text("component"));
    if (const engine::FieldInfo* f = c.type().field(field)) return {{"value", f->get(c)}};
    if (field == kEnabled) return {{"value", c.enabled()}};
    throw RequestError(c.type().name + " has no field \"" + field + "\" (it has " + listFields(c.type()) + ")");
}

json Driver::set(const Request& r) {
    const ObjectPaths paths(world());
    engine::GameObject& o = paths.get(r.text("object"));
    const std::string field = r.text("field");
    engine::Component& c = componentOf(o, r.text("component"));
    const json& value = r.value("value");
    const std::string what = c.type().name + "." + field;
    if (const engine::FieldInfo* f = c.type().field(field)) {
        try {
            // The error is thrown again only to say which component and field the value was meant
            // for.
            f->set(c, value, paths);
        } catch (const engine::FieldError& error) { throw RequestError("value for " + what + ": " + error.what()); }
    } else if (field == kEnabled) {
        // Only a JSON boolean is taken; 1 or "true" is refused.
        if (!value.is_boolean())
            throw RequestError("value for " + what + ": expected true or false, got " + value.dump());
        c.setEnabled(value.get<bool>());
    } else {
        throw RequestError(c.type().name + " has no field \"" + field + "\" (it has " + listFields(c.type()) + ")");
    }
    return json::object();
}

json Driver::object(const Request& r) {
    // An object that is not there is an ordinary answer here and not an error, so a script can ask
    // whether something exists.
    const engine::GameObject* o = ObjectPaths(world()).find(r.text("name"));
    return o ? ObjectReport::describe(*o) : ObjectReport::missing();
}

json Driver::find(const Request& r) {
    const bool byTag = r.has("tag");
    if (byTag == r.has("component")) throw RequestError("find takes either \"tag\" or \"component\"");
    // Holds names and not paths, so objects that share a name appear once each and look alike.
    // Starting from an array makes an empty result [] and not null.
    json names = json::array();
    if (byTag) {
        for (const engine::GameObject* o : world().findWithTag(r.text("tag"))) names.push_back(o->name());
        return {{"objects", names}};
    }
    const std::string typeName = r.text("component");
    // Without this check a misspelt type would look like a type that no object has.
    if (!engine::TypeRegistry::global().find(typeName)) throw RequestError("no component type \"" + typeName + "\"");
    // Objects that are inactive, themselves or through a parent, are left out.
    for (const auto& o : world().objects())
        if (o->activeInHierarchy() && o->getComponentByTypeName(typeName)) names.push_back(o->name());
    return {{"objects", names}};
}

// ---------------------------------------------------------------- the native side, stored settings, records

json Driver::native(const Request& r) {
    const std::string name = r.text("message");
    const std::string text = r.optionalText("text").value_or("");
    // An unknown name is refused here, so a typo shows up as an error at once.
    if (name != "callMsg" && name != "callFail" && name != "callChannel")
        throw RequestError(
            "argument \"message\" of native must be \"callMsg\", \"callFail\" or \"callChannel\", got \"" + name +
            "\"");
    // Only posts the answer to the world; no frame runs in this request.
    world().postNativeAnswer({name, text});
    return json::object();
}

json Driver::storeGet(const Request& r) {
    const std::string key = r.text("key");
    const std::string kind = r.text("type");
    // The caller has to say the type, since the two kinds are read by different calls.
    if (kind == "int") return {{"value", world().settings().getInt(key)}};
    if (kind == "text") return {{"value", world().settings().getText(key)}};
    throw RequestError("argument \"type\" of store_get must be \"int\" or \"text\", got \"" + kind + "\"");
}

json Driver::storeSet(const Request& r) {
    const std::string key = r.text("key");
    // Both or neither is refused, so a request writes exactly one value.
    if (r.has("int") == r.has("text")) throw RequestError("store_set takes either \"int\" or \"text\"");
    // On disk when answered, or an error that keeps nothing: unlike the game's own steps, never kept for later.
    if (r.has("int")) session_->settings().setIntNow(key, r.integer("int"));
    else session_->settings().setTextNow(key, r.text("text"));
    return json::object();
}

json Driver::nativeCalls(const Request&) {
    json calls = json::array();
    for (const auto& c : session_->native().takeCalls()) calls.push_back({{"method", c.method}, {"arg", c.argument}});
    return {{"calls", calls}};
}

json Driver::sounds(const Request&) {
    json events = json::array();
    for (const auto& e : session_->audio().takeEvents()) events.push_back({{"object", e.object}, {"event", e.event}});
    return {{"events", events}};
}

json Driver::log(const Request&) { return {{"lines", world().log().takeNew()}}; }

} // namespace app
