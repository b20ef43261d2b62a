#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// What the letters' further handlers reach of the one letters world kept by demo_letters.cpp.
struct DemoLettersAccess
{
    // The seeded records: "me" (PIN and password), "profile", "types", "templates",
    // "letterheads", "stamps", "users", ...
    std::function<core::Json &()> seed;
    // The saved default signature as the server keeps it.
    std::function<QByteArray &()> signaturePng;
    // Files a new draft from the given fields (id, status, audit and counts made here) and
    // gives the stored letter.
    std::function<core::Json(core::Json fields)> createDraft;
    // The demo's data folder (the asset register is read from it).
    QString dataDir;
    // The stamps' rendered preview.
    std::function<QByteArray &()> stampPng;
};

// The signature profiles of both families: the image, first PIN and PIN change.
void installDemoLettersProfile(test::FakeBackend &backend, DemoLettersAccess access);
// Numbering settings, letter types and their counters.
void installDemoLettersAdmin(test::FakeBackend &backend, DemoLettersAccess access);
// One stamp, its trail and its status.
void installDemoLettersStamps(test::FakeBackend &backend, DemoLettersAccess access);
// Delivery letters made from assets.
void installDemoLettersFromAssets(test::FakeBackend &backend, DemoLettersAccess access);

} // namespace velto::demo
