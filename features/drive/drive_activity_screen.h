#pragma once

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::drive {

// The Indonesian verb phrase of an activity's action key: the table's, else that of the part
// after the last ".", else the key with "_" and "." as blanks.
[[nodiscard]] QString driveActionLabel(const QString &action);

// The storage's activity log: who did what to which file, folder, album, link, user, setting or
// key, under day headers, in the order the service sends it.
class DriveActivityScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The log as rows: day headers {header} and entries {glyph, tone, actor, action, object, time};
    // actor, action and object are escaped for styled text.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The first answer has come (rows stay when a later load fails).
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit DriveActivityScreenState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] QString error() const { return m_error; }

    Q_INVOKABLE void load();

    // "Hari ini", "Kemarin", the date in full, or "Lainnya" for an unreadable time.
    [[nodiscard]] static QString dayLabel(const QString &isoText, QDate today);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadTask();

    QVariantList m_rows;
    bool m_loaded = false;
    QString m_error;
};

} // namespace velto::drive
