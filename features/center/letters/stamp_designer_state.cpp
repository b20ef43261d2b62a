/*
 * Edits one stamp design in memory and keeps a rendered preview in step with it. open() fills the
 * fields from a record or the defaults; the edit methods then change m_spec, emit changed() and,
 * apart from slide(), go through refresh(). That restarts a timer, whose timeout runs
 * fetchPreview() to post the design and store the picture. Coroutines hold a QPointer to the
 * object and test it after waiting, since the page may be gone by then. close() stops the
 * previews, and open() allows them again.
 */
#include "features/center/letters/stamp_designer_state.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/stamp_design.h"
#include "features/center/letters/stamp_placement.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

// A stamp's preview is a small picture; an answer past this is not one.
constexpr qint64 kMaxPreviewBytes = 8 * 1024 * 1024;

QString designerShape(const Json &spec)
{
    return textOf(spec, "shape");
}

} // namespace

StampDesignerState::StampDesignerState(QObject *parent)
    : StampDesignerState(CenterApi::instance(), parent)
{}

StampDesignerState::StampDesignerState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_previewTimer(core::Clock::instance().createTimer()),
      m_spec(stampdesign::defaultSpec())
{
    // The fetch runs detached, so nothing waits for it; it must handle its own failures and the
    // loss of this object.
    connect(m_previewTimer.get(), &core::ClockTimer::timeout, this,
            [this] { core::detach(fetchPreview(), lcLetters(), "stamp preview"); });
}

// The running fetch holds its own share of the token, so it can still read the cancellation after
// this object is gone.
StampDesignerState::~StampDesignerState()
{
    if (m_previewCancel)
        m_previewCancel->cancel();
}

QVariantMap StampDesignerState::stamp() const
{
    return m_stamp ? core::toVariant(*m_stamp).toMap() : QVariantMap();
}

// An empty map means a new stamp. Every call opens the designer afresh, even with the same record,
// and drops unsaved edits.
void StampDesignerState::setStamp(const QVariantMap &stamp)
{
    open(stamp.isEmpty() ? std::nullopt : std::optional(core::fromVariant(QVariant(stamp))));
}

void StampDesignerState::open(std::optional<Json> stamp)
{
    m_stamp = std::move(stamp);
    // A new stamp reads from an empty object, so the same lines below yield the defaults.
    const Json record = m_stamp.value_or(Json::object());
    m_spec = stampdesign::specOver(record.value("spec", Json()));
    m_name = textOf(record, "name", u"Cap Perusahaan"_s);
    m_unit = textOf(record, "owner_unit", u"Direksi"_s);
    // Only a new stamp starts with the admin role; an existing stamp without roles stays without
    // them.
    m_roles.clear();
    if (m_stamp) {
        for (const Json &slug : record.value("allowed_role_slugs", Json::array()))
            m_roles << fmt::s(slug);
    } else {
        m_roles << u"admin"_s;
    }
    // Must be cleared before refresh(), which schedules nothing while the designer is closed.
    m_closed = false;
    Q_EMIT changed();
    Q_EMIT rolesChanged();
    core::detach(loadOptions(), lcLetters(), "stamp options");
    refresh();
}

QVariantMap StampDesignerState::spec() const
{
    return core::toVariant(m_spec).toMap();
}

// The name is not part of the design, so a change asks for no preview; the same holds for the
// unit.
void StampDesignerState::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT changed();
}

void StampDesignerState::setUnit(const QString &unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    Q_EMIT changed();
}

// Built from the roles the server offered. A role the stamp holds but the server did not list has
// no row here, yet it stays in m_roles and is sent with the save.
QVariantList StampDesignerState::roleOptions() const
{
    QVariantList out;
    for (const Json &role : m_roleOptions) {
        const QString slug = textOf(role, "slug");
        // Only a literal true counts as having the permission; a missing or null member gets the
        // hint.
        out << QVariantMap{{u"slug"_s, slug},
                           {u"name"_s, textOf(role, "name", slug)},
                           {u"subtitle"_s, role.value("has_stamp_use", Json()) == Json(true)
                                               ? QString()
                                               : u"Peran belum memiliki izin stamp_use"_s},
                           {u"ticked"_s, m_roles.contains(slug)}};
    }
    return out;
}

QVariantMap StampDesignerState::sliders() const
{
    return stampdesign::sliders(m_spec);
}

QVariantMap StampDesignerState::centerField() const
{
    return stampdesign::centerField(m_spec);
}

QVariantMap StampDesignerState::choices()
{
    return stampdesign::choices();
}

// The whole picture is encoded into the text on each read, so no file or second request is needed
// to show it.
QString StampDesignerState::previewSource() const
{
    if (m_previewBytes.isEmpty())
        return {};
    return u"data:image/png;base64,"_s + QString::fromLatin1(m_previewBytes.toBase64());
}

// Read from the design and not from the picture, so the shown stamp turns while the slider still
// moves.
double StampDesignerState::previewRotation() const
{
    return stamps::num(m_spec.value("rotation", Json()));
}

bool StampDesignerState::previewScheduled() const
{
    return m_previewTimer->isActive();
}

// The caller gets back what was stored, which may be shorter than what was typed.
QString StampDesignerState::edit(const QString &key, const QString &text)
{
    const QString kept = stampdesign::keptText(m_spec, key, text);
    update({{key.toStdString(), kept.toStdString()}});
    return kept;
}

void StampDesignerState::choose(const QString &key, const QVariant &value)
{
    // The design's own member shapes what the view hands back: a real stays a real.
    const std::string member = key.toStdString();
    update({{member, core::fromVariant(value, core::memberOf(m_spec, member.c_str()))}});
}

void StampDesignerState::setShape(const QString &shape)
{
    // A scanned stamp keeps its shape. Choosing the current shape again is ignored, as it would
    // reset the size set with the sliders.
    if (designerShape(m_spec) == u"upload"_s || shape == designerShape(m_spec))
        return;
    m_spec = stampdesign::withShape(std::move(m_spec), shape);
    Q_EMIT changed();
    refresh();
}

// Takes slider keys only and ignores others. A rotation of 40 is stored as 25, the end of its
// range.
void StampDesignerState::slide(const QString &key, double value)
{
    double from = 0;
    double to = 0;
    if (!stampdesign::sliderRange(key, &from, &to))
        return;
    m_spec[key.toStdString()] = std::clamp(value, from, to);
    Q_EMIT changed();
}

void StampDesignerState::slideDone()
{
    refresh();
}

// Ticking adds a slug once, and unticking removes every copy, including doubles that came with the
// record. The design is untouched, so no preview is due.
void StampDesignerState::setRole(const QString &slug, bool ticked)
{
    if (ticked) {
        if (!m_roles.contains(slug))
            m_roles << slug;
    } else {
        m_roles.removeAll(slug);
    }
    Q_EMIT rolesChanged();
}

// Stores all the changes first, so views hear of them once and one preview is scheduled.
void StampDesignerState::update(const Json &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        m_spec[it.key()] = it.value();
    Q_EMIT changed();
    refresh();
}

void StampDesignerState::refresh()
{
    // Stopping first makes each call restart the wait: edits at 0, 200 and 400 ms lead to one
    // request at about 850 ms. It also drops a pending preview when the check below returns.
    m_previewTimer->stop();
    // A scanned stamp is drawn from its upload; there is nothing to render.
    if (m_closed || designerShape(m_spec) == u"upload"_s)
        return;
    m_previewTimer->start(std::chrono::milliseconds(kPreviewDelayMs));
}

QCoro::Task<> StampDesignerState::fetchPreview()
{
    QPointer<StampDesignerState> self(this);
    // A newer design makes the answer for an older one useless: it would only be overwritten,
    // or, arriving late, show the older design over the newer one.
    if (m_previewCancel)
        m_previewCancel->cancel();
    // The local copy stands for this request, because m_previewCancel may be replaced by a later
    // one during the waits.
    auto cancel = std::make_shared<core::CancelToken>();
    m_previewCancel = cancel;
    core::ApiStreamOptions options;
    // The body holds a copy of the design, so edits made while the request runs do not reach it.
    options.data = std::make_shared<const Json>(Json{{"spec", m_spec}});
    options.headers = {{"accept", "image/png"}};
    options.cancel = cancel;
    const QString path = QString::fromUtf16(CenterApi::kPrefix) + u"/letters/stamps/preview"_s;
    try {
        std::unique_ptr<core::StreamResponse> response =
            co_await m_api.oda().stream(path, std::move(options));
        QByteArray bytes = co_await response->readAll(kMaxPreviewBytes);
        // self is tested before any member is used. A cancelled token means that a newer fetch or
        // close() has made this answer useless.
        if (!self || cancel->isCancelled())
            co_return;
        m_previewBytes = std::move(bytes);
        m_previewError.clear();
    } catch (const core::RequestCancelled &) {
        // Being cancelled is no failure to show, so picture and error stay as they are.
        co_return;
    } catch (...) {
        if (!self || cancel->isCancelled())
            co_return;
        // The bytes are left alone, so the last good picture stays visible after a failure.
        m_previewError =
            errorText(std::make_exception_ptr(CenterApi::wrap(std::current_exception())));
    }
    if (m_previewCancel == cancel)
        m_previewCancel.reset();
    Q_EMIT previewChanged();
}

QCoro::Task<> StampDesignerState::loadOptions()
{
    QPointer<StampDesignerState> self(this);
    std::vector<Json> options;
    try {
        const Json answer = co_await m_api.obj(u"/letters/stamps/options"_s);
        options = CenterApi::rows(answer.value("roles", Json::array()));
    } catch (...) {
        // Without the options the holder-role card stays away; the roles go back unchanged.
        if (self)
            qCWarning(lcLetters) << "stamp role options failed";
    }
    if (!self)
        co_return;
    // Also reached after a failure, when the list is empty and replaces any earlier options.
    m_roleOptions = std::move(options);
    Q_EMIT rolesChanged();
}

void StampDesignerState::save()
{
    core::detach(runSave(), lcLetters(), "stamp save");
}

QCoro::Task<> StampDesignerState::runSave()
{
    QPointer<StampDesignerState> self(this);
    // There is no wait between this test and setting the flag below, so a second call during a
    // save ends here.
    if (m_saving)
        co_return;
    if (m_name.trimmed().isEmpty()) {
        Q_EMIT toast(u"Nama cap wajib diisi"_s, true);
        co_return;
    }
    m_saving = true;
    Q_EMIT changed();
    // The designer does not edit the holder users, so their ids are taken from the record and sent
    // back. A new stamp sends an empty list.
    QStringList userIds;
    if (m_stamp)
        for (const Json &id : m_stamp->value("allowed_user_ids", Json::array()))
            userIds << fmt::s(id);
    // Built before the first wait, so the save carries the design as it was when asked for.
    Json body = stampdesign::saveBody(m_name, m_unit, m_roles, userIds, m_spec);
    // Settled before the wait, so the message at the end matches the request that was sent.
    const bool creating = !m_stamp;
    try {
        if (creating) {
            (void)co_await m_api.post(u"/letters/stamps"_s, std::move(body));
        } else {
            const QString path = u"/letters/stamps/"_s + core::pathSegment(textOf(*m_stamp, "id"));
            (void)co_await m_api.put(path, std::move(body));
        }
    } catch (...) {
        if (!self)
            co_return;
        // Cleared on failure too, or no further save could start. The edits stay for another try.
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    m_saving = false;
    Q_EMIT changed();
    Q_EMIT toast(creating ? u"Cap dibuat (SVG + PNG 600 dpi)"_s : u"Cap diperbarui"_s, false);
    Q_EMIT saved();
}

// A save or a role request already running is not cancelled.
void StampDesignerState::close()
{
    m_closed = true;
    m_previewTimer->stop();
    if (m_previewCancel)
        m_previewCancel->cancel();
}

} // namespace velto::center::letters

#include "moc_stamp_designer_state.cpp"
