#include "core/work_pool.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QThreadPool &workPool()
{
    static QThreadPool *const pool = [] {
        // Kept to the end; when the application goes, its jobs are waited for first (as Qt does
        // for its global pool), so that none still runs while the application's image plugins
        // and the rest are torn down.
        auto *created = new QThreadPool;
        qAddPostRoutine([] { workPool().waitForDone(); });
        // One thread fewer than the machine has, so that the window's thread and the painters
        // keep a core while long jobs run; at least two, so that one long job (a studio render)
        // does not hold up a short one (an answer's decoding) on a small machine.
        created->setMaxThreadCount(std::max(2, QThread::idealThreadCount() - 1));
        created->setObjectName(u"velto-work"_s);
        return created;
    }();
    return *pool;
}

QThreadPool &splitPool()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        qAddPostRoutine([] { splitPool().waitForDone(); });
        created->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        created->setObjectName(u"velto-split"_s);
        return created;
    }();
    return *pool;
}

} // namespace velto::core
