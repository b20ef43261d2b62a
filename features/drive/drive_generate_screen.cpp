/*
 * Runs one AI document request at a time and turns its state into texts for the view. generate()
 * checks the instruction and starts generateTask(), which lays out the step list, starts the
 * ticker and awaits the reply, while tick() moves m_step forward. steps(), progressLabel(),
 * result() and research() store nothing: they are worked out from m_steps, m_step, m_error and
 * m_result at each read, so a change to those fields has to be followed by changed().
 */
#include "features/drive/drive_generate_screen.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/launcher.h"
#include "core/ui/remote_file.h"
#include "features/drive/drive_api.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

DriveGenerateState::DriveGenerateState(QObject *parent)
    : QObject(parent), m_ticker(core::Clock::instance().createTimer())
{
    connect(m_ticker.get(), &core::ClockTimer::timeout, this, &DriveGenerateState::tick);
}

// Defined here because the header only forward-declares ClockTimer, and destroying the unique_ptr
// needs the complete type.
DriveGenerateState::~DriveGenerateState() = default;

void DriveGenerateState::setType(const QString &type)
{
    // Unknown types are dropped silently. During a run the type is frozen, since the step texts
    // already on show were chosen from it.
    if (m_generating || type == m_type || (type != u"docx"_s && type != u"pptx"_s))
        return;
    m_type = type;
    Q_EMIT changed();
}

void DriveGenerateState::setWebResearch(bool on)
{
    if (m_generating || on == m_webResearch)
        return;
    m_webResearch = on;
    Q_EMIT changed();
}

QString DriveGenerateState::templateName() const
{
    return m_template ? core::memberText(*m_template, "name", {}) : QString();
}

void DriveGenerateState::setTemplate(const QVariantList &files)
{
    // An empty list keeps the current reference; clearTemplate() is what drops it.
    if (files.isEmpty() || m_generating)
        return;
    m_template = core::fromVariant(files.front());
    Q_EMIT changed();
}

void DriveGenerateState::clearTemplate()
{
    if (m_generating)
        return;
    m_template.reset();
    Q_EMIT changed();
}

// With five steps and m_step 2, steps 0 and 1 are done, step 2 is failed, current or idle, and 3
// and 4 are later. After a success m_step equals the number of steps, so every step reads as done.
QVariantList DriveGenerateState::steps() const
{
    QVariantList out;
    for (int i = 0; i < m_steps.size(); ++i) {
        QString state = u"later"_s;
        if (i < m_step)
            state = u"done"_s;
        else if (i == m_step)
            state = !m_error.isEmpty() ? u"failed"_s : (m_generating ? u"current"_s : u"idle"_s);
        out << QVariantMap{{u"text"_s, m_steps[i]}, {u"state"_s, state}};
    }
    return out;
}

QString DriveGenerateState::progressLabel() const
{
    if (!m_error.isEmpty())
        return u"Gagal membuat dokumen"_s;
    if (m_result)
        return u"Dokumen selesai dibuat"_s;
    // Must come before the clamps: with no steps their upper bound would fall below the lower one,
    // which std::clamp does not allow.
    if (m_steps.isEmpty())
        return {};
    // The number shown counts from 1 and the index from 0: m_step 2 of 7 steps reads "Langkah 3
    // dari 7" with the text of m_steps[2].
    const int shown = std::clamp(m_step + 1, 1, static_cast<int>(m_steps.size()));
    const int at = std::clamp(m_step, 0, static_cast<int>(m_steps.size()) - 1);
    return u"Langkah "_s + QString::number(shown) + u" dari "_s + QString::number(m_steps.size()) +
           u": "_s + m_steps[at];
}

QVariantMap DriveGenerateState::result() const
{
    if (!m_result)
        return {};
    const Json &file = core::memberOf(*m_result, "file");
    // A size that is missing or not a number is shown as zero bytes.
    const Json &size = core::memberOf(file, "size");
    return {{u"name"_s, core::memberText(file, "name", {})},
            {u"line"_s, core::formatBytes(size.is_number() ? size.get<double>() : 0) + u" · "_s +
                            core::memberText(*m_result, "provider", u"Velto AI"_s)}};
}

QVariantMap DriveGenerateState::resultFile() const
{
    return m_result ? core::toVariant(core::memberOf(*m_result, "file")).toMap() : QVariantMap();
}

QVariantList DriveGenerateState::research() const
{
    QVariantList out;
    if (!m_result)
        return out;
    const Json &list = core::memberOf(*m_result, "research");
    if (!list.is_array())
        return out;
    for (const Json &s : list) {
        if (!s.is_object())
            continue;
        const QString url = core::memberText(s, "url", {});
        QString title = core::memberText(s, "title", {});
        if (title.isEmpty())
            title = url;
        out << QVariantMap{{u"title"_s, title}, {u"url"_s, url}};
    }
    return out;
}

void DriveGenerateState::generate(const QString &instruction, const QString &fileName)
{
    if (m_generating)
        return;
    const QString text = instruction.trimmed();
    // Counted after trimming, so padding does not help a short text. A refusal happens before any
    // state changes, and an earlier result stays on show.
    if (text.size() < kMinInstruction) {
        Q_EMIT toast(u"Jelaskan isi dokumen minimal 10 karakter."_s, true);
        return;
    }
    core::detach(generateTask(text, fileName.trimmed()), lcDrive(), "drive generate");
}

QCoro::Task<> DriveGenerateState::generateTask(QString instruction, QString fileName)
{
    // The list has five steps, plus one for a reference and one for web research, so seven at
    // most. tick() counts from the end of this list: saving has to stay second to last.
    m_steps = {u"Memahami arahan dan struktur dokumen"_s};
    if (m_template)
        m_steps << u"Mempelajari dokumen referensi"_s;
    if (m_webResearch)
        m_steps << u"Mencari dan memeriksa sumber web"_s;
    m_steps << u"Menyusun isi dengan Velto AI"_s
            << (m_type == u"pptx"_s ? u"Mendesain slide presentasi"_s
                                    : u"Menerapkan format dan kop VELTO"_s)
            << u"Menyimpan ke VelDrive"_s << u"Menyiapkan indeks pencarian"_s;
    // Set before the first co_await. The coroutine runs up to there within generate(), so a second
    // call already finds the run in progress.
    m_generating = true;
    m_error.clear();
    m_result.reset();
    m_step = 0;
    Q_EMIT changed();
    m_ticker->start(std::chrono::milliseconds(kTickMs), true);
    const std::optional<QString> templateId =
        m_template ? std::optional<QString>(core::memberText(*m_template, "id", {})) : std::nullopt;
    const QString type = m_type;
    const bool research = m_webResearch;
    // The object may be destroyed during the request, so after the co_await, in the catch block
    // too, no member is touched before self is checked.
    QPointer<DriveGenerateState> self(this);
    try {
        Json reply = co_await DriveApi::instance().generateDocument(fileName, instruction,
                                                                    templateId, type, research);
        if (!self)
            co_return;
        m_ticker->stop();
        m_result = std::move(reply);
        m_step = static_cast<int>(m_steps.size());
        m_generating = false;
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_ticker->stop();
        // m_step stays where the ticker left it, which is how steps() knows the step to mark as
        // failed.
        m_error = core::friendlyError(e);
        m_generating = false;
    }
    Q_EMIT changed();
}

// With seven steps the last index reached is 5, after five ticks; with five steps it is 3, after
// three.
void DriveGenerateState::tick()
{
    // The ticker never passes saving: only the reply ticks off the last step.
    if (m_step < static_cast<int>(m_steps.size()) - 2) {
        ++m_step;
        Q_EMIT changed();
    }
}

void DriveGenerateState::again()
{
    // Type, web research and reference are left alone. Clearing the steps also empties
    // progressLabel().
    m_result.reset();
    m_steps.clear();
    m_step = 0;
    m_error.clear();
    Q_EMIT changed();
}

void DriveGenerateState::share()
{
    core::detach(shareTask(), lcDrive(), "drive generate share");
}

QCoro::Task<> DriveGenerateState::shareTask()
{
    if (!m_result)
        co_return;
    const Json &file = core::memberOf(*m_result, "file");
    // Address and name are copied out before the co_await, because file refers into m_result,
    // which again() may reset meanwhile.
    const QString address = DriveApi::instance().downloadUrl(core::memberText(file, "id", {}));
    const QString name = core::memberText(file, "name", {});
    QPointer<DriveGenerateState> self(this);
    const auto onError = [self](const QString &text) {
        if (self)
            Q_EMIT self->toast(text, true);
    };
    co_await core::openRemoteFile(DriveApi::instance().client(), address, name, true, onError);
}

void DriveGenerateState::openSource(const QString &url)
{
    // The AI's research links are outside content: only a web page opens, in the browser, and
    // never an address the program would take for one of its own routes.
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty() ||
        (address.scheme() != u"http"_s && address.scheme() != u"https"_s))
        return;
    (void)core::Launcher::instance().openUrl(address);
}

} // namespace velto::drive

#include "moc_drive_generate_screen.cpp"
