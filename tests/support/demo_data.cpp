#include "tests/support/demo_data.h"

#include "tools/demo_backend/demo_dates.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace velto::test {

QString demoDataDir()
{
    return QStringLiteral(VELTO_SOURCE_DIR "/tools/demo_backend/data");
}

core::Json demoData(const QString &name)
{
    QFile file(demoDataDir() + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return core::Json::object();
    // With its dates put in, as the demo back-end serves it.
    return core::Json::parse(demo::resolveDemoDates(file.readAll()).toStdString());
}

} // namespace velto::test
