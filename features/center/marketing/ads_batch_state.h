#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

namespace velto::center {
class FormPageState;
}

namespace velto::center::marketing {

// The batch page of the ads metrics: entries collected on the page (each new one starts as a copy
// of the last) and saved together in one request.
// Not final: QML derives from the types it creates.
class AdsBatchState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{color, title, subtitle}] in list order.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // "Simpan <n> entri".
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)

public:
    explicit AdsBatchState(QObject *parent = nullptr);
    AdsBatchState(CenterApi &api, QObject *parent = nullptr);
    ~AdsBatchState() override;

    [[nodiscard]] QVariantList entries() const;
    [[nodiscard]] int count() const { return static_cast<int>(m_entries.size()); }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QString saveLabel() const;
    [[nodiscard]] const std::vector<core::Json> &values() const { return m_entries; }

    // "Tambah entri" (index -1) or a tap on an entry: the entry form.
    Q_INVOKABLE void add(int index = -1);
    // "Hapus entri": at once, without asking.
    Q_INVOKABLE void removeAt(int index);
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);
    // Saved: the page closes with true.
    void saved();

private:
    QCoro::Task<> runSubmit();

    CenterApi &m_api;
    std::vector<core::Json> m_entries;
    bool m_saving = false;
    QString m_error;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::marketing
