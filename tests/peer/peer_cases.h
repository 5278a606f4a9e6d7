#pragma once
// The peer cases, the same records Cases.cs builds on the .NET side.
#include <string>
#include <vector>

#include "game/core/save_records.h"

const std::vector<std::string>& PeerCaseNames();
SaveData BuildPeerCase(const std::string& name);
