/*
 * Tests how a ClipSet is read from JSON and how LoadClipSet finds and keeps sets by resource path.
 * Bad entries are left out one by one with a log line naming the key, so the good ones beside them
 * survive. The loading test works on a temporary folder through the shared resource loader, which
 * has to be in place before the first load.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/clip_set.h"
#include "engine/base/log.h"
#include "engine/res/resources.h"
#include "engine/res/temp_tree.h"

namespace {

// Loaded sets are kept by path, so the cache is cleared on entry and on exit. Otherwise a set read
// under one root could be returned for the same path under another.
struct ScopedAssetRoot {
    explicit ScopedAssetRoot(const std::filesystem::path& root) {
        eng::SetRes(std::make_shared<eng::Resources>(root));
        eng::ClearClipSetCache();
    }
    ~ScopedAssetRoot() {
        eng::SetRes(nullptr);
        eng::ClearClipSetCache();
    }
};

TEST(ClipSet, ReadsLengthsAndLeavesOutBadEntriesNamingTheKey) {
    const auto root = nlohmann::json::parse(R"({"clips": {
        "coin": 1.25, "coinIdle": {"length": 0.5, "loop": true}, "still": 0,
        "negative": -1, "word": "long", "huge": 1e300, "noLength": {"loop": true},
        "badLoop": {"length": 1, "loop": "yes"}}})");
    eng::LogCapture log;
    const eng::ClipSet set = eng::ClipSet::FromJson("fx/coin.anim.json", root);

    // The three kept are "coin", "coinIdle" and "still": a bare number means a clip that does not
    // loop, and zero is a valid length while a negative one is not.
    EXPECT_EQ(set.Size(), 3u);
    ASSERT_TRUE(set.Find("coin"));
    EXPECT_EQ(set.Find("coin")->length, 1.25);
    EXPECT_FALSE(set.Find("coin")->loop);
    EXPECT_TRUE(set.Find("coinIdle")->loop);
    EXPECT_EQ(set.Find("still")->length, 0.0);
    for (const char* bad : {"negative", "word", "huge", "noLength", "badLoop"}) {
        EXPECT_FALSE(set.Find(bad)) << bad;
        EXPECT_EQ(log.Count(std::string("fx/coin.anim.json: clips.") + bad + ":"), 1u) << bad;
    }

    // An array root, a missing "clips" key and a "clips" that is not an object each give an empty
    // set and one log line.
    for (const char* text : {R"([1, 2])", R"({"clip": {}})", R"({"clips": [1]})"}) {
        log.Clear();
        EXPECT_EQ(eng::ClipSet::FromJson("x.anim.json", nlohmann::json::parse(text)).Size(), 0u) << text;
        EXPECT_EQ(log.Count("x.anim.json: \"clips\""), 1u) << text;
    }
}

TEST(ClipSet, LoadsByResourcePathOnceAndAMissingFileGivesDefaults) {
    test::TempTree tree;
    tree.Write("m3game/effect/bombcol.anim.json", R"({"clips": {"doubleRocket": 0.9}})");
    ScopedAssetRoot assets(tree.Root());

    const auto set = eng::LoadClipSet("m3game/effect/bombcol");
    EXPECT_EQ(set->Get("doubleRocket").length, 0.9);
    EXPECT_EQ(eng::LoadClipSet("m3game/effect/bombcol"), set);  // kept after the first load

    eng::LogCapture log;
    const auto missing = eng::LoadClipSet("m3game/effect/none");
    EXPECT_EQ(missing->Size(), 0u);
    // The empty set for a missing file is kept too, so asking again returns the same pointer and
    // logs nothing more.
    EXPECT_EQ(eng::LoadClipSet("m3game/effect/none"), missing);
    EXPECT_EQ(log.Lines().size(), 1u);  // the loader's line, once
    EXPECT_EQ(missing->Get("cross").length, eng::kDefaultClipLength);
    missing->Get("cross");
    EXPECT_EQ(log.Count("\"cross\""), 1u);
}

}  // namespace
