// Stand-ins for what the main screen needs of other areas this round.
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/core/save_manager.h"
#include "game/home/main_panel.h"

// STAND-IN (owner: main-screen bars, a later round): the top bar's counters
// show the wallet when the screen starts and whenever it changes.
void MainPanel::ShowCounters() {
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    const std::pair<const char*, int> counters[] = {
        {"text_Gold", wallet.gold}, {"text_Diamond", wallet.diamond}, {"text_Energy", wallet.energy}};
    for (const auto& counter : counters) {
        if (eng::Node* node = CounterNode(counter.first)) {
            if (auto* text = node->GetComponent<eng::Text>()) text->SetText(std::to_string(counter.second));
        }
    }
}
