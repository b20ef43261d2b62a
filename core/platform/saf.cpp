#include "core/platform/saf.h"

#include "core/app_paths.h"
#include "core/json.h"
#include "core/json_text.h"
#include "core/platform/native_channel.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcSaf, "velto.saf")

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

constexpr int kMaxEntries = 3000;

const QString kChannel = u"velto/saf"_s;

Json webpOnly()
{
    return Json::array({"webp"});
}

qint64 integerOf(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_number())
        return 0;
    return it->is_number_float() ? static_cast<qint64>(it->get<double>()) : it->get<qint64>();
}

SafFolder folderOf(const Json &answer)
{
    SafFolder folder;
    if (!answer.is_object())
        return folder;
    if (const QString name = core::stringMember(answer, "name"); !name.isEmpty())
        folder.name = name;
    folder.treeUri = core::stringMember(answer, "treeUri");
    folder.truncated = answer.contains("truncated") && answer["truncated"].is_boolean() &&
                       answer["truncated"].get<bool>();
    if (const auto files = answer.find("files"); files != answer.end() && files->is_array()) {
        for (const Json &file : *files) {
            if (!file.is_object())
                continue;
            folder.entries.push_back({core::stringMember(file, "dir"),
                                      core::stringMember(file, "mime"), integerOf(file, "modified"),
                                      core::stringMember(file, "name"), integerOf(file, "size"),
                                      core::stringMember(file, "uri")});
        }
    }
    return folder;
}

bool isInside(const QString &folder, const QString &root)
{
    if (root.isEmpty())
        return false;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    return !canonicalRoot.isEmpty() && folder.startsWith(canonicalRoot + u'/');
}

} // namespace

SafTooLarge::SafTooLarge(QString uri)
    : std::runtime_error(text().toStdString()), m_uri(std::move(uri))
{}

QString SafTooLarge::text()
{
    return u"Berkas terlalu besar."_s;
}

SafPermissionLost::SafPermissionLost() : std::runtime_error(text().toStdString()) {}

QString SafPermissionLost::text()
{
    return u"Akses ke folder sudah dicabut. Pilih folder lagi."_s;
}

SafReadError::SafReadError() : std::runtime_error("Berkas tidak bisa dibaca") {}

QCoro::Task<std::optional<SafFolder>> Saf::pickFolder(QString waApp)
{
    const Json answer = NativeChannels::invoke(kChannel, u"pickTree"_s,
                                               Json{{"waApp", waApp.toStdString()},
                                                    {"persist", true},
                                                    {"exts", webpOnly()},
                                                    {"max", kMaxEntries}});
    if (answer.is_null())
        co_return std::nullopt;
    co_return folderOf(answer);
}

QCoro::Task<SafFolder> Saf::listTree(QString treeUri)
{
    Json answer;
    try {
        answer = NativeChannels::invoke(
            kChannel, u"listTree"_s,
            Json{{"treeUri", treeUri.toStdString()}, {"exts", webpOnly()}, {"max", kMaxEntries}});
    } catch (const PlatformChannelError &e) {
        if (e.code() == u"perm"_s)
            throw SafPermissionLost();
        throw;
    }
    co_return folderOf(answer);
}

QCoro::Task<QByteArray> Saf::readBytes(QString uri, qint64 max)
{
    Json answer;
    try {
        answer = NativeChannels::invoke(kChannel, u"readBytes"_s,
                                        Json{{"uri", uri.toStdString()}, {"max", max}});
    } catch (const PlatformChannelError &e) {
        if (e.code() == u"too_big"_s)
            throw SafTooLarge(uri);
        throw;
    }
    if (!answer.is_binary())
        throw SafReadError();
    const auto &bytes = answer.get_binary();
    co_return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                         static_cast<qsizetype>(bytes.size()));
}

QCoro::Task<QString> Saf::copyToCache(QString uri, QString name)
{
    const Json answer = NativeChannels::invoke(
        kChannel, u"copyToCache"_s, Json{{"uri", uri.toStdString()}, {"name", name.toStdString()}});
    if (!answer.is_string())
        throw SafReadError();
    co_return QString::fromStdString(answer.get<std::string>());
}

QCoro::Task<QStringList> Saf::persistedTrees()
{
    const Json answer = NativeChannels::invoke(kChannel, u"persistedTrees"_s, Json());
    QStringList trees;
    if (answer.is_array()) {
        for (const Json &tree : answer) {
            if (tree.is_string())
                trees.append(QString::fromStdString(tree.get<std::string>()));
        }
    }
    co_return trees;
}

QCoro::Task<> Saf::releaseTree(QString treeUri)
{
    static_cast<void>(NativeChannels::invoke(kChannel, u"releaseTree"_s,
                                             Json{{"treeUri", treeUri.toStdString()}}));
    co_return;
}

void Saf::discard(const QString &path)
{
    // The folder comes from a path handed around the program: it is deleted only when it lies
    // inside one of the program's own scratch folders, so no path can empty anything else.
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return;
    QString privateTemp;
    try {
        privateTemp = AppPaths::privateTempDir();
    } catch (const std::exception &) {
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!isInside(folder, privateTemp) && !isInside(folder, cache)) {
        qCDebug(lcSaf) << "discard outside the cache refused";
        return;
    }
    QDir(folder).removeRecursively();
}

} // namespace velto::core
