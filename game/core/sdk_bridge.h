#pragma once
// The host's SDK bridge object ("game.host.SdkBridge"), made on the current
// host the first time a call needs it.
//
// First version: the start-up of the bridge (initSDK, the hidden
// "SDKInterFaceTool" object and its messages) comes with the Android bridge.
#include "engine/host/host.h"

inline constexpr const char* kSdkBridgeClass = "game.host.SdkBridge";

// The bridge object on eng::TheHost() (a new one when the host was replaced).
eng::HostObject SdkBridgeObject();
