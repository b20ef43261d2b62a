#include "features/recorder/recorder_routes.h"

#include "core/router/route_table.h"
#include "features/recorder/recorder_engine.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {

void install()
{
    core::RouteTable::registerView(u"recorderRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Recorder/RecorderRoutes.qml"_s));
    // The background transcription queue runs from the start, whatever page is shown.
    try {
        RecorderEngine::instance().attach();
    } catch (const std::exception &) {
        // The recorder pages start it again when they open.
    }
}

} // namespace velto::recorder
