#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// The computer's folders as the chat's picture chooser browses them.
class PictureFolders : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // The folder the chooser opens first: the user's pictures, else the home folder.
    Q_INVOKABLE [[nodiscard]] static QString picturesFolder();
    // The sub-folders and pictures of a folder, folders first, each by name:
    // [{name, path, folder}]. Hidden entries are left out.
    Q_INVOKABLE [[nodiscard]] static QVariantList pictureEntries(const QString &folder);
    // The folder above; the folder itself at the root.
    Q_INVOKABLE [[nodiscard]] static QString parentFolder(const QString &folder);
    // A local path as an address QML can load.
    Q_INVOKABLE [[nodiscard]] static QUrl fileUrl(const QString &path);
};

} // namespace velto::chat
