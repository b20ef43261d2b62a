/*
 * Holds a kudos while it is being written, and sends it. start() may put in a first recipient and
 * then loads the form context, which supplies templates, values, audiences and the sender; until
 * it is there, the getters return empty or default values and send() does nothing. The load fills
 * in a default template and audience, the edits change the draft and announce it with changed(),
 * and send() checks the draft and posts it. Refusals and outcomes reach the view as signals.
 */
#include "features/engagement/kudos_composer_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_load.h"
#include "features/engagement/engage_log.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

namespace {

// An internal user may address everyone internal, a department or a project; for others only
// projects are left.
bool allowedAudience(const Audience &a, bool internal)
{
    if (internal)
        return a.type == u"internal" || a.type == u"department" || a.type == u"project";
    return a.type == u"project";
}

} // namespace

KudosComposerState::KudosComposerState(QObject *parent) : QObject(parent) {}

KudosComposerState::~KudosComposerState() = default;

QString KudosComposerState::view() const
{
    return loadView(bool(m_context), m_error);
}

QVariantList KudosComposerState::templates() const
{
    QVariantList list;
    if (m_context)
        for (const KudosTemplate &t : m_context->templates)
            list.append(t.toVariant());
    return list;
}

QStringList KudosComposerState::values() const
{
    return m_context ? m_context->values : QStringList();
}

bool KudosComposerState::internal() const
{
    return m_context && m_context->internal;
}

QVariantList KudosComposerState::audiences() const
{
    QVariantList list;
    if (m_context)
        for (const Audience &a : m_context->audiences)
            if (allowedAudience(a, m_context->internal))
                list.append(a.toVariant());
    return list;
}

void KudosComposerState::setTemplateId(const QString &id)
{
    m_templateId = id;
    Q_EMIT changed();
}

void KudosComposerState::setAudience(const QVariantMap &audience)
{
    m_audience = Audience::fromVariant(audience).toVariant();
    // The label passed in wins over the one from the conversion, which stays when the map brings
    // none.
    m_audience.insert(u"label"_s, audience.value(u"label"_s, m_audience.value(u"label"_s)));
    Q_EMIT changed();
}

void KudosComposerState::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    // Text over the limit is cut, and changed() goes out even if the cut result equals the old
    // text, so a bound view can take the shortened text back.
    m_message = message.left(kMaxMessage);
    Q_EMIT changed();
}

QVariantMap KudosComposerState::previewTemplate() const
{
    if (!m_context)
        return KudosTemplate{}.toVariant();
    // An empty id means no choice yet and is passed as nullopt, leaving the pick to templateFor().
    return m_context
        ->templateFor(m_templateId.isEmpty() ? std::nullopt : std::optional<QString>(m_templateId))
        .toVariant();
}

QVariantMap KudosComposerState::sender() const
{
    return m_context ? m_context->me.toVariant() : QVariantMap();
}

QString KudosComposerState::recipientsLabel() const
{
    QStringList names;
    for (const QVariant &p : m_recipients)
        names.append(p.toMap().value(u"firstName"_s).toString());
    // The namespace is needed because the member function of the same name hides the free one.
    return engage::recipientsLabel(names);
}

// The subs that may not be added: the recipients already chosen and, once the context is loaded,
// the user. addRecipient() relies on this to refuse duplicates.
QStringList KudosComposerState::excluded() const
{
    QStringList ids;
    for (const QVariant &p : m_recipients)
        ids.append(p.toMap().value(u"sub"_s).toString());
    if (m_context)
        ids.append(m_context->me.sub);
    return ids;
}

void KudosComposerState::start(const QString &to, const QString &name)
{
    if (!to.isEmpty()) {
        EPerson placeholder;
        // The placeholder makes the recipient visible and sendable at once, since send() needs
        // only the sub.
        placeholder.sub = to;
        placeholder.name = name.isEmpty() ? u"Rekan"_s : name;
        m_recipients.append(placeholder.toVariant());
        // The lookup brings picture, department and project; a failure keeps the placeholder.
        auto resolve = [](QPointer<KudosComposerState> self, QString id,
                          QString q) -> QCoro::Task<> {
            try {
                const QList<EPerson> people = co_await EngageApi::instance().people(q);
                if (!self)
                    co_return;
                // The search is by name when there is one and can return several people, so the
                // match is made on the sub.
                for (const EPerson &p : people)
                    if (p.sub == id) {
                        // The entry is replaced in place. If the recipient was removed during the
                        // lookup, nothing matches and it does not come back.
                        for (QVariant &r : self->m_recipients)
                            if (r.toMap().value(u"sub"_s).toString() == id)
                                r = p.toVariant();
                        Q_EMIT self->changed();
                        co_return;
                    }
            } catch (const std::exception &) {
            }
        };
        core::detach(resolve(this, to, name.isEmpty() ? to : name), lcEngage(), "kudos recipient");
    }
    load();
}

void KudosComposerState::retry()
{
    // The old error is cleared and announced before the load starts, so view() is read again
    // without it.
    m_error.clear();
    Q_EMIT changed();
    load();
}

void KudosComposerState::load()
{
    loadFormContext(
        this, m_context, m_error,
        [this] {
            // Defaults go in only where nothing is chosen, so a choice made before the context
            // arrived is kept.
            if (m_templateId.isEmpty())
                m_templateId = m_context->templates.first().id;
            if (m_audience.isEmpty()) {
                // audiences() is already filtered, so the default is one this user may choose.
                // With none allowed, m_audience stays empty and send() refuses.
                const QVariantList allowed = audiences();
                if (!allowed.isEmpty())
                    m_audience = allowed.first().toMap();
            }
        },
        [this] { Q_EMIT changed(); }, "kudos context");
}

void KudosComposerState::askRecipient()
{
    if (!canAddRecipient()) {
        Q_EMIT toast(u"Maksimal 10 penerima"_s, true);
        return;
    }
    Q_EMIT pickPerson();
}

void KudosComposerState::addRecipient(const QVariantMap &person)
{
    const QString sub = person.value(u"sub"_s).toString();
    if (sub.isEmpty() || excluded().contains(sub))
        return;
    // askRecipient() only guards the opening of the picker, so the limit is checked again when the
    // person arrives.
    if (!canAddRecipient()) {
        Q_EMIT toast(u"Maksimal 10 penerima"_s, true);
        return;
    }
    m_recipients.append(person);
    Q_EMIT changed();
}

void KudosComposerState::removeRecipient(const QString &sub)
{
    for (qsizetype i = 0; i < m_recipients.size(); ++i)
        if (m_recipients[i].toMap().value(u"sub"_s).toString() == sub) {
            m_recipients.removeAt(i);
            break;
        }
    Q_EMIT changed();
}

void KudosComposerState::toggleValue(const QString &value)
{
    // Removal is tested before the limit, so a chosen value can still be dropped when the maximum
    // is reached; only a further one is refused.
    if (m_values.contains(value)) {
        m_values.removeAll(value);
    } else if (m_values.size() >= kMaxValues) {
        Q_EMIT toast(u"Pilih maksimal 3 nilai"_s, true);
        return;
    } else {
        m_values.append(value);
    }
    Q_EMIT changed();
}

void KudosComposerState::send()
{
    // m_sending stays true until the reply or the failure, so a second tap does not send the kudos
    // twice.
    if (!m_context || m_sending)
        return;
    const QString text = m_message.trimmed();
    // Only the first failing check is reported, in this order. The trimmed text is tested, so a
    // message of spaces counts as empty.
    const QString refusal = m_recipients.isEmpty() ? u"Pilih minimal satu penerima"_s
                            : text.isEmpty()       ? u"Tulis pesan apresiasi dulu"_s
                            : m_audience.isEmpty() ? u"Pilih siapa yang bisa melihat"_s
                                                   : QString();
    if (!refusal.isEmpty()) {
        Q_EMIT toast(refusal, true);
        return;
    }
    Json recipients = Json::array();
    for (const QVariant &p : m_recipients)
        recipients.push_back(core::utf8(p.toMap().value(u"sub"_s).toString()));
    Json values = Json::array();
    for (const QString &v : m_values)
        values.push_back(core::utf8(v));
    Json body = Json::object();
    body["recipients"] = recipients;
    body["template"] =
        core::utf8(m_templateId.isEmpty() ? m_context->templates.first().id : m_templateId);
    body["message"] = core::utf8(text);
    body["values"] = values;
    body["audience"] = Audience::fromVariant(m_audience).toJson();
    body["shareToFeed"] = m_shareToFeed;
    m_sending = true;
    Q_EMIT changed();

    // The lambda captures nothing: parameters are copied into the coroutine and outlive send(),
    // while captures would vanish with the local lambda at the first suspension. share is thus the
    // value at the time of sending.
    auto run = [](QPointer<KudosComposerState> self, Json request, bool share) -> QCoro::Task<> {
        try {
            const Json reply = co_await EngageApi::instance().sendKudos(std::move(request));
            if (!self)
                co_return;
            const Kudos kudos = Kudos::fromJson(at(reply, "kudos"));
            const auto feedError = jopt(at(at(reply, "feed"), "error"));
            // A failed share to the feed comes inside a successful reply. The kudos itself was
            // sent, so only the toast differs and the steps below still run.
            if (share && feedError)
                Q_EMIT self->toast(u"Kudos terkirim, tapi gagal dibagikan ke Feed: "_s + *feedError,
                                   true);
            else
                Q_EMIT self->toast(u"Kudos terkirim! 🎉"_s, false);
            QVariantList badges;
            for (const BadgeEntry &b : BadgeEntry::list(at(reply, "newBadges")))
                badges.append(b.toVariant());
            self->m_sending = false;
            Q_EMIT self->changed();
            // celebrate() is emitted only when there are new badges, and before sent(), which
            // carries an empty location if the reply has no kudos id.
            if (!badges.isEmpty())
                Q_EMIT self->celebrate(badges);
            Q_EMIT self->sent(kudos.id.isEmpty() ? QString()
                                                 : u"/engage/kudos/"_s + uriComponent(kudos.id));
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            // Only the sending flag is reset; recipients, message and choices remain, so the user
            // can send again.
            self->m_sending = false;
            Q_EMIT self->toast(errText(e), true);
            Q_EMIT self->changed();
        }
    };
    core::detach(run(this, std::move(body), m_shareToFeed), lcEngage(), "kudos send");
}

void KudosComposerState::markSeen(const QStringList &ids)
{
    reportSeen(ids);
}

} // namespace velto::engage

#include "moc_kudos_composer_state.cpp"
