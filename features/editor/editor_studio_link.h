#pragma once

#include "features/editor/editor_hub.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace velto::editor {

// The way into the photo studio and the video editor. The studio installs its photo edit here
// when it starts; until an editor is installed the photo comes back as it was and the video
// without trims, so the follow-up sheets still work.
struct StudioLink
{
    // The edited image's path, or nothing when the user left without an edit.
    std::function<QCoro::Task<std::optional<QString>>(QString path, bool askQuality)> editPhoto;
    // The edit of a video, or nothing when the user left.
    std::function<QCoro::Task<std::optional<VideoEditResult>>(QString file)> editVideo;

    [[nodiscard]] static StudioLink &instance();
};

} // namespace velto::editor
