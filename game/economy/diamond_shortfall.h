#pragma once
// Where a popup that cannot pay diamonds sends the player: the shop
// ("Prefabs/ShopLayer") when the remote switch "pay_estimate" is on, else the
// free-diamond offer ("Prefabs/VideoCoin") when rewarded videos are offered,
// else nowhere.
namespace eng {
class Node;
}

enum class ShortfallTarget { None, Shop, VideoCoin };

// Decides from the switches.
ShortfallTarget DiamondShortfallTarget();
// Opens the target under `parent`; returns what it opened.
ShortfallTarget OpenDiamondShortfall(eng::Node* parent);

// The shop and the free-diamond offer, opened under `parent`.
void OpenShopLayer(eng::Node* parent);
void OpenVideoCoin(eng::Node* parent);
