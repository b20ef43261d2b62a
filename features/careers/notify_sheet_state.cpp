/*
 * Feeds a sheet that previews a message template for one applicant and then sends it through the
 * careers API. Starting picks a template from the applicant's stage, choosing another replaces it,
 * and both go through the same preview load, which numbers its requests so that a late answer
 * cannot overwrite a newer one. Sending uses the template chosen at that moment and waits until no
 * preview or send is running. The id and stage must be set before the start, since setting them
 * loads nothing.
 */
#include "features/careers/notify_sheet_state.h"

#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/ui/external_links.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_shell.h"
#include "features/careers/careers_vocabulary.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

NotifySheetState::NotifySheetState(QObject *parent) : QObject(parent) {}

void NotifySheetState::setApplicantId(const QString &id)
{
    m_id = id;
    Q_EMIT changed();
}

void NotifySheetState::setStage(const QString &stage)
{
    m_stage = stage;
    Q_EMIT changed();
}

QVariantList NotifySheetState::templates() const
{
    QVariantList list;
    if (const core::Json *meta = CareersMeta::instance().meta()) {
        for (const core::Json &t : asMaps(core::memberOf(*meta, "email_templates")))
            list << QVariantMap{{u"key"_s, textAt(t, "key")}, {u"label"_s, textAt(t, "label")}};
    }
    // The built-in list stands in both while no meta is loaded and when the meta lists no
    // templates.
    if (!list.isEmpty())
        return list;
    const std::pair<QString, QString> builtIn[] = {
        {u"lamaran_diterima"_s, u"Lamaran diterima"_s},
        {u"undangan_interview"_s, u"Undangan interview"_s},
        {u"penawaran"_s, u"Penawaran kerja"_s},
        {u"selamat_bergabung"_s, u"Selamat bergabung"_s},
        {u"tidak_dilanjutkan"_s, u"Tidak dilanjutkan"_s}};
    for (const auto &[key, label] : builtIn)
        list << QVariantMap{{u"key"_s, key}, {u"label"_s, label}};
    return list;
}

bool NotifySheetState::emailEnabled() const
{
    const core::Json *meta = CareersMeta::instance().meta();
    // Needs a JSON boolean true: a number 1 or a text "true" compares unequal and leaves e-mail
    // off.
    return meta &&
           core::memberOf(core::memberOf(*meta, "integrations"), "smtp") == core::Json(true);
}

QString NotifySheetState::suggest(const QString &stage)
{
    if (stage == u"interview"_s)
        return u"undangan_interview"_s;
    if (stage == u"penawaran"_s)
        return u"penawaran"_s;
    if (stage == u"diterima"_s)
        return u"selamat_bergabung"_s;
    if (stage == u"ditolak"_s)
        return u"tidak_dilanjutkan"_s;
    // Any other stage, an empty one included, falls back to the receipt message.
    return u"lamaran_diterima"_s;
}

void NotifySheetState::start()
{
    m_tpl = suggest(m_stage);
    loadPreview();
}

void NotifySheetState::choose(const QString &key)
{
    m_tpl = key;
    loadPreview();
}

void NotifySheetState::loadPreview()
{
    fetchPreview(m_tpl, ++m_generation);
}

// Key and generation come by value because the coroutine outlives the call that started it.
QCoro::Task<> NotifySheetState::fetchPreview(QString key, int generation)
{
    const QPointer<NotifySheetState> self(this);
    m_previewing = true;
    m_error.clear();
    Q_EMIT changed();
    const QString id = m_id;
    try {
        const core::Json answer =
            co_await CareersAdminApi::instance().notify(id, u"preview"_s, key);
        // Two quick choices make generations 1 and 2; when answer 1 arrives it finds 2 and leaves.
        // It must not clear the previewing flag, which by then belongs to request 2.
        if (!self || generation != m_generation)
            co_return;
        m_hasPreview = true;
        m_subject = textAt(answer, "subject");
        m_body = textAt(answer, "body");
        m_waNumber = textAt(answer, "wa_number");
    } catch (const std::exception &error) {
        if (!self || generation != m_generation)
            co_return;
        m_error = core::friendlyError(error);
    }
    m_previewing = false;
    Q_EMIT changed();
}

void NotifySheetState::send(const QString &channel)
{
    if (m_sending || m_previewing)
        return;
    runSend(channel);
}

QCoro::Task<> NotifySheetState::runSend(QString channel)
{
    const QPointer<NotifySheetState> self(this);
    m_sending = true;
    Q_EMIT changed();
    const QString id = m_id;
    // Copied before the wait, so a template chosen meanwhile does not alter this request.
    const QString key = m_tpl;
    const CareersShell &shell = CareersShell::instance();
    try {
        const core::Json answer = co_await CareersAdminApi::instance().notify(id, channel, key);
        if (!self)
            co_return;
        if (channel == u"whatsapp"_s) {
            const QString link = textAt(answer, "wa_url");
            if (link.isEmpty()) {
                // Without a link nothing was handed over: the sheet stays open and control falls
                // to the common end, which releases the sending flag.
                shell.showToast(u"Nomor WhatsApp kandidat tidak valid"_s, true);
            } else {
                (void)core::openExternal(link);
                m_sending = false;
                Q_EMIT sent();
                co_return;
            }
        } else {
            shell.showToast(u"Email dimasukkan ke antrean kirim"_s);
            m_sending = false;
            Q_EMIT sent();
            co_return;
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        shell.showToast(core::friendlyError(error), true);
    }
    m_sending = false;
    Q_EMIT changed();
}

} // namespace velto::careers
