// STAND-IN (owner: lives): the smallest working booster purchase popup, so
// that a tool button with nothing left opens something that sells it. The
// real popup (prices, video offer, shop fallback, animations) replaces this.
#include <array>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save_manager.h"
#include "game/economy/prop_layer.h"

namespace {

// Diamond price of one tool, looked up by `_index`; the next table holds the price of three. Index
// 0 costs 80 for one and 180 for three, where three single buys would cost 240. Both tables need
// an entry for each index that InitTool lets through.
constexpr std::array<int, 7> kPriceOne{80, 60, 70, 50, 90, 100, 35};
constexpr std::array<int, 7> kPriceThree{180, 150, 170, 125, 230, 250, 90};

// Leaves the template's own picture in place when the image is not set or the list has no entry
// for `index`.
void SetPicture(const eng::Handle<eng::Image>& image, const std::vector<std::string>& list, int index) {
    if (image && index >= 0 && static_cast<size_t>(index) < list.size())
        image->SetSprite(list[static_cast<size_t>(index)]);
}

}  // namespace

void PropLayer::InitTool(int index, std::function<void()> action) {
    // An index outside 0 to 6 falls back to 0. The buy handlers index the price tables without a
    // check of their own and rely on this.
    _index = index < 0 || index > 6 ? 0 : index;
    _action = std::move(action);
    SetPicture(img_Title, sp_titles, _index);
    SetPicture(img_Icon1, sp_icon1s, _index);
    SetPicture(img_Icon3, sp_icon3s, _index);
    if (text_Diamond) text_Diamond->SetText(std::to_string(SaveManager::Instance().GetWalletData().diamond));
}

void PropLayer::OnBuyOneClick() {
    Buy(1, kPriceOne[static_cast<size_t>(_index)]);
}

void PropLayer::OnBuyThreeClick() {
    Buy(3, kPriceThree[static_cast<size_t>(_index)]);
}

// Takes the price and adds the tools only when the wallet covers it; a balance equal to the price
// is enough. With too few diamonds nothing changes and the action does not run, but the popup
// closes all the same.
void PropLayer::Buy(int count, int price) {
    WalletData& wallet = SaveManager::Instance().GetWalletData();
    if (wallet.diamond >= price) {
        wallet.diamond -= price;
        // A tool list shorter than kToolCount is padded with zeros first, because the next line
        // writes to its entry unchecked.
        if (wallet.toolNums.size() < WalletData::kToolCount) wallet.toolNums.resize(WalletData::kToolCount, 0);
        wallet.toolNums[static_cast<size_t>(_index)] += count;
        SaveManager::Instance().SaveGameData();
        // Runs after the wallet is changed and saved, so the action already finds the new tool
        // count.
        if (_action) _action();
    }
    eng::Destroy(GetNode());
}

void PropLayer::OnCloseClick() {
    eng::Destroy(GetNode());
}

void PropLayer::Register() {
    eng::RegisterComponent<PropLayer>("PropLayer")
        .Field("img_Title", &PropLayer::img_Title)
        .Field("img_Icon1", &PropLayer::img_Icon1)
        .Field("img_Icon3", &PropLayer::img_Icon3)
        .Field("text_Diamond", &PropLayer::text_Diamond)
        .Field("sp_titles", &PropLayer::sp_titles)
        .Field("sp_icon1s", &PropLayer::sp_icon1s)
        .Field("sp_icon3s", &PropLayer::sp_icon3s)
        .Method("OnBuyOneClick", &PropLayer::OnBuyOneClick)
        .Method("OnBuyThreeClick", &PropLayer::OnBuyThreeClick)
        .Method("OnCloseClick", &PropLayer::OnCloseClick);
}
