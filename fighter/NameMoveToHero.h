#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

/// A fighter's floating nickname label. It draws a random nickname when created, follows its fighter,
/// and half a second later puts the player's typed nickname on the player's fighter. The nickname is
/// also the fighter object's name, which the results table shows.
class NameMoveToHero : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "NameMoveToHero";
    static void describe(engine::ClassBuilder<NameMoveToHero>& b);

    static constexpr float kSelfNickDelay = 0.5f;
    static constexpr float kApplied = -999.0f;
    /// The player's own label is drawn in this gold, so it stands out among the bots' white ones.
    static constexpr engine::Color kSelfColor{1.0f, 0.82f, 0.2f, 1.0f};

    engine::Ref<engine::GameObject> hero;
    float timer = 0.0f;

    void awake() override;
    void update() override;

    /// Gives the fighter a random nickname.
    void NickGen();
    /// Gives the player's fighter the stored nickname, its label marked in gold; a bot keeps its own.
    void SelfNick();

private:
    std::string drawNickname();
    void showNickname(const std::string& nickname);
    void markAsSelf();

    /// A fighter placed in its scene as a bot (the tutorial's opponent) is found by its scene name after
    /// every creation step, so its label names it on the label's first frame instead.
    bool renamePending_ = false;
    std::string pendingName_;
};
