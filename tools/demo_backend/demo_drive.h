#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The demo's file storage kept in memory, seeded from "drive.json": folders of the workspace and
// of the private space, files of every kind (a PDF, a photo, a video clip, texts, office files),
// the trash and share links. Listing answers its query (search, folder, subfolders, category,
// extension, dates, trash, scope, paging); uploads (with their token), folder structures, renames,
// moves, tags, trash and restore change what the next listing shows, and the statistics and the
// home feed's recent files are counted from the same records.
void installDemoDrive(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                      const QString &dataDir);

// The storage's settings: the upload limit per file, read and set.
void installDemoDriveSettings(test::FakeBackend &backend);

// One listing of the demo storage for a query (the rules the handler answers with), on records
// given as {"folders", "files"} and, with "me", the user's id (another's private files are left
// out).
[[nodiscard]] core::Json demoDriveListing(const core::Json &store, const QString &query);

} // namespace velto::demo
