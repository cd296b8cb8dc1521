#include "bridge/AdAndroidMessage.h"

#include "bridge/AD.h"
#include "bridge/AdvertisingSystem.h"
#include "engine/core/JsonInput.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace {

using nlohmann::json;

const json& member(const json& report, const char* name, json::value_t type) {
    auto it = report.find(name);
    if (it == report.end()) throw std::runtime_error(std::string("no member \"") + name + "\"");
    if (it->type() != type) throw std::runtime_error(std::string("member \"") + name + "\" is a " + it->type_name());
    return *it;
}

Channel channelNamed(const std::string& name) {
    const auto& names = engine::EnumNames<Channel>::names;
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (names[i] == name) return static_cast<Channel>(i);
    throw std::runtime_error("\"channelName\" names no channel");
}

// Calls the slot's callback and then clears the slot. The call runs on a copy, so a request made inside
// the callback can replace the slot safely; that new callback is then cleared with it.
template <class Callback, class Value> void deliver(Callback& slot, Value&& value) {
    if (!slot) return;
    Callback callback = slot;
    callback(std::forward<Value>(value));
    slot = nullptr;
}

} // namespace

void AdAndroidMessage::describe(engine::ClassBuilder<AdAndroidMessage>& b) {
    b.field("initChannel", &AdAndroidMessage::initChannel)
        .field("mail", &AdAndroidMessage::mail)
        .field("moreGames", &AdAndroidMessage::moreGames)
        .field("ysclBtn", &AdAndroidMessage::ysclBtn)
        .field("showMail", &AdAndroidMessage::showMail)
        .field("showAdIcon", &AdAndroidMessage::showAdIcon)
        .op("callMsg", &AdAndroidMessage::callMsg)
        .op("callFail", &AdAndroidMessage::callFail)
        .op("callChannel", &AdAndroidMessage::callChannel);
}

AdAndroidMessage* AdAndroidMessage::activeIn(const engine::World& world) {
    AdAndroidMessage* active = Instance.get();
    return active && &active->world() == &world ? active : nullptr;
}

AdAndroidMessage::~AdAndroidMessage() {
    // A world that goes runs no destruction steps; the class-level handle must not outlive it.
    forgetInstance();
}

void AdAndroidMessage::onDestroy() { forgetInstance(); }

void AdAndroidMessage::forgetInstance() {
    if (Instance == engine::Ref<AdAndroidMessage>(this)) Instance = {};
}

void AdAndroidMessage::awake() {
    // A receiver left from another world is stale here: this world's first receiver becomes the active one.
    if (AdAndroidMessage* active = activeIn(world()); active && active != this) {
        world().log().write("销毁自身");
        world().destroy(&gameObject());
        return;
    }
    world().log().write("赋值自身instance");
    Instance = this;
    world().dontDestroyOnLoad(&gameObject());
    initChannel = Channel::Null;
    moreGames = false;
    ysclBtn = false;
    showMail = false;
    showAdIcon = false;
    mail.clear();
    AdvertisingSystem::Control(world(), AD::Ready);
}

void AdAndroidMessage::callMsg(const std::string& text) {
    world().log().write("接收成功");
    if (text.empty()) return;
    deliver(Action, true);
}

void AdAndroidMessage::callFail(const std::string& text) {
    world().log().write("err：" + text);
    deliver(Action, false);
}

void AdAndroidMessage::callChannel(const std::string& text) {
    if (!text.empty()) {
        world().log().write(" callChannel 接收成功:" + text);
        try {
            readChannelReport(text);
        } catch (const std::exception& e) {
            // The report stops here: what was read stays stored and the callback stays pending.
            world().log().write(std::string("callChannel: the channel report stops: ") + e.what());
            return;
        }
    } else {
        world().log().write("使用默认参数");
    }
    deliver(ActionCh, ChannelObj(initChannel, mail, moreGames, ysclBtn, showMail, showAdIcon));
}

void AdAndroidMessage::readChannelReport(const std::string& text) {
    const json report = engine::JsonInput::parse(text);
    if (!report.is_object()) throw std::runtime_error("not a JSON object");
    // Each value is stored as soon as it has been read.
    initChannel = channelNamed(member(report, "channelName", json::value_t::string).get<std::string>());
    mail = member(report, "mail", json::value_t::string).get<std::string>();
    moreGames = member(report, "moreGames", json::value_t::boolean).get<bool>();
    ysclBtn = member(report, "ysclBtn", json::value_t::boolean).get<bool>();
    showMail = member(report, "showMail", json::value_t::boolean).get<bool>();
    showAdIcon = member(report, "showAdIcon", json::value_t::boolean).get<bool>();
}
