/*
 * Covers how a resource path becomes a file: which paths are refused outright, which extensions
 * each kind tries, and which asset root wins. Paths are checked first, then looked up below the
 * roots. The lookup tests write small temporary trees, so the files present decide the outcome.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/res/resources.h"
#include "temp_tree.h"

namespace {

using eng::ResourceKind;

TEST(ResourcePath, RejectsUnsafePathsWithAClearLogLine) {
    struct Case {
        std::string path;
        const char* reason;
    };
    // Each reason is a piece of the expected log line, so a path refused on other grounds fails
    // the test. The last path is built with its length, 9 + 1 + 4 = 14, because a plain literal
    // would end at the NUL.
    const std::vector<Case> rejected = {
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"/", "absolute"},
        {"../secrets", "\"..\""},
        {"maps/../../etc/passwd", "\"..\""},
        {"maps/..", "\"..\""},
        {"maps\\map1", "backslash"},
        {"maps//map1", "empty segment"},
        {"maps/", "empty segment"},
        {"./maps/map1", "\".\""},
        {std::string("maps/map1\0.txt", 14), "NUL"},
    };
    eng::Resources resources(M3_SOURCE_ROOT "/tests/engine/res/fixtures/assets");
    for (const Case& c : rejected) {
        // A new capture per path starts the count at zero. The single line covers both calls
        // below, so checking and loading must not each log the refusal.
        eng::LogCapture log;
        EXPECT_FALSE(eng::IsValidResourcePath(c.path)) << c.path;
        EXPECT_EQ(resources.LoadText(c.path), nullptr) << c.path;
        ASSERT_EQ(log.Lines().size(), 1u) << c.path;
        EXPECT_TRUE(log.Contains("rejected")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0];
    }
    // Dots are refused only as a whole segment, so "a...b" passes, as do spaces and non-ASCII
    // letters.
    for (const char* ok :
         {"Prefabs/WinLayer", "maps/map12", "data/中文简体", "lizi/giftBox 1", "m3game/box/box_qiu", "a...b/c"}) {
        EXPECT_TRUE(eng::IsValidResourcePath(ok)) << ok;
    }
}

TEST(ResourcePath, EachKindTriesItsExtensionsInOrder) {
    struct Case {
        ResourceKind kind;
        std::vector<std::string> files;
        std::optional<std::string> expected;
    };
    // Together the rows fix these orders: Text tries the bare name, .txt, .json; Json tries .json,
    // the bare name, .txt; Sprite tries .svg, .png; Sound tries .wav, .ogg; Prefab takes
    // .prefab.json alone. Sprites never match a bare name. Changing an order changes which file
    // wins when several share a stem.
    const std::vector<Case> cases = {
        {ResourceKind::Text, {"t/a", "t/a.txt", "t/a.json"}, "t/a"},
        {ResourceKind::Text, {"t/a.txt", "t/a.json"}, "t/a.txt"},
        {ResourceKind::Text, {"t/a.json"}, "t/a.json"},
        {ResourceKind::Text, {"t/a/inner.txt", "t/a.txt"}, "t/a.txt"},  // a folder named like the path is skipped
        {ResourceKind::Json, {"t/a", "t/a.json", "t/a.txt"}, "t/a.json"},
        {ResourceKind::Json, {"t/a", "t/a.txt"}, "t/a"},
        {ResourceKind::Json, {"t/a.txt"}, "t/a.txt"},
        {ResourceKind::Sprite, {"t/a.png", "t/a.svg"}, "t/a.svg"},
        {ResourceKind::Sprite, {"t/a.png", "t/a"}, "t/a.png"},
        {ResourceKind::Sprite, {"t/a"}, std::nullopt},
        {ResourceKind::Sound, {"t/a.ogg", "t/a.wav"}, "t/a.wav"},
        {ResourceKind::Sound, {"t/a.ogg"}, "t/a.ogg"},
        {ResourceKind::Prefab, {"t/a.json", "t/a.prefab.json"}, "t/a.prefab.json"},
        {ResourceKind::Prefab, {"t/a.json"}, std::nullopt},
        {ResourceKind::Text, {"t/A.txt"}, std::nullopt},  // names are case-sensitive
    };
    for (const Case& c : cases) {
        // A tree per row keeps the files of one case from answering the next.
        test::TempTree tree;
        // The content can be a bare "x" even for images, since Find goes by name and does not
        // parse.
        for (const std::string& f : c.files) tree.Write(f, "x");
        eng::Resources resources(tree.Root());
        const auto found = resources.Find(c.kind, "t/a");
        const std::string label = std::string(eng::ResourceKindName(c.kind)) + " with " + c.files.front();
        if (c.expected) {
            ASSERT_TRUE(found) << label;
            EXPECT_EQ(*found, tree.Root() / *c.expected) << label;
        } else {
            EXPECT_FALSE(found) << label;
        }
    }
}

TEST(ResourcePath, EarlierRootsOverrideLaterOnesFileByFile) {
    test::TempTree overlay, assets;
    overlay.Write("maps/map3.txt", "edited");
    assets.Write("maps/map3.txt", "shipped");
    assets.Write("maps/map4.txt", "shipped");
    eng::Resources resources;
    // Roots are searched in the order given. map3 is in both and comes from the overlay; map4 is
    // missing there, so the search goes on to the assets.
    resources.SetAssetRoots({overlay.Root(), assets.Root()});
    EXPECT_EQ(resources.LoadText("maps/map3")->text, "edited");
    EXPECT_EQ(resources.LoadText("maps/map4")->text, "shipped");
}

}  // namespace
