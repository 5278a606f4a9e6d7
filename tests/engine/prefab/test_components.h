/*
 * Gives the prefab and scene tests two components whose state shows what was bound and when.
 * RegisterTestComponents ties the JSON names to members and methods, and loading a prefab fills
 * those members before the hooks run. The hooks write lines through NoteHook to the vector HookLog
 * points at, which the fixture sets before a test and clears after it. Tests compare these lines
 * literally, so their wording is part of the contract.
 */
#pragma once
// Components for the prefab tests: a panel with a field of every kind and a
// label standing in for a text widget. Both note their hooks in a shared log.
#include <string>
#include <vector>

#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab_component.h"

namespace eng::testing {

// The values skip 1, so for Cross the value and the position in the list differ.
enum class Mood { Calm = 0, Cross = 2 };

// Where the test components note their hooks ("Panel:Awake ...").
inline std::vector<std::string>*& HookLog() {
    // A static in an inline function is one object for the whole program, so the fixture and the
    // components share this pointer. It owns nothing.
    static std::vector<std::string>* log = nullptr;
    return log;
}
inline void NoteHook(const std::string& line) {
    // Between tests the pointer is null and the line is dropped.
    if (HookLog()) HookLog()->push_back(line);
}

class TestLabel : public PrefabComponent<TestLabel> {
public:
    // Registered both as the field "text" and as a method, so loading and bound calls take the
    // same route.
    void SetText(const std::string& t) { text = t; }
    std::string text;
    int size = 0;

protected:
    // Labels log their node's name, which tells several of them in one tree apart.
    void Awake() override { NoteHook(GetNode()->Name() + ":Awake"); }
    void OnEnable() override { NoteHook(GetNode()->Name() + ":OnEnable"); }
    void Start() override { NoteHook(GetNode()->Name() + ":Start"); }
};

class TestPanel : public PrefabComponent<TestPanel> {
public:
    int coins = 0;
    float speed = 0;
    bool open = false;
    std::string title;
    Vec2 size;
    Vec3 offset;
    Color tint, shade;
    std::vector<std::string> names;
    std::vector<int> counts;
    Mood mood = Mood::Calm;
    PrefabRef popup;
    Handle<Node> bg, self;
    Handle<TestLabel> label, anyLabel;
    std::vector<Handle<Node>> slots;
    std::vector<Handle<TestLabel>> labels;
    BoundCalls onClick;

    // Not registered, so a prefab cannot fill these two: they change only when OnSlot or Close
    // runs.
    std::vector<int> slotsClicked;
    bool closed = false;
    void OnSlot(int i) { slotsClicked.push_back(i); }
    void Close() { closed = true; }
    void Init(int c) { NoteHook("Panel:Init " + std::to_string(c)); }

protected:
    // What the panel can see of its fields and references when it wakes.
    void Awake() override {
        // Reads the fields at the moment of waking, so a reference not yet bound would show up as
        // "(none)".
        NoteHook("Panel:Awake coins=" + std::to_string(coins) + " label=" + (label ? label->text : "(none)") +
                 " bg=" + (bg ? bg->Name() : "(none)"));
    }
    void OnEnable() override { NoteHook("Panel:OnEnable"); }
    void Start() override { NoteHook("Panel:Start"); }
};

// Runs for each PrefabTest, so registering the same names again in one process has to work.
inline void RegisterTestComponents() {
    RegisterComponent<TestLabel>("TestLabel")
        .Field("text", &TestLabel::SetText)
        .Field("size", &TestLabel::size)
        .Method("SetText", &TestLabel::SetText);
    RegisterComponent<TestPanel>("TestPanel")
        .Field("coins", &TestPanel::coins)
        .Field("speed", &TestPanel::speed)
        .Field("open", &TestPanel::open)
        .Field("title", &TestPanel::title)
        .Field("size", &TestPanel::size)
        .Field("offset", &TestPanel::offset)
        .Field("tint", &TestPanel::tint)
        .Field("shade", &TestPanel::shade)
        .Field("names", &TestPanel::names)
        .Field("counts", &TestPanel::counts)
        .Field("mood", &TestPanel::mood)
        .Field("popup", &TestPanel::popup)
        .Field("bg", &TestPanel::bg)
        .Field("self", &TestPanel::self)
        .Field("label", &TestPanel::label)
        .Field("anyLabel", &TestPanel::anyLabel)
        .Field("slots", &TestPanel::slots)
        .Field("labels", &TestPanel::labels)
        .Field("onClick", &TestPanel::onClick)
        .Method("OnSlot", &TestPanel::OnSlot)
        .Method("Close", &TestPanel::Close);
}

}  // namespace eng::testing
