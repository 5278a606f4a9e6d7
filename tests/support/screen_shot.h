#pragma once
// Screenshot tests: the scene as it stands, drawn by the software canvas and
// written as a PNG (also copied into $M3_SHOT_DIR when it is set, for a look
// by eye), and the drawn pixel near a node for checks that a picture showed.
// Header-only, so that only the tests that draw link the software canvas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/sdl/software_renderer.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/ui/collect_draw_list.h"
#include "engine/ui/ui_space.h"

namespace test {

class ScreenShot {
public:
    // Draws the scene and writes it as `folder`/`name`.
    void Shoot(const std::filesystem::path& folder, const std::string& name) {
        ASSERT_TRUE(canvas_.Ok());
        eng::DrawList list;
        eng::CollectDrawList(list);
        canvas_.Render(list);
        const std::filesystem::path file = folder / name;
        ASSERT_TRUE(canvas_.SaveScreenshot(file.string()));
        if (const char* dir = std::getenv("M3_SHOT_DIR")) {
            std::filesystem::copy_file(file, std::filesystem::path(dir) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    // The pixel of the last drawing at (dx, dy) screen pixels from a node's centre.
    SDL_Color At(const eng::Node* node, float dx = 0, float dy = 0) const {
        const eng::Vec2 p = eng::WorldToScreen(node->WorldPosition());
        return canvas_.PixelAt(static_cast<int>(p.x + dx), static_cast<int>(p.y + dy));
    }

private:
    eng::SoftwareRenderer canvas_{1280, 720};
};

}  // namespace test
