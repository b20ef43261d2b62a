#pragma once

#include "features/assessment/asm_load.h"
#include "features/assessment/asm_models.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velto::assessment {

// The learning material: one tab per track of the curriculum with its units, the reading
// progress and a shortcut to the first unread unit.
class MateriListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The track to show first (the route's "track"); set before load().
    Q_PROPERTY(QString initialTrack MEMBER m_initialTrack NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // A load is on its way (the pull's spinner waits for it).
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The failure of the last load (empty when none).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // "Kurikulum " and the version; empty without a version.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // One page per track (see pageOf); empty when the curriculum has no tracks.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY changed)
    // The tab shown first: the asked track, else the first.
    Q_PROPERTY(int firstTab READ firstTab NOTIFY changed)
public:
    explicit MateriListState(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_curriculum.has_value(); }
    [[nodiscard]] bool loading() const { return m_load.loading; }
    [[nodiscard]] QString errorText() const { return asmLoadError(m_load); }
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QVariantList pages() const;
    [[nodiscard]] int firstTab() const;

    // On opening, pull to refresh, retry and each return from a unit.
    Q_INVOKABLE void load();

    // A track's page: name, description, progress, the "Lanjutkan" unit and the unit tiles.
    [[nodiscard]] static QVariantMap pageOf(const AsmTrack &track, const QList<UnitBrief> &units);
    // A unit's reader location: its id as one encoded segment.
    [[nodiscard]] static QString unitLocation(const QString &unitId);

Q_SIGNALS:
    void changed();

private:
    QString m_initialTrack;
    std::optional<Curriculum> m_curriculum;
    core::LoadSlot m_load;
};

// One learning unit: its facts, competencies, the material, references, the neighbours and the
// read mark, set at once and rolled back when the server refuses it.
class MateriReaderState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The unit, from the route; set before load().
    Q_PROPERTY(QString unitId MEMBER m_unitId NOTIFY changed)
    // The unit's id once loaded, "Materi" before.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The failure of the last load (empty when none).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // Everything the page shows (see page()).
    Q_PROPERTY(QVariantMap page READ page NOTIFY changed)
    // The unit counts as read (as last sent or loaded), and a mark is on its way.
    Q_PROPERTY(bool read READ isRead NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit MateriReaderState(QObject *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool loaded() const { return m_page.has_value(); }
    [[nodiscard]] QString errorText() const { return asmLoadError(m_load); }
    [[nodiscard]] QVariantMap page() const;
    [[nodiscard]] bool isRead() const { return m_read; }
    [[nodiscard]] bool busy() const { return m_busy; }

    Q_INVOKABLE void load();
    // The read button: the opposite mark, shown at once.
    Q_INVOKABLE void toggle();

    // Where a link inside the material leads in the program: a unit's API path, its route or
    // "unit:" and the id; empty for any other link (and for the ids "." and "..").
    [[nodiscard]] Q_INVOKABLE static QString linkLocation(const QString &target);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> sendMark(bool wanted, bool before);

    QString m_unitId;
    std::optional<UnitPage> m_page;
    core::LoadSlot m_load;
    bool m_read = false;
    bool m_busy = false;
};

} // namespace velto::assessment
