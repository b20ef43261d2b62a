/*
 * Runs one consent question at a time: it loads the privacy notice, lets the view show it and
 * sends the user's choice to the back-end. ask() either ends the question itself or emits
 * showSheet(), after which closed() must bring the sheet's result. m_asking spans the whole
 * question, m_busy only the requests within it, and answer() clears both. The coroutines hold the
 * object through a QPointer and test it after their waits, since it may be destroyed while a
 * request runs.
 */
#include "features/activity/activity_privacy.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "features/activity/activity_api.h"
#include "widgets/velto_one_app_state.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcPrivacy, "velto.activity")

QString privacyText(const core::Json &map, const char *key)
{
    // find() on a JSON value that is not an object gives end(), so such a value reads as empty
    // text rather than throwing.
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // Other types become their JSON text: a version sent as the number 3 reads "3".
    return QString::fromStdString(it->dump());
}

void privacyToast(const QString &message, bool bad)
{
    core::VeltoOneAppState::instance().showToast(message, bad);
}

} // namespace

ActivityPrivacy::ActivityPrivacy(QObject *parent) : QObject(parent) {}

QString ActivityPrivacy::title() const
{
    return m_title.isEmpty() ? u"Privasi Aktivitas"_s : m_title;
}

QString ActivityPrivacy::versionLine() const
{
    return u"Versi "_s + m_version +
           u" · dasar: UU No. 27 Tahun 2022 tentang Pelindungan Data Pribadi."_s;
}

void ActivityPrivacy::answer(bool ok)
{
    // Both flags fall before the signals go out, so a handler of answered() may call ask() again
    // at once.
    m_asking = false;
    m_busy = false;
    Q_EMIT changed();
    Q_EMIT answered(ok);
}

void ActivityPrivacy::ask(bool readOnly)
{
    if (m_asking)
        return;
    m_asking = true;
    m_busy = true;
    Q_EMIT changed();
    // The lambda captures nothing: it is gone when ask() returns, while parameters are copied into
    // the coroutine's frame and last across the wait.
    auto run = [](QPointer<ActivityPrivacy> self, bool readOnly) -> QCoro::Task<> {
        core::Json answer;
        QString failure;
        try {
            auto loading = ActivityApi::instance().privacy();
            answer = co_await std::move(loading);
        } catch (const std::exception &e) {
            failure = core::friendlyError(e);
        }
        if (!self)
            co_return;
        if (!failure.isEmpty()) {
            privacyToast(failure, true);
            self->answer(false);
            co_return;
        }
        const core::Json notice =
            ActivityApi::obj(ActivityApi::obj(answer).value("notice", core::Json()));
        self->m_title = privacyText(notice, "title");
        self->m_version = privacyText(notice, "version");
        self->m_points.clear();
        if (const auto points = notice.find("points"); points != notice.end() && points->is_array())
            for (const auto &point : *points)
                if (point.is_string())
                    self->m_points << QString::fromStdString(point.get<std::string>());
        // Only a JSON true counts as consent; a missing field, null or 1 reads as not given.
        const auto accepted = answer.is_object() ? answer.find("accepted") : answer.end();
        self->m_accepted = answer.is_object() && accepted != answer.end() &&
                           accepted->is_boolean() && accepted->get<bool>();
        // Must come before showSheet(), because closed() ignores a result while m_busy is set.
        // m_asking stays true, as the question is still open.
        self->m_busy = false;
        Q_EMIT self->changed();
        if (self->m_accepted && !readOnly) {
            self->answer(true);
            co_return;
        }
        Q_EMIT self->showSheet();
    };
    core::detach(run(this, readOnly), lcPrivacy(), "load the privacy notice");
}

void ActivityPrivacy::closed(const QVariant &value)
{
    if (!m_asking || m_busy)
        return;
    // The type is tested because an undefined value also gives false from toBool(), and a
    // dismissed sheet would then count as a withdrawal.
    const bool agreed = value.metaType().id() == QMetaType::Bool && value.toBool();
    const bool withdrew = value.metaType().id() == QMetaType::Bool && !value.toBool();
    if (!(agreed && !m_accepted) && !(withdrew && m_accepted)) {
        answer(false);
        return;
    }
    m_busy = true;
    Q_EMIT changed();
    auto run = [](QPointer<ActivityPrivacy> self, bool accept, QString version) -> QCoro::Task<> {
        QString failure;
        try {
            if (accept) {
                auto sending = ActivityApi::instance().acceptPrivacy(version);
                co_await std::move(sending);
            } else {
                auto sending = ActivityApi::instance().withdrawPrivacy();
                co_await std::move(sending);
            }
        } catch (const std::exception &e) {
            failure = core::friendlyError(e);
        }
        if (!self)
            co_return;
        if (!failure.isEmpty()) {
            privacyToast(failure, true);
            self->answer(false);
            co_return;
        }
        self->m_accepted = accept;
        privacyToast(accept ? u"Persetujuan tersimpan"_s : u"Persetujuan ditarik"_s, false);
        // A recorded withdrawal answers false, because the caller may go on only with consent.
        self->answer(accept);
    };
    core::detach(run(this, agreed, m_version), lcPrivacy(), "record the privacy choice");
}

} // namespace velto::activity

#include "moc_activity_privacy.cpp"
