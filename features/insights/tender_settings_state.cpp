/*
 * Loads the notification preferences from the server, offers them as sections of switches with a
 * minimum score, and sends single changes back. The whole settings object lives in m_settings;
 * sections() derives the view from it on each read, and changed() tells QML to read again. Loading
 * starts in the constructor, and saving does nothing until a load has succeeded. Both run as
 * detached coroutines that test a QPointer after each wait, as the object may be gone by then.
 */
#include "features/insights/tender_settings_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/insights/insights_api.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

namespace {

// One switch: the member name in the preferences JSON and the texts shown beside it. The pointers
// refer to string literals, so nothing needs to be freed.
struct Pref
{
    const char *key;
    const char16_t *title;
    const char16_t *subtitle;
};

// The order here is the order on screen, and each row appears in both the personal and the team
// section. The key is handed to QML and comes back through setSwitch as the member to save, so it
// must match the server's name.
constexpr Pref kPrefs[] = {
    {"new_tender", u"Tender baru di SPSE",
     u"Tender, Tender Cepat, Seleksi yang cocok dengan profil VELTO"},
    {"new_plan", u"Rencana tender di SiRUP",
     u"RUP bermetode Tender/Seleksi — sebelum dibuka di SPSE"},
    {"opened", u"Rencana dibuka sebagai tender",
     u"Satu kabar \"Tender dibuka\" saat rencana yang diikuti tayang di SPSE (bukan paket baru)"},
    {"non_competitive", u"Rencana non-tender",
     u"Pengadaan Langsung, Penunjukan Langsung, e-Katalog, Swakelola — bawaan mati"},
    {"digest", u"Ringkasan mingguan", u"Senin pagi, dikelompokkan per tahap"},
};

QVariantMap section(const QString &scope, const QString &title, const QString &note,
                    const Json &prefs)
{
    QVariantList switches;
    for (const Pref &pref : kPrefs)
        switches.append(QVariantMap{{u"key"_s, QString::fromLatin1(pref.key)},
                                    {u"title"_s, QString::fromUtf16(pref.title)},
                                    {u"subtitle"_s, QString::fromUtf16(pref.subtitle)},
                                    {u"on"_s, flag(prefs, pref.key)}});
    // With no usable min_score the text shows 60. That is for display only and is not written into
    // the settings.
    const std::optional<double> score = numOf(core::memberOf(prefs, "min_score"));
    return {{u"scope"_s, scope},
            {u"title"_s, title},
            {u"note"_s, note},
            {u"switches"_s, switches},
            {u"minScore"_s, QString::number(score ? std::llround(*score) : 60)}};
}

} // namespace

TenderNotifySettingsState::TenderNotifySettingsState(QObject *parent)
    : TenderNotifySettingsState(InsightsApi::instance(), parent)
{}

// The API is kept by reference and has to outlive this object.
TenderNotifySettingsState::TenderNotifySettingsState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    load();
}

TenderNotifySettingsState::~TenderNotifySettingsState() = default;

QVariantMap TenderNotifySettingsState::failure() const
{
    // A failed reload leaves the earlier sections on screen, so its error is stored but not
    // reported here.
    return !m_settings && m_error ? center::failureMap(m_error) : QVariantMap();
}

QVariantList TenderNotifySettingsState::sections() const
{
    if (!m_settings)
        return {};
    const Json &settings = *m_settings;
    QVariantList out{section(u"me"_s, u"Untuk saya"_s,
                             u"Satu paket hanya diberitahukan sekali per tahap. Paket SPSE yang "
                             u"sama dengan rencana SiRUP tidak dikirim sebagai paket baru."_s,
                             center::CenterApi::map(core::memberOf(settings, "notify")))};
    // The permission is read from the same answer as the values, so the team section comes and
    // goes with each load or save.
    if (flag(center::CenterApi::map(core::memberOf(settings, "can")), "manage_sources"))
        out.append(
            section(u"team"_s, u"Bawaan tim"_s,
                    u"Berlaku untuk anggota tim yang belum mengubah pengaturannya sendiri."_s,
                    center::CenterApi::map(core::memberOf(settings, "team"))));
    return out;
}

void TenderNotifySettingsState::load()
{
    core::detach(loadTask(), lcInsights(), "tender settings");
}

QCoro::Task<> TenderNotifySettingsState::loadTask()
{
    // The object can be destroyed while the request is pending. After the wait, members may be
    // reached only through self, once it has been tested.
    QPointer<TenderNotifySettingsState> self(this);
    InsightsApi &api = m_api;
    try {
        Json settings = co_await api.tenderSettings();
        if (!self)
            co_return;
        self->m_settings = std::move(settings);
        self->m_error = nullptr;
    } catch (...) {
        if (!self)
            co_return;
        self->m_error = std::current_exception();
    }
    // Reached after success and failure alike, since both change what failure() and sections()
    // return.
    Q_EMIT self->changed();
}

void TenderNotifySettingsState::setSwitch(const QString &scope, const QString &key, bool on)
{
    // Any save in progress blocks the switches, one of the minimum score included, because all
    // saves share m_saving.
    if (m_saving > 0 || !m_settings)
        return;
    // Only the touched member is sent, for example {"digest": true}; the server's answer then
    // brings the full settings.
    core::detach(saveTask(scope, Json{{key.toStdString(), on}}), lcInsights(), "tender settings");
}

void TenderNotifySettingsState::setMinScore(const QString &scope, int score)
{
    // The score chips stay enabled while a save runs: the last answer to arrive wins.
    if (m_settings)
        core::detach(saveTask(scope, Json{{"min_score", score}}), lcInsights(), "tender settings");
}

// Scope and changes are taken by value because the coroutine outlives the call: references to the
// caller's arguments would dangle after the first wait.
QCoro::Task<> TenderNotifySettingsState::saveTask(QString scope, Json changes)
{
    QPointer<TenderNotifySettingsState> self(this);
    // A count rather than a flag, as score saves can overlap: after two quick taps it is 2, and
    // saving ends only when both have finished. A QCoro task runs at once up to its first wait, so
    // the count is up before setSwitch returns.
    ++m_saving;
    Q_EMIT changed();
    InsightsApi &api = m_api;
    const bool team = scope == u"team"_s;
    // Exactly one of the two is filled, so a save touches either the user's preferences or the
    // team's defaults, never both.
    std::optional<Json> notify = team ? std::nullopt : std::optional<Json>(changes);
    std::optional<Json> defaults = team ? std::optional<Json>(changes) : std::nullopt;
    try {
        Json settings =
            co_await api.saveTenderSettings(std::move(notify), std::nullopt, std::move(defaults));
        if (!self)
            co_return;
        self->m_settings = std::move(settings);
    } catch (...) {
        if (!self)
            co_return;
        // m_settings is untouched on failure, so the changed() below makes the screen read the
        // stored values again.
        Q_EMIT self->toast(center::errorText(std::current_exception()), true);
    }
    // Must run on both paths; a missed decrement would leave the switches blocked for good.
    --self->m_saving;
    Q_EMIT self->changed();
}

} // namespace velto::insights

#include "moc_tender_settings_state.cpp"
