/*
 * Loads canned answers from a data folder and registers them on the fake backend. Each entry of
 * routes.json names a body file, which is read, given its dates and parsed while loading, so a
 * missing or malformed file throws before the routes are installed. The handlers then send the
 * stored bytes without going back to the disk. readJsonFile offers the same read, date and parse
 * steps to other callers.
 */
#include "tools/demo_backend/demo_routes.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// The path serves only the message. The parser's exception becomes a std::runtime_error, so
// callers meet the same type as for an unreadable file.
core::Json parseJson(const QByteArray &bytes, const QString &path)
{
    try {
        return core::Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const core::Json::exception &e) {
        throw std::runtime_error(path.toStdString() + " is not valid JSON: " + e.what());
    }
}

// A data file with its dates put in (see resolveDemoDates).
QByteArray readDataFile(const QString &path)
{
    return resolveDemoDates(readFile(path));
}

// A file named by the routes file: a plain name inside the data folder, nothing else.
QString dataFile(const QDir &dir, const std::string &name)
{
    // "me.json" passes, while "../me.json" and "sub/me.json" throw. The backslash is refused too
    // because it separates folders on Windows.
    const QString fileName = QString::fromStdString(name);
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') ||
        fileName == "."_L1 || fileName == ".."_L1)
        throw std::runtime_error("routes.json: \"" + name + "\" is not a file name in the folder");
    return dir.filePath(fileName);
}

} // namespace

core::Json readJsonFile(const QString &path)
{
    return parseJson(readDataFile(path), path);
}

std::vector<DemoRoute> loadDemoRoutes(const QString &dataDir)
{
    const QDir dir(dataDir);
    const QString routesPath = dir.filePath(u"routes.json"_s);
    const core::Json routes = readJsonFile(routesPath);
    if (!routes.is_object() || !routes.contains("routes") || !routes["routes"].is_array())
        throw std::runtime_error(routesPath.toStdString() + ": expected {\"routes\": [...]}");

    std::vector<DemoRoute> result;
    for (const auto &entry : routes["routes"]) {
        // is_object() comes first because value() throws on anything else. The null default makes
        // a missing field fail the same type test as a wrong one.
        if (!entry.is_object() || !entry.value("method", core::Json()).is_string() ||
            !entry.value("path", core::Json()).is_string() ||
            !entry.value("status", core::Json()).is_number_integer() ||
            !entry.value("file", core::Json()).is_string())
            throw std::runtime_error(routesPath.toStdString() +
                                     ": each route needs method, path, "
                                     "status and file: " +
                                     entry.dump());
        DemoRoute route;
        route.method = QByteArray::fromStdString(entry["method"].get<std::string>());
        route.path = QString::fromStdString(entry["path"].get<std::string>());
        route.status = entry["status"].get<int>();
        const QString path = dataFile(dir, entry["file"].get<std::string>());
        // The bytes are kept rather than the parsed JSON, so the answer has the file's own layout
        // and key order.
        route.body = readDataFile(path);
        (void)parseJson(route.body, path); // a broken file fails at start, not on first use
        if (!route.path.startsWith(u'/') || route.status < 100 || route.status > 599)
            throw std::runtime_error(routesPath.toStdString() +
                                     ": bad path or status: " + entry.dump());
        result.push_back(std::move(route));
    }
    return result;
}

void installDemoRoutes(test::FakeBackend &backend, const std::vector<DemoRoute> &routes)
{
    for (const auto &route : routes) {
        // Status and body are copied into the handler, so the routes vector may go away after this
        // call.
        backend.on(route.method, route.path,
                   [status = route.status, body = route.body](const test::RecordedRequest &,
                                                              test::Responder r) {
                       r.bytes(status, body, "application/json");
                   });
    }
}

} // namespace velto::demo
