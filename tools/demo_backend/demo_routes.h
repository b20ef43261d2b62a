#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// One canned answer: method and path under /v1, the status and the JSON file's bytes.
struct DemoRoute
{
    QByteArray method;
    QString path;
    int status = 200;
    QByteArray body;
};

// Reads "routes.json" in dataDir and every file it names. Throws std::runtime_error naming what
// is wrong (a missing or invalid file, a file name that leaves the folder, a malformed entry).
[[nodiscard]] std::vector<DemoRoute> loadDemoRoutes(const QString &dataDir);

// The JSON of the file at path. Throws std::runtime_error naming the file when it cannot be read
// or is not JSON.
[[nodiscard]] core::Json readJsonFile(const QString &path);

// Answers each route with its file as application/json.
void installDemoRoutes(test::FakeBackend &backend, const std::vector<DemoRoute> &routes);

} // namespace velto::demo
