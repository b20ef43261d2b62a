#include "core/work_pool.h"

#include <QThread>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QThreadPool &workPool()
{
    static QThreadPool *const pool = [] {
        // Never destroyed: at exit the process must not wait for a job still running.
        auto *created = new QThreadPool;
        // One thread fewer than the machine has (at least one), so that the window's thread and
        // the painters keep a core while a long job runs.
        created->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        created->setObjectName(u"velto-work"_s);
        return created;
    }();
    return *pool;
}

} // namespace velto::core
