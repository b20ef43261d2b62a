/*
 * Builds the rows of the ringtone sheet from the stored choice and writes each new choice straight
 * back through Ringtones. No selection is cached here: options() reads the store again on each
 * call, so the changed signal after a write is what makes QML bindings fetch the title and rows
 * anew. Picking a device file runs as a detached coroutine that first has Ringtones adopt the file
 * and then stores the key "file" through choose(), the same path a tapped row takes.
 */
#include "features/chat/call/ringtone_picker_state.h"

#include "core/app_paths.h"
#include "core/async.h"
#include "core/platform/file_picker.h"
#include "features/chat/call/ringtones.h"
#include "features/chat/chat_log.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

QVariantMap row(const QString &key, const QString &label, const QString &subtitle,
                const QString &glyph, bool selected)
{
    return {{u"key"_s, key},     {u"label"_s, label},       {u"subtitle"_s, subtitle},
            {u"glyph"_s, glyph}, {u"selected"_s, selected}, {u"action"_s, false}};
}

} // namespace

QString RingtonePickerState::title() const
{
    if (!perConversation())
        return u"Nada dering panggilan masuk"_s;
    return u"Nada dering untuk "_s + (m_contactName.isEmpty() ? u"kontak ini"_s : m_contactName);
}

QVariantList RingtonePickerState::options() const
{
    // An absent value can only come from the per-conversation branch; it means the conversation
    // follows the default and selects the first row. Wrapping the default in an optional gives
    // both branches one type.
    const std::optional<QString> current = perConversation()
                                               ? Ringtones::forContact(m_conversationId)
                                               : std::optional(Ringtones::userDefault());
    const auto file = Ringtones::customFile();
    const auto chosen = [&current](const QString &key) { return current && *current == key; };
    QVariantList rows;
    if (perConversation())
        rows.append(row(QString(), u"Ikuti nada default"_s, QString(), u"restore"_s, !current));
    for (const char *key : {"velto_classic", "velto_soft", "velto_bright", "velto_digital"}) {
        const QString k = QString::fromLatin1(key);
        rows.append(row(k, Ringtones::label(k), QString(), u"music_note"_s, chosen(k)));
    }
    // The phone's settings, its lock screen and its note on them have no counterpart on the
    // desktop, so those rows carry no such line here.
    rows.append(row(u"system"_s, Ringtones::label(u"system"_s), QString(), u"smartphone"_s,
                    chosen(u"system"_s)));
    rows.append(row(u"file"_s, Ringtones::label(u"file"_s, file ? file->name : QString()),
                    file ? QString() : u"Pilih berkas audio dari perangkat"_s, u"audio_file"_s,
                    chosen(u"file"_s)));
    // The empty key is also the key of the row that follows the default, so the action flag has to
    // be looked at before a row's key is handed to choose().
    QVariantMap action = row(QString(), file ? u"Ganti berkas audio…"_s : u"Pilih berkas audio…"_s,
                             QString(), u"upload"_s, false);
    action.insert(u"action"_s, true);
    rows.append(action);
    rows.append(row(u"silent"_s, Ringtones::label(u"silent"_s), QString(), u"vibration"_s,
                    chosen(u"silent"_s)));
    return rows;
}

void RingtonePickerState::choose(const QString &key)
{
    // An empty key removes a conversation's own entry. For the default there is nothing to fall
    // back to, so an empty key returns without a write and without the changed signal.
    if (perConversation())
        Ringtones::setForContact(m_conversationId,
                                 key.isEmpty() ? std::nullopt : std::optional(key));
    else if (!key.isEmpty())
        Ringtones::setUserDefault(key);
    else
        return;
    Q_EMIT changed();
    if (!key.isEmpty() && key != u"silent"_s)
        Ringtones::play(key, false);
}

void RingtonePickerState::pickFile()
{
    core::detach(pickFileTask(), lcChat(), "ringtone file");
}

QCoro::Task<> RingtonePickerState::pickFileTask()
{
    // The object can be destroyed while the picker is open, and the coroutine does not keep it
    // alive. After the co_await, self must be checked before a member is used or a signal emitted.
    QPointer<RingtonePickerState> self(this);
    core::FilePickRequest request;
    request.title = u"Pilih berkas audio"_s;
    request.filters = {{u"Audio"_s, {u"mp3"_s, u"m4a"_s, u"aac"_s, u"wav"_s, u"ogg"_s, u"flac"_s}}};
    QStringList picked;
    try {
        picked = co_await core::FilePicker::instance().pickFiles(std::move(request));
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(QString::fromUtf8(e.what()));
        co_return;
    }
    if (!self || picked.isEmpty())
        co_return;
    try {
        // Adopting comes before choose(), so a refused file leaves the selected ringtone as it
        // was.
        Ringtones::adoptDeviceFile(picked.first(), core::AppPaths::dataDir());
    } catch (const RingtoneError &e) {
        Q_EMIT toast(e.message());
        co_return;
    } catch (const std::exception &e) {
        Q_EMIT toast(QString::fromUtf8(e.what()));
        co_return;
    }
    choose(u"file"_s);
}

} // namespace velto::chat

#include "moc_ringtone_picker_state.cpp"
