/*
 * Loads the attendance profile, keeps the raw JSON answer and derives the view map from it. load()
 * fills m_answer and ends in rebuild(), which recomputes the map and emits changed(). The editor
 * starts from the same answer, and its saved signal raises the photo counter before reloading, so
 * the next view carries a new photo path.
 */
#include "features/absensi/profile_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/profile_edit_state.h"
#include "features/absensi/profile_view.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi {

ProfileScreenState::ProfileScreenState(QObject *parent) : QObject(parent)
{
    reload();
}

ProfileScreenState::~ProfileScreenState() = default;

QString ProfileScreenState::photoPath() const
{
    return u"/absensi/profile/photo?v="_s + QString::number(m_photoCounter);
}

void ProfileScreenState::reload()
{
    // load() runs up to its first await inside this call, so m_loading is set before another
    // reload() can test it; overlapping calls are dropped.
    if (m_loading)
        return;
    core::detach(load(), lcAbsensi(), "ProfileScreen.load");
}

QCoro::Task<> ProfileScreenState::load()
{
    QPointer<ProfileScreenState> self(this);
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    std::optional<Json> answer;
    QString failure;
    try {
        answer = co_await absensiApi().get(u"/absensi/profile"_s);
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    // The object may be destroyed during the await, so no member may be touched before this check.
    if (!self)
        co_return;
    m_loading = false;
    if (answer)
        m_answer = std::move(*answer);
    else if (!m_answer)
        m_error = failure;
    rebuild();
}

void ProfileScreenState::rebuild()
{
    if (m_answer) {
        const auto profile = m_answer->find("profile");
        const auto history = m_answer->find("riwayat_proyek");
        m_view = profileViewOf(profile != m_answer->end() ? *profile : Json::object(),
                               history != m_answer->end() ? *history : Json::array(), photoPath());
    }
    Q_EMIT changed();
}

ProfileEditState *ProfileScreenState::edit()
{
    if (!m_answer)
        return nullptr;
    const auto profile = m_answer->find("profile");
    const auto options = m_answer->find("options");
    // Passing this as the parent ties the editor's life to the screen state, so QML does not take
    // ownership of it.
    auto *editor = new ProfileEditState(
        profile != m_answer->end() && profile->is_object() ? *profile : Json::object(),
        options != m_answer->end() && options->is_object() ? *options : Json::object(), photoPath(),
        this);
    connect(editor, &ProfileEditState::saved, this, [this] {
        ++m_photoCounter;
        reload();
        Q_EMIT saved();
    });
    return editor;
}

} // namespace velto::absensi
