#include "game/core/video_tool.h"

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"

void VideoTool::OnVideoClick() {
    eng::LogDebug("video tool: rewarded videos are not offered yet");
}

void VideoTool::Register() {
    eng::RegisterComponent<VideoTool>("VideoTool").Method("OnVideoClick", &VideoTool::OnVideoClick);
}
