#include "game/match3/level_check.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/scene/node.h"
#include "game/core/save_manager.h"
#include "game/game_registration.h"
#include "game/match3/base_box.h"
#include "game/match3/game_control.h"
#include "game/match3/game_down.h"
#include "game/match3/level_loader.h"

namespace {

size_t At(int v) {
    return static_cast<size_t>(v);
}

std::string Cell(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Puts back what building a board in this process changes: the shared random numbers,
// the running controller and, when there was none, the in-memory save record.
class BoardSandbox {
public:
    BoardSandbox()
        : random_(eng::Random::Shared()),
          running_(GameControl::gameControl),
          hadSave_(SaveManager::Instance().saveData != nullptr) {
        // Board building reads the save record; a new player's, never the save file.
        if (!hadSave_) SaveManager::Instance().saveData = std::make_unique<SaveData>();
        eng::Random::Shared().Seed(1);
    }
    ~BoardSandbox() {
        app_.reset();
        if (!hadSave_) SaveManager::Instance().saveData.reset();
        GameControl::gameControl = running_;
        eng::Random::Shared() = random_;
    }
    BoardSandbox(const BoardSandbox&) = delete;
    BoardSandbox& operator=(const BoardSandbox&) = delete;

    // The world the board lives in, gone with the sandbox.
    std::unique_ptr<eng::App> app_ = std::make_unique<eng::App>();

private:
    eng::Random random_;
    GameControl* running_;
    bool hadSave_;
};

}  // namespace

std::vector<std::string> FindUnreachableCells(const MapData& map) {
    BoardSandbox sandbox;
    RegisterGameComponents();  // the board and the goal banner it makes
    eng::Node* root = eng::Node::CreateRect("levelcheck");
    GameControl* gc = root->AddComponent<GameControl>();
    GameControl::gameControl = gc;  // pieces draw their type from the running controller
    gc->m_baseBox = eng::PrefabRef("Prefabs/m3game/box");
    gc->m_obstacle = eng::PrefabRef("Prefabs/m3game/obstacle");
    gc->m_big_obs = eng::PrefabRef("Prefabs/m3game/big_obstacle");
    gc->m_floor = eng::PrefabRef("Prefabs/m3game/floor");
    gc->m_cage = eng::PrefabRef("Prefabs/m3game/cage");
    gc->m_paopao = eng::PrefabRef("Prefabs/m3game/paopao");
    gc->geziObj = eng::PrefabRef("Prefabs/m3game/gezi");
    gc->InitMap(map);
    const int w = gc->Row_InMap;
    const int h = gc->Col_InMap;
    if (w != map.width || h != map.height) {
        return {"the board could not be built"};
    }

    // Hits can clear every piece, obstacle, cage and cover, so a cell the refill cannot
    // reach on the bare board is one it can never reach.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            gc->Box_Arr[At(x)][At(y)].Reset();
            gc->Obstacle_Arr[At(x)][At(y)].Reset();
            gc->Cage_Arr[At(x)][At(y)].Reset();
            gc->PaoPao_Arr[At(x)][At(y)].Reset();
        }
    }

    // Refills, each a fresh helper so that every piece may go through a teleport once per
    // refill as in play, alternating the sweep direction, until two in a row move nothing.
    // A piece circling through a teleport keeps moving for ever, hence the cap.
    BoardGrid<bool> reached{};
    const auto mark = [&] {
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) reached[At(x)][At(y)] = reached[At(x)][At(y)] || gc->Box_Arr[At(x)][At(y)];
        }
    };
    const int maxRefills = 2 * w * h + 4;
    const int maxSweeps = 4 * w * h + 4;
    for (int refill = 0, still = 0; refill < maxRefills && still < 2; ++refill) {
        GameDown down(gc);
        down.m_fillDir = refill % 2;
        bool moved = false;
        for (int sweep = 0; sweep < maxSweeps && down.FindNeedFill(); ++sweep) {
            moved = true;
            mark();
        }
        still = moved ? 0 : still + 1;
    }

    std::vector<std::string> out;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            if (gc->ChessBoard_Arr[At(x)][At(y)] != 0 || reached[At(x)][At(y)]) continue;
            out.push_back("cell " + Cell(x, y) + ": playable, but the refill never brings a piece here");
        }
    }
    return out;
}

int CheckLevelFiles(const std::vector<std::filesystem::path>& files, std::ostream& out) {
    eng::LogCapture quiet;  // the report goes to `out`; keep the loader's log lines off stderr
    int status = 0;
    for (const std::filesystem::path& file : files) {
        LevelLoadResult result = LevelLoader::LoadFile(file);
        if (!result.ok()) {
            out << result.error << '\n';
            status = 1;
            continue;
        }
        std::vector<std::string> warnings = result.warnings;
        for (std::string& cell : FindUnreachableCells(*result.map)) warnings.push_back(std::move(cell));
        const std::string name = eng::EscapeForLog(file.string(), std::max<size_t>(file.string().size(), 1));
        for (const std::string& warning : warnings) out << "WARN " << name << ": " << warning << '\n';
        out << "OK " << name << '\n';
    }
    return status;
}
