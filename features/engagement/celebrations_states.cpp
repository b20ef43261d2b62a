/*
 * Turns celebration and greeting replies from EngageApi into variant maps and lists for the view,
 * and sends a greeting to a celebrant. The two loaders each build their whole result in fetch();
 * markGreeted() later patches the loaded result in place instead of fetching again. The greeting
 * sheet fills its templates first from the cached context and then from a fresh one, and sends one
 * greeting at a time. Its coroutines hold the sheet through a QPointer, because it may be closed
 * while a request is still running.
 */
#include "features/engagement/celebrations_states.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

QString celebrationDayLabel(const QString &date, const QDate &today)
{
    const auto day = parseDay(date);
    if (!day)
        return date;
    // Exactly one day ahead counts: with today 4 May, "5 May" is BESOK, while 4 May and 6 May both
    // get the weekday form.
    if (today.daysTo(*day) == 1)
        return u"BESOK"_s;
    return core::Dates::indonesian().toString(*day, u"dddd, d MMMM"_s).toUpper();
}

QCoro::Task<QVariant> CelebrationsState::fetch()
{
    const CelebrationsData data = co_await EngageApi::instance().celebrations(14);
    QVariantList today;
    for (const Celebrant &c : data.today())
        today.append(c.toVariant());
    const QDate now = core::Clock::instance().now().toLocalTime().date();
    QVariantList groups;
    // QHash keeps no order, so the dates are also listed as first met: rows dated A, A, B give two
    // groups, A with two rows and B with one.
    QStringList order;
    QHash<QString, QVariantList> rows;
    for (const UpcomingCelebration &u : data.upcoming) {
        // This test has to come before rows[u.date] below, which inserts the key.
        if (!rows.contains(u.date))
            order.append(u.date);
        // Without a number of years the line would begin with a space, which trimmed() removes;
        // with 3 it reads "3 tahun di VELTO".
        const QString years = u.years ? QString::number(*u.years) : QString();
        rows[u.date].append(QVariantMap{{u"person"_s, u.person.toVariant()},
                                        {u"line"_s, u.kind == u"birthday"
                                                        ? u"Ulang tahun"_s
                                                        : (years + u" tahun di VELTO"_s).trimmed()},
                                        {u"emoji"_s, u.kind == u"birthday" ? u"🎂"_s : u"🏅"_s}});
    }
    for (const QString &date : order)
        groups.append(QVariantMap{{u"label"_s, celebrationDayLabel(date, now)},
                                  {u"rows"_s, rows.value(date)}});
    co_return QVariantMap{
        {u"optedOut"_s, data.optedOut}, {u"today"_s, today}, {u"upcoming"_s, groups}};
}

// Works on copies, since toMap() and toList() return values: the changed entry goes back into the
// list, the list into the map and the map into setData(). Person and kind must both match, so
// another kind of celebration of the same person keeps its state.
void CelebrationsState::markGreeted(const QString &sub, const QString &kind)
{
    QVariantMap map = data().toMap();
    QVariantList today = map.value(u"today"_s).toList();
    for (QVariant &entry : today) {
        QVariantMap c = entry.toMap();
        if (c.value(u"person"_s).toMap().value(u"sub"_s).toString() == sub &&
            c.value(u"kind"_s).toString() == kind) {
            c.insert(u"greeted"_s, true);
            entry = c;
        }
    }
    map.insert(u"today"_s, today);
    setData(map);
}

QCoro::Task<QVariant> GreetingsState::fetch()
{
    const QList<Greeting> greetings = co_await EngageApi::instance().greetings();
    QVariantList list;
    for (const Greeting &g : greetings) {
        // An empty template stands in when the greeting has none, so the "template" key is always
        // present; the emoji then follows the kind.
        const KudosTemplate look = g.templ.value_or(KudosTemplate{});
        list.append(QVariantMap{
            {u"from"_s, g.from.toVariant()},
            {u"message"_s, g.message},
            {u"time"_s, core::relativeTime(g.createdAt)},
            {u"emoji"_s, g.templ ? look.emoji : (g.kind == u"birthday" ? u"🎂"_s : u"🏅"_s)},
            {u"template"_s, look.toVariant()}});
    }
    co_return list;
}

GreetingSheetState::GreetingSheetState(QObject *parent) : QObject(parent) {}

QString GreetingSheetState::initialMessage(const QVariantMap &celebrant) const
{
    const QString first = celebrant.value(u"person"_s).toMap().value(u"firstName"_s).toString();
    if (celebrant.value(u"kind"_s).toString() == u"birthday")
        return u"Selamat ulang tahun, "_s + first +
               u"! 🎂 Semoga sehat selalu, bahagia, dan makin sukses."_s;
    QString text = u"Selamat "_s + celebrant.value(u"yearsText"_s).toString() +
                   u" tahun bersama VELTO, "_s + first + u"! 🎉 Terima kasih atas dedikasinya."_s;
    // An empty yearsText leaves two spaces between "Selamat" and "tahun"; they are merged into one
    // here.
    return text.replace(u"  "_s, u" "_s);
}

// Preselects a template only while none is chosen: the one with id "selamat" if listed, else the
// first. A choice made from the cached list thus survives the second call with the fresh one.
void GreetingSheetState::setTemplates(const QVariantList &templates)
{
    m_templates = templates;
    if (m_templateId.isEmpty() && !templates.isEmpty()) {
        m_templateId = templates.first().toMap().value(u"id"_s).toString();
        for (const QVariant &t : templates)
            if (t.toMap().value(u"id"_s).toString() == u"selamat")
                m_templateId = u"selamat"_s;
    }
    Q_EMIT changed();
}

void GreetingSheetState::start()
{
    const auto templatesOf = [](const EngageContext &context) {
        QVariantList list;
        for (const KudosTemplate &t : context.templates)
            list.append(t.toVariant());
        return list;
    };
    if (const auto cached = EngageApi::instance().cachedContext())
        setTemplates(templatesOf(*cached));
    // The lambda captures nothing and takes its state as parameters: those are copied into the
    // coroutine frame, whereas captures would be gone with the lambda object once start() returns.
    auto run = [](QPointer<GreetingSheetState> self, auto convert) -> QCoro::Task<> {
        try {
            const EngageContext context = co_await EngageApi::instance().context();
            if (self)
                self->setTemplates(convert(context));
        } catch (const std::exception &) {
            // The cached templates, if any, stay.
        }
    };
    core::detach(run(this, templatesOf), lcEngage(), "greeting templates");
}

void GreetingSheetState::send(const QVariantMap &celebrant, const QString &message,
                              const QString &via)
{
    // m_via doubles as the busy mark: a second send is dropped until the reply or the error clears
    // it.
    if (!m_via.isEmpty())
        return;
    const QString text = message.trimmed();
    if (text.isEmpty()) {
        Q_EMIT toast(u"Tulis ucapan dulu"_s, true);
        return;
    }
    Json body = Json::object();
    body["sub"] = core::utf8(celebrant.value(u"person"_s).toMap().value(u"sub"_s).toString());
    body["kind"] = core::utf8(celebrant.value(u"kind"_s).toString());
    if (!m_templateId.isEmpty())
        body["template"] = core::utf8(m_templateId);
    body["message"] = core::utf8(text);
    body["via"] = core::utf8(via);
    // Set before the coroutine starts, so another tap during the request already meets the guard
    // above.
    m_via = via;
    Q_EMIT changed();
    auto run = [](QPointer<GreetingSheetState> self, Json request, QString way) -> QCoro::Task<> {
        try {
            const Json reply = co_await EngageApi::instance().greet(std::move(request));
            if (!self)
                co_return;
            const QString conversation =
                way == u"chat" ? jstr(at(at(reply, "delivered"), "conversationId")) : QString();
            Q_EMIT self->toast(way == u"chat" ? u"Ucapan dikirim lewat chat"_s
                                              : u"Kartu ucapan terkirim 🎉"_s,
                               false);
            // Cleared before sent is emitted, so a handler of that signal finds the sheet idle
            // again.
            self->m_via.clear();
            Q_EMIT self->changed();
            Q_EMIT self->sent(conversation, way);
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            // After an error the sheet is idle too and the user can send again; sent is not
            // emitted.
            self->m_via.clear();
            Q_EMIT self->toast(errText(e), true);
            Q_EMIT self->changed();
        }
    };
    core::detach(run(this, std::move(body), via), lcEngage(), "greet");
}

} // namespace velto::engage

#include "moc_celebrations_states.cpp"
