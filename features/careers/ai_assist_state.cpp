/*
 * Sends a posting and the recruiter's notes to the AI and keeps the answer as editable texts,
 * grouped into parts that can be ticked. setContext() clears the former answer and sets the ticks,
 * generate() fills the texts, and chosen() hands back the ticked ones. Each request carries a
 * generation number; setContext(), dismiss() and a new request raise it, which makes older answers
 * void.
 */
#include "features/careers/ai_assist_state.h"

#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/careers/careers_api.h"
#include "features/careers/job_editor_state.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

using core::Json;

// One tick can cover several texts: key indexes m_selected, while the names in fields index
// m_texts.
struct AiPart
{
    QString key;
    QString label;
    QStringList fields;
    int lines;
};

const QList<AiPart> &aiParts()
{
    static const QList<AiPart> parts{
        {u"title"_s, u"Judul"_s, {u"title"_s}, 1},
        {u"summary"_s, u"Ringkasan"_s, {u"summary"_s}, 3},
        {u"responsibilities"_s, u"Tanggung jawab"_s, {u"responsibilities"_s}, 5},
        {u"requirements"_s, u"Kualifikasi"_s, {u"requirements"_s}, 5},
        {u"benefits"_s, u"Benefit"_s, {u"benefits"_s}, 5},
        {u"seo"_s, u"SEO"_s, {u"seo_title"_s, u"seo_description"_s}, 1}};
    return parts;
}

} // namespace

AiAssistState::AiAssistState(QObject *parent) : QObject(parent)
{
    dismiss();
}

void AiAssistState::start(JobEditorState *editor)
{
    // Without an editor the request body starts as an empty object, to which runGenerate() adds
    // the notes.
    setContext(editor ? editor->aiContext() : Json::object());
}

void AiAssistState::setContext(Json context)
{
    m_context = std::move(context);
    m_notes.clear();
    m_error.clear();
    m_hasResult = false;
    m_busy = false;
    m_warnings.clear();
    m_texts.clear();
    m_selected.clear();
    // The title starts unticked, so chosen() leaves the posting's own title out until the user
    // ticks that part.
    for (const AiPart &part : aiParts())
        m_selected.insert(part.key, part.key != u"title"_s);
    ++m_generation;
    ++m_revision;
    Q_EMIT revisionChanged();
    Q_EMIT changed();
}

void AiAssistState::dismiss()
{
    ++m_generation;
    m_busy = false;
}

QString AiAssistState::buttonLabel() const
{
    if (m_busy)
        return u"Menulis…"_s;
    return m_hasResult ? u"Buat ulang"_s : u"Buat draf"_s;
}

QVariantList AiAssistState::parts() const
{
    QVariantList out;
    for (const AiPart &part : aiParts()) {
        QVariantList fields;
        // The SEO part has one line per field except its description, which gets two.
        for (const QString &field : part.fields)
            fields << QVariantMap{{u"key"_s, field},
                                  {u"lines"_s, field == u"seo_description"_s ? 2 : part.lines}};
        out << QVariantMap{{u"key"_s, part.key},
                           {u"label"_s, part.label},
                           {u"selected"_s, m_selected.value(part.key)},
                           {u"fields"_s, fields}};
    }
    return out;
}

void AiAssistState::setSelected(const QString &part, bool selected)
{
    m_selected.insert(part, selected);
    Q_EMIT changed();
}

QString AiAssistState::text(const QString &field) const
{
    return m_texts.value(field);
}

void AiAssistState::setText(const QString &field, const QString &text)
{
    // The revision stays as it is, since it marks texts replaced by setContext() or an answer, not
    // typed ones.
    m_texts.insert(field, text);
}

QVariantMap AiAssistState::chosen() const
{
    QVariantMap out;
    for (const AiPart &part : aiParts()) {
        if (!m_selected.value(part.key))
            continue;
        for (const QString &field : part.fields)
            out.insert(field, m_texts.value(field));
    }
    return out;
}

void AiAssistState::generate()
{
    // One request at a time; dismiss() frees the flag, so a reopened sheet need not wait for the
    // dropped answer.
    if (m_busy)
        return;
    runGenerate(++m_generation);
}

QCoro::Task<> AiAssistState::runGenerate(int generation)
{
    const QPointer<AiAssistState> self(this);
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    Json body = m_context;
    body["notes"] = core::utf8(m_notes.trimmed());
    try {
        const Json answer = co_await CareersAdminApi::instance().aiJobCopy(std::move(body));
        // A void request leaves m_busy alone: it was cleared by whoever raised the generation, or
        // now belongs to a newer request.
        if (!self || generation != m_generation)
            co_return;
        const Json &fields = core::memberOf(answer, "fields");
        m_texts.clear();
        // The title is read from the top level of the answer, the other texts from its "fields"
        // object; a missing text becomes empty.
        m_texts.insert(u"title"_s, core::memberText(answer, "title").value_or(QString()));
        for (const char *key : {"summary", "responsibilities", "requirements", "benefits",
                                "seo_title", "seo_description"})
            m_texts.insert(QString::fromLatin1(key),
                           core::memberText(fields, key).value_or(QString()));
        m_warnings.clear();
        const Json &warnings = core::memberOf(answer, "warnings");
        if (warnings.is_array())
            for (const Json &w : warnings)
                m_warnings << core::textOf(w) + u" — sunting sebelum dipakai"_s;
        m_hasResult = true;
        ++m_revision;
        Q_EMIT revisionChanged();
    } catch (const std::exception &failure) {
        if (!self || generation != m_generation)
            co_return;
        m_error = core::friendlyError(failure);
    }
    m_busy = false;
    Q_EMIT changed();
}

} // namespace velto::careers
