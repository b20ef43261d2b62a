/*
 * Builds the one shared StudioLink on first use, with default editors: the photo path returns
 * unchanged, and the video result has only its file set.
 */
#include "features/editor/editor_studio_link.h"

namespace velto::editor {

namespace {

QCoro::Task<std::optional<QString>> studioPhotoAsItIs(QString path, bool /*askQuality*/)
{
    co_return path;
}

QCoro::Task<std::optional<VideoEditResult>> studioVideoUntrimmed(QString file)
{
    VideoEditResult result;
    result.file = file;
    co_return result;
}

} // namespace

StudioLink &StudioLink::instance()
{
    static StudioLink link{studioPhotoAsItIs, studioVideoUntrimmed};
    return link;
}

} // namespace velto::editor
