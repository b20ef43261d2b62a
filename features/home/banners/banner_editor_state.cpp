/*
 * Holds the draft of one banner being created or edited and sends it to the server. open() fills
 * the draft from a banner or leaves it blank; the setters, the time functions and the picture
 * functions then change it, and save() turns it into a request body. m_id tells the two cases
 * apart: empty means a new banner, which save() creates and remove() ignores. A picture chosen in
 * the editor lives in the draft as a data URL, apart from the stored picture in m_existingImage.
 * Successful saves and deletions announce themselves through BannersEvents and end with
 * finished(true).
 */
#include "features/home/banners/banner_editor_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/format/dates.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "core/theme/velto_palette.h"
#include "features/home/banners/banner_admin_state.h"
#include "features/home/banners/banners_api.h"

#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::banners {

namespace {

Q_LOGGING_CATEGORY(lcBannerEditor, "velto.banners.editor")

constexpr qint64 kBannerMaxImageBytes = 3 * 1024 * 1024;

// Turns an ISO time from the server into local time, so 01:00Z is held as 08:00 on a device at
// UTC+7. A value that is not text or does not parse gives no time, which the editor shows as an
// open start or end.
std::optional<QDateTime> bannerLocalTime(const core::Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    QDateTime time = QDateTime::fromString(core::textOf(value), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toLocalTime();
}

QString bannerTimeText(const std::optional<QDateTime> &time, const QString &none)
{
    if (!time)
        return none;
    return QLocale(u"id_ID"_s).toString(*time, u"d MMM yyyy · HH:mm"_s);
}

} // namespace

BannerEditorState::BannerEditorState(QObject *parent) : QObject(parent)
{
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &BannerEditorState::changed);
}

BannerEditorState::~BannerEditorState() = default;

void BannerEditorState::open(BannerAdminState *list, const QString &id)
{
    if (!list)
        return;
    // An empty id and an id the list does not hold both arrive as a null banner, which opens a
    // blank draft.
    open(id.isEmpty() ? nullptr : list->banner(id), list->answer());
}

void BannerEditorState::open(std::shared_ptr<const core::Json> banner,
                             std::shared_ptr<const core::Json> answer)
{
    m_answer = std::move(answer);
    // The traces of the banner edited before go first: a leftover m_id would make save() update
    // the wrong banner, and a leftover picture would show on a new one.
    m_draft = {};
    m_id.clear();
    m_existingImage.clear();
    if (banner) {
        const core::Json &b = *banner;
        m_id = core::memberText(b, "id", QString());
        m_draft.title = core::memberText(b, "title", QString());
        m_draft.subtitle = core::memberText(b, "subtitle", QString());
        m_draft.link = core::memberText(b, "link", QString());
        m_draft.linkLabel = core::memberText(b, "linkLabel", QString());
        m_draft.theme = core::memberText(b, "theme", u"ink"_s);
        m_draft.audience = core::memberText(b, "audience", u"all"_s);
        // The projects are edited as one line of text: ["A1", "B2"] becomes "A1, B2".
        QStringList projects;
        if (const core::Json &list = core::memberOf(b, "projects"); list.is_array())
            for (const core::Json &project : list)
                projects.append(core::textOf(project));
        m_draft.projects = projects.join(u", "_s);
        // A repeated tag is taken once, since toggleRole() removes one entry per call and a second
        // copy would keep the role selected.
        if (const core::Json &list = core::memberOf(b, "roles"); list.is_array())
            for (const core::Json &role : list)
                if (const QString tag = core::textOf(role); !m_draft.roles.contains(tag))
                    m_draft.roles.append(tag);
        m_draft.start = bannerLocalTime(core::memberOf(b, "startsAt"));
        m_draft.end = bannerLocalTime(core::memberOf(b, "endsAt"));
        const core::Json &active = core::memberOf(b, "active");
        // Only an explicit false switches the draft off; a value that is not a boolean leaves it
        // on.
        m_draft.active = !(active.is_boolean() && !active.get<bool>());
        m_existingImage = core::memberText(b, "imageUrl", QString());
    }
    Q_EMIT changed();
}

// Shared by the text setters, which pass the draft field by reference. An equal value is dropped
// without a signal, which keeps a two-way bound input from echoing its own text.
void BannerEditorState::set(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void BannerEditorState::setTitle(const QString &value)
{
    set(m_draft.title, value);
}
void BannerEditorState::setSubtitle(const QString &value)
{
    set(m_draft.subtitle, value);
}
void BannerEditorState::setLink(const QString &value)
{
    set(m_draft.link, value);
}
void BannerEditorState::setLinkLabel(const QString &value)
{
    set(m_draft.linkLabel, value);
}
void BannerEditorState::setProjects(const QString &value)
{
    set(m_draft.projects, value);
}
void BannerEditorState::setTheme(const QString &value)
{
    set(m_draft.theme, value);
}
void BannerEditorState::setAudience(const QString &value)
{
    set(m_draft.audience, value);
}

void BannerEditorState::setActive(bool value)
{
    if (m_draft.active == value)
        return;
    m_draft.active = value;
    Q_EMIT changed();
}

// A newly picked picture wins over the stored one, which shows only while it has not been removed.
QString BannerEditorState::picture() const
{
    if (!m_draft.imageDataUrl.isEmpty())
        return m_draft.imageDataUrl;
    return m_draft.imageRemoved ? QString() : m_existingImage;
}

QColor BannerEditorState::gradientStart() const
{
    const core::VeltoColors &palette = core::VeltoColors::instance();
    return bannerGradient(m_draft.theme, palette.heroStart(), palette.heroEnd()).first;
}

QColor BannerEditorState::gradientEnd() const
{
    const core::VeltoColors &palette = core::VeltoColors::instance();
    return bannerGradient(m_draft.theme, palette.heroStart(), palette.heroEnd()).second;
}

QString BannerEditorState::startText() const
{
    return bannerTimeText(m_draft.start, u"Mulai sekarang"_s);
}

QString BannerEditorState::endText() const
{
    return bannerTimeText(m_draft.end, u"Tanpa batas"_s);
}

QVariantList BannerEditorState::themes() const
{
    QVariantList list;
    const std::array<std::pair<QString, QString>, 5> table{{{u"ink"_s, u"Tinta"_s},
                                                            {u"orange"_s, u"Oranye"_s},
                                                            {u"kraft"_s, u"Kraft"_s},
                                                            {u"ocean"_s, u"Biru"_s},
                                                            {u"forest"_s, u"Hijau"_s}}};
    const core::VeltoColors &palette = core::VeltoColors::instance();
    for (const auto &[key, label] : table) {
        const auto [from, to] = bannerGradient(key, palette.heroStart(), palette.heroEnd());
        list.append(QVariantMap{{u"key"_s, key},
                                {u"label"_s, label},
                                {u"gradientStart"_s, from},
                                {u"gradientEnd"_s, to}});
    }
    return list;
}

QVariantList BannerEditorState::roleTags() const
{
    QVariantList list;
    if (!m_answer)
        return list;
    if (const core::Json &tags = core::memberOf(*m_answer, "roleTags"); tags.is_array())
        for (const core::Json &tag : tags)
            if (tag.is_object())
                list.append(QVariantMap{{u"tag"_s, core::memberText(tag, "tag", QString())},
                                        {u"label"_s, core::memberText(tag, "label", QString())}});
    return list;
}

QVariantList BannerEditorState::linkChoices() const
{
    QVariantList list;
    for (const core::AppFeature &feature : core::FeatureRegistry::features()) {
        // Tabs are left out, and so is a feature for which no route resolves, so each choice has a
        // route to put into the link.
        if (feature.tab)
            continue;
        if (const auto route = core::FeatureRegistry::resolveRoute(feature.routes))
            list.append(QVariantMap{{u"label"_s, feature.label + u"  ·  "_s + *route},
                                    {u"route"_s, *route}});
    }
    return list;
}

void BannerEditorState::toggleRole(const QString &tag)
{
    // removeOne() reports whether the tag was there, so one call both tests for it and clears it;
    // an absent tag goes to the end.
    if (!m_draft.roles.removeOne(tag))
        m_draft.roles.append(tag);
    Q_EMIT changed();
}

QString BannerEditorState::firstDay() const
{
    // The bounds, 30 days back here and 730 days ahead in lastDay(), are repeated in pickerDay();
    // they have to change together.
    return core::Clock::instance().now().toLocalTime().date().addDays(-30).toString(Qt::ISODate);
}

QString BannerEditorState::lastDay() const
{
    return core::Clock::instance().now().toLocalTime().date().addDays(730).toString(Qt::ISODate);
}

QString BannerEditorState::pickerDay(bool end) const
{
    // With no end set yet, the end picker opens from the start time, so the user begins near the
    // period being set.
    const auto &value = end ? (m_draft.end ? m_draft.end : m_draft.start) : m_draft.start;
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    QDate day = value ? value->date() : today;
    // A stored time outside the range still opens the picker, at the nearest allowed day.
    day = std::clamp(day, today.addDays(-30), today.addDays(730));
    return day.toString(Qt::ISODate);
}

QString BannerEditorState::pickerTime(bool end) const
{
    const auto &value = end ? (m_draft.end ? m_draft.end : m_draft.start) : m_draft.start;
    return value ? value->toString(u"HH:mm"_s) : u"08:00"_s;
}

// Takes the day in the ISO form that pickerDay() gives. A day that does not parse leaves the draft
// untouched and sends no signal.
void BannerEditorState::setTime(bool end, const QString &day, int hour, int minute)
{
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (!date.isValid())
        return;
    // A negative hour means that no time was picked; bannerPickedTime() then receives the date
    // with an empty time.
    const QDateTime time =
        bannerPickedTime(date, hour < 0 ? std::nullopt : std::optional(QTime(hour, minute)));
    (end ? m_draft.end : m_draft.start) = time;
    Q_EMIT changed();
}

void BannerEditorState::clearTime(bool end)
{
    (end ? m_draft.end : m_draft.start).reset();
    Q_EMIT changed();
}

void BannerEditorState::pickImage()
{
    auto run = [](QPointer<BannerEditorState> self) -> QCoro::Task<> {
        std::optional<QString> path;
        core::ImagePickRequest request;
        request.source = core::ImageSource::Gallery;
        request.maxWidth = 1600;
        request.quality = 85;
        try {
            path = co_await core::FilePicker::instance().pickImage(request);
        } catch (const std::exception &e) {
            if (self)
                Q_EMIT self->toast(core::friendlyError(e), true);
            co_return;
        }
        if (self && path)
            self->usePicture(*path);
    };
    core::detach(run(this), lcBannerEditor(), "banner picture");
}

void BannerEditorState::usePicture(const QString &path)
{
    QFile file(path);
    // Checked before reading, so an oversized file is not loaded into memory. Exactly 3 MB
    // (3,145,728 bytes) still passes, and a file that does not exist reports size 0 and fails at
    // open() instead.
    if (file.size() > kBannerMaxImageBytes) {
        Q_EMIT toast(u"Gambar maksimal 3 MB."_s, true);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Q_EMIT toast(core::friendlyError(u"Gambar tidak dapat dibaca."_s), true);
        return;
    }
    const QByteArray bytes = file.readAll();
    m_draft.imageDataUrl = bannerDataUrl(bannerImageMime(path), bytes);
    // Clears an earlier removal, so the draft does not carry a new picture and a removal at once.
    m_draft.imageRemoved = false;
    Q_EMIT changed();
}

void BannerEditorState::removeImage()
{
    m_draft.imageDataUrl.clear();
    // The draft is all that save() hands to bannerEditorBody(), so the removal is recorded there;
    // m_existingImage serves only the preview.
    m_draft.imageRemoved = true;
    m_existingImage.clear();
    Q_EMIT changed();
}

void BannerEditorState::save()
{
    if (m_saving)
        return;
    // Tested before m_saving is set, as nothing would clear the flag again on this early return.
    if (m_draft.title.trimmed().isEmpty()) {
        Q_EMIT toast(u"Judul wajib diisi."_s, true);
        return;
    }
    m_saving = true;
    Q_EMIT changed();
    // The id and the body are fixed when the save starts, so typing while it runs does not alter
    // what is sent.
    auto run = [](QPointer<BannerEditorState> self, QString id, core::Json body) -> QCoro::Task<> {
        try {
            if (id.isEmpty())
                co_await BannersApi::instance().create(std::move(body));
            else
                co_await BannersApi::instance().update(id, std::move(body));
            // Sent before the check of self, as other views need the news even when the editor has
            // been closed.
            Q_EMIT BannersEvents::instance().changed();
            if (!self)
                co_return;
            self->m_saving = false;
            Q_EMIT self->changed();
            Q_EMIT self->finished(true);
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            self->m_saving = false;
            Q_EMIT self->changed();
            Q_EMIT self->toast(core::friendlyError(e), true);
        }
    };
    core::detach(run(this, m_id, bannerEditorBody(m_draft)), lcBannerEditor(), "banner save");
}

void BannerEditorState::remove()
{
    // A banner without an id has nothing on the server to delete; while a save is under way the
    // call is dropped, not queued.
    if (m_id.isEmpty() || m_saving)
        return;
    auto run = [](QPointer<BannerEditorState> self, QString id) -> QCoro::Task<> {
        try {
            co_await BannersApi::instance().remove(id);
            Q_EMIT BannersEvents::instance().changed();
            if (self)
                Q_EMIT self->finished(true);
        } catch (const std::exception &e) {
            if (self)
                Q_EMIT self->toast(core::friendlyError(e), true);
        }
    };
    core::detach(run(this, m_id), lcBannerEditor(), "banner delete");
}

} // namespace velto::home::banners

#include "moc_banner_editor_state.cpp"
