/*
 * Maps command-line words to a concrete host: `CreateHostFromArgs` finds the option and its
 * values, then `CreateHost` builds the host. Each path returns a non-null host, since unusable
 * input ends in a `NoHost`.
 */
#include "engine/host/host_selection.h"

#include "engine/base/log.h"
#include "engine/host/no_host.h"
#include "engine/host/scripted_host.h"

namespace eng {

std::shared_ptr<Host> CreateHost(std::string_view kind, const std::filesystem::path& scriptFile) {
    if (kind == "none") {
        return std::make_shared<NoHost>();
    }
    if (kind == "scripted") {
        if (scriptFile.empty()) {
            LogError("--host scripted needs a script file; running with no host");
            return std::make_shared<NoHost>();
        }
        if (std::optional<HostScript> script = LoadHostScript(scriptFile)) {
            Log("host: scripted from " + scriptFile.string());
            return std::make_shared<ScriptedHost>(std::move(*script));
        }
        // `LoadHostScript` has already logged the cause; this line adds the consequence.
        LogError("host script unusable; running with no host");
        return std::make_shared<NoHost>();
    }
    LogError("unknown host \"" + std::string(kind) + "\" (none, scripted); running with no host");
    return std::make_shared<NoHost>();
}

std::shared_ptr<Host> CreateHostFromArgs(std::span<const std::string> args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--host") {
            continue;
        }
        if (i + 1 >= args.size()) {
            LogError("--host needs a value (none, scripted FILE); running with no host");
            return std::make_shared<NoHost>();
        }
        const std::string& kind = args[i + 1];
        // A word starting with `--` is taken as the next option, so `--host scripted --verbose`
        // has no file and ends in `NoHost`. Only the first `--host` counts, because the loop
        // returns here.
        const bool hasFile = i + 2 < args.size() && !args[i + 2].starts_with("--");
        return CreateHost(kind, kind == "scripted" && hasFile ? std::filesystem::path(args[i + 2]) : "");
    }
    return std::make_shared<NoHost>();
}

}  // namespace eng
