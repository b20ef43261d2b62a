#include "tests/support/demo_data.h"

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
    return core::Json::parse(file.readAll().toStdString());
}

} // namespace velto::test
