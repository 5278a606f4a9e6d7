/*
 * Works out the two data folders anew on each request: a root set by the program, else an
 * environment variable, else a default. The chosen root is then made absolute and its folder
 * created before the path is returned. Because nothing but the set roots is remembered, a root set
 * later counts from the next request.
 */
#include "engine/io/data_folders.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/io/files.h"

namespace eng {
namespace {

constexpr const char* kAppFolderName = "renovation-match3";

struct Roots {
    std::string persistent;
    std::string application;
};

Roots& Configured() {
    static Roots roots;
    return roots;
}

// An unset variable and an empty one both come back as "", which callers take as "try the next
// source".
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Absolute, without a trailing separator (except for "/" itself).
std::string Normalise(const std::string& dir) {
    std::error_code ec;
    std::string p = std::filesystem::absolute(dir, ec).lexically_normal().string();
    // When the path can't be made absolute, the text is used as given.
    if (ec || p.empty()) p = dir;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string DefaultPersistentRoot() {
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg + "/" + kAppFolderName;
    const std::string home = Env("HOME");
    if (!home.empty()) return home + "/.local/share/" + kAppFolderName;
    // With neither variable set, the folder lands under the working directory.
    return std::string("./") + kAppFolderName;
}

std::string Ensure(const std::string& dir) {
    const std::string path = Normalise(dir);
    std::string error;
    if (!CreateDirectories(path, &error)) {
        LogError(error);
    }
    return path;
}

}  // namespace

void SetPersistentDataRoot(const std::string& dir) {
    Configured().persistent = dir;
}
void SetApplicationDataRoot(const std::string& dir) {
    Configured().application = dir;
}

std::string PersistentDataPath() {
    std::string root = Configured().persistent;
    if (root.empty()) root = Env(kDataDirEnv);
    if (root.empty()) root = DefaultPersistentRoot();
    return Ensure(root);
}

std::string ApplicationDataPath() {
    std::string root = Configured().application;
    if (root.empty()) root = Env(kAppDataDirEnv);
    // Asking for the default also creates the persistent folder, as its path comes from
    // PersistentDataPath.
    if (root.empty()) root = PersistentDataPath() + "/app";
    return Ensure(root);
}

}  // namespace eng
