/*
 * Keeps the upload limit in memory and offers one route to read it and one to change it. Both
 * handlers share the same DriveSettings, so a new limit shows in the next read and lasts as long
 * as the handlers do.
 */
#include "tools/demo_backend/demo_drive.h"

#include "tests/support/fake_backend.h"

#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

using core::Json;

namespace {

// The storage's settings: the largest file one upload may bring, in megabytes.
struct DriveSettings
{
    int uploadMaxMb = 1024;
};

} // namespace

void installDemoDriveSettings(test::FakeBackend &backend)
{
    auto settings = std::make_shared<DriveSettings>();
    backend.on("GET", u"/drive/api/integrations"_s, [settings](const auto &, test::Responder r) {
        r.json(200, {{"uploadMaxMb", settings->uploadMaxMb}});
    });
    backend.on("PUT", u"/drive/api/settings/upload-limit"_s,
               [settings](const test::RecordedRequest &req, test::Responder r) {
                   const Json body = req.json();
                   // The contains test is needed because operator[] on a const Json requires the
                   // key to exist. A missing field becomes null and fails the integer test below,
                   // which also keeps get<int> from throwing on text.
                   const Json &mb = body.contains("maxUploadMb") ? body["maxUploadMb"] : Json();
                   if (!mb.is_number_integer() || mb.get<int>() < 1 || mb.get<int>() > 10240) {
                       r.json(400, {{"error", "Batas harus antara 1 dan 10240 MB"}});
                       return;
                   }
                   settings->uploadMaxMb = mb.get<int>();
                   r.json(200, {{"uploadMaxMb", settings->uploadMaxMb}});
               });
}

} // namespace velto::demo
