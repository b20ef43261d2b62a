/*
 * Loads the user's documents, as a list or one at a time, and derives the properties of both
 * screens from the stored JSON on each read. Both loads follow one path: open the load slot, emit
 * changed(), fetch once the session is known, and let settleLoad() store the result through apply.
 * Whose turn it is depends on the session's user id as well as on the record, hence the session
 * comes before the documents. After a signature the detail state loads again and reports a fully
 * signed document.
 */
#include "features/center/letters/my_documents_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_variant.h"
#include "core/router/route_table.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/my_documents.h"

#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

// The Center user must be known before "me" can be read.
QCoro::Task<> ensureSession(CenterApi &api)
{
    // The session is loaded only when there is none yet. Its result is dropped here because myId()
    // reads it from the api later.
    if (!api.session())
        (void)co_await api.loadSession();
}

// The user's documents, once the session is known.
QCoro::Task<std::vector<Json>> myDocumentsList(CenterApi *api)
{
    co_await ensureSession(*api);
    co_return co_await api->list(u"/me/documents"_s);
}

// One of them; the id is one path segment, whatever it holds.
QCoro::Task<Json> myDocumentFetch(CenterApi *api, QString id)
{
    // The id is taken by value: this coroutine can be suspended while setDocumentId() changes the
    // state's own m_id.
    co_await ensureSession(*api);
    co_return co_await api->obj(u"/me/documents/"_s + core::pathSegment(id));
}

QString myId(const CenterApi &api)
{
    // Without a session the id is empty, which needsMySignature() answers with false, so every
    // document then counts among the others.
    const auto session = api.session();
    return session ? session->id() : QString();
}

QVariantList cards(const std::vector<Json> &docs, bool highlight)
{
    QVariantList out;
    for (const Json &doc : docs)
        out << docCard(doc, highlight);
    return out;
}

} // namespace

MyDocumentsState::MyDocumentsState(QObject *parent)
    : MyDocumentsState(CenterApi::instance(), parent)
{}

MyDocumentsState::MyDocumentsState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

QString MyDocumentsState::me() const
{
    return myId(m_api);
}

QVariantList MyDocumentsState::waiting() const
{
    // waiting(), others() and waitingTitle() each split the list anew by the same rule, so the
    // count in the title matches the cards.
    return m_docs ? cards(splitMyDocuments(*m_docs, me()).first, true) : QVariantList();
}

QVariantList MyDocumentsState::others() const
{
    return m_docs ? cards(splitMyDocuments(*m_docs, me()).second, false) : QVariantList();
}

QString MyDocumentsState::waitingTitle() const
{
    // With two waiting documents the title ends in " · 2"; with none, or before the first load, it
    // carries no number.
    const auto count = m_docs ? splitMyDocuments(*m_docs, me()).first.size() : 0;
    return count == 0 ? u"Perlu ditandatangani"_s
                      : u"Perlu ditandatangani · "_s + QString::number(count);
}

QString MyDocumentsState::documentIdOf(const QString &location)
{
    // The path is split while still encoded and the id decoded afterwards. "/documents/mine/a%2Fb"
    // thus gives three segments and the id "a/b"; decoding first would cut the id at its slash.
    const QStringList segments =
        QUrl(location).path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    // "/documents/mine" has only two segments and gives an empty id. Segments after the third are
    // ignored.
    if (segments.size() < 3 || segments[0] != u"documents"_s || segments[1] != u"mine"_s)
        return {};
    return QUrl::fromPercentEncoding(segments[2].toUtf8());
}

QString MyDocumentsState::documentLocation(const QString &id)
{
    return u"/documents/mine/"_s + core::pathSegment(id);
}

void MyDocumentsState::reload()
{
    core::detach(load(), lcLetters(), "my documents");
}

QCoro::Task<> MyDocumentsState::load()
{
    // The slot is opened before changed() goes out, since the loading and failure getters read
    // from it. The generation goes to settleLoad() to tie the result to this load. m_docs is not
    // cleared, so the former cards stay readable during a reload.
    const int generation = m_load.begin();
    Q_EMIT changed();
    auto request = myDocumentsList(&m_api);
    const auto apply = [this](std::vector<Json> rows) { m_docs = std::move(rows); };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply, failureMap);
}

MyDocumentDetailState::MyDocumentDetailState(QObject *parent)
    : MyDocumentDetailState(CenterApi::instance(), parent)
{}

MyDocumentDetailState::MyDocumentDetailState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

void MyDocumentDetailState::setDocumentId(const QString &id)
{
    // Setting the same id again keeps the loaded record. A new id drops it, so the old document is
    // not shown under the new id, but starts no load: the caller has to call reload().
    if (id == m_id)
        return;
    m_id = id;
    m_doc.reset();
    Q_EMIT changed();
}

QVariantMap MyDocumentDetailState::view() const
{
    // Until a record is there, the title is the only key; readers must cope with the others being
    // absent.
    if (!m_doc)
        return {{u"title"_s, u"Dokumen"_s}};
    // The card is built without highlight, so the head shows the document's status even on the
    // user's turn, which canSign() reports separately.
    const QVariantMap card = docCard(*m_doc, false);
    return {{u"title"_s, card.value(u"title"_s)},
            {u"meta"_s, card.value(u"meta"_s)},
            {u"chip"_s, card.value(u"chip"_s)},
            {u"tone"_s, card.value(u"tone"_s)},
            {u"signed"_s, textOf(*m_doc, "status") == u"signed"_s},
            {u"pdfLabel"_s, u"Lihat PDF · versi "_s + textOf(*m_doc, "current_version", u"1"_s)},
            {u"sha256"_s, textOf(*m_doc, "current_pdf_sha256")},
            {u"verificationUrl"_s, textOf(*m_doc, "verification_url")},
            {u"signers"_s, docSigners(*m_doc, myId(m_api))}};
}

QVariantMap MyDocumentDetailState::record() const
{
    return m_doc ? core::toVariant(*m_doc).toMap() : QVariantMap();
}

bool MyDocumentDetailState::canSign() const
{
    return m_doc && needsMySignature(*m_doc, myId(m_api));
}

void MyDocumentDetailState::reload()
{
    core::detach(load(), lcLetters(), "my document");
}

QCoro::Task<> MyDocumentDetailState::load()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    auto request = myDocumentFetch(&m_api, m_id);
    const auto apply = [this](Json doc) { m_doc = std::move(doc); };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply, failureMap);
}

void MyDocumentDetailState::signingDone()
{
    core::detach(afterSigning(), lcLetters(), "my document after signing");
}

QCoro::Task<> MyDocumentDetailState::afterSigning()
{
    // The object can be destroyed while load() is awaited. The guard must therefore be tested
    // first in the condition below, as m_doc is reached through this.
    QPointer<MyDocumentDetailState> self(this);
    co_await load();
    // When other signers still have to sign, the status is not yet "signed" and signedAll() is not
    // sent.
    if (self && m_doc && textOf(*m_doc, "status") == u"signed"_s)
        Q_EMIT signedAll();
}

QString MyDocumentDetailState::personalDocumentsLocation()
{
    return core::RouteTable::location(u"/personal-data"_s, {{u"tab"_s, u"dokumen"_s}});
}

void MyDocumentDetailState::openPersonalDocuments()
{
    (void)navigate(personalDocumentsLocation());
}

} // namespace velto::center::letters

#include "moc_my_documents_state.cpp"
