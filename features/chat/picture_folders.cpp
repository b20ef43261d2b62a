/*
 * Reads the local disk for a picture chooser without keeping state: each call takes a path, and
 * the paths it lists can be passed back to go one folder deeper or to load a picture.
 */
#include "features/chat/picture_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

QString PictureFolders::picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The platform can name a pictures folder that does not exist, so it is checked first.
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

QVariantList PictureFolders::pictureEntries(const QString &folder)
{
    static const QStringList kPictures = {u"*.jpg"_s,  u"*.jpeg"_s, u"*.png"_s,
                                          u"*.webp"_s, u"*.bmp"_s,  u"*.gif"_s};
    const QDir dir(folder);
    QVariantList out;
    const auto add = [&out](const QFileInfo &info, bool isFolder) {
        out.append(QVariantMap{{u"name"_s, info.fileName()},
                               {u"path"_s, info.absoluteFilePath()},
                               {u"folder"_s, isFolder}});
    };
    for (const auto &info :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(info, true);
    // A separate listing, because the name patterns would filter folders too. Patterns ignore
    // case, so "A.JPG" matches.
    for (const auto &info :
         dir.entryInfoList(kPictures, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
        add(info, false);
    return out;
}

QString PictureFolders::parentFolder(const QString &folder)
{
    QDir dir(folder);
    // cdUp() fails at the root, and the path then comes back unchanged.
    return dir.cdUp() ? dir.absolutePath() : folder;
}

QUrl PictureFolders::fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

} // namespace velto::chat

#include "moc_picture_folders.cpp"
