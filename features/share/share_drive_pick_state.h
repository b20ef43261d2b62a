#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::share {

// The storage pick sheet: the space (workspace or personal), the folder and, for one file, the
// name it is stored under.
class ShareDrivePickState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The workspace may be written to by this user.
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool isPrivate READ isPrivate WRITE setPrivate NOTIFY changed)
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
    // The folder row's title.
    Q_PROPERTY(QString folderTitle READ folderTitle NOTIFY changed)
    Q_PROPERTY(QString rootLabel READ rootLabel NOTIFY changed)
    // The folders of the chosen space, once asked for (the folder sheet's list).
    Q_PROPERTY(QVariantList folders READ folders NOTIFY foldersReady)

public:
    explicit ShareDrivePickState(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool canEdit() const { return m_canEdit; }
    [[nodiscard]] bool isPrivate() const { return m_private; }
    void setPrivate(bool on);
    [[nodiscard]] QString folder() const { return m_folder; }
    [[nodiscard]] QString folderTitle() const;
    [[nodiscard]] QString rootLabel() const;
    [[nodiscard]] QVariantList folders() const { return m_folders; }

    Q_INVOKABLE void start();
    // Loads the folders of the space; foldersReady follows.
    Q_INVOKABLE void pickFolder();
    // The folder sheet's answer ("/" the root).
    Q_INVOKABLE void chooseFolder(const QString &id);
    // The stored-name map for one file named fileName at path, with the typed name.
    Q_INVOKABLE [[nodiscard]] QVariantMap namesFor(const QString &path, const QString &fileName,
                                                   const QString &typed) const;
    // The place as shown to the user.
    Q_INVOKABLE [[nodiscard]] QString label() const;
    Q_INVOKABLE [[nodiscard]] QString uploadLabel(int count) const;

    // A typed name without a dot keeps the shared file's extension.
    [[nodiscard]] static QString fixExt(const QString &name, const QString &fileName);

Q_SIGNALS:
    void changed();
    void foldersReady();
    void failed(const QString &text);

private:
    QCoro::Task<> load();
    QCoro::Task<> loadFolders();

    bool m_loading = true;
    QString m_error;
    bool m_canEdit = false;
    bool m_private = false;
    QString m_folder = QStringLiteral("/");
    QString m_folderName;
    QVariantList m_folders;
};

} // namespace velto::share
