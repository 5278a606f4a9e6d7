// STAND-INS for what the lives, reward and booster popups call before its
// owners land. Each block is the smallest working definition; delete a block
// when its real one arrives (a merge that brings it makes the block a
// duplicate).
#include <functional>
#include <string>

#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/sdk_bridge.h"
#include "game/economy/diamond_shortfall.h"

// --- STAND-IN (owner: shop, and video offers): ShopLayer and VideoCoin ----------------------------
// A small notice with a close button in place of each screen.
namespace {

void Notice(eng::Node* parent, const std::string& name, const std::string& message) {
    eng::Node* root = eng::Node::CreateRect(name, parent);
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    root->AddComponent<eng::Image>()->color = eng::Color{0, 0, 0, 0.5f};
    eng::Node* bg = eng::Node::CreateRect("bg", root);
    bg->SetSizeDelta({560, 300});
    bg->AddComponent<eng::Image>()->color = eng::Color{1.0f, 0.93f, 0.82f, 1};
    eng::Node* label = eng::Node::CreateRect("Text", bg);
    label->SetSizeDelta({520, 120});
    label->SetAnchoredPosition({0, 50});
    auto* text = label->AddComponent<eng::Text>();
    text->SetText(message);
    text->fontSize = 40;
    text->color = eng::Color{0.45f, 0.22f, 0.12f, 1};
    eng::Node* close = eng::Node::CreateRect("Btn_Close", bg);
    close->SetSizeDelta({240, 80});
    close->SetAnchoredPosition({0, -80});
    close->AddComponent<eng::Image>()->color = eng::Color{0.96f, 0.55f, 0.27f, 1};
    eng::Node* caption = eng::Node::CreateRect("Text", close);
    caption->SetSizeDelta({240, 80});
    auto* captionText = caption->AddComponent<eng::Text>();
    captionText->SetText("关闭");
    captionText->fontSize = 36;
    const eng::Handle<eng::Node> h(root);
    close->AddComponent<eng::Button>()->onClick.AddListener([h] {
        if (h) eng::Destroy(h.Get());
    });
}

}  // namespace

void OpenShopLayer(eng::Node* parent) {
    Notice(parent, "ShopLayer", "商店即将开放");
}

void OpenVideoCoin(eng::Node* parent) {
    Notice(parent, "VideoCoin", "看视频领钻石即将开放");
}
