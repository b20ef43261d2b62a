// The demo's company stamps one by one: the record, its trail of uses and its status.
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_letters_world.h"

#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::demo {

namespace {

std::string stampsText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void stampsFail(Responder &r, int status, const std::string &code, const std::string &message)
{
    r.json(status, {{"success", false}, {"error", {{"code", code}, {"message", message}}}});
}

} // namespace

void installDemoLettersStamps(test::FakeBackend &backend, DemoLettersAccess access)
{
    auto shared = std::make_shared<DemoLettersAccess>(std::move(access));
    const QString base = u"/center/api/v1/letters/stamps/"_s;
    const auto find = [shared, base](const RecordedRequest &req) -> Json * {
        const std::string id =
            QUrl::fromPercentEncoding(req.path.mid(base.size()).section(u'/', 0, 0).toUtf8())
                .toStdString();
        for (Json &stamp : shared->seed()["stamps"])
            if (stampsText(stamp, "id") == id)
                return &stamp;
        return nullptr;
    };
    backend.onPrefix("GET", base, [shared, find](const RecordedRequest &req, Responder r) {
        if (req.path.endsWith(u"/preview.png"_s))
            return r.bytes(200, shared->stampPng(), "image/png");
        Json *stamp = find(req);
        if (!stamp)
            return stampsFail(r, 404, "NOT_FOUND", "Cap tidak ditemukan");
        if (req.path.endsWith(u"/events"_s))
            return r.json(200,
                          {{"success", true}, {"data", stamp->value("events", Json::array())}});
        Json record = *stamp;
        record.erase("events");
        if (!record.contains("versions"))
            record["versions"] = Json::array();
        if (!record.contains("usage_count"))
            record["usage_count"] = 0;
        r.json(200, {{"success", true}, {"data", record}});
    });
    backend.onPrefix("POST", base, [find](const RecordedRequest &req, Responder r) {
        Json *stamp = find(req);
        if (!stamp || !req.path.endsWith(u"/status"_s))
            return stampsFail(r, 404, "NOT_FOUND", "Cap tidak ditemukan");
        const Json body = req.json();
        const std::string status = stampsText(body, "status");
        if (status == "archived" && stampsText(body, "reason").size() < 3)
            return stampsFail(r, 422, "REASON_REQUIRED", "Alasan wajib diisi");
        (*stamp)["status"] = status;
        (*stamp)["archive_reason"] = status == "archived" ? body["reason"] : Json();
        (*stamp)["events"].push_back({{"action", status == "archived" ? "archived" : "activated"},
                                      {"actor_name", "Dewi Contoh"},
                                      {"created_at", demoNow()}});
        r.json(200, {{"success", true}, {"data", *stamp}});
    });
}

} // namespace velto::demo
