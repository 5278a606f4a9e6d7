/*
 * Builds a small animated scene and turns its state into draw commands. Loading the registered
 * scene creates a root node holding one DemoBoard, whose Awake makes the piece nodes and starts
 * tweens that move either those nodes or float fields of the board. Update turns queued input into
 * hops and the dim toggle. AppendDemoDrawList finds the root by name and lets the board's Draw
 * read whatever values the tweens have reached, so drawing itself changes no state.
 */
#include "demo_scene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/input_events.h"
#include "engine/render/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"

namespace {

using eng::Color;
using eng::DrawCommand;
using eng::Quad;
using eng::Vec2;

// Sets both the drawn quad and the tap area in Tap, so the two change together. With a spacing of
// 130, resting neighbours leave 30 units between them.
constexpr float kPieceSize = 100;
constexpr float kPieceGap = 130;
const Vec2 kPlateCentre{0, -190};
const Vec2 kPlateSize{340, 96};

// Turns each corner about the centre, listing them as (-,-), (+,-), (+,+), (-,+) before rotation.
// For a 100 x 100 box at 90 degrees the first corner offset (-50, -50) becomes (50, -50).
Quad Box(Vec2 centre, Vec2 size, float degrees = 0, float scale = 1) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(r), s = std::sin(r);
    const Vec2 half = size * (0.5f * scale);
    auto at = [&](float x, float y) { return Vec2{centre.x + x * c - y * s, centre.y + x * s + y * c}; };
    return {{at(-half.x, -half.y), at(half.x, -half.y), at(half.x, half.y), at(-half.x, half.y)}};
}

DrawCommand Sprite(std::string path, Quad quad, Color color = Color::White()) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.sprite.sprite = std::move(path);
    cmd.sprite.quad = quad;
    cmd.sprite.color = color;
    return cmd;
}

DrawCommand Text(std::string text, Quad box, int size, Color color, eng::TextAlign align) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text.text = std::move(text);
    cmd.text.box = box;
    cmd.text.fontSize = size;
    cmd.text.color = color;
    cmd.text.align = align;
    return cmd;
}

// The demo's state; its pieces are child nodes moved by tweens.
class DemoBoard final : public eng::Component {
public:
    void Awake() override {
        for (int i = 0; i < 6; ++i) {
            // The names box1 to box6 matter: Draw appends them to the sprite folder to get each
            // piece's image.
            eng::Node* piece = eng::Node::CreateRect("box" + std::to_string(i + 1), GetNode());
            // Subtracting 2.5 centres six pieces on x = 0: the first sits at -325 and the last at
            // 325.
            piece->SetLocalPosition({(i - 2.5f) * kPieceGap, 40, 0});
            pieces_.push_back(piece);
        }
        // A whole turn per loop, so each restart begins at the angle where the last one ended and
        // shows no jump.
        eng::Tweens::RotateBy(pieces_[1], -360, 3).SetEase(eng::Ease::Linear).SetLoops(-1);
        eng::Tweens::ScaleTo(pieces_[2], 1.2f, 0.6f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
        // Both lambdas capture this and touch a field of the board, so these tweens must not run
        // after the board is gone.
        eng::Tweens::To<float>([this] { return radialFill_; }, [this](float f) { radialFill_ = f; }, 1.0f, 2.0f)
            .SetEase(eng::Ease::Linear).SetLoops(-1).SetTarget(this);
        eng::Tweens::To<float>([this] { return barFill_; }, [this](float f) { barFill_ = f; }, 1.0f, 1.5f)
            .SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo).SetTarget(this);
        // Starts from the field's 0.5 and swings to 0.25 and back; Draw adds 0.5, giving the first
        // piece an alpha between 1 and 0.75.
        eng::Tweens::To<float>([this] { return fade_; }, [this](float a) { fade_ = a; }, 0.25f, 1.0f)
            .SetLoops(-1, eng::LoopType::Yoyo).SetTarget(this);
    }

    void Update() override {
        eng::InputQueue& input = eng::Input();
        for (const eng::PointerEvent& e : input.TakePointers()) {
            // Piece positions are in canvas units, so the pixel position is converted before Tap
            // compares them.
            if (e.phase == eng::PointerPhase::Down) Tap(eng::Screen::ScreenToCanvas(e.screenPixels));
        }
        for (const eng::KeyEvent& k : input.TakeKeys()) {
            // Reacts to the press alone; counting the release too would flip the dim straight
            // back.
            if (k.key == eng::Key::Back && k.down) dimmed_ = !dimmed_;
        }
    }

    // Appends from back to front: the full-canvas background comes first and the optional dim
    // last.
    void Draw(eng::DrawList& list) const {
        list.push_back(Sprite("m3game/bg/game_bg", Box({0, 0}, {eng::kCanvasWidth, eng::kCanvasHeight})));
        list.push_back(Text("装修三消 · Renovation Match-3", Box({0, 250}, {900, 90}), 64, Color(0.35f, 0.2f, 0.45f),
                            eng::TextAlign::MiddleCenter));
        // back() is the title just pushed, so these outline lines must stay directly after that
        // push.
        list.back().text.outline = true;
        list.back().text.outlineColor = Color::White();
        list.back().text.outlineWidth = 3;

        // Indexed by position in pieces_, so it needs an entry for each piece Awake creates; a
        // seventh piece would read past its end.
        static constexpr eng::FillMethod kFills[6] = {eng::FillMethod::None, eng::FillMethod::None,
                                                      eng::FillMethod::None, eng::FillMethod::Radial360,
                                                      eng::FillMethod::Vertical, eng::FillMethod::Horizontal};
        for (size_t i = 0; i < pieces_.size(); ++i) {
            const eng::Node* p = pieces_[i];
            const eng::Vec3 at = p->LocalPosition();
            // Only the x scale is used, which suits the uniform pulse: at 1.2 the third piece is
            // drawn 120 units wide.
            DrawCommand cmd = Sprite("m3game/box/" + p->Name(),
                                     Box(at.xy(), {kPieceSize, kPieceSize}, p->LocalRotation(), p->LocalScale().x));
            cmd.sprite.fill = kFills[i];
            cmd.sprite.fillAmount = kFills[i] == eng::FillMethod::Radial360 ? radialFill_ : barFill_;
            cmd.sprite.fillFromEnd = kFills[i] == eng::FillMethod::Radial360;
            if (i == 0) cmd.sprite.color = Color::White().WithAlpha(fade_ + 0.5f);
            list.push_back(cmd);
        }

        list.push_back(Text("把三个或更多相同的方块连成一线就能消除。Line up three or more of a kind to clear them.",
                            Box({0, -70}, {620, 80}), 26, Color(0.25f, 0.2f, 0.3f), eng::TextAlign::MiddleCenter));

        // Pushed before the plate and shifted by -6 in y, so a translucent strip shows along one
        // edge as a shadow.
        list.push_back(Sprite("", Box(kPlateCentre + Vec2{0, -6}, kPlateSize), Color(0.55f, 0.3f, 0.1f, 0.35f)));
        list.push_back(Sprite("", Box(kPlateCentre, kPlateSize), Color(1.0f, 0.62f, 0.2f)));
        list.push_back(Text("开始游戏 Play", Box(kPlateCentre, kPlateSize), 44, Color::White(),
                            eng::TextAlign::MiddleCenter));
        list.back().text.outline = true;
        list.back().text.outlineColor = Color(0.6f, 0.3f, 0.05f);
        list.back().text.outlineWidth = 2;

        if (dimmed_) {
            DrawCommand dim;
            dim.kind = DrawCommand::Kind::Dim;
            dim.dim.color = Color(0, 0, 0, 0.6f);
            // The extra 24 is shared by both sides, so the hole is 364 x 120 and leaves a 12-unit
            // margin around the plate.
            dim.dim.cutouts.push_back(Box(kPlateCentre, kPlateSize + Vec2{24, 24}));
            list.push_back(dim);
        }
    }

private:
    // Tests an unrotated, unscaled square around each piece. With the first piece at x = -325 it
    // covers -375 to -275, and a tap at -260 falls in the gap before the second.
    void Tap(Vec2 canvas) {
        for (eng::Node* p : pieces_) {
            // Doubles as the landing point of the hop, so a piece comes down where it started. A
            // hop begun in mid-air would leave it there, which the IsTweening test prevents.
            const eng::Vec3 at = p->LocalPosition();
            if (std::abs(canvas.x - at.x) > kPieceSize / 2 || std::abs(canvas.y - at.y) > kPieceSize / 2) continue;
            // The spinning and pulsing pieces keep to their tweens; the others hop once at a time.
            if (!eng::Tweens::IsTweening(p)) eng::Tweens::JumpLocal(p, at, 60, 1, 0.4f);
            // The first piece hit uses up the tap, even when it is already tweening and does not
            // hop.
            return;
        }
    }

    std::vector<eng::Node*> pieces_;  // children of this component's node: they live as long as it
    float radialFill_ = 0;
    float barFill_ = 0;
    float fade_ = 0.5f;
    bool dimmed_ = false;
};

}  // namespace

void RegisterDemoScene() {
    eng::Scenes::Register(kDemoSceneName, [](eng::Scene&) {
        eng::Node* root = eng::Node::CreateRect(kDemoSceneName);
        root->AddComponent<DemoBoard>();
    });
}

void AppendDemoDrawList(eng::DrawList& list) {
    // Looked up afresh on each call, so no pointer is kept across a scene change.
    eng::Node* root = eng::Node::FindGlobal(kDemoSceneName);
    if (!root) return;
    if (const DemoBoard* board = root->GetComponent<DemoBoard>()) board->Draw(list);
}
