#pragma once
// Picks the host from the command line: "--host none" (the default) or
// "--host scripted FILE". A bad choice logs one line and falls back to
// "no host", so the game still starts.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/host/host.h"

namespace eng {

std::shared_ptr<Host> CreateHost(std::string_view kind, const std::filesystem::path& scriptFile = {});
// Looks for "--host" among the arguments (argv without the program name).
std::shared_ptr<Host> CreateHostFromArgs(std::span<const std::string> args);

}  // namespace eng
