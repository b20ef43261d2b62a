/*
 * Fetches the upload limit into an editable text field and sends the checked number back. fetch
 * refreshes the role first and then reads the limit; save parses the field and starts saveTask
 * only for a number in range. m_loading and m_saving drive the view through changed(), while the
 * field has its own textChanged(). A failed fetch stays in m_error, a failed save is only a toast.
 */
#include "features/drive/drive_upload_limit.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "features/drive/drive_api.h"

#include <QLoggingCategory>
#include <QPointer>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

namespace {

// Both bounds are allowed values. The toast in save() spells them out as text, so a change here
// must be made there too.
constexpr int kUploadLimitMinMb = 1;
constexpr int kUploadLimitMaxMb = 10240;

} // namespace

DriveUploadLimitState::DriveUploadLimitState(QObject *parent) : QObject(parent) {}

bool DriveUploadLimitState::isAdmin() const
{
    return DriveApi::instance().isAdmin();
}

void DriveUploadLimitState::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

QVariantList DriveUploadLimitState::presets()
{
    QVariantList out;
    for (const int mb : {100, 500, 1024, 2048, 5120})
        out << QVariantMap{{u"label"_s, presetLabel(mb)}, {u"mb"_s, mb}};
    return out;
}

QString DriveUploadLimitState::presetLabel(int megabytes)
{
    // Integer division drops the rest: 2048 gives "2 GB", and 1536 would give "1 GB".
    return megabytes < 1024 ? QString::number(megabytes) + u" MB"_s
                            : QString::number(megabytes / 1024) + u" GB"_s;
}

void DriveUploadLimitState::fetch()
{
    core::detach(fetchTask(), lcDrive(), "drive upload limit");
}

QCoro::Task<> DriveUploadLimitState::fetchTask()
{
    QPointer<DriveUploadLimitState> self(this);
    // The first fetch needs none of this, since m_loading starts as true. A retry has to clear the
    // old error and show loading again.
    if (!m_error.isEmpty()) {
        m_error.clear();
        m_loading = true;
        Q_EMIT changed();
    }
    try {
        // The role decides whether the tab is offered at all; a stale one is refreshed here.
        co_await DriveApi::instance().loadMe();
        if (!self)
            co_return;
        // Lets the view read isAdmin again before the limit arrives.
        Q_EMIT changed();
        const std::optional<int> limit = co_await DriveApi::instance().uploadLimitMb();
        if (!self)
            co_return;
        // Overwrites whatever the field held, including text typed while the request ran.
        setText(limit ? QString::number(*limit) : QString());
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    m_loading = false;
    Q_EMIT changed();
}

void DriveUploadLimitState::save()
{
    if (m_saving)
        return;
    bool number = false;
    // An empty field or "10.240" with its separator does not parse, so number is false and the
    // range toast appears.
    const int megabytes = m_text.trimmed().toInt(&number);
    if (!number || megabytes < kUploadLimitMinMb || megabytes > kUploadLimitMaxMb) {
        Q_EMIT toast(u"Isi antara 1 dan 10.240 MB"_s, true);
        return;
    }
    core::detach(saveTask(megabytes), lcDrive(), "drive upload limit save");
}

QCoro::Task<> DriveUploadLimitState::saveTask(int megabytes)
{
    QPointer<DriveUploadLimitState> self(this);
    // A QCoro task runs at once up to its first suspension, so the flag is set before save()
    // returns and a second press is turned away.
    m_saving = true;
    Q_EMIT changed();
    try {
        co_await DriveApi::instance().setUploadLimitMb(megabytes);
        if (self)
            Q_EMIT toast(u"Batas unggah disimpan: "_s + QString::number(megabytes) + u" MB"_s,
                         false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
    if (!self)
        co_return;
    // Reached after success and after a reported error alike; otherwise save() would refuse every
    // later press.
    m_saving = false;
    Q_EMIT changed();
}

} // namespace velto::drive

#include "moc_drive_upload_limit.cpp"
