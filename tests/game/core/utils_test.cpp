// The shared helpers on the simulated clock: the wide-screen fit, the pop-in
// and pop-out scales, the two image fades, the day of the year kept for the
// run, the difficulty of the level on offer and the share picture's crop;
// and the two small components (self-destroy, kept across scene loads).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/platform/screen_capture.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "game/core/asset_text.h"
#include "game/core/auto_destroy.h"
#include "game/core/donot_destry.h"
#include "game/core/global.h"
#include "game/core/utils.h"
#include "support/game_test.h"

namespace {

// Checks the static helpers in Utils and two small components by calling them and then stepping an
// app 0.01 s at a time. The animated helpers are sampled just before, during and at the end of
// their delays and movements, while the others are compared with tables of worked cases. Some
// helpers take their input from state outside the fixture, such as the screen size, the clock and
// the fields of Global, so those tests set it themselves before each call.
class UtilsTest : public test::GameTest {
protected:
    UtilsTest() { app.SetFixedDelta(0.01); }

    // Rounds to the nearest frame: 0.29 s has to give 29 frames even if the division lands a hair
    // below 29.
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }

    eng::LogCapture log{true};
    eng::App app;
};

TEST_F(UtilsTest, WideScreenFitScalesOnlyScreensWiderThanSixteenByNine) {
    struct Case {
        int width, height;
        bool wide;
        float fit;
    };
    // Above the limit the fit is height * 1280 / (width * 720). For 2400 x 1080 that is 1382400 /
    // 1728000 = 0.8. At the limit and below it the fit stays exactly 1.
    const std::vector<Case> cases = {
        {1280, 720, false, 1.0f},                         // exactly 16:9
        {1920, 1080, false, 1.0f},                        // 16:9 at another size
        {1281, 720, false, 1.0f},                         // 1281 / 720 is the limit itself, not above it
        {1282, 720, true, 720.0f * 1280 / (1282 * 720)},  // just above
        {2400, 1080, true, 0.8f},                         // a 20:9 phone
        {1024, 768, false, 1.0f},                         // narrower (4:3)
        {720, 1280, false, 1.0f},                         // portrait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        eng::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(Utils::IsWideScreen(), c.wide);
        EXPECT_NEAR(Utils::WideScreenFit(), c.fit, 1e-6);
    }
}

TEST_F(UtilsTest, PopScaleStartsAtZeroOvershootsAndSettlesOnItsTarget) {
    struct Case {
        float tt, scale;
    };
    // The three cases are the plain pop, a target other than 1, and a delayed start.
    for (const Case c : {Case{0, 1}, Case{0, 0.8f}, Case{0.5f, 1}}) {
        SCOPED_TRACE("tt " + std::to_string(c.tt) + ", scale " + std::to_string(c.scale));
        eng::Node* node = eng::Node::Create("bg");
        // Starts inactive, so the check after the call shows that popScale itself switches the
        // node on.
        node->SetActive(false);
        Utils::popScale(node, c.tt, c.scale);
        EXPECT_TRUE(node->ActiveSelf());
        EXPECT_EQ(node->LocalScale(), eng::Vec3(0, 0, 1));
        if (c.tt > 0) {
            RunSeconds(c.tt - 0.05);
            EXPECT_EQ(node->LocalScale(), eng::Vec3(0, 0, 1)) << "waits its delay";
            RunSeconds(0.05);
        }
        // The first 0.2 s ends at the peak, 1.1 times the target in x and y: 0.88 for a target of
        // 0.8. The depth is still 1 here and reaches the target only in the second 0.2 s.
        RunSeconds(0.2);
        EXPECT_NEAR(node->LocalScale().x, 1.1f * c.scale, 1e-4);
        EXPECT_NEAR(node->LocalScale().y, 1.1f * c.scale, 1e-4);
        EXPECT_NEAR(node->LocalScale().z, 1, 1e-4);
        RunSeconds(0.2);
        EXPECT_NEAR(node->LocalScale().x, c.scale, 1e-4);
        EXPECT_NEAR(node->LocalScale().y, c.scale, 1e-4);
        EXPECT_NEAR(node->LocalScale().z, c.scale, 1e-4);
        // The extra frame lets the destroy take effect before the next case creates its own node.
        eng::Destroy(node);
        app.RunFrames(1);
    }
}

TEST_F(UtilsTest, HideScaleGrowsThenShrinksToNothingAndLeavesTheNodeActive) {
    eng::Node* node = eng::Node::Create("content");
    node->SetLocalScale({0.8f, 0.8f, 1});
    Utils::hideScale(node, 0.3f);
    RunSeconds(0.29);
    EXPECT_EQ(node->LocalScale(), eng::Vec3(0.8f, 0.8f, 1)) << "waits its delay";
    // Reaches 0.5 s: the 0.3 s delay plus 0.2 s of growth. The peak is 1.1 itself, not 1.1 times
    // the starting 0.8, which would be 0.88.
    RunSeconds(0.21);
    EXPECT_NEAR(node->LocalScale().x, 1.1f, 1e-4);
    RunSeconds(0.2);
    EXPECT_EQ(node->LocalScale(), eng::Vec3(0, 0, 1));
    EXPECT_TRUE(node->ActiveSelf());
    // One more second shows that no delayed clean-up follows; the handle would turn false if the
    // node were destroyed.
    RunSeconds(1);
    EXPECT_TRUE(eng::Handle<eng::Node>(node)) << "its owner decides what happens next";
}

TEST_F(UtilsTest, PopTransShowsTheImageClearWhiteAndFadesItInAfterTheDelay) {
    eng::Node* node = eng::Node::CreateRect("item");
    auto* image = node->AddComponent<eng::Image>();
    // Red at first, so the check for clear white proves that the whole colour is replaced at once,
    // before the delay has passed.
    image->SetColor(eng::Color(1, 0, 0, 1));
    node->SetActive(false);
    Utils::popTrans(image, 0.4f);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(image->GetColor(), eng::Color(1, 1, 1, 0));
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    // 0.55 s is halfway between the end of the delay at 0.4 s and the check for full alpha at 0.7
    // s. The wide bounds ask only for a fade in progress, not for a certain curve.
    RunSeconds(0.15);
    EXPECT_GT(image->Alpha(), 0.1f);
    EXPECT_LT(image->Alpha(), 0.9f);
    RunSeconds(0.15);
    EXPECT_FLOAT_EQ(image->Alpha(), 1);
}

TEST_F(UtilsTest, HideTransFadesTheImageOutAfterTheDelayAndSkipsANodeWithoutOne) {
    eng::Node* node = eng::Node::CreateRect("item");
    auto* image = node->AddComponent<eng::Image>();
    // The fade's length comes before its delay here: it waits 0.2 s, is about half done at 0.45 s
    // and ends at 0.7 s.
    Utils::hideTrans(node, 0.5f, 0.2f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(image->Alpha(), 1);
    RunSeconds(0.25);
    EXPECT_GT(image->Alpha(), 0.1f);
    EXPECT_LT(image->Alpha(), 0.9f);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);

    eng::Node* bare = eng::Node::CreateRect("bare");
    // Without an image there is nothing to fade, so the call logs a message and returns a result
    // that is not active.
    EXPECT_FALSE(Utils::hideTrans(bare, 0.5f, 0).IsActive());
    EXPECT_TRUE(log.Contains("\"bare\" has no image"));
}

TEST_F(UtilsTest, TheDayOfTheYearIsReadOnceARun) {
    auto clock = std::make_shared<eng::ManualClock>();
    eng::SetClock(clock);
    clock->Set({.year = 2023, .month = 12, .day = 31, .hour = 23, .minute = 59});
    EXPECT_EQ(Utils::GetNetDateTime(), 365);
    clock->AdvanceSeconds(120);  // past midnight: 1 January
    EXPECT_EQ(Utils::GetNetDateTime(), 365) << "the run keeps its first day";

    // The reset drops the kept day, so the next call reads the clock again, now at 00:01 on 1
    // January 2024.
    Global::Reset();  // a new run
    EXPECT_EQ(Utils::GetNetDateTime(), 1);

    // Without this second reset the kept day 1 would be returned. 2024 is a leap year, so its last
    // day is 366.
    Global::Reset();
    clock->Set({.year = 2024, .month = 12, .day = 31, .hour = 12});
    EXPECT_EQ(Utils::GetNetDateTime(), 366);
}

TEST_F(UtilsTest, SetDifficultyReadsTheLevelOnOfferAndCountsAnUnreadableOneAsNormal) {
    struct Case {
        int level, difficulty;
    };
    // The game's own levels: 1 normal, 14 hard, 19 super hard; 9999 has no file.
    for (const Case c : {Case{14, 1}, Case{1, 0}, Case{19, 2}, Case{9999, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // 7 is no valid result, so a call that left the old value in place would fail in every
        // case, including those that expect 0.
        Global::difficulty = 7;
        Global::curLevel = c.level;
        Utils::SetDifficulty();
        EXPECT_EQ(Global::difficulty, c.difficulty);
    }
    EXPECT_TRUE(log.Contains("level 9999; counted as normal"));

    // A broken file for a level that exists elsewhere is no better than none.
    Tree().Write("assets/maps/map14.txt", "{\"difficulty\":2,");
    // From here map files are read from the test's own tree, where the text for level 14 breaks
    // off after its difficulty of 2.
    AssetText::SetRoot(Tree().Root() / "assets");
    Global::curLevel = 14;
    // Preset to 2, the same number as in the broken text: only a call that refuses the file and
    // writes normal gives 0.
    Global::difficulty = 2;
    Utils::SetDifficulty();
    EXPECT_EQ(Global::difficulty, 0);
}

TEST_F(UtilsTest, TheSharePictureIsTheCentredTwoByOnePartOfTheCapture) {
    struct Case {
        int width, height, x, y, partWidth, partHeight;
    };
    // The side that is too long is cut equally at both ends. For 2400 x 1080 the width becomes 2 *
    // 1080 = 2160 and x is (2400 - 2160) / 2 = 120. For 1280 x 1024 the height becomes 640 and y
    // is (1024 - 640) / 2 = 192.
    const std::vector<Case> cases = {
        {2400, 1080, 120, 0, 2160, 1080},  // wider than 2:1: full height
        {1280, 1024, 0, 192, 1280, 640},   // narrower: full width
        {2160, 1080, 0, 0, 2160, 1080},    // exactly 2:1: the whole screen
        {1281, 720, 0, 40, 1281, 640},     // odd width: width / 2 rounds down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Screenshot part = Utils::CentredTwoToOne(c.width, c.height);
        EXPECT_EQ(part.x, c.x);
        EXPECT_EQ(part.y, c.y);
        EXPECT_EQ(part.width, c.partWidth);
        EXPECT_EQ(part.height, c.partHeight);
    }
}

// Stands in for the front end's renderer: writes a marker file of its own size.
class FileRenderer final : public eng::Renderer {
public:
    void Render(const eng::DrawList&) override {}
    bool SaveScreenshot(const std::string& pngPath) override {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // success is returned.
        std::ofstream(pngPath) << "png";
        return true;
    }
    int PixelWidth() const override { return 2400; }
    int PixelHeight() const override { return 1080; }
};

TEST_F(UtilsTest, CaptureScreenshotWritesTheFrameAndCropsTheRenderersSize) {
    const std::string file = eng::PersistentDataPath() + "/Screenshot.png";
    Screenshot shot = Utils::CaptureScreenshot();
    EXPECT_FALSE(shot.ok) << "nothing drawn, nothing written";
    EXPECT_FALSE(log.Contains("截屏了一张图片"));

    FileRenderer renderer;
    eng::SetActiveRenderer(&renderer);
    shot = Utils::CaptureScreenshot();
    // The engine was given the address of a local object, so it is taken back before that object
    // goes out of scope.
    eng::SetActiveRenderer(nullptr);
    EXPECT_TRUE(shot.ok);
    EXPECT_EQ(shot.file, file);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(log.Contains("截屏了一张图片: " + file));
    EXPECT_EQ(shot.x, 120);
    EXPECT_EQ(shot.width, 2160);
    EXPECT_EQ(shot.height, 1080);
}

TEST_F(UtilsTest, AutoDestroyRemovesItsObjectAfterItsLifetimeOnlyWhenOneIsSet) {
    eng::Node* effect = eng::Node::Create("effect");
    effect->AddComponent<AutoDestroy>()->time = 1.0f;  // set after adding, before its start
    eng::Node* kept = eng::Node::Create("kept");
    kept->AddComponent<AutoDestroy>();  // time left at -1
    eng::Node* zero = eng::Node::Create("zero");
    zero->AddComponent<AutoDestroy>()->time = 0;
    // Handles turn false when their node is destroyed, whereas the raw pointers would dangle and
    // could not be tested.
    eng::Handle<eng::Node> effectHandle(effect), keptHandle(kept), zeroHandle(zero);
    app.RunFrames(1);  // both start in this frame
    RunSeconds(0.98);
    EXPECT_TRUE(effectHandle);
    // Brings the time since the start frame to 0.98 + 0.02 = 1.0 s, the lifetime set above.
    RunSeconds(0.02);
    EXPECT_FALSE(effectHandle);
    RunSeconds(10);
    EXPECT_TRUE(keptHandle);
    EXPECT_TRUE(zeroHandle) << "only a lifetime above 0 counts";
}

TEST_F(UtilsTest, DonotDestryKeepsItsObjectAcrossSceneLoads) {
    eng::Scenes::Register("One", [](eng::Scene&) { eng::Node::Create("scenery"); });
    eng::Scenes::Register("Two", [](eng::Scene&) {});
    ASSERT_TRUE(eng::Scenes::Load("One"));
    eng::Node* keeper = eng::Node::Create("keeper");
    keeper->AddComponent<DonotDestry>();
    // The scenery is the control: it has to vanish with scene One, which shows that the load
    // really clears ordinary objects and that the keeper survives because of its component.
    eng::Handle<eng::Node> keeperHandle(keeper), scenery(eng::Node::FindGlobal("scenery"));
    app.RunFrames(1);
    ASSERT_TRUE(eng::Scenes::Load("Two"));
    EXPECT_FALSE(scenery);
    EXPECT_TRUE(keeperHandle);
}

}  // namespace
