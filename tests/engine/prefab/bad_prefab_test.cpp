// Prefabs that fail: each names its file and the key, and builds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/scenes.h"
#include "engine/res/temp_tree.h"
#include "tests/engine/prefab/prefab_fixture.h"

namespace eng::testing {
namespace {

// One way a prefab can be wrong. Cases() pairs it with the file content that causes it.
struct BadCase {
    // Shown in the trace of a failing check, to tell which row of the table it came from.
    const char* what;
    const char* message;  // the whole message; each "..." stands for any run of characters
};

// A node "bg" under the root, with a button-like child; `comp` is the child's component list.
std::string Popup(const std::string& comp) {
    // `comp` lands inside the list's brackets, so two components joined by a comma become
    // components[0] and components[1] of bg/btnOk.
    return R"({"name": "WinLayer", "children": [{"name": "bg", "children": [{"name": "btnOk", "components": [)" + comp +
        "]}]}]}";
}

// A valid component put ahead of a bad one, so that the expected index is 1 and the message has to
// count past it.
const std::string kLabelOk = R"({"type": "TestLabel", "text": "ok"})";

// Each case: what it shows, the message, and the file's content ("": no file at all).
const std::vector<std::pair<BadCase, std::string>>& Cases() {
    // Each row is built to break one rule, so the message must point at that fault. Nodes are
    // addressed by name, the top one as "(root)". A node without a name goes by its place, as in
    // children[1], and of two siblings called "slot" the second is slot[1]; the fault in that row
    // is the pivot, not the shared name. 4294967296 is 2^32, one more than even an unsigned 32-bit
    // integer holds.
    static const std::vector<std::pair<BadCase, std::string>> cases = {
        {{"wrong value type", "Prefabs/Bad: bg/btnOk.components[1].open: expected a bool, not the number 1"},
         Popup(kLabelOk + R"(, {"type": "TestPanel", "open": 1})")},
        {{"unknown component type", "Prefabs/Bad: bg/btnOk.components[0].type: unknown component type \"Buton\""},
         Popup(R"({"type": "Buton"})")},
        {{"unknown field", "Prefabs/Bad: bg/btnOk.components[0].txt: TestLabel has no field \"txt\""},
         Popup(R"({"type": "TestLabel", "txt": "x"})")},
        {{"float for an int", "Prefabs/Bad: (root).components[0].coins: expected an integer, not the number 2.5"},
         R"({"name": "P", "components": [{"type": "TestPanel", "coins": 2.5}]})"},
        {{"int out of range",
          "Prefabs/Bad: (root).components[0].coins: expected an integer that fits 32 bits, not the number 4294967296"},
         R"({"name": "P", "components": [{"type": "TestPanel", "coins": 4294967296}]})"},
        {{"bad list element", "Prefabs/Bad: (root).components[0].counts[2]: expected an integer, not a string"},
         R"({"name": "P", "components": [{"type": "TestPanel", "counts": [1, 2, "3"]}]})"},
        {{"short vector", "Prefabs/Bad: (root).components[0].size: expected [x, y], not a list of 1"},
         R"({"name": "P", "components": [{"type": "TestPanel", "size": [1]}]})"},
        {{"bad colour", "Prefabs/Bad: (root).components[0].tint: expected a colour..."},
         R"({"name": "P", "components": [{"type": "TestPanel", "tint": "#ff00"}]})"},
        {{"bad reference path", "Prefabs/Bad: (root).components[0].bg: no node \"bg/titel\" in the prefab"},
         R"({"name": "P", "components": [{"type": "TestPanel", "bg": {"ref": "bg/titel"}}],
             "children": [{"name": "bg", "children": [{"name": "title"}]}]})"},
        {{"bad path in a list", "Prefabs/Bad: (root).components[0].slots[1]: no node \"nope\" in the prefab"},
         R"({"name": "P", "components": [{"type": "TestPanel", "slots": [{"ref": ""}, {"ref": "nope"}]}]})"},
        {{"node without the component", "Prefabs/Bad: (root).components[0].label: \"bg\" has no TestLabel"},
         R"({"name": "P", "components": [{"type": "TestPanel", "label": {"ref": "bg"}}], "children": [{"name": "bg"}]})"},
        {{"component of the wrong type",
          "Prefabs/Bad: (root).components[0].label: a TestPanel is not a TestLabel (the field's type)"},
         R"({"name": "P", "components": [{"type": "TestPanel", "label": {"ref": "", "component": "TestPanel"}}]})"},
        {{"reference that is not an object",
          "Prefabs/Bad: (root).components[0].bg: expected a reference {\"ref\": path}, not a string"},
         R"({"name": "P", "components": [{"type": "TestPanel", "bg": "bg"}]})"},
        {{"unknown method", "Prefabs/Bad: (root).components[0].onClick[0].method: TestPanel has no method \"OnSlott\""},
         R"({"name": "P", "components": [{"type": "TestPanel", "onClick": [{"ref": "", "component": "TestPanel", "method": "OnSlott", "arg": 1}]}]})"},
        {{"call argument of the wrong kind",
          "Prefabs/Bad: (root).components[0].onClick[0].arg: expected an integer, not a string"},
         R"({"name": "P", "components": [{"type": "TestPanel", "onClick": [{"ref": "", "method": "OnSlot", "arg": "2"}]}]})"},
        {{"call argument missing", "Prefabs/Bad: (root).components[0].onClick[0].arg: OnSlot needs an int"},
         R"({"name": "P", "components": [{"type": "TestPanel", "onClick": [{"ref": "", "method": "OnSlot"}]}]})"},
        {{"bad template path", "Prefabs/Bad: (root).components[0].popup: bad prefab path \"../Prefabs/x\"..."},
         R"({"name": "P", "components": [{"type": "TestPanel", "popup": "../Prefabs/x"}]})"},
        {{"unknown node key", "Prefabs/Bad: bg.postion: unknown node key..."},
         R"({"name": "P", "children": [{"name": "bg", "postion": [1, 2]}]})"},
        {{"missing name", "Prefabs/Bad: children[1].name: every node needs a name"},
         R"({"name": "P", "children": [{"name": "a"}, {"active": true}]})"},
        {{"duplicate sibling names", "Prefabs/Bad: slot[1].rect.pivot: expected [x, y], not a string"},
         R"({"name": "P", "children": [{"name": "slot"}, {"name": "slot", "rect": {"pivot": "centre"}}]})"},
        {{"position on a rect node", "Prefabs/Bad: bg.position: a rect node is placed by rect.anchoredPosition..."},
         R"({"name": "P", "children": [{"name": "bg", "rect": {}, "position": [1, 2, 3]}]})"},
        {{"component not an object", "Prefabs/Bad: (root).components[0]: expected a component..."},
         R"({"name": "P", "components": ["TestLabel"]})"},
        {{"children not a list", "Prefabs/Bad: (root).children: expected a list of nodes, not an object"},
         R"({"name": "P", "children": {"name": "bg"}})"},
        {{"root not an object", "Prefabs/Bad: ...a prefab is one node object, not a list of 1"}, R"([{"name": "P"}])"},
        {{"malformed JSON", "Prefabs/Bad: ...bad JSON: malformed JSON near byte ..."},
         R"({"name": "P", "children": [})"},
        {{"JSON nested too deep", "Prefabs/Bad: ...bad JSON: nested deeper than 128 levels"},
         std::string(200, '[') + std::string(200, ']')},
        {{"missing file", "Prefabs/Bad: no prefab file Prefabs/Bad.prefab.json under the asset root"}, ""},
    };
    return cases;
}

// `text` matches `pattern`, where each "..." stands for any run of characters.
bool Matches(const std::string& text, const std::string& pattern) {
    // The pattern is cut at each "...": "Prefabs/Bad: ...bad JSON: malformed JSON near byte ..."
    // gives "Prefabs/Bad: ", "bad JSON: malformed JSON near byte " and an empty last piece.
    std::vector<std::string> pieces;
    for (size_t from = 0;;) {
        const size_t dots = pattern.find("...", from);
        pieces.push_back(pattern.substr(from, dots == std::string::npos ? std::string::npos : dots - from));
        if (dots == std::string::npos) break;
        from = dots + 3;
    }
    // Without dots the whole text has to be equal, so a message with something added at its end
    // fails.
    if (pieces.size() == 1) return text == pattern;
    const std::string& first = pieces.front();
    const std::string& last = pieces.back();
    // The length check keeps the first and last piece from sharing characters. Pattern "ab...ba"
    // must not match "aba", which starts and ends correctly but has three characters where four
    // are needed.
    if (!text.starts_with(first) || !text.ends_with(last) || text.size() < first.size() + last.size()) return false;
    size_t at = first.size();
    // The middle pieces have to fit between the first and the last one; `end` is where the last
    // begins.
    const size_t end = text.size() - last.size();
    // Taking the earliest place for each middle piece leaves the most room for those after it, so
    // there is no need to go back and try a later one.
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        const size_t found = text.find(pieces[i], at);
        if (found == std::string::npos || found + pieces[i].size() > end) return false;
        at = found + pieces[i].size();
    }
    return true;
}

TEST_F(PrefabTest, BadPrefabsFailNamingFileAndKeyAndLeaveTheSceneAlone) {
    // Made once, before the counts are taken, so it is part of each baseline. It also serves as
    // the parent, where a half-built prefab would show up as a child.
    Node* canvas = Node::Create("Canvas");
    for (const auto& [bad, content] : Cases()) {
        SCOPED_TRACE(bad.what);
        // A new folder for each case keeps the file of the previous one out of reach. The
        // missing-file case depends on this, since it writes nothing.
        test::TempTree tree;
        if (!content.empty()) tree.Write("Prefabs/Bad.prefab.json", content);
        UseAssetRoot(tree.Root());
        // Taken afresh for each case, so that a leak is reported under the case that caused it and
        // not again under those that follow.
        const size_t liveBefore = Object::LiveCount();
        const size_t rootsBefore = Scenes::Active().RootCount();

        LogCapture capture;
        PrefabError error;
        // The failure has to be visible in three ways: a null result, a filled-in error, and the
        // same text in the log.
        EXPECT_EQ(InstantiatePrefab("Prefabs/Bad", canvas, &error), nullptr);
        EXPECT_TRUE(Matches(error.Text(), bad.message)) << error.Text();
        EXPECT_TRUE(capture.Contains(error.Text()));
        EXPECT_EQ(canvas->ChildCount(), 0u);
        EXPECT_EQ(Scenes::Active().RootCount(), rootsBefore);
        EXPECT_EQ(Object::LiveCount(), liveBefore);  // nothing made, nothing left over

        // Checking without building finds the same fault.
        const std::optional<PrefabError> checked = CheckPrefab("Prefabs/Bad");
        // Asserted because the next line dereferences the optional; the same text must come out
        // whether or not nodes were to be built.
        ASSERT_TRUE(checked.has_value());
        EXPECT_EQ(checked->Text(), error.Text());
    }
    EXPECT_TRUE(log.empty());  // no component of a failed prefab ever woke
}

TEST_F(PrefabTest, BadPrefabPathIsRefusedBeforeAnyFileIsTouched) {
    LogCapture capture;
    PrefabError error;
    // The path is absolute, not relative to the asset root. No root is set up here, as the refusal
    // has to come from the look of the path alone.
    EXPECT_EQ(InstantiatePrefab("/etc/passwd", nullptr, &error), nullptr);
    EXPECT_TRUE(Matches(error.Text(), "/etc/passwd: bad prefab path: ...")) << error.Text();
    // One line means the refusal is logged once, with no second complaint about a file that could
    // not be read.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(PrefabTest, NestingBeyondTheLimitIsRefused) {
    PrefabJson doc = {{"name", "leaf"}};
    // Each pass makes the document so far the single child of a new node. Starting from the leaf,
    // 80 passes give 81 levels with "n79" outermost, well past the limit of 64.
    for (int i = 0; i < 80; ++i) doc = {{"name", "n" + std::to_string(i)}, {"children", PrefabJson::array({doc})}};
    LogCapture capture;
    PrefabError error;
    // The document is handed over directly and no file is read; "generated/deep" just stands in
    // for the prefab path.
    EXPECT_EQ(BuildPrefab(doc, "generated/deep", nullptr, &error), nullptr);
    // This compares the bare message instead of Text(), so the expected string has no path or key
    // in front. It holds no dots and must match exactly.
    EXPECT_TRUE(Matches(error.message, "nodes nest deeper than 64 levels")) << error.Text();
    // The test makes no nodes of its own, so one found at the top of the scene would be left over
    // from the refused build.
    EXPECT_EQ(Scenes::Active().RootCount(), 0u);
}

}  // namespace
}  // namespace eng::testing
