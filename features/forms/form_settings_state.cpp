/*
 * Backs the form settings page with a working copy of a form's settings, which the controls change
 * in memory and which goes to the server as one update on save. Setting the builder starts the
 * page: the form is copied, then the list of possible audiences is fetched in the background. The
 * audience chosen here is kept apart from the copied settings until the save body is built, and
 * the free-text fields are handed in only then. Collaborator changes skip the working copy and go
 * out at once. Network work runs in detached coroutines that hold a guarded pointer to the object
 * and check it after waiting, since the page may close meanwhile.
 */
#include "features/forms/form_settings_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/forms/form_builder_state.h"
#include "features/forms/forms_api.h"
#include "features/forms/forms_log.h"

#include <QFileInfo>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::forms {

namespace {

const QString kSettingsGeneric = u"Terjadi kesalahan. Coba lagi."_s;
// Shown when the form has no audience, when its audience has an empty label, and after the
// audience is reset to everyone.
const QString kEveryone = u"Semua pengguna VELTO ID"_s;

} // namespace

FormSettingsState::FormSettingsState(QObject *parent) : QObject(parent) {}

// The builder's form is read once, here. With a null builder or one without a form, start() isn't
// called, so started is not emitted and the texts stay as they were.
void FormSettingsState::setBuilder(FormBuilderState *builder)
{
    m_builder = builder;
    if (builder && builder->form())
        start(*builder->form());
}

void FormSettingsState::start(const FormDoc &doc)
{
    m_doc = doc;
    // The settings are copied through their JSON form with the audience nulled out; the typed
    // audience is then assigned directly, label included, rather than passing through JSON.
    Json copy = doc.settings.toJson();
    copy["audience"] = nullptr;
    m_s = FSettings::fromJson(copy);
    m_s.audience = doc.settings.audience;
    m_audienceLabel = doc.settings.audience && !doc.settings.audience->label.isEmpty()
                          ? doc.settings.audience->label
                          : kEveryone;
    // The text fields are bound to started and the controls to changed, so both are needed here.
    // Later edits emit only changed, which keeps them from resetting text the user is typing.
    Q_EMIT started();
    Q_EMIT changed();
    core::detach(loadContext(), lcForms(), "engage context");
}

QCoro::Task<> FormSettingsState::loadContext()
{
    QPointer<FormSettingsState> self(this);
    try {
        engage::EngageContext context = co_await engage::EngageApi::instance().context();
        // The object can be destroyed while the request is pending; members may be touched only
        // after this check.
        if (!self)
            co_return;
        m_context = std::move(context);
        Q_EMIT changed();
    } catch (...) {
        // Without the context the picker offers only its chat-group chip.
    }
}

// Flattens the working copy into what the controls bind to. The notes under the switches are
// derived here from the access and e-mail modes, so a mode change updates them through changed.
QVariantMap FormSettingsState::settings() const
{
    const auto when = [](const std::optional<QString> &v) {
        return v ? core::formatDate(*v, true) : u"Tidak diatur"_s;
    };
    return {
        {u"access"_s, m_s.access},
        {u"isPublic"_s, m_s.access == u"public"},
        {u"accessNote"_s,
         m_s.access == u"public"
             ? u"Tanpa login, dengan verifikasi anti-spam & batas pengiriman. Cocok untuk pendaftaran & survei klien."_s
             : u"Pengisi masuk dengan VELTO ID. Nama akun tercatat di setiap respons."_s},
        {u"collectEmail"_s, m_s.collectEmail},
        {u"onePerEmail"_s, m_s.onePerEmail},
        {u"onePerEmailEnabled"_s, m_s.collectEmail == u"required"},
        {u"onePerEmailNote"_s, m_s.collectEmail == u"required"
                                   ? u"Email yang sama tidak bisa mengirim dua kali"_s
                                   : u"Aktifkan \"Email wajib\" terlebih dahulu"_s},
        {u"onePerUser"_s, m_s.onePerUser},
        {u"allowEdit"_s, m_s.allowEdit},
        {u"allowEditNote"_s, m_s.access == u"public"
                                 ? u"Responden mendapat tautan rahasia untuk mengubah jawaban"_s
                                 : u"Responden bisa membuka & mengubah jawabannya"_s},
        {u"opensAt"_s, when(m_s.opensAt)},
        {u"hasOpensAt"_s, m_s.opensAt.has_value()},
        {u"closesAt"_s, when(m_s.closesAt)},
        {u"hasClosesAt"_s, m_s.closesAt.has_value()},
        {u"notifyOwner"_s, m_s.notifyOwner},
        {u"theme"_s, m_s.theme},
        {u"headerImage"_s,
         m_s.headerImage ? FormsApi::assetUrl(FormsApi::segment(*m_s.headerImage)) : QString()},
        {u"showProgress"_s, m_s.showProgress}};
}

QVariantMap FormSettingsState::texts() const
{
    return {{u"confirm"_s, m_s.confirmationMessage},
            {u"pdp"_s, m_s.pdpNotice},
            {u"limit"_s, m_s.responseLimit ? QString::number(*m_s.responseLimit) : QString()},
            {u"slug"_s, m_doc.slug}};
}

// Only the host of the web origin is used, without scheme or port, followed by the fixed path in
// front of the slug.
QString FormSettingsState::slugPrefix()
{
    return QUrl(FormsApi::webOrigin()).host() + u"/f/"_s;
}

// An audience chosen on this page wins over the stored one. An empty string means everyone,
// whether chosen here or because the form has no audience.
QString FormSettingsState::audienceType() const
{
    if (m_audienceChanged)
        return m_audience ? engage::jstr(engage::at(*m_audience, "type")) : QString();
    return m_s.audience ? m_s.audience->type : QString();
}

QVariantList FormSettingsState::people() const
{
    QVariantList out;
    for (const engage::EPerson &p : m_people)
        out.append(p.toVariant());
    return out;
}

QString FormSettingsState::peopleChip() const
{
    return m_people.isEmpty() ? u"Orang tertentu…"_s
                              : u"Orang tertentu ("_s + QString::number(m_people.size()) + u")"_s;
}

QVariantList FormSettingsState::audienceOptions() const
{
    QVariantList out;
    // Empty until the context has arrived; loadContext() then emits changed and the options are
    // read again.
    if (!m_context)
        return out;
    bool staff = false;
    for (const engage::Audience &a : m_context->audiences) {
        staff = staff || a.type == u"project_staff";
        out.append(a.toVariant());
    }
    // Someone who may publish company-wide also gets the project staff option, but only if the
    // context didn't list it already, so it never appears twice because of this step.
    if (m_context->canPublishCompany && !staff) {
        engage::Audience a;
        a.type = u"project_staff"_s;
        a.label = u"Semua pegawai projek"_s;
        out.append(a.toVariant());
    }
    return out;
}

QVariantMap FormSettingsState::team() const
{
    QVariantList collaborators;
    // The owner and the current collaborators form the exclude list, which starts with the owner
    // even when there are no collaborators.
    QStringList exclude{m_doc.owner.sub};
    for (const engage::EPerson &p : m_doc.collaborators) {
        collaborators.append(p.toVariant());
        exclude.append(p.sub);
    }
    return {{u"owner"_s, m_doc.owner.toVariant()},
            {u"collaborators"_s, collaborators},
            {u"canManage"_s, m_doc.isOwner()},
            {u"exclude"_s, exclude}};
}

void FormSettingsState::setAccess(const QString &access)
{
    m_s.access = access;
    Q_EMIT changed();
}

// Returns the text instead of storing it, because the notice enters the working copy only in
// saveBody(). A notice with real content is returned unchanged, as is a blank one when access is
// not public.
QString FormSettingsState::noticeFor(const QString &access, const QString &current) const
{
    return access == u"public" && current.trimmed().isEmpty() ? defaultNotice() : current;
}

void FormSettingsState::setCollectEmail(const QString &value)
{
    m_s.collectEmail = value;
    // One response per e-mail requires a mandatory e-mail, so the flag drops with it. Switching
    // back to required leaves it off until it is turned on again.
    if (value != u"required")
        m_s.onePerEmail = false;
    Q_EMIT changed();
}

void FormSettingsState::setFlag(const QString &name, bool on)
{
    // Enforces the same rule as setCollectEmail(): turning this on while e-mail is not required
    // leaves it false. An unknown name changes no flag, though changed is still emitted.
    if (name == u"onePerEmail")
        m_s.onePerEmail = on && m_s.collectEmail == u"required";
    else if (name == u"onePerUser")
        m_s.onePerUser = on;
    else if (name == u"allowEdit")
        m_s.allowEdit = on;
    else if (name == u"notifyOwner")
        m_s.notifyOwner = on;
    else if (name == u"showProgress")
        m_s.showProgress = on;
    Q_EMIT changed();
}

void FormSettingsState::setMoment(const QString &which, const QDateTime &when)
{
    const std::optional<QString> text =
        when.isValid() ? std::optional(engage::utcInstant(when)) : std::nullopt;
    // Any name other than opensAt is treated as the closing time; pickStart() reads the names the
    // same way.
    if (which == u"opensAt")
        m_s.opensAt = text;
    else
        m_s.closesAt = text;
    Q_EMIT changed();
}

QDateTime FormSettingsState::pickStart(const QString &which) const
{
    const std::optional<QString> &stored = which == u"opensAt" ? m_s.opensAt : m_s.closesAt;
    // A moment that is unset or can't be parsed falls through to the same time tomorrow.
    if (const std::optional<QDateTime> t = engage::parseTime(stored))
        return *t;
    return QDateTime::currentDateTime().addDays(1);
}

QDateTime FormSettingsState::pickFirst() const
{
    return QDateTime::currentDateTime().addDays(-1);
}

void FormSettingsState::setTheme(const QString &key)
{
    m_s.theme = key;
    Q_EMIT changed();
}

void FormSettingsState::clearHeader()
{
    m_s.headerImage.reset();
    Q_EMIT changed();
}

void FormSettingsState::pickHeader()
{
    core::detach(header(), lcForms(), "header image");
}

// Picks an image, uploads it and puts the resulting asset into the working copy. The form itself
// refers to it only once the settings are saved.
QCoro::Task<> FormSettingsState::header()
{
    QPointer<FormSettingsState> self(this);
    core::FilePickRequest request;
    request.filters = {{u"Gambar"_s, core::FilePicker::imageExtensions()}};
    QCoro::Task<QStringList> picking = core::FilePicker::instance().pickFiles(std::move(request));
    const QStringList paths = co_await std::move(picking);
    if (!self || paths.isEmpty())
        co_return;
    const QFileInfo info(paths.first());
    // The limit is 5 × 1024 × 1024 bytes: a file of exactly 5242880 passes, one byte more is
    // refused before the upload starts.
    if (info.size() > 5242880) {
        Q_EMIT toast(u"Gambar maksimal 5 MB"_s, true);
        co_return;
    }
    try {
        QCoro::Task<QString> upload =
            FormsApi::instance().uploadAsset(m_doc.id, info.absoluteFilePath(), info.fileName());
        const QString asset = co_await std::move(upload);
        if (!self)
            co_return;
        if (asset.isEmpty()) {
            Q_EMIT toast(FormsApi::noAssetText(), true);
            co_return;
        }
        m_s.headerImage = asset;
        Q_EMIT changed();
    } catch (...) {
        if (self)
            self->failure(std::current_exception());
    }
}

QString FormSettingsState::defaultNotice()
{
    return u"Data yang Anda isi dikumpulkan oleh PT VELTO untuk keperluan yang dijelaskan pada formulir ini, disimpan secara aman, hanya diakses oleh pengelola formulir, dan tidak dibagikan kepada pihak lain tanpa dasar hukum, sesuai UU No. 27 Tahun 2022 tentang Pelindungan Data Pribadi. Anda dapat meminta akses, perbaikan, atau penghapusan data melalui pengelola formulir."_s;
}

// The audience setters end here. The flag separates "untouched" from "set to everyone", since both
// leave m_audience empty: only with the flag set do audienceType() and saveBody() look at
// m_audience.
void FormSettingsState::setAudience(std::optional<Json> audience, const QString &label)
{
    m_audienceChanged = true;
    m_audience = std::move(audience);
    m_audienceLabel = label;
    Q_EMIT changed();
}

void FormSettingsState::setAudienceAll()
{
    setAudience(std::nullopt, kEveryone);
}

void FormSettingsState::chooseAudience(const QVariantMap &map)
{
    const engage::Audience a = engage::Audience::fromVariant(map);
    Json audience = Json::object();
    // Only the type and, if present, the ref go into the JSON to be sent; the label is kept for
    // display.
    audience["type"] = core::utf8(a.type);
    if (a.ref)
        audience["ref"] = core::utf8(*a.ref);
    setAudience(std::move(audience), a.label);
}

void FormSettingsState::addPerson(const QVariantMap &person)
{
    const engage::EPerson p = engage::EPerson::fromJson(core::fromVariant(person));
    if (p.sub.isEmpty())
        return;
    // People are identified by sub, so picking someone twice changes nothing and emits no signal.
    for (const engage::EPerson &have : m_people)
        if (have.sub == p.sub)
            return;
    m_people.append(p);
    Json subs = Json::array();
    for (const engage::EPerson &q : m_people)
        subs.push_back(core::utf8(q.sub));
    // The list of subs is rebuilt whole on each change. The first person gives their name as the
    // label; a second turns it into "2 orang terpilih".
    setAudience(Json{{"type", "people"}, {"subs", subs}},
                m_people.size() == 1 ? p.name
                                     : QString::number(m_people.size()) + u" orang terpilih"_s);
}

void FormSettingsState::removePerson(const QString &sub)
{
    m_people.removeIf([&](const engage::EPerson &p) { return p.sub == sub; });
    // Removing the last person falls back to everyone instead of leaving a people audience with an
    // empty list.
    if (m_people.isEmpty()) {
        setAudienceAll();
        return;
    }
    Json subs = Json::array();
    for (const engage::EPerson &q : m_people)
        subs.push_back(core::utf8(q.sub));
    setAudience(Json{{"type", "people"}, {"subs", subs}},
                QString::number(m_people.size()) + u" orang terpilih"_s);
}

void FormSettingsState::addCollaborator(const QVariantMap &person)
{
    const QString sub = person.value(u"sub"_s).toString();
    if (!sub.isEmpty())
        core::detach(collaborator(sub, true), lcForms(), "add collaborator");
}

void FormSettingsState::removeCollaborator(const QString &sub)
{
    core::detach(collaborator(sub, false), lcForms(), "remove collaborator");
}

// Takes sub by value because the coroutine can outlive the caller's string. Only m_doc is
// replaced, so unsaved edits in the working settings survive a change of collaborators.
QCoro::Task<> FormSettingsState::collaborator(QString sub, bool add)
{
    QPointer<FormSettingsState> self(this);
    try {
        if (add) {
            FormDoc doc = co_await FormsApi::instance().addCollaborator(m_doc.id, sub);
            if (!self)
                co_return;
            m_doc = std::move(doc);
        } else {
            co_await FormsApi::instance().removeCollaborator(m_doc.id, sub);
            if (!self)
                co_return;
            // Adding returns the updated form, but removal yields none here, so the form is
            // fetched again to refresh the team.
            FormDoc doc = co_await FormsApi::instance().get(m_doc.id);
            if (!self)
                co_return;
            m_doc = std::move(doc);
        }
        Q_EMIT changed();
    } catch (...) {
        if (self)
            self->failure(std::current_exception());
    }
}

// Rethrows the stored exception to sort it by type: an API error shows its own message, anything
// else the generic text.
void FormSettingsState::failure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const core::ApiException &e) {
        Q_EMIT toast(e.message(), true);
    } catch (...) {
        Q_EMIT toast(kSettingsGeneric, true);
    }
}

// Checks the quota before touching the working copy, so a refused quota leaves it unchanged. A
// blank field means no limit, "12" gives 12, while "0" and "abc" are refused with a toast.
std::optional<Json> FormSettingsState::saveBody(const QString &limit, const QString &confirm,
                                                const QString &pdp, const QString &slug)
{
    std::optional<qint64> quota;
    if (!limit.trimmed().isEmpty()) {
        bool ok = false;
        const qint64 n = limit.trimmed().toLongLong(&ok);
        if (!ok || n < 1) {
            Q_EMIT toast(u"Kuota jawaban harus angka ≥ 1"_s, true);
            return std::nullopt;
        }
        quota = n;
    }
    // Trimming comes before the cut, so surrounding blanks don't use up the 2000 or 4000
    // characters.
    m_s.confirmationMessage = confirm.trimmed().left(2000);
    m_s.pdpNotice = pdp.trimmed().left(4000);
    m_s.responseLimit = quota;
    Json settings = m_s.toJson();
    // If the audience wasn't touched, the one from the working copy stays in the body. If it was
    // reset to everyone, an explicit null replaces it.
    if (m_audienceChanged)
        settings["audience"] = m_audience.value_or(Json());
    Json body = Json::object();
    body["settings"] = std::move(settings);
    // The slug is sent only when it differs after trimming: " abc " against a stored "abc" leaves
    // it out, while clearing the field sends an empty one.
    if (slug.trimmed() != m_doc.slug)
        body["slug"] = core::utf8(slug.trimmed());
    return body;
}

void FormSettingsState::save(const QString &limit, const QString &confirm, const QString &pdp,
                             const QString &slug)
{
    // A second press during a running save does nothing. send() sets the flag before its first
    // wait, and QCoro tasks start running at once, so it is already set when this method returns.
    if (m_saving)
        return;
    std::optional<Json> body = saveBody(limit, confirm, pdp, slug);
    if (!body)
        return;
    core::detach(send(std::move(*body)), lcForms(), "save settings");
}

QCoro::Task<> FormSettingsState::send(Json body)
{
    QPointer<FormSettingsState> self(this);
    m_saving = true;
    Q_EMIT changed();
    try {
        QCoro::Task<FormDoc> update = FormsApi::instance().update(m_doc.id, std::move(body));
        const FormDoc saved = co_await std::move(update);
        if (!self)
            co_return;
        m_saving = false;
        Q_EMIT toast(u"Pengaturan disimpan"_s, false);
        // The builder gets the saved form before closed is emitted, so whoever handles the closing
        // finds it up to date. The guarded pointer is null if the builder is gone.
        if (m_builder)
            m_builder->applySettings(saved);
        Q_EMIT closed(true);
        co_return;
    } catch (...) {
        if (self)
            self->failure(std::current_exception());
    }
    // Reached only after a failure, as success returns inside the try. Clearing the flag lets the
    // user save again with the edits still in place.
    if (!self)
        co_return;
    m_saving = false;
    Q_EMIT changed();
}

} // namespace velto::forms

#include "moc_form_settings_state.cpp"
