#pragma once

#include "core/json.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace velto::demo {

inline constexpr char16_t kProjects[] = u"/center/api/v1/operational/projects";

// The operations world of the demo company, shared by its projects, documents and locations.
struct OpsWorld
{
    core::Json users = core::Json::array();
    core::Json projects = core::Json::array();
    std::map<std::string, core::Json> members;  // project id -> member list
    core::Json columns = core::Json::array();   // every column, with its project_id
    core::Json tasks = core::Json::array();     // every task, with its project_id
    core::Json documents = core::Json::array(); // every document, with its project_id
    core::Json locations = core::Json::array(); // the project locations
    std::map<std::string, QByteArray> stored;   // stored file path -> its bytes
    QByteArray pdf;
    QByteArray photo;
    int counter = 500;
    std::string me = "101"; // the signed-in user's Center id, as "auth/me" gives it

    std::string nextId() { return std::to_string(++counter); }
};

inline core::Json opsOk(core::Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// A refusal as the Center words it: its message under "error".
inline core::Json opsError(const char *message)
{
    return {{"success", false}, {"error", {{"code", "REQUEST_REFUSED"}, {"message", message}}}};
}

inline core::Json *opsFind(core::Json &list, const std::string &id, const char *projectId = nullptr)
{
    for (core::Json &record : list)
        if (recordText(record, "id") == id &&
            (!projectId || recordText(record, "project_id") == std::string(projectId)))
            return &record;
    return nullptr;
}

inline void opsNotFound(test::Responder &r)
{
    r.json(404, opsError("Data tidak ditemukan."));
}

// The documents of the projects, their seed, and the stored files they name.
void opsSeedDocuments(OpsWorld &world, const QString &dataDir);
void opsDocuments(OpsWorld &world, const test::RecordedRequest &request, test::Responder r,
                  const QStringList &seg);
void opsStoredFile(OpsWorld &world, const test::RecordedRequest &request, test::Responder r);

// The project locations with the projects linked to them.
void opsSeedLocations(OpsWorld &world);
void installDemoLocations(test::FakeBackend &backend, std::shared_ptr<OpsWorld> world);

// The operations dashboard and the user's own cards (GET "my-tasks"), counted from the boards;
// the dashboard's weekly chart comes from the data folder.
// The user's cards on every board ("open", "done" or all), as "my-tasks" lists them.
[[nodiscard]] core::Json opsMyTasks(const OpsWorld &world, const std::string &status);
void opsInstallOverview(test::FakeBackend &backend, std::shared_ptr<OpsWorld> world,
                        const QString &dataDir);

} // namespace velto::demo
