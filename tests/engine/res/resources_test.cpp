/*
 * Exercises the resource loader from end to end: finding and parsing files, reporting failures,
 * caching, and loading in the background. Most tests write a temporary tree and point a loader of
 * their own at it, so no cache is shared between tests. Rewriting a file after its first load
 * shows whether the next load reads the disk or returns the kept asset. Background requests move
 * only through Pump, which lets the test check each step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/res/resources.h"
#include "sound_bytes.h"
#include "temp_tree.h"

namespace {

using eng::CachePolicy;
using eng::ResourceKind;

const char* const kFixtures = M3_SOURCE_ROOT "/tests/engine/res/fixtures/assets";

TEST(Resources, LoadsEachKindFromTheFixtureTree) {
    eng::Resources resources(kFixtures);

    const auto language = resources.LoadOrderedJson("data/中文简体");
    ASSERT_TRUE(language);
    EXPECT_EQ(language->path, "data/中文简体");
    // The ordered loader must keep the keys as written; a sorted JSON object could put another key
    // first.
    EXPECT_EQ(language->root.begin().key(), "texts");
    EXPECT_EQ(language->root["texts"].begin().value(), "开始");  // file order kept

    const auto sprite = resources.LoadSprite("m3game/box/box_qiu");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->format, eng::SpriteFormat::Png);
    EXPECT_EQ(sprite->size, (eng::PixelSize{3, 2}));

    const auto svg = resources.LoadSprite("ui/frame");
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->format, eng::SpriteFormat::Svg);
    EXPECT_EQ(svg->size, (eng::PixelSize{40, 24}));  // width/height win over the viewBox

    const auto prefab = resources.LoadPrefab("Prefabs/WinLayer");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->file.filename(), "WinLayer.prefab.json");
    EXPECT_EQ(prefab->root["children"][1]["name"], "btn_ok");

    const auto config = resources.LoadJson("Levels/LevelConfig");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->root["levelDatas"][0]["roomLength"], 3);
}

TEST(Resources, TextAndJsonLoseTheByteOrderMark) {
    test::TempTree tree;
    // The mark stands before the opening brace, where a parser could trip over it. The same file
    // is loaded as text and as JSON below, the latter through the .txt fallback.
    tree.Write("maps/map1.txt", "\xEF\xBB\xBF{\"width\":9}");
    tree.Write("notes/plain", "no mark \xEF\xBB\xBF inside stays");
    eng::Resources resources(tree.Root());
    EXPECT_EQ(resources.LoadText("maps/map1")->text, "{\"width\":9}");
    EXPECT_EQ(resources.LoadJson("maps/map1")->root["width"], 9);
    EXPECT_EQ(resources.LoadText("notes/plain")->text, "no mark \xEF\xBB\xBF inside stays");
}

TEST(Resources, MissingOrBrokenResourcesLogOneLineAndGiveNothing) {
    test::TempTree tree;
    tree.Write("maps/map2.txt", "{\"width\": 9,");
    tree.Write("Prefabs/List.prefab.json", "[1, 2]");
    // At 28 bytes it is longer than the 24 a PNG header needs, so it is the signature that fails,
    // not the length.
    tree.Write("m3game/box/broken.png", "not a png at all, not at all");
    // The RIFF and WAVE markers are in place, so the reader gets past them and fails on the
    // chunks.
    tree.Write("Audios/noise.wav", "RIFF....WAVEjunk");
    eng::Resources resources(tree.Root());
    struct Case {
        const char* what;
        std::function<bool()> load;
        const char* logged;
    };
    // The loads are wrapped in lambdas so that each runs inside its own log capture in the loop,
    // not while the table is being built.
    const std::vector<Case> cases = {
        {"missing text", [&] { return !resources.LoadText("maps/map999"); }, "not found"},
        {"missing sprite", [&] { return !resources.LoadSprite("m3game/box/none"); }, "not found"},
        {"malformed JSON", [&] { return !resources.LoadJson("maps/map2"); }, "map2.txt: bad JSON"},
        {"prefab not an object", [&] { return !resources.LoadPrefab("Prefabs/List"); }, "List.prefab.json"},
        {"corrupt PNG", [&] { return !resources.LoadSprite("m3game/box/broken"); }, "not a PNG"},
        {"corrupt WAV", [&] { return !resources.LoadSound("Audios/noise"); }, "noise.wav"},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        EXPECT_TRUE(c.load()) << c.what;
        // Exactly one line: the loader reports a failure once, not again at each layer it passes
        // through.
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what << ": " << log.Lines()[0];
    }
}

TEST(Resources, KeptKindsAreNotReadAgainButLevelFilesAlwaysAre) {
    test::TempTree tree;
    tree.Write("Audios/button.wav", test::MakeWav(8000, 1, 8, 8000));
    tree.Write("maps/map12.txt", "first");
    tree.Write("Levels/LevelConfig.json", "{\"v\":1}");
    tree.Write("data/skiseason.json", "{\"v\":1}");
    tree.Write("dialog/d1.json", "{\"v\":1}");
    eng::Resources resources(tree.Root());
    int fileReads = 0;
    // The listener hears of cache hits as well, so only events that come from disk are counted.
    resources.SetLoadListener([&](const eng::ResourceLoadEvent& e) { fileReads += e.fromCache ? 0 : 1; });

    const auto clip = resources.LoadSound("Audios/button");
    const auto config = resources.LoadJson("Levels/LevelConfig");
    const auto season = resources.LoadJson("data/skiseason");
    const auto dialog = resources.LoadJson("dialog/d1");
    EXPECT_EQ(resources.LoadText("maps/map12")->text, "first");
    // Five different paths, each loaded for the first time.
    EXPECT_EQ(fileReads, 5);

    // Every file changes on disk while the loader is not told. The clip grows from 8000 to 16000
    // frames, so a fresh read would give 2 seconds instead of 1.
    tree.Write("Audios/button.wav", test::MakeWav(8000, 1, 8, 16000));
    tree.Write("maps/map12.txt", "saved by the editor");
    tree.Write("Levels/LevelConfig.json", "{\"v\":2}");
    tree.Write("data/skiseason.json", "{\"v\":2}");
    tree.Write("dialog/d1.json", "{\"v\":2}");

    // Comparing pointers shows that the very same asset is handed out, not an equal copy.
    EXPECT_EQ(resources.LoadSound("Audios/button"), clip);
    EXPECT_DOUBLE_EQ(resources.LoadSound("Audios/button")->length, 1.0);
    EXPECT_EQ(resources.LoadJson("Levels/LevelConfig"), config);
    EXPECT_EQ(resources.LoadJson("data/skiseason")->root["v"], 2);
    EXPECT_EQ(resources.LoadJson("dialog/d1")->root["v"], 2);
    EXPECT_EQ(resources.LoadText("maps/map12")->text, "saved by the editor");
    // The three new reads are skiseason, d1 and map12. The clip, asked for twice, and the level
    // config came from the cache.
    EXPECT_EQ(fileReads, 5 + 3);

    // Keeping every text still leaves level files alone.
    resources.SetCachePolicy(ResourceKind::Text, CachePolicy::Keep);
    // This load has to come before the rewrite: if the new policy did keep the text, the next load
    // would return the old one and the test would fail.
    resources.LoadText("maps/map12");
    tree.Write("maps/map12.txt", "saved again");
    EXPECT_EQ(resources.LoadText("maps/map12")->text, "saved again");

    resources.ClearCache();
    // With the cache empty the clip is read again, and its 16000 frames at 8000 per second finally
    // show.
    EXPECT_DOUBLE_EQ(resources.LoadSound("Audios/button")->length, 2.0);
}

TEST(Resources, CachePolicyFollowsTheLongestPathRuleThenTheKind) {
    // No root is set: the policy depends on the kind and the path alone, and no file has to exist.
    eng::Resources resources;
    struct Case {
        ResourceKind kind;
        const char* path;
        CachePolicy expected;
    };
    // A path rule beats the kind: prefabs are kept, yet one under maps/ is reloaded. LevelConfig
    // is kept while its neighbours in Levels/Level1/ are not, so a rule can reach as narrowly as
    // one file.
    const std::vector<Case> cases = {
        {ResourceKind::Sound, "Audios/button", CachePolicy::Keep},
        {ResourceKind::Sprite, "m3game/box/carton3", CachePolicy::Reload},
        {ResourceKind::Prefab, "Prefabs/WinLayer", CachePolicy::Keep},
        {ResourceKind::Prefab, "maps/tile", CachePolicy::Reload},
        {ResourceKind::Json, "Levels/LevelConfig", CachePolicy::Keep},
        {ResourceKind::Json, "Levels/Level1/RoomConfig0", CachePolicy::Reload},
        {ResourceKind::Text, "data/中文简体", CachePolicy::Keep},
        {ResourceKind::Json, "data/skiseason", CachePolicy::Reload},
        {ResourceKind::Json, "m3game/guide/level12", CachePolicy::Keep},
        {ResourceKind::Text, "maps/map12", CachePolicy::Reload},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resources.PolicyFor(c.kind, c.path), c.expected) << c.path;
    }
    resources.SetCacheRule("m3game/box/", CachePolicy::Keep);
    EXPECT_EQ(resources.PolicyFor(ResourceKind::Sprite, "m3game/box/carton3"), CachePolicy::Keep);
    // This drops the built-in rules too, not just the one added above. LevelConfig falls back to
    // the policy for Json, which is Reload, while the sound was kept by its kind all along and
    // does not change.
    resources.ClearCacheRules();
    EXPECT_EQ(resources.PolicyFor(ResourceKind::Json, "Levels/LevelConfig"), CachePolicy::Reload);
    EXPECT_EQ(resources.PolicyFor(ResourceKind::Sound, "Audios/button"), CachePolicy::Keep);
}

TEST(Resources, BackgroundLoadsAdvanceOnlyWhenPumped) {
    test::TempTree tree;
    tree.Write("Levels/LevelConfig.json", "{\"levelDatas\":[]}");
    eng::Resources resources(tree.Root());

    // Queueing does no work yet: progress stays at zero and both requests wait, the one for the
    // missing file included.
    const auto request = resources.LoadAsync<eng::JsonAsset>("Levels/LevelConfig");
    const auto missing = resources.LoadAsync<eng::TextAsset>("maps/map404");
    EXPECT_EQ(request->Progress(), 0.0f);
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(resources.PendingRequests(), 2u);

    // Set up after the requests and before the first Pump, so the line about map404 is known to
    // come from pumping.
    eng::LogCapture log;
    // One call moves every waiting request on by one step. The real file gets halfway, while the
    // missing one finishes at once.
    resources.Pump();
    EXPECT_EQ(request->Progress(), 0.5f);
    EXPECT_FALSE(request->IsDone());
    // The result stays null until the request is done, so callers have to check IsDone first.
    EXPECT_EQ(request->Result(), nullptr);
    EXPECT_TRUE(missing->IsDone());  // nothing to read: done, empty, logged
    EXPECT_EQ(missing->Result(), nullptr);
    EXPECT_EQ(log.Count("map404"), 1u);

    resources.Pump();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Progress(), 1.0f);
    ASSERT_TRUE(request->Result());
    EXPECT_TRUE(request->Result()->root["levelDatas"].is_array());
    // Finished requests leave the queue, but the caller's pointer still gives access to the
    // result, as the last comparison relies on.
    EXPECT_EQ(resources.PendingRequests(), 0u);

    // The house list is kept, so a second background load is done in one pump
    // and hands out the same asset.
    const auto again = resources.LoadAsync<eng::JsonAsset>("Levels/LevelConfig");
    // One call is enough here, where the first load of this file took two.
    resources.Pump();
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->Result(), request->Result());
}

}  // namespace
