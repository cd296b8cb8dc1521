// Air drops: the opening weapon drop and its power-up companion, the weapon-start reward falling on the
// player, the timed power-up drops, and the box's fall and landing.
#include "MatchWorld.h"

#include "engine/components/Animation.h"
#include "match/BoxAir.h"
#include "match/miniMapPic.h"
#include "presentation/Rotate.h"

#include <map>
#include <set>

namespace match_test {
namespace {

constexpr float kQuarter = 0.25f;

std::vector<BoxAir*> boxes(const MatchWorld& m) {
    std::vector<BoxAir*> out;
    for (const auto& o : m.world->objects())
        if (auto* b = o->getComponent<BoxAir>(); b && !b->destroyPending()) out.push_back(b);
    return out;
}

/// Runs quarter-second frames and keeps each new box with the frame it came in, counted from the load.
class DropLog {
public:
    explicit DropLog(MatchWorld& m) : m_(m) {}
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_.world->frame(kQuarter);
            ++frame_;
            for (BoxAir* b : boxes(m_))
                if (seen_.insert(b->id().index).second) drops.push_back({frame_, b->item, b->x, b->z});
        }
    }
    struct Drop {
        int frame;
        int item;
        float x, z;
    };
    std::vector<Drop> drops;

private:
    MatchWorld& m_;
    int frame_ = 0;
    std::set<std::uint32_t> seen_;
};

TEST(Drops, PlayOpensWithAWeaponAndAPowerUpInTheSameZone) {
    MatchWorld m;
    m.load("1");
    DropLog log(m);
    log.run(28); // play starts at frame 28
    ASSERT_EQ(log.drops.size(), 2u);
    EXPECT_EQ(log.drops[0].frame, 28);
    EXPECT_LT(log.drops[0].item, 4);
    EXPECT_GE(log.drops[1].item, 4);
    EXPECT_LT(log.drops[1].item, 8);
    for (const auto& d : log.drops) {
        // The zone sits at the origin with the scale (10, 1, 6).
        EXPECT_GE(d.x, -5.0f);
        EXPECT_LE(d.x, 5.0f);
        EXPECT_GE(d.z, -3.0f);
        EXPECT_LE(d.z, 3.0f);
    }
    EXPECT_EQ(m.settings->getInt("WeaponStart"), 0);
}

TEST(Drops, TimedPowerUpsComeAloneAtGrowingIntervals) {
    MatchWorld m;
    m.load("4");
    DropLog log(m);
    log.run(28 + 60);
    ASSERT_GE(log.drops.size(), 6u);
    std::vector<int> frames;
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_GE(log.drops[i].item, 4) << "a timed drop is a power-up";
        frames.push_back(log.drops[i].frame);
    }
    // Each drop falls in the first frame past its interval: 2 s after the start, then 1, 2, 3, ... s more.
    EXPECT_EQ(frames, (std::vector<int>{28 + 9, 28 + 9 + 5, 28 + 9 + 5 + 9, 28 + 9 + 5 + 9 + 13}));
}

TEST(Drops, AWeaponStartFallsOnThePlayerAloneAndReplacesTheOpeningDrop) {
    MatchWorld m;
    m.settings->setInt("WeaponStart", 1);
    m.load("1");
    GameManager& gm = m.manager();
    const engine::Vec3 player = gm.PlayerCharacter->transform().position();
    DropLog log(m);
    log.run(15); // the countdown begins at frame 15
    ASSERT_EQ(log.drops.size(), 1u);
    EXPECT_EQ(log.drops[0].frame, 15);
    EXPECT_LT(log.drops[0].item, 4);
    EXPECT_FLOAT_EQ(log.drops[0].x, player.x);
    EXPECT_FLOAT_EQ(log.drops[0].z, player.z);
    EXPECT_EQ(gm.PlayerCharacter->getComponent<Controll>()->bonusKillerTime, 7.0f);
    EXPECT_EQ(m.settings->getInt("WeaponStart"), 2);
    log.run(14);
    EXPECT_TRUE(gm.gameStarted);
    EXPECT_EQ(log.drops.size(), 1u) << "no opening drop after a weapon start";
    EXPECT_EQ(m.settings->getInt("WeaponStart"), 0);
}

TEST(Drops, AnArenaWithoutZonesDropsNothingAndAWeaponStartIsLost) {
    MatchWorld m;
    m.settings->setInt("WeaponStart", 1);
    m.load("3");
    DropLog log(m);
    log.run(40);
    EXPECT_TRUE(m.manager().gameStarted);
    EXPECT_TRUE(log.drops.empty());
    EXPECT_EQ(m.settings->getInt("WeaponStart"), 0);
}

TEST(Drops, ABoxFallsFourSecondsLandsItsItemByTemplateNameAndGoesThreeSecondsLater) {
    MatchWorld m;
    m.load("2"); // its zone spans x and z from 18 to 22
    m.frames(1, kQuarter);
    GameManager& gm = m.manager();
    gm.NewItem(1);
    std::vector<BoxAir*> dropped = boxes(m);
    ASSERT_EQ(dropped.size(), 2u);
    BoxAir* box = dropped[0]->item == 1 ? dropped[0] : dropped[1];
    engine::GameObject* boxObject = &box->gameObject();
    engine::GameObject* crate = box->box.get();
    engine::GameObject* shadow = box->shadow.get();
    EXPECT_EQ(shadow->transform().parent(), nullptr) << "the shadow stays on the ground";
    EXPECT_FLOAT_EQ(boxObject->transform().position().y, 60.0f);
    EXPECT_GE(box->x, 18.0f);
    EXPECT_LE(box->x, 22.0f);
    const float x = box->x, z = box->z;

    // 60 units at 15 a second: 4 s, or 16 frames; it lands in the first frame below the ground.
    m.frames(16, kQuarter);
    EXPECT_FALSE(m.find("Shotgun"));
    EXPECT_FLOAT_EQ(shadow->transform().localScale().x, 0.8f);
    m.frames(1, kQuarter);
    engine::GameObject* item = m.find("Shotgun");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->tag(), "Item");
    EXPECT_EQ(item->transform().position(), engine::Vec3(x, 0, z));
    EXPECT_EQ(boxObject->transform().position(), engine::Vec3(x, 0, z));
    EXPECT_EQ(crate->getComponent<Rotate>(), nullptr);
    EXPECT_EQ(crate->getComponent<engine::Animation>()->timesPlayed, 1);
    EXPECT_FALSE(m.findAny("shadow"));
    EXPECT_FALSE(m.findAny("parachute"));
    EXPECT_EQ(boxObject->getComponent<BoxAir>(), nullptr);
    // The landed item has its marker on the map.
    int markers = 0;
    for (engine::GameObject* marker : m.find("map")->transform().children())
        markers += marker->getComponent<miniMapPic>()->target.get() == item;
    EXPECT_EQ(markers, 1);

    const engine::Ref<engine::GameObject> opened(boxObject);
    m.frames(10, kQuarter);
    EXPECT_TRUE(opened);
    m.frames(3, kQuarter);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(m.find("Shotgun"));
}

TEST(Drops, ABoxWithAnItemOutsideTheListLandsEmpty) {
    MatchWorld m;
    m.load("2");
    m.frames(1);
    m.manager().NewItem(42);
    m.run(4.5f);
    EXPECT_TRUE(boxes(m).size() <= 1u); // the companion may still be falling
    const auto log = m.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("item 42 is not an entry of GameManager.Items") != std::string::npos;
    }));
}

} // namespace
} // namespace match_test
