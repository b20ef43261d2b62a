#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

namespace velto::center {

class CenterApi;
class ProjectDetailState;
class SearchPickerState;

// The location chip of a project's overview: what it shows, what a tap does (the location's
// page, the picker, or a sheet of both and the unlinking), and the linking itself.
// Not final: QML derives from the types it creates.
class ProjectLocationLink : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::center::ProjectDetailState *detail READ detail WRITE setDetail NOTIFY changed)
    // The chip's text: the location's name (or "Lokasi projek"), or "Atur lokasi" without one.
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool linked READ linked NOTIFY changed)
    // The chip is shown, and whether it can be tapped.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool tappable READ tappable NOTIFY changed)
    Q_PROPERTY(QString locationId READ locationId NOTIFY changed)

public:
    explicit ProjectLocationLink(QObject *parent = nullptr);
    ProjectLocationLink(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] ProjectDetailState *detail() const { return m_detail; }
    void setDetail(ProjectDetailState *detail);
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool linked() const { return !locationId().isEmpty(); }
    [[nodiscard]] bool shown() const;
    [[nodiscard]] bool tappable() const;
    [[nodiscard]] QString locationId() const;

    // What a tap does: "menu", "open", "pick" or "" (nothing).
    Q_INVOKABLE QString tapAction() const;
    // The sheet of a linked location: "Lihat lokasi", "Ganti lokasi", "Lepas lokasi".
    Q_INVOKABLE QVariantList menu() const;
    Q_INVOKABLE QString unlinkMessage() const;
    // The picker of active locations; "Kosongkan" only while a location is linked.
    Q_INVOKABLE velto::center::SearchPickerState *picker();
    // Links the location (the empty id unlinks); a choice of the linked one does nothing.
    Q_INVOKABLE void choose(const QString &locationId);
    Q_INVOKABLE void save(const QString &locationId);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    [[nodiscard]] bool can(const char16_t *permission) const;

    CenterApi &m_api;
    QPointer<ProjectDetailState> m_detail;
    QPointer<SearchPickerState> m_picker;
};

} // namespace velto::center
