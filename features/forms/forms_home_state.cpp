/*
 * Holds the state behind the forms home: the templates and the creation of a form, one list of
 * forms as ready-made cards, and the sharing of a form's link. Invokable methods start a coroutine
 * through core::detach and return at once; results come back as signals and changed properties.
 * These objects can be destroyed while a request is running, so the coroutines hold a QPointer to
 * their owner and test it after a wait before touching members. The model types are turned into
 * plain variant maps here, which the views can read.
 */
#include "features/forms/forms_home_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/platform/app_files.h"
#include "features/forms/forms_api.h"
#include "features/forms/forms_log.h"
#include "features/forms/forms_routes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::forms {

namespace {

// Shown when a failure is not an ApiException and so brings no message of its own for the user.
const QString kHomeGeneric = u"Terjadi kesalahan. Coba lagi."_s;

// A tone's number is its position in this list, so the order has to follow the kit's numbering:
// "warn" gives 2. indexOf returns -1 for an unknown word, which max turns into 0, "neutral".
int toneNumber(const QString &tone)
{
    static const QStringList tones{u"neutral"_s, u"ok"_s, u"warn"_s, u"bad"_s, u"info"_s};
    return std::max<int>(0, int(tones.indexOf(tone)));
}

QVariantMap fact(const QString &icon, const QString &text)
{
    return {{u"icon"_s, icon}, {u"text"_s, text}};
}

} // namespace

QVariantMap pillView(const StatusPillView &pill)
{
    return {{u"text"_s, pill.text}, {u"tone"_s, toneNumber(pill.tone)}};
}

FormsHomeState::FormsHomeState(QObject *parent) : QObject(parent) {}

// A missing meta and a meta without templates end the same way, with the single blank tile, so the
// view has something to create from. The blank flag goes by the id, so it is also set for a
// "blank" template the server sends.
QVariantList FormsHomeState::templateTiles(const std::optional<FormsMeta> &meta)
{
    QList<FormTemplate> list = meta ? meta->templates : QList<FormTemplate>();
    if (list.isEmpty())
        list.append({u"blank"_s, u"Formulir kosong"_s, u"Mulai dari nol"_s, u"add"_s});
    QVariantList out;
    for (const FormTemplate &t : list)
        out.append(QVariantMap{{u"id"_s, t.id},
                               {u"name"_s, t.name},
                               {u"description"_s, t.description},
                               {u"icon"_s, t.iconData()},
                               {u"blank"_s, t.id == u"blank"}});
    return out;
}

QVariantList FormsHomeState::templates() const
{
    return templateTiles(m_meta);
}

void FormsHomeState::load(bool fallback)
{
    core::detach(fetch(fallback), lcForms(), "forms meta");
}

// loaded is emitted after a failure too, so it means that the attempt is over, not that it
// succeeded. changed goes first, so a handler of loaded already finds the new values published.
QCoro::Task<> FormsHomeState::fetch(bool fallback)
{
    QPointer<FormsHomeState> self(this);
    try {
        FormsMeta meta = co_await FormsApi::instance().meta();
        if (!self)
            co_return;
        m_meta = std::move(meta);
    } catch (...) {
        if (!self)
            co_return;
        // Without fallback m_meta stays as it was, so a failed second load keeps the meta of the
        // first.
        if (fallback)
            m_meta = FormsMeta{};
    }
    Q_EMIT changed();
    Q_EMIT loaded();
}

// A second tap while a creation is running is dropped, which keeps one double tap from making two
// forms. make runs up to its first wait inside this call, so m_creating is already set when create
// returns.
void FormsHomeState::create(const QString &templateId)
{
    if (m_creating)
        return;
    core::detach(make(templateId), lcForms(), "create form");
}

// Ends in exactly one of created or failed while the object lives. m_creating is cleared before
// either is emitted, so a handler may start another creation at once.
QCoro::Task<> FormsHomeState::make(QString templateId)
{
    QPointer<FormsHomeState> self(this);
    m_creating = true;
    Q_EMIT changed();
    try {
        const FormDoc doc = co_await FormsApi::instance().create(templateId);
        if (!self)
            co_return;
        m_creating = false;
        Q_EMIT changed();
        // Without an id there is no builder location to open, so an answer of this kind counts as
        // a failure, though without a toast.
        if (doc.id.isEmpty()) {
            Q_EMIT failed();
            co_return;
        }
        Q_EMIT created(FormsRoutes::editLocation(doc.id));
        co_return;
    } catch (const core::ApiException &e) {
        if (self)
            Q_EMIT self->toast(e.message(), true);
    } catch (...) {
        if (self)
            Q_EMIT self->toast(kHomeGeneric, true);
    }
    // Both catch branches come through here. self is tested again because a handler of toast may
    // have destroyed this object.
    if (!self)
        co_return;
    m_creating = false;
    Q_EMIT changed();
    Q_EMIT failed();
}

// A counter and not a flag: each raise gives a new value, so bindings on it fire every time
// without anyone resetting it.
void FormsHomeState::raiseRefresh()
{
    ++m_refresh;
    Q_EMIT refreshChanged();
}

FormsListState::FormsListState(QObject *parent) : QObject(parent) {}

// Only records the choice; the caller follows with reload to get the matching list.
void FormsListState::setInbox(bool inbox)
{
    if (inbox == m_inbox)
        return;
    m_inbox = inbox;
    Q_EMIT changed();
}

void FormsListState::reload()
{
    core::detach(fetch(), lcForms(), "forms list");
}

// Each call takes a new turn, and a reply counts only if its turn is still the latest. With two
// quick reloads the first holds 1 and the second 2; when the first reply comes in late, 1 != 2 and
// it is dropped. The catch branches test the same, so an outdated failure cannot cover a newer
// result.
QCoro::Task<> FormsListState::fetch()
{
    QPointer<FormsListState> self(this);
    const int turn = ++m_turn;
    try {
        QCoro::Task<QList<FormListItem>> task =
            m_inbox ? FormsApi::instance().inbox() : FormsApi::instance().mine();
        const QList<FormListItem> items = co_await std::move(task);
        if (!self || turn != m_turn)
            co_return;
        QVariantList cards;
        for (const FormListItem &item : items)
            cards.append(cardOf(item, m_inbox));
        // Set for an empty list as well, which makes loaded() true: that is how a view tells "no
        // forms" from "not read yet". A failure leaves the cards alone, so earlier ones stay
        // beside the error text.
        m_cards = cards;
        m_error.clear();
    } catch (const core::ApiException &e) {
        if (!self || turn != m_turn)
            co_return;
        m_error = e.message();
    } catch (...) {
        if (!self || turn != m_turn)
            co_return;
        m_error = kHomeGeneric;
    }
    Q_EMIT changed();
}

// An inbox card tells who sent the form and whether the user has filled it in; an own card tells
// its access, its response count and its status. An own public form with 12 responses, no closing
// date and the role "editor" gets the facts "Publik", "12 respons" and "Kolaborasi".
QVariantMap FormsListState::cardOf(const FormListItem &item, bool inbox)
{
    QVariantList facts;
    if (inbox)
        facts.append(fact(u"person"_s, item.owner.name));
    else
        facts.append(fact(item.access == u"public" ? u"public"_s : u"badge"_s,
                          item.access == u"public" ? u"Publik"_s : u"VELTO ID"_s));
    if (!inbox)
        facts.append(fact(u"bar_chart"_s, QString::number(item.responseCount) + u" respons"_s));
    if (item.closesAt)
        facts.append(fact(u"event_busy"_s, u"Tutup "_s + core::formatDate(*item.closesAt, true)));
    if (!inbox && item.role == u"editor")
        facts.append(fact(u"group"_s, u"Kolaborasi"_s));
    const StatusPillView pill =
        inbox ? (item.submittedAt ? StatusPillView{u"Sudah diisi"_s, u"ok"_s}
                                  : StatusPillView{u"Belum diisi"_s, u"warn"_s})
              : formStatusPill(item.status, item.availability);
    // An inbox form is opened for filling by its slug, an own form for editing by its id.
    // responsesLocation is filled in either way, so the view goes by showResponses to decide
    // whether to offer it.
    return {{u"id"_s, item.id},
            {u"title"_s, item.title},
            {u"description"_s, item.description},
            {u"accent"_s, formThemeColor(item.theme)},
            {u"pill"_s, pillView(pill)},
            {u"facts"_s, facts},
            {u"showResponses"_s, !inbox && item.responseCount > 0},
            {u"location"_s,
             inbox ? FormsRoutes::fillLocation(item.slug) : FormsRoutes::editLocation(item.id)},
            {u"responsesLocation"_s, FormsRoutes::responsesLocation(item.id)}};
}

FormShareState::FormShareState(QObject *parent) : QObject(parent) {}

QString FormShareState::note(bool isPublic)
{
    return isPublic ? u"Siapa saja yang punya tautan bisa mengisi (tanpa login)."_s
                    : u"Hanya akun VELTO ID sesuai audiens yang bisa mengisi."_s;
}

void FormShareState::copy(const QString &link)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(link);
    Q_EMIT toast(u"Tautan disalin"_s, false);
}

void FormShareState::share(const QString &title, const QString &link)
{
    // The lambda captures nothing on purpose: its closure is gone when share returns, while the
    // coroutine may still be waiting. Parameters are copied into the coroutine and live as long as
    // it does.
    auto run = [](QPointer<FormShareState> self, QString title, QString link) -> QCoro::Task<> {
        const QString text = title + u'\n' + link;
        // The desktop has no share sheet: the text becomes a file whose folder is shown, to be
        // attached or sent from there; where the folder cannot be shown the text is copied, and
        // the toast says so.
        QCoro::Task<core::AppFiles::Told> sharing =
            core::AppFiles::shareTextTold(text, u"Tautan formulir.txt"_s, title);
        const core::AppFiles::Told told = co_await std::move(sharing);
        // An empty note means there is nothing to tell. If the object is gone by now the sharing
        // has still run; only the toast is left out.
        if (self && !told.note.isEmpty())
            Q_EMIT self->toast(told.note, told.failed());
    };
    core::detach(run(QPointer<FormShareState>(this), title, link), lcForms(), "share link");
}

} // namespace velto::forms

#include "moc_forms_home_state.cpp"
