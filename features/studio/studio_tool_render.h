#pragma once

#include "core/work_pool.h"
#include "features/studio/photo_ops.h"
#include "features/studio/studio_canvas.h"

#include <QFuture>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTask>

#include <exception>
#include <utility>

namespace velto::studio {

// "Terapkan" of a studio tool: work renders the full-size picture on a worker while busy is
// set. A picture lands in result, then kept() runs and the tool closes with it; a failure shows
// the guard's text and leaves the tool open with the user's settings. busy and result belong
// to the tool and are not touched once it has gone away meanwhile.
template <class Tool, class Work, class Kept>
QCoro::Task<> renderToolAtFullSize(Tool *tool, bool &busy, QImage &result, Work work, Kept kept)
{
    QPointer<Tool> self(tool);
    busy = true;
    Q_EMIT tool->changed();
    try {
        QFuture<QImage> rendering = QtConcurrent::run(&core::workPool(), std::move(work));
        QImage out = co_await rendering;
        if (!self)
            co_return;
        if (out.isNull())
            throw PhotoCodecError(QStringLiteral("Gambar tidak dapat disimpan."));
        result = std::move(out);
        kept();
        busy = false;
        Q_EMIT tool->changed();
        Q_EMIT tool->closed(true);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        busy = false;
        Q_EMIT tool->changed();
        Q_EMIT tool->toast(studioGuardText(e), true);
    }
}

template <class Tool, class Work>
QCoro::Task<> renderToolAtFullSize(Tool *tool, bool &busy, QImage &result, Work work)
{
    return renderToolAtFullSize(tool, busy, result, std::move(work), [] {});
}

} // namespace velto::studio
