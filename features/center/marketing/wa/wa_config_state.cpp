/*
 * Loads the gateway settings, offers them in a form and sends the edited values back. The base
 * class calls fetch() and hands the answer to apply(), which stores it in m_config; the card rows
 * and edit() both read from there. On submit, body() turns the form values into the request. The
 * API key is kept out of the form's initial values, and a blank one is left out of the request.
 */
#include "features/center/marketing/wa/wa_config_state.h"

#include "core/json_text.h"
#include "features/center/core/center_format.h"
#include "features/center/form/form_page_state.h"

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::wa {

WaConfigTabState::WaConfigTabState(QObject *parent)
    : WaConfigTabState(CenterApi::instance(), parent)
{}

// m_config starts as an empty object, not null, so the rows and the form have something to read
// before the first answer.
WaConfigTabState::WaConfigTabState(CenterApi &api, QObject *parent)
    : WaTabState(api, parent), m_config(Json::object())
{
    // Started from this constructor because a virtual call made while a base is being constructed
    // would not reach this class's fetch().
    reload();
}

QCoro::Task<Json> WaConfigTabState::fetch()
{
    CenterApi &api = m_api;
    const QString path = u"/wa/config"_s;
    Json config = co_await api.obj(path);
    co_return config;
}

Json WaConfigTabState::body(const Json &values)
{
    Json out = Json::object();
    const Json &enabled = core::memberOf(values, "enabled");
    // Anything but a real boolean true counts as off, including a missing value or the text
    // "true".
    out["enabled"] = enabled.is_boolean() && enabled.get<bool>();
    for (const char *key :
         {"api_url", "api_key", "session_name", "max_daily_messages", "min_delay_ms",
          "max_delay_ms", "reminder_cron", "weekly_digest_cron"}) {
        // Text is trimmed and other values pass unchanged: a max_daily_messages of 200 stays a
        // number, and an api_key of two spaces is left out. An api_key that is not text is dropped
        // as well.
        const Json &value = core::memberOf(values, key);
        if (value.is_string()) {
            const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
            // The stored key is never sent back: only a key typed now replaces it.
            if (std::string_view(key) == "api_key" && text.isEmpty())
                continue;
            out[key] = core::utf8(text);
        } else if (std::string_view(key) != "api_key") {
            out[key] = value;
        }
    }
    return out;
}

void WaConfigTabState::edit()
{
    const auto text = [](const char *key, const QString &label, bool required) {
        FF f = field(QString::fromLatin1(key), label, FT::Text);
        f.required = required;
        return f;
    };
    const auto integer = [](const char *key, const QString &label) {
        FF f = field(QString::fromLatin1(key), label, FT::Integer);
        f.required = true;
        return f;
    };
    // Not required, unlike the other text fields, because a blank entry means that the stored key
    // stays.
    FF key = text("api_key", u"API key"_s, false);
    key.masked = true;
    key.helper = hasApiKey(m_config)
                     ? u"Kunci tersimpan. Kosongkan untuk tetap memakai kunci itu."_s
                     : u"Belum ada kunci tersimpan."_s;
    FormPageState::Spec spec;
    spec.title = u"Konfigurasi WhatsApp"_s;
    spec.fields = {field(u"enabled"_s, u"Aktifkan broadcast"_s, FT::Toggle),
                   text("api_url", u"API URL"_s, true),
                   key,
                   text("session_name", u"Nama sesi"_s, true),
                   integer("max_daily_messages", u"Batas pesan harian"_s),
                   integer("min_delay_ms", u"Jeda minimum (ms)"_s),
                   integer("max_delay_ms", u"Jeda maksimum (ms)"_s),
                   text("reminder_cron", u"Cron pengingat"_s, true),
                   text("weekly_digest_cron", u"Cron digest mingguan"_s, true)};
    QPointer<CenterApi> center(&m_api);
    // Captures the client and not this tab, so submitting does not depend on the tab. If that
    // client is gone, the shared instance takes its place.
    spec.onSubmit = [center](Json values) -> QCoro::Task<Json> {
        CenterApi &client = center ? *center : CenterApi::instance();
        const Json sent = body(values);
        const QString path = u"/wa/config"_s;
        co_await client.put(path, sent);
        co_return Json(true);
    };
    // Erasing works on a copy: m_config must stay whole, since hasApiKey() reads it the next time
    // the form opens.
    Json initial = m_config;
    initial.erase("api_key");
    openForm(new FormPageState(std::move(spec), initial, this));
}

} // namespace velto::center::wa

#include "moc_wa_config_state.cpp"
