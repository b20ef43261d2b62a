/*
 * Keeps the ringtone choices as text entries in the preference store and manages the one audio
 * file copied from the device. A lookup goes from the conversation's own entry to the user's
 * default and then to a built-in key, so there is always a key to show. The class holds no state
 * of its own: each call reads or writes the store directly. The copied file is described by two
 * entries, its path and its display name, which adoptDeviceFile() writes together.
 */
#include "features/chat/call/ringtones.h"

#include "core/clock.h"
#include "core/prefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

const QString kDefaultKey = u"ringtone.default"_s;
const QString kFileKey = u"ringtone.file"_s;
const QString kFileNameKey = u"ringtone.file.name"_s;

QString contactKey(const QString &conversationId)
{
    return u"ringtone.contact."_s + conversationId;
}

// Whether path lies inside folder (after resolving "." and ".." and links where they exist).
bool isInside(const QString &path, const QString &folder)
{
    // canonicalPath() is empty for a folder that does not exist, and without the check two missing
    // folders would compare as equal. Only direct children count: for the folder /d/ringtones,
    // /d/ringtones/a.mp3 is inside and /d/ringtones/x/a.mp3 is not.
    const QString base = QDir(folder).canonicalPath();
    const QFileInfo info(path);
    const QString dir = info.absoluteDir().canonicalPath();
    return !base.isEmpty() && dir == base;
}

} // namespace

QString Ringtones::userDefault()
{
    return core::Prefs::instance().text(kDefaultKey).value_or(u"velto_classic"_s);
}

void Ringtones::setUserDefault(const QString &key)
{
    core::Prefs::instance().setText(kDefaultKey, key);
}

std::optional<QString> Ringtones::forContact(const QString &conversationId)
{
    return core::Prefs::instance().text(contactKey(conversationId));
}

void Ringtones::setForContact(const QString &conversationId, const std::optional<QString> &key)
{
    if (key)
        core::Prefs::instance().setText(contactKey(conversationId), *key);
    else
        core::Prefs::instance().remove(contactKey(conversationId));
}

QString Ringtones::resolve(const QString &conversationId)
{
    if (!conversationId.isEmpty()) {
        if (const auto key = forContact(conversationId))
            return *key;
    }
    return userDefault();
}

QString Ringtones::label(const QString &key, const QString &fileName)
{
    if (key == u"velto_soft"_s)
        return u"Lembut (marimba)"_s;
    if (key == u"velto_bright"_s)
        return u"Ceria"_s;
    if (key == u"velto_digital"_s)
        return u"Digital"_s;
    if (key == u"system"_s)
        return u"Nada dering ponsel"_s;
    if (key == u"file"_s)
        return fileName.isEmpty() ? u"Berkas dari perangkat"_s : u"Berkas: "_s + fileName;
    if (key == u"silent"_s)
        return u"Senyap (getar saja)"_s;
    // Reached by "velto_classic" and by every key not listed above, so an unknown stored key still
    // gets a name.
    return u"Klasik VELTO"_s;
}

std::optional<Ringtones::CustomFile> Ringtones::customFile()
{
    // The file is looked for on each call, so a copy that has disappeared counts as none even
    // though its path is still stored.
    const auto path = core::Prefs::instance().text(kFileKey);
    if (!path || !QFileInfo::exists(*path))
        return std::nullopt;
    return CustomFile{core::Prefs::instance().text(kFileNameKey).value_or(QString()), *path};
}

void Ringtones::ringFor(const QString &conversationId)
{
    play(resolve(conversationId), true);
}

// The desktop has no ringtone player: a choice is shown, never sounded.
void Ringtones::play(const QString &, bool)
{
    stop();
}

void Ringtones::stop() {}

QString Ringtones::adoptDeviceFile(const QString &pickedPath, const QString &supportDir)
{
    const QFileInfo picked(pickedPath);
    if (!picked.isFile())
        throw RingtoneError(u"Berkas tidak bisa dibaca."_s);
    if (picked.size() > kMaxFileBytes)
        throw RingtoneError(u"Berkas nada dering maksimal 8 MB."_s);
    // The extension comes from the file's own name and only in a plain form, so that nothing in
    // the picked path can steer where the copy is written.
    static const QRegularExpression plain(u"^[a-z0-9]{1,5}$"_s);
    const QString name = picked.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // "Lagu.MP3" gives "mp3" and "a.tar.gz" gives "gz". A name without a dot gives an empty text,
    // which fails the pattern and becomes "mp3" as well.
    QString extension = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
    if (!plain.match(extension).hasMatch())
        extension = u"mp3"_s;

    const QString folder = supportDir + u"/ringtones"_s;
    if (!QDir().mkpath(folder))
        throw RingtoneError(u"Folder nada dering tidak bisa dibuat."_s);
    const QString destination = folder + u"/custom_"_s +
                                QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) +
                                u"."_s + extension;
    // QFile::copy() does not overwrite, so a file already carrying this millisecond's name would
    // make the copy fail.
    QFile::remove(destination);
    if (!QFile::copy(pickedPath, destination))
        throw RingtoneError(u"Berkas tidak bisa disalin."_s);

    auto &prefs = core::Prefs::instance();
    // Only an earlier copy of ours is deleted, never a file a stored path points to elsewhere.
    const auto previous = prefs.text(kFileKey);
    // The old copy goes only after the new one is written, so a failed copy leaves the earlier
    // ringtone usable. The comparison with destination keeps the file just written from being
    // deleted when both names are the same.
    if (previous && *previous != destination && isInside(*previous, folder))
        QFile::remove(*previous);
    prefs.setText(kFileKey, destination);
    prefs.setText(kFileNameKey, name);
    return name;
}

} // namespace velto::chat
