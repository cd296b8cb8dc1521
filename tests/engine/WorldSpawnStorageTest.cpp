// A spawn into the storage of copies gone before (kept shells and blocks) is a new copy in every way a
// scene can tell: its earlier life leaves no trace.
#include "StepRecorder.h"

#include "engine/components/TextLabel.h"
#include "engine/core/ObjectStorage.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;
using engine::TextLabel;
using engine::World;
using testing_support::StepRecorder;

namespace {

/// A template with a long name (past the short-string storage), a child that refers back to the root, a
/// label and a behaviour on each.
GameObject* crateTemplate(World& world) {
    GameObject* root = world.createPrototype("CrateWithAVeryLongName");
    root->setTag("Crate");
    root->transform().setLocalScale({2, 2, 2});
    auto* rootSteps = root->addComponent<StepRecorder>();
    rootSteps->label = "crate";
    root->addComponent<TextLabel>()->text = "a label long enough for the heap";
    GameObject* lid = world.createPrototype("Lid", root);
    lid->transform().setLocalPosition({0, 1, 0});
    auto* lidSteps = lid->addComponent<StepRecorder>();
    lidSteps->label = "lid";
    // The reference points from the child up to the root, so in a copy it has to lead to that
    // copy's root; a target left from an earlier life would show.
    lidSteps->target = root;
    // Hinge is inactive in the template. One of the earlier lives switches it on, and the next
    // copy must be inactive again.
    world.createPrototype("Hinge", lid)->setActive(false);
    return root;
}

/// Everything a scene can see of an object and its subtree, as text (handles by the names they lead to).
std::string observed(const GameObject& o, int depth = 0) {
    // Depth sets the indentation, two spaces a level, so the same objects nested differently give
    // different text.
    std::string out(static_cast<std::size_t>(depth) * 2, ' ');
    const auto& t = o.transform();
    out += o.name() + " tag=" + o.tag() + " layer=" + std::to_string(o.layer()) +
           " active=" + std::to_string(o.activeSelf()) + "/" + std::to_string(o.activeInHierarchy()) +
           " at=" + std::to_string(t.localPosition().x) + "," + std::to_string(t.localPosition().y) + "," +
           std::to_string(t.localPosition().z) + " scale=" + std::to_string(t.localScale().x) + "\n";
    for (const auto& c : o.components()) {
        out += std::string(static_cast<std::size_t>(depth) * 2 + 1, ' ') + c->type().name +
               " enabled=" + std::to_string(c->enabled());
        // The awoken and started flags exist only on behaviours, hence the cast. A flag left over
        // from an earlier life would show up here.
        if (const auto* b = dynamic_cast<const engine::Behaviour*>(c.get()))
            out += " awoken=" + std::to_string(b->awoken()) + " started=" + std::to_string(b->started());
        // Fields are read through the type information, so the comparison covers each registered
        // field without naming it here.
        for (const auto& f : c->type().fields) out += " " + f.name + "=" + f.get(*c).dump();
        out += "\n";
    }
    for (const GameObject* child : t.children()) out += observed(*child, depth + 1);
    return out;
}

// Collects the addresses of the objects and components in a subtree. The set may outlive them,
// since its addresses are only compared and never followed.
std::set<const void*> storageOf(const GameObject& o) {
    std::set<const void*> out{&o};
    for (const auto& c : o.components()) out.insert(c.get());
    for (const GameObject* child : o.transform().children()) out.merge(storageOf(*child));
    return out;
}

// One way for the first copy to spend its life before its storage is used again; live receives
// that copy, not the template.
struct EarlierLife {
    const char* what;
    std::function<void(World&, GameObject& copy)> live;
};

const EarlierLife kLives[] = {
    {"untouched", [](World&, GameObject&) {}},
    {"fields, name, tag, layer, pose and activity changed",
     [](World&, GameObject& copy) {
         copy.getComponent<TextLabel>()->text = "changed to something longer than the template's own text";
         copy.getComponent<TextLabel>()->setEnabled(false);
         copy.getComponent<StepRecorder>()->label = "renamed";
         copy.setName("Renamed");
         copy.setTag("Other");
         copy.setLayer(5);
         copy.transform().setLocalScale({7, 7, 7});
         copy.transform().find("Lid")->transform().setLocalPosition({3, 3, 3});
         copy.transform().find("Lid")->setActive(false);
         copy.transform().find("Lid/Hinge")->setActive(true);
     }},
    {"components added by behaviours",
     [](World&, GameObject& copy) {
         // The copy now has a second label besides the template's, so it dies with more components
         // than the next copy may show.
         copy.addComponent<TextLabel>()->text = "added during its life";
         copy.transform().find("Lid")->addComponent<StepRecorder>()->label = "added";
     }},
    {"a component of the template destroyed",
     [](World& world, GameObject& copy) { world.destroy(copy.getComponent<TextLabel>()); }},
    {"children added, and a child of the template destroyed first",
     [](World& world, GameObject& copy) {
         world.createObject("Extra", &copy);
         // Hinge goes a frame before its root does, so the copy's parts are not all given back
         // together.
         world.destroy(copy.transform().find("Lid/Hinge"));
     }},
    {"a child of the template moved out, living on",
     [](World& world, GameObject& copy) {
         // Lid outlives its root here, so the storage it occupies is still in use when the next
         // copy is spawned.
         GameObject* elsewhere = world.createObject("Elsewhere");
         elsewhere->setActive(false); // its steps would write into the journal
         copy.transform().find("Lid")->transform().setParent(elsewhere, false);
     }},
};

class SpawnIntoKeptStorage : public testing::TestWithParam<EarlierLife> {};

TEST_P(SpawnIntoKeptStorage, IsANewCopyInEveryWayAScenesCanTell) {
    // The same spawn in a world where no copy lived before.
    StepRecorder::journal().clear();
    World fresh;
    GameObject* freshCopy = fresh.spawn(*crateTemplate(fresh), {4, 0, 4}, engine::Quat(1, 0, 0, 0));
    fresh.frame(0.02f);
    // This is a copy of the journal, which the second world goes on to clear and fill again.
    const std::vector<std::string> freshSteps = StepRecorder::journal();

    World world;
    GameObject* original = crateTemplate(world);
    world.reserveCopies(*original, 1);
    // This pose differs from that of the later copy, so a position left behind in the storage
    // would show.
    GameObject* earlier = world.spawn(*original, {9, 9, 9}, engine::Quat(1, 0, 0, 0));
    world.frame(0.02f);
    GetParam().live(world, *earlier);
    // Destructions asked for by the earlier life are carried out in this frame, before the
    // addresses are collected.
    world.frame(0.02f);
    // The addresses have to be taken while the copy still stands, and after its life, so that
    // components and children it gained are included.
    const std::set<const void*> earlierStorage = storageOf(*earlier);
    Ref<GameObject> earlierRoot = earlier;
    Ref<GameObject> earlierLid = earlier->transform().find("Lid");
    Ref<StepRecorder> earlierSteps = earlier->getComponent<StepRecorder>();
    world.destroy(earlier);
    world.frame(0.02f);
    // Created between the two copies as a mark: the new copy's creation number must come after
    // this one even if its storage is older.
    GameObject* before = world.createObject("Before");

    StepRecorder::journal().clear();
    GameObject* copy = world.spawn(*original, {4, 0, 4}, engine::Quat(1, 0, 0, 0));
    world.frame(0.02f);

    // The new copy does live in storage the earlier one left (none is reused under the address sanitizer).
    std::set<const void*> shared;
    for (const void* p : storageOf(*copy))
        if (earlierStorage.count(p)) shared.insert(p);
    // Where blocks are kept, at least one address must be shared. Without this check the
    // comparisons below could pass without any storage having been reused.
    EXPECT_EQ(shared.empty(), !engine::ObjectStorage::keepsBlocks());

    EXPECT_EQ(observed(*copy), observed(*freshCopy));
    // The steps have to match in order as well as in kind, from the spawn to the end of the first
    // frame.
    EXPECT_EQ(StepRecorder::journal(), freshSteps);
    EXPECT_EQ(earlierRoot.get(), nullptr);
    EXPECT_EQ(earlierSteps.get(), nullptr);
    // In the excepted case Lid was moved to an object that still lives, so its handle rightly
    // stays valid.
    if (std::string(GetParam().what) != "a child of the template moved out, living on") {
        EXPECT_EQ(earlierLid.get(), nullptr);
    }
    EXPECT_GT(copy->creationSeq(), before->creationSeq());
    // Hinge is the last object made in the template, so the list ends with the new one: reused
    // storage gives an object no earlier place.
    EXPECT_EQ(world.objects().back().get(), copy->transform().find("Lid/Hinge"));
    EXPECT_EQ(world.findAny("CrateWithAVeryLongName"), copy);
    // The template has this tag too, and the earlier copy had it at first; only the new copy may
    // be found.
    EXPECT_THAT(world.findWithTag("Crate"), testing::ElementsAre(copy));
    EXPECT_EQ(copy->transform().find("Lid")->getComponent<StepRecorder>()->target.get(), copy);
    EXPECT_EQ(copy->transform().position(), engine::Vec3(4, 0, 4));
}

INSTANTIATE_TEST_SUITE_P(EarlierLives, SpawnIntoKeptStorage, testing::ValuesIn(kLives),
                         [](const testing::TestParamInfo<EarlierLife>& life) {
                             // GoogleTest does not accept spaces or commas in parameterised test
                             // names, so only letters and digits are kept: "a component of the
                             // template destroyed" becomes "acomponentofthetemplatedestroyed". The
                             // results must differ from each other.
                             std::string name;
                             for (const char* p = life.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(ObjectStorage, KeepsBlocksOfASizeForTheNextObjectAndWarmsAhead) {
    if (!engine::ObjectStorage::keepsBlocks()) GTEST_SKIP() << "the address sanitizer's build keeps no blocks";
    const std::size_t size = 200;
    // The kept blocks are shared across the process and earlier tests may have left some, so the
    // checks compare with this starting count and not with zero.
    const std::size_t ready = engine::ObjectStorage::available(size);
    engine::ObjectStorage::reserve(size, 3);
    EXPECT_EQ(engine::ObjectStorage::available(size), ready + 3);
    void* a = engine::ObjectStorage::allocate(size);
    // The allocation takes one of the ready blocks, which lowers the count from ready + 3 to ready
    // + 2; the release below brings it back.
    EXPECT_EQ(engine::ObjectStorage::available(size), ready + 2);
    engine::ObjectStorage::release(a, size);
    EXPECT_EQ(engine::ObjectStorage::available(size), ready + 3);
    EXPECT_EQ(engine::ObjectStorage::allocate(size), a); // the block last kept is the next one handed out
    // The block is given back with the size it was asked for, as that size decides which kept
    // blocks it joins.
    engine::ObjectStorage::release(a, size);
    // Sizes past the largest kept come from the heap and go back to it.
    void* big = engine::ObjectStorage::allocate(1 << 20);
    engine::ObjectStorage::release(big, 1 << 20);
    // A block of 1 << 20 bytes, which is 1048576, is not kept on release, so none is ready
    // afterwards.
    EXPECT_EQ(engine::ObjectStorage::available(1 << 20), 0u);
}

} // namespace
