#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::drive {

// The storage settings' upload limit: the largest file the service accepts, in megabytes, shown
// and set by an administrator.
class DriveUploadLimitState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Whether the storage role may open the upload limit (administrators only).
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY changed)
    // The limit is being fetched: the placeholder block shows.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Saving runs: the button shows its spinner and takes no press.
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // The friendly text of the failed fetch, empty when none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The field's text: the limit in megabytes, or empty when the service has none.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The preset chips: [{label, mb}].
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)

public:
    explicit DriveUploadLimitState(QObject *parent = nullptr);

    [[nodiscard]] bool isAdmin() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] static QVariantList presets();
    // "<n> MB" below 1024, else the whole number of 1024s and " GB".
    [[nodiscard]] static QString presetLabel(int megabytes);

    // Reads the storage role, then the limit (again after a failure, from the retry).
    Q_INVOKABLE void fetch();
    // Checks the field (1 to 10240) and sets the limit.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void changed();
    void textChanged();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> fetchTask();
    QCoro::Task<> saveTask(int megabytes);

    bool m_loading = true;
    bool m_saving = false;
    QString m_error;
    QString m_text;
};

} // namespace velto::drive
