#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::drive {

class DriveGalleryRows;

// The photos and videos of the storage by month, and the albums that group them: all media paged
// from the service, or one album's items; albums made, deleted, filled and emptied by those who
// may manage them. An album only lists stored files: nothing here deletes a file.
class DriveGalleryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The album's name, "Galeri" for all media.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The album row: [{id, name, count, thumb, selected}], the all-media tile first (id "").
    Q_PROPERTY(QVariantList albums READ albums NOTIFY changed)
    Q_PROPERTY(QString albumId READ albumId NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    // The selected album may be changed by the user (add, remove, delete).
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    // The user may make albums ("Album baru").
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // The next page's loader shows at the grid's end.
    Q_PROPERTY(bool showsLoader READ showsLoader NOTIFY changed)
    // The grid: month headers and rows of three tiles.
    Q_PROPERTY(DriveGalleryRows *rows READ rows CONSTANT)

public:
    static constexpr int kPage = 60;

    explicit DriveGalleryState(QObject *parent = nullptr);
    ~DriveGalleryState() override;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantList albums() const;
    [[nodiscard]] QString albumId() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool empty() const { return m_media.empty(); }
    [[nodiscard]] bool showsLoader() const;
    [[nodiscard]] DriveGalleryRows *rows() const { return m_rows; }
    [[nodiscard]] const std::vector<core::Json> &media() const { return m_media; }
    [[nodiscard]] bool moreAvailable() const { return m_more; }
    // Shows a full answer of the current view: its media grouped, the content out of loading.
    void showMedia(std::vector<core::Json> media);

    // The storage user (when none is known yet), then the albums and the first page.
    Q_INVOKABLE void init();
    // The current view again; more: the next page of all media (one at a time).
    Q_INVOKABLE void load(bool more = false);
    // Pull-to-refresh: the view and the albums.
    Q_INVOKABLE void refresh();
    // Shows an album's items ("" for all media).
    Q_INVOKABLE void select(const QString &albumId);
    // Makes an album (a blank name does nothing), selects it and asks for its media
    // (pickRequested).
    Q_INVOKABLE void createAlbum(const QString &name, const QString &description);
    // Asks the view to confirm deleting the selected album (confirmRequested).
    Q_INVOKABLE void askDeleteAlbum();
    Q_INVOKABLE void deleteAlbum();
    // Asks the view for media to add to the selected album (pickRequested).
    Q_INVOKABLE void addMedia();
    // Adds the picked media to the selected album.
    Q_INVOKABLE void addPicked(const QStringList &ids);
    // The sheet of one medium: {title, subtitle, thumb, glyph, tone, canRemove}.
    Q_INVOKABLE [[nodiscard]] QVariantMap itemMenu(const QString &id) const;
    // Takes a medium out of the selected album (the file stays).
    Q_INVOKABLE void removeItem(const QString &id);
    // The medium's map, for the preview.
    Q_INVOKABLE [[nodiscard]] QVariantMap file(const QString &id) const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void confirmRequested(const QString &message);
    // The picker for the selected album, with the ids already in it.
    void pickRequested(const QStringList &existing);

private:
    QCoro::Task<> initTask();
    QCoro::Task<> loadTask(bool more);
    QCoro::Task<> loadAlbumsTask();
    QCoro::Task<> refreshTask();
    QCoro::Task<> createTask(QString name, QString description);
    QCoro::Task<> deleteTask();
    QCoro::Task<> addTask(QStringList ids);
    QCoro::Task<> removeTask(QString id);
    void setMedia(std::vector<core::Json> media);
    [[nodiscard]] const core::Json *mediumOf(const QString &id) const;

    std::vector<core::Json> m_media;
    std::vector<core::Json> m_albums;
    std::optional<core::Json> m_album;
    bool m_loading = true;
    bool m_more = true;
    bool m_loadingMore = false;
    QString m_error;
    // Each full load is numbered: a view chosen meanwhile is not overwritten by an older answer.
    int m_viewSeq = 0;
    DriveGalleryRows *m_rows;
};

} // namespace velto::drive
