#include "game/match3/level_check.h"

#include "engine/base/log.h"
#include "game/match3/level_loader.h"

int CheckLevelFiles(const std::vector<std::filesystem::path>& files, std::ostream& out) {
    eng::LogCapture quiet;  // the report goes to `out`; keep the loader's log lines off stderr
    int status = 0;
    for (const std::filesystem::path& file : files) {
        LevelLoadResult result = LevelLoader::LoadFile(file);
        if (result.ok()) {
            out << "OK " << file.string() << '\n';
        } else {
            out << result.error << '\n';
            status = 1;
        }
    }
    return status;
}
