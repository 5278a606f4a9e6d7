// One frame of the engine with 10,000 live tweens and 10,000 pending named
// calls: the frame budget on a phone is 16 ms, the engine's share must stay
// well under 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/app.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace {

class Piece : public eng::Component {};

constexpr int kCount = 10'000;

void BuildBoard(eng::App& app) {
    eng::Node* root = eng::Node::Create("board");
    for (int i = 0; i < kCount; ++i) {
        eng::Node* n = eng::Node::Create("piece", root);
        auto* piece = n->AddComponent<Piece>();
        // A named call far in the future keeps 10,000 calls pending.
        piece->Invoke("Hint", 1.0e6f, [] {});
        // Half the tweens end one day, half loop without end; all move every frame.
        if (i % 2 == 0) {
            eng::Tweens::MoveLocal(n, {static_cast<float>(i), 100, 0}, 1.0e5f);
        } else {
            eng::Tweens::ScaleTo(n, 1.1f, 0.6f).SetLoops(-1, eng::LoopType::Yoyo);
        }
    }
    app.Tick(1.0 / 60.0);  // merge everything before measuring
}

void BM_TickTenThousandTweensAndCalls(benchmark::State& state) {
    eng::App app;
    BuildBoard(app);
    for (auto _ : state) app.Tick(1.0 / 60.0);
    state.counters["tweens"] = static_cast<double>(eng::Tweens::LiveCount());
    state.counters["calls"] = static_cast<double>(app.scheduler().PendingOneShots());
}
BENCHMARK(BM_TickTenThousandTweensAndCalls)->Unit(benchmark::kMicrosecond);

// The same board where every frame some tweens end and new ones start, with
// sequence callbacks firing on the timeline.
void BM_TickWithTurnover(benchmark::State& state) {
    eng::App app;
    BuildBoard(app);
    eng::Node* board = eng::Node::FindGlobal("board");
    size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < 50; ++k) {
            eng::Node* n = board->Child(next++ % board->ChildCount());
            eng::Tweens::NewSequence()
                .Append(eng::Tweens::MoveLocalBy(n, {0, -80, 0}, 0.1f))
                .AppendCallback([] {})
                .SetTarget(n);
        }
        app.Tick(1.0 / 60.0);
    }
}
BENCHMARK(BM_TickWithTurnover)->Unit(benchmark::kMicrosecond);

// Closing a long list: every child of one parent destroyed in one frame
// (the free must stay linear in the number of siblings).
void BM_DestroyManySiblings(benchmark::State& state) {
    eng::App app;
    eng::Node* list = eng::Node::Create("list");
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < state.range(0); ++i) eng::Node::Create("item", list);
        state.ResumeTiming();
        for (size_t i = 0; i < list->ChildCount(); ++i) eng::Destroy(list->Child(i));
        app.Tick(1.0 / 60.0);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DestroyManySiblings)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
