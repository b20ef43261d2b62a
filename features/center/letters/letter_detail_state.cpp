#include "features/center/letters/letter_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_detail_model.h"
#include "features/center/letters/letters_common.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

LetterDetailState::LetterDetailState(QObject *parent)
    : LetterDetailState(CenterApi::instance(), parent)
{}

LetterDetailState::LetterDetailState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{}

void LetterDetailState::setLetterId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT letterIdChanged();
    reload();
}

QString LetterDetailState::phase() const
{
    if (m_loaded)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"error"_s;
}

QVariantMap LetterDetailState::letter() const
{
    return core::toVariant(m_letter).toMap();
}

QString LetterDetailState::me() const
{
    const auto session = m_api.session();
    return session ? session->id() : QString();
}

QString LetterDetailState::path(const QString &tail) const
{
    // The id comes from a route or a record: one encoded segment.
    return u"/letters/"_s + core::pathSegment(m_id) + tail;
}

QVariantMap LetterDetailState::view() const
{
    if (!m_loaded)
        return {{u"title"_s, u"Surat"_s}};
    using namespace detail;
    const auto text = [this](const char *key) { return fmt::s(m_letter.value(key, core::Json())); };
    const Rights rights{m_api.can(u"operational:letter:edit"_s),
                        m_api.can(u"operational:letter:delete"_s),
                        m_api.can(u"operational:letter:sign"_s)};
    const QString user = me();
    const bool signNow = canSignNow(m_letter, user, rights.sign);
    const auto signers = sortedSigners(m_letter);
    const QString status = text("status");
    const bool incoming = text("direction") == u"in"_s;
    QString signersTitle = u"Penanda tangan"_s;
    if (!signers.empty())
        signersTitle += text("signing_mode") == u"parallel"_s ? u" · paralel"_s : u" · berurutan"_s;
    const bool finalized =
        m_letter.contains("finalized_at") && !m_letter.at("finalized_at").is_null();
    const QString code = text("verification_code");
    const QString url = text("verification_url");
    return {
        {u"title"_s, title(m_letter)},
        {u"hero"_s, hero(m_letter)},
        {u"waiting"_s, mySigner(m_letter, user).has_value() && status == u"review"_s && !signNow},
        {u"rejection"_s, rejectionNote(m_letter)},
        {u"signers"_s, signerRows(m_letter, user)},
        {u"signersTitle"_s, signersTitle},
        {u"signersAction"_s, status == u"draft"_s && rights.edit
                                 ? (signers.empty() ? u"Atur"_s : u"Ubah"_s)
                                 : QString()},
        {u"signersEmpty"_s,
         incoming
             ? u"Surat masuk tidak memerlukan tanda tangan."_s
             : u"Belum ada penanda tangan. Surat tanpa penanda tangan langsung siap dikirim setelah finalisasi."_s},
        {u"details"_s, detailRows(m_letter)},
        {u"items"_s, itemRows(m_letter)},
        {u"body"_s, bodyCard(m_letter)},
        {u"audit"_s, auditRows(m_letter)},
        {u"document"_s, documentCard(m_letter)},
        {u"verification"_s,
         QVariantMap{{u"show"_s, finalized},
                     {u"code"_s, code},
                     {u"url"_s, url.isEmpty() ? verificationUrlFor(code) : url}}},
        {u"menu"_s, menu(m_letter, rights)},
        {u"bar"_s, bottomBar(m_letter, rights, signNow)},
        {u"shareable"_s, finalized},
        {u"subject"_s, text("subject")},
    };
}

void LetterDetailState::reload()
{
    core::detach(load(), lcLetters(), "letter");
}

QCoro::Task<> LetterDetailState::load()
{
    QPointer<LetterDetailState> self(this);
    m_failure.clear();
    Q_EMIT changed();
    try {
        if (!m_api.session())
            (void)co_await m_api.loadSession();
        if (!self)
            co_return;
        auto letter = co_await m_api.obj(path());
        if (!self)
            co_return;
        m_letter = std::move(letter);
        m_loaded = true;
    } catch (...) {
        if (!self)
            co_return;
        m_failure = failureMap(std::current_exception());
    }
    Q_EMIT changed();
}

QCoro::Task<bool> LetterDetailState::run(std::function<QCoro::Task<>()> action, QString success)
{
    QPointer<LetterDetailState> self(this);
    m_busy = true;
    Q_EMIT changed();
    bool ok = false;
    QString failure;
    try {
        co_await action();
        ok = true;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!self)
        co_return ok;
    m_busy = false;
    Q_EMIT changed();
    Q_EMIT toast(ok ? success : failure, !ok);
    if (ok)
        co_await load();
    co_return ok;
}

QString LetterDetailState::finalizeText() const
{
    return detail::finalizeText(m_letter);
}

void LetterDetailState::finalize()
{
    if (m_busy)
        return;
    core::detach(run(
                     [this]() -> QCoro::Task<> {
                         (void)co_await m_api.post(path(u"/finalize"_s), core::Json::object());
                     },
                     u"Surat difinalisasi"_s),
                 lcLetters(), "finalize");
}

QString LetterDetailState::statusPromptTitle(const QString &status)
{
    return detail::statusPromptTitle(status);
}

void LetterDetailState::changeStatus(const QString &status, const QString &note)
{
    core::Json body = core::Json::object();
    body["status"] = status.toStdString();
    body["note"] = note.trimmed().toStdString();
    core::detach(
        run([this,
             body]() -> QCoro::Task<> { (void)co_await m_api.post(path(u"/status"_s), body); },
            u"Status diperbarui"_s),
        lcLetters(), "letter status");
}

void LetterDetailState::remove()
{
    const auto removeDraft = [](QPointer<LetterDetailState> self, CenterApi &api,
                                QString target) -> QCoro::Task<> {
        QString failure;
        try {
            (void)co_await api.del(target);
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        if (!self)
            co_return;
        if (!failure.isEmpty()) {
            Q_EMIT self->toast(failure, true);
            co_return;
        }
        Q_EMIT self->toast(u"Draf dihapus"_s, false);
        Q_EMIT self->deleted();
    };
    core::detach(removeDraft(QPointer<LetterDetailState>(this), m_api, path()), lcLetters(),
                 "delete draft");
}

QString LetterDetailState::downloadName() const
{
    return detail::downloadFileName(m_letter, m_id);
}

} // namespace velto::center::letters
