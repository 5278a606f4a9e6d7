// Language texts: reading a language file's table, the first lookup that
// loads it (and switches the record to Simplified Chinese), a missing file,
// the texts and pictures that templates take from it, and the analytics
// event with a parameter, which reaches no one.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/host/scripted_host.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/analytics_sdk.h"
#include "game/core/language_mgr.h"
#include "game/game_registration.h"
#include "support/game_test.h"

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// One input for the parser. The result has to equal `table` exactly, so a file that is refused
// lists an empty table. With an empty `logged` the loop wants no warning or error at all.
struct TableCase {
    const char* what;
    std::string file;
    Table table;
    const char* logged;  // a fragment of the logged fault, "" for none
};

TEST(LanguageTableTest, TheTableIsTheFirstValuesTexts) {
    const std::vector<TableCase> cases = {
        {"an object root", R"({"texts": {"level": "关卡", "a": "x"}})", {{"level", "关卡"}, {"a", "x"}}, ""},
        {"an array root", R"([{"level": "关卡"}, {"b": "ignored"}])", {{"level", "关卡"}}, ""},
        {"what follows the first value is ignored", R"({"t": {"a": "1"}, "u": {"b": "2"}, "v": 3})", {{"a", "1"}}, ""},
        {"a repeated key keeps its first text", R"({"t": {"a": "first", "a": "second"}})", {{"a", "first"}},
         "\"a\" twice"},
        {"members that are no texts are left out, with what is inside them",
         R"({"t": {"a": 1, "b": {"c": "deep"}, "d": ["e"], "f": "ok"}})", {{"f", "ok"}}, "3 members that are not texts"},
        {"a first value that is no object", R"({"t": "text", "u": {"a": "1"}})", {}, "does not start with an object"},
        {"an empty array", "[]", {}, "does not start with an object"},
        {"no JSON", R"({"t": {"a": "1")", {}, "is not JSON"},
        {"nesting past the limit", std::string(100, '[') + std::string(100, ']'), {}, "nested deeper"},
        {"a byte-order mark is skipped", "\xEF\xBB\xBF{\"t\": {\"a\": \"1\"}}", {{"a", "1"}}, ""},
    };
    for (const TableCase& c : cases) {
        // A new capture for each case keeps the counts and fragments of one file apart from those
        // of the next.
        eng::LogCapture log(true);
        EXPECT_EQ(ParseLanguageTable(c.file, "data/test"), c.table) << c.what;
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        } else {
            EXPECT_EQ(log.Count("[warn]") + log.Count("[error]"), 0u) << c.what;
        }
    }
}

class LanguageTest : public test::GameTest {
protected:
    // The scene holds only the Canvas that Make hangs its templates under. The listener is added
    // after the scene has loaded, and the count is set to 0 because `loads` is static and keeps
    // its value from the test before.
    void SetUp() override {
        RegisterGameComponents();
        eng::Scenes::Register("Main", [](eng::Scene&) { eng::Node::CreateRect("Canvas"); });
        ASSERT_TRUE(eng::Scenes::Load("Main"));
        EventMgr::Instance().AddEventListener(EventType::ON_CHANGE_LANGUAGE, EventHandler(&CountLoad));
        loads = 0;
    }
    // A language file and templates of the test's own, before the shipped ones.
    void UseFile(const std::string& texts) {
        // Rewriting this file later is enough to change the texts, as the LoadText test does:
        // LoadLanguage reads it anew.
        Tree().Write("assets/data/中文简体.json", texts);
        UseAssetsFrom(Tree().Root() / "assets");
    }
    // Writes a template with a 10 x 10 rect and makes it under the Canvas. `component` is pasted
    // between the brackets as it is, so it has to be valid JSON, with commas between several
    // components.
    eng::Node* Make(const std::string& name, const std::string& component) {
        Tree().Write("assets/Prefabs/" + name + ".prefab.json",
                     R"({"name": ")" + name + R"(", "rect": {"sizeDelta": [10, 10]}, "components": [)" + component +
                         "]}");
        return eng::InstantiatePrefab("Prefabs/" + name, eng::Node::FindGlobal("Canvas"));
    }
    static std::string TextOf(const eng::Node* node) { return node->GetComponent<eng::Text>()->GetText(); }
    static void CountLoad(const std::any&) { ++loads; }

    static inline int loads = 0;
    // Declared before `app`, so it is built first and destroyed last and also sees what the app
    // logs as it starts and ends.
    eng::LogCapture log{true};
    eng::App app;
};

TEST_F(LanguageTest, TheFirstLookupLoadsSimplifiedChineseAndSavesThatChoice) {
    UseFile(R"({"texts": {"level": "关卡"}})");
    // A saved id other than Simplified Chinese, so that the change seen further down must come
    // from the load.
    SaveManager::Instance().GetSingleData().languageId = 2;
    SaveManager::Instance().SaveGameData();
    EXPECT_FALSE(LanguageMgr::Instance().languageDict) << "nothing is loaded before the first lookup";

    EXPECT_EQ(LanguageMgr::Instance().GetStringByKey("level"), "关卡");
    // An unknown key gives no value, and the single load counted below shows that it does not read
    // the file again.
    EXPECT_EQ(LanguageMgr::Instance().GetStringByKey("nothing"), std::nullopt);
    EXPECT_EQ(LevelCaption(12), "关卡 12");
    EXPECT_EQ(loads, 1) << "one load, announced once, for every lookup after it";
    // Dropping the instance makes the next call build a new record, so the id checked after it was
    // saved and not just set in memory.
    SaveManager::DestroyInstance();
    EXPECT_EQ(SaveManager::Instance().GetSingleData().languageId, LanguageMgr::kSimplifiedChinese);

    // The picker loads again, whatever language it was asked for.
    SaveManager::Instance().GetSingleData().languageId = 0;
    LanguageMgr::Instance().LoadLanguage();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(SaveManager::Instance().GetSingleData().languageId, LanguageMgr::kSimplifiedChinese);
    EXPECT_EQ(log.Count("[warn]") + log.Count("[error]"), 0u);
}

TEST_F(LanguageTest, WithoutALanguageFileScreensKeepTheirOwnTexts) {
    AssetText::SetRoot(Tree().Root() / "empty");  // the only resource folder
    EXPECT_EQ(LanguageMgr::Instance().GetStringByKey("level"), std::nullopt);
    EXPECT_EQ(LevelCaption(3), "Level 3");
    EXPECT_EQ(loads, 0) << "an unread file announces nothing";
    EXPECT_TRUE(log.Contains("data/中文简体 cannot be read"));
    // After a failed load the dictionary exists but is empty, while before the first lookup it is
    // unset; a missing file is thus told apart from one not asked for yet.
    ASSERT_TRUE(LanguageMgr::Instance().languageDict);
    EXPECT_TRUE(LanguageMgr::Instance().languageDict->empty());
}

TEST_F(LanguageTest, LoadTextTakesItsKeysTextAndFollowsANewLoad) {
    UseFile(R"({"texts": {"title": "标题", "blank": ""}})");
    eng::Node* title = Make("Title", R"({"type": "Text", "text": "template"}, {"type": "LoadText", "key": "title"})");
    eng::Node* blank = Make("Blank", R"({"type": "Text", "text": "kept"}, {"type": "LoadText", "key": "blank"})");
    // The file has no key "none" yet, so this node keeps its text now and gets one from the second
    // load, which shows that a LoadText without a match goes on listening.
    eng::Node* unknown = Make("Unknown", R"({"type": "Text", "text": "own"}, {"type": "LoadText", "key": "none"})");
    ASSERT_TRUE(title && blank && unknown);
    EXPECT_EQ(TextOf(title), "标题");
    EXPECT_EQ(TextOf(blank), "kept") << "an empty text leaves the template's";
    EXPECT_EQ(TextOf(unknown), "own");

    Tree().Write("assets/data/中文简体.json", R"({"texts": {"title": "新标题", "blank": "", "none": "有了"}})");
    LanguageMgr::Instance().LoadLanguage();
    EXPECT_EQ(TextOf(title), "新标题");
    EXPECT_EQ(TextOf(blank), "kept");
    EXPECT_EQ(TextOf(unknown), "有了");

    // A freed text no longer listens.
    const size_t listening = EventMgr::Instance().ListenerCount(EventType::ON_CHANGE_LANGUAGE);
    eng::Destroy(title);
    app.RunFrames(1);
    EXPECT_EQ(EventMgr::Instance().ListenerCount(EventType::ON_CHANGE_LANGUAGE), listening - 1);
    // No expectation follows: the event must simply get through without touching the freed text.
    LanguageMgr::Instance().LoadLanguage();
}

TEST_F(LanguageTest, LanguageImageShowsTheCurrentLanguagesPictureWhenItHasOne) {
    UseFile(R"({"texts": {}})");
    SaveManager::Instance().GetSingleData().languageId = LanguageMgr::kSimplifiedChinese;
    // The id is the index into `sprites`. Two pictures cover 0 and 1, so id 7 finds none.
    eng::Node* few = Make("Few", R"({"type": "Image", "sprite": "pic/template"},
                                    {"type": "LanguageImage", "sprites": ["pic/en", "pic/ja"]})");
    ASSERT_TRUE(few);
    EXPECT_EQ(few->GetComponent<eng::Image>()->Sprite(), "pic/template") << "no picture for id 7: the template's";

    // Eight entries reach index 7, so the last one is chosen; the seven short names before it only
    // fill the places.
    eng::Node* all = Make("All", R"({"type": "Image", "sprite": "pic/template"},
        {"type": "LanguageImage", "sprites": ["a", "b", "c", "d", "e", "f", "g", "m3game/box/box1"]})");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->GetComponent<eng::Image>()->Sprite(), "m3game/box/box1");
    EXPECT_GT(all->SizeDelta().x, 10.0f) << "sized to its picture";
}

TEST_F(LanguageTest, TheShippedFileHasTheLevelCaptionAndNoFault) {
    EXPECT_EQ(LevelCaption(7), "关卡 7");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(log.Count("[warn]") + log.Count("[error]"), 0u);
}

TEST_F(LanguageTest, AnEventWithAParameterIsMadeUpButSentNowhere) {
    auto host = std::make_shared<eng::ScriptedHost>(eng::HostScript{});
    eng::SetHost(host);
    EXPECT_EQ(AnalyticsSdk::Event("pass_level", "level", 12), (std::map<std::string, std::string>{{"level", "12"}}));
    EXPECT_TRUE(host->Calls().empty());
    // The event without a parameter is the counter-check: it does reach the host, so the empty
    // call list above is not a recorder that fails to record.
    AnalyticsSdk::Event("shop_1_show");
    ASSERT_EQ(host->Calls().size(), 1u);
    EXPECT_EQ(eng::DescribeHostCall(host->Calls()[0]), "UmEvent(shop_1_show)");
}

}  // namespace
