#pragma once
// The two data folders the game writes to:
// - the persistent data folder (save file, preferences), and
// - the application data folder (the level editor's files).
// Each root is chosen, first match wins, from: the value set here (the app
// passes `--data-dir DIR`), the environment variable, the platform default.
// Paths come back without a trailing separator and the folder is created when
// missing (a failure is logged; callers then fail on their file operations).
#include <string>

namespace eng {

inline constexpr const char* kDataDirEnv = "M3_DATA_DIR";
inline constexpr const char* kAppDataDirEnv = "M3_APP_DATA_DIR";

// An empty string goes back to the environment variable or the default.
void SetPersistentDataRoot(const std::string& dir);
void SetApplicationDataRoot(const std::string& dir);

// Default: $XDG_DATA_HOME/renovation-match3, else ~/.local/share/renovation-match3.
std::string PersistentDataPath();
// Default: "<persistent data folder>/app".
std::string ApplicationDataPath();

}  // namespace eng
