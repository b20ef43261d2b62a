/*
 * Combines fixed Windows labels with values asked from Qt on each call; nothing is cached, and an
 * undetectable processor count reads as 1.
 */
#include "core/errors/app_platform.h"

#include <QLocale>
#include <QSysInfo>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QString AppPlatform::id()
{
    return u"windows"_s;
}

QString AppPlatform::deviceLabel()
{
    return u"PC Windows"_s;
}

QString AppPlatform::osVersion()
{
    return QSysInfo::prettyProductName();
}

QString deviceInfo()
{
    return QLocale::system().name() + u" · "_s + QString::number(QThread::idealThreadCount()) +
           u" cpu"_s;
}

} // namespace velto::core
