/*
 * Describes a file on its way into an editor and gives the helpers that name, fetch and guard its
 * temporary copy and word its failures. downloadDriveFile() ties them together: it takes a name
 * from the stored file's JSON, reserves a path with editorTempPath(), fetches the bytes and
 * returns an EditorSource that keeps the JSON. toVariant() and fromVariant() carry such a source
 * into QML and back. The editorError() overloads go from exception pointer to exception to text,
 * where the wording is chosen.
 */
#include "features/editor/editor_common.h"

#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_variant.h"
#include "features/drive/drive_api.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

using core::Json;

QString EditorSource::baseName() const
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

std::optional<QString> EditorSource::driveFolder() const
{
    if (!driveFile || !driveFile->is_object())
        return std::nullopt;
    const auto it = driveFile->find("folder");
    // A null folder counts as none, so saveToDrive() asks the user for one.
    if (it == driveFile->end() || it->is_null())
        return std::nullopt;
    // An id that is not text is written as JSON, so the number 12 gives "12".
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

bool EditorSource::fromPrivateDrive() const
{
    return driveFile && driveFile->is_object() &&
           driveFile->value("visibility", Json()) == "private";
}

QVariantMap EditorSource::toVariant() const
{
    QVariantMap map{{u"path"_s, path}, {u"name"_s, name}, {u"drive"_s, driveFile.has_value()}};
    if (driveFile)
        map.insert(u"driveFile"_s, core::toVariant(*driveFile));
    return map;
}

std::optional<EditorSource> EditorSource::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    const QString path = map.value(u"path"_s).toString();
    if (path.isEmpty())
        return std::nullopt;
    EditorSource source{path, map.value(u"name"_s).toString(), std::nullopt};
    // An empty name falls back to the last part of the path: "/tmp/a.pdf" gives "a.pdf".
    if (source.name.isEmpty())
        source.name = path.section(u'/', -1);
    if (map.contains(u"driveFile"_s) && map.value(u"driveFile"_s).isValid())
        source.driveFile = core::fromVariant(map.value(u"driveFile"_s));
    return source;
}

QString safeFileName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        if (u"\\/:*?\"<>|"_s.contains(c))
            c = u'_';
    }
    return out.trimmed();
}

QString editorTempName(const QString &name, qint64 epochMs)
{
    return u"velto-editor-"_s + QString::number(epochMs) + u'-' + safeFileName(name);
}

void keepPrivate(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString editorTempPath(const QString &name)
{
    // Two files named within one millisecond must not share a path: the counter keeps them apart.
    // The engine thread names files too.
    static std::mutex guard;
    static qint64 last = 0;
    const std::lock_guard lock(guard);
    qint64 ms = core::Clock::instance().now().toMSecsSinceEpoch();
    // A clock that goes back is covered too: with last at 1000, a reading of 1000 or 990 gives
    // 1001.
    if (ms <= last)
        ms = last + 1;
    last = ms;
    return core::AppPaths::privateTempDir() + u'/' + editorTempName(name, ms);
}

QString editorError(const QString &errorText, const QString &fallback)
{
    QString text = errorText.trimmed();
    if (text.startsWith(u"Exception: "_s))
        text = text.mid(11).trimmed();
    // A changed text means friendlyError() knew the failure; an unchanged one still has to pass
    // the fault pattern below.
    const QString friendly = core::friendlyError(text);
    if (friendly != text)
        return friendly;
    // There is no word boundary in front, so "FormatException" and "TypeError" match, while
    // "errors" does not.
    static const QRegularExpression fault(u"(Exception|Error)\\b|OS Error|errno"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    return fault.match(text).hasMatch() ? fallback : text;
}

QString editorError(const std::exception &error, const QString &fallback)
{
    return editorError(core::errorText(error), fallback);
}

QString editorError(const std::exception_ptr &error, const QString &fallback)
{
    // Rethrowing is the way to reach the object behind the pointer. A null pointer, or something
    // not derived from std::exception, ends at the fallback.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return editorError(e, fallback);
    } catch (...) {
    }
    return fallback;
}

namespace {

QString editorJsonText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

} // namespace

QCoro::Task<EditorSource> downloadDriveFile(core::Json file, std::function<void(double)> onProgress)
{
    // A name the store leaves out or sends as null is "berkas"; an empty one stays empty.
    const Json &named = file.is_object() && file.contains("name") ? file["name"] : Json();
    const QString name = named.is_null() ? QString(u"berkas"_s) : editorJsonText(named);
    const QString target = editorTempPath(name);
    auto &drive = drive::DriveApi::instance();
    const QString address = drive.downloadUrl(editorJsonText(file.value("id", Json())));
    // The permissions are set after the download, when the file is there to take them. The JSON is
    // moved last, since the id and name are read from it first.
    co_await drive.client().download(address, target, std::move(onProgress));
    keepPrivate(target);
    co_return EditorSource{target, name, std::move(file)};
}

} // namespace velto::editor
