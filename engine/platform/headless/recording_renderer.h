#pragma once
// A renderer without pixels: it keeps the last draw list, for tests and for
// headless runs that only need the frame's content.
#include <string>

#include "engine/render/draw_list.h"

namespace eng {

class RecordingRenderer final : public Renderer {
public:
    explicit RecordingRenderer(int widthPixels = 1280, int heightPixels = 720)
        : width_(widthPixels), height_(heightPixels) {}

    void Render(const DrawList& list) override {
        last_ = list;
        ++frames_;
    }
    // There are no pixels to write: logs and returns false.
    bool SaveScreenshot(const std::string& pngPath) override;
    int PixelWidth() const override { return width_; }
    int PixelHeight() const override { return height_; }

    const DrawList& LastList() const { return last_; }
    int FramesRendered() const { return frames_; }

private:
    int width_;
    int height_;
    DrawList last_;
    int frames_ = 0;
};

}  // namespace eng
