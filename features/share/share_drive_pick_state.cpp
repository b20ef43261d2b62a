/*
 * Holds where shared files are to be stored: the space, a folder in it and the name for a single
 * file. start resets the folder and load asks the drive for the user's rights, which decide the
 * space preset. pickFolder then fetches the folders of the current space, and chooseFolder finds
 * the chosen one's name in that list.
 */
#include "features/share/share_drive_pick_state.h"

#include "core/format/friendly_error.h"
#include "core/json_variant.h"
#include "features/drive/drive_api.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

ShareDrivePickState::ShareDrivePickState(QObject *parent) : QObject(parent) {}

void ShareDrivePickState::start()
{
    m_loading = true;
    m_error.clear();
    m_folder = u"/"_s;
    m_folderName.clear();
    Q_EMIT changed();
    load();
}

QCoro::Task<> ShareDrivePickState::load()
{
    QPointer<ShareDrivePickState> self(this);
    try {
        co_await drive::DriveApi::instance().loadMe();
        // The sheet may be gone when the reply arrives, so self is checked before a member is
        // touched, here and in the handler.
        if (!self)
            co_return;
        m_canEdit = drive::DriveApi::instance().canEdit();
        // A user who may not edit the workspace starts in the private space, others in the
        // workspace.
        m_private = !m_canEdit;
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    m_loading = false;
    Q_EMIT changed();
}

void ShareDrivePickState::setPrivate(bool on)
{
    // Without edit rights a switch to the workspace is ignored: no signal, and space and folder
    // stay as they were.
    if (!on && !m_canEdit)
        return;
    m_private = on;
    // The folder was chosen from the list of one space, so it is not carried over to the other.
    m_folder = u"/"_s;
    m_folderName.clear();
    Q_EMIT changed();
}

QString ShareDrivePickState::rootLabel() const
{
    return m_private ? u"Ruang pribadi"_s : u"Workspace"_s;
}

QString ShareDrivePickState::folderTitle() const
{
    if (m_folder == u"/")
        return rootLabel();
    return m_folderName.isEmpty() ? u"Folder pilihan"_s : m_folderName;
}

QString ShareDrivePickState::label() const
{
    return m_folder == u"/" ? rootLabel() : m_folderName;
}

void ShareDrivePickState::pickFolder()
{
    loadFolders();
}

QCoro::Task<> ShareDrivePickState::loadFolders()
{
    QPointer<ShareDrivePickState> self(this);
    try {
        const std::vector<core::Json> list =
            co_await drive::DriveApi::instance().folders(m_private);
        if (!self)
            co_return;
        m_folders.clear();
        for (const core::Json &f : list)
            m_folders.append(core::toVariant(f));
        Q_EMIT foldersReady();
    } catch (const std::exception &e) {
        // Reported by signal and not through m_error, so the earlier folder list and the state of
        // the sheet stay untouched.
        if (self)
            Q_EMIT failed(core::friendlyError(e));
    }
}

void ShareDrivePickState::chooseFolder(const QString &id)
{
    // An empty id is no choice and keeps the current folder.
    if (id.isEmpty())
        return;
    // The id is taken even if the list lacks it; the name then stays empty and folderTitle falls
    // back to a general wording. The root needs no name, as rootLabel supplies one.
    m_folder = id;
    m_folderName.clear();
    for (const QVariant &value : std::as_const(m_folders)) {
        const QVariantMap map = value.toMap();
        if (map.value(u"id"_s).toString() == id) {
            m_folderName = map.value(u"name"_s).toString();
            break;
        }
    }
    Q_EMIT changed();
}

QVariantMap ShareDrivePickState::namesFor(const QString &path, const QString &fileName,
                                          const QString &typed) const
{
    const QString name = typed.trimmed();
    // A blank name gives an empty map, which uploadShareToDrive treats as keeping the item's own
    // name.
    if (name.isEmpty())
        return {};
    return {{path, fixExt(name, fileName)}};
}

QString ShareDrivePickState::uploadLabel(int count) const
{
    return count >= 2 ? u"Unggah %1 berkas"_s.arg(count) : u"Unggah"_s;
}

QString ShareDrivePickState::fixExt(const QString &name, const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // "laporan" for "scan.pdf" becomes "laporan.pdf", while "v1.2" has a dot and stays as typed.
    // Only the last extension is carried over: ".gz" from "a.tar.gz".
    if (dot >= 0 && !name.contains(u'.'))
        return name + fileName.mid(dot);
    return name;
}

} // namespace velto::share

#include "moc_share_drive_pick_state.cpp"
