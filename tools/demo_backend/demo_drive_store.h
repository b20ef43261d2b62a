#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
class Responder;
struct RecordedRequest;
} // namespace velto::test

namespace velto::demo {

// The demo storage's records, shared by its areas: every answer is computed from them.
struct DriveStore
{
    core::Json me;
    core::Json folders = core::Json::array();
    core::Json files = core::Json::array();
    QHash<QString, QByteArray> bytes;          // file id -> content
    QHash<QString, QString> tokens;            // upload token -> file id
    core::Json users = core::Json::array();    // the accounts access can be given to
    core::Json shares = core::Json::array();   // active share links
    core::Json activity = core::Json::array(); // the log, oldest first
    core::Json apiKeys = core::Json::array();  // the keys of outside programs, without their secret
    core::Json galleries = core::Json::array(); // albums: {id, name, description, createdBy, items}
    int next = 1;
};

// The storage's members and invitations (seeded from seedPath): roles, suspension and new
// invitations with their one-time link; the storage user's own role follows a change of it.
void installDemoDriveTeam(test::FakeBackend &backend, const std::shared_ptr<DriveStore> &store,
                          const QString &seedPath);

// The photos and videos of the storage over several months and the albums grouping them.
void installDemoDriveGallery(test::FakeBackend &backend, const std::shared_ptr<DriveStore> &store,
                             const QString &dataDir);

// The storage AI: questions answered from the stored files with their sources, the conversations
// kept, and documents written (after a while) and stored in the storage.
void installDemoDriveAi(test::FakeBackend &backend, const std::shared_ptr<DriveStore> &store);

// The document server's editor configuration of one office file (a plain text answered 415),
// pointing at the demo's own stand-in editor script.
void demoDriveOfficeConfig(const core::Json &file, const DriveStore &store,
                           const test::RecordedRequest &req, test::Responder r);
// The stand-in editor script of the document server.
void installDemoDriveOffice(test::FakeBackend &backend);

} // namespace velto::demo
