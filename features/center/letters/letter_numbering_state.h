#pragma once

#include "core/json.h"
#include "core/load_slot.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
class FormPageState;
} // namespace velto::center

namespace velto::center::letters {

// "Penomoran surat": the numbering settings and the letter types with their forms, the preview of
// the next number and the way to a type's counters.
class LetterNumberingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The rows of "Umum": {label, value}.
    Q_PROPERTY(QVariantList general READ general NOTIFY changed)
    // "Jenis surat · <n>".
    Q_PROPERTY(QString typesHeading READ typesHeading NOTIFY changed)
    // One row per type: {id, title, format, line, icon, inactive}.
    Q_PROPERTY(QVariantList types READ types NOTIFY changed)

public:
    explicit LetterNumberingState(QObject *parent = nullptr);
    explicit LetterNumberingState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] bool isLoaded() const { return m_reply.has_value(); }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] QVariantList general() const;
    [[nodiscard]] QString typesHeading() const;
    [[nodiscard]] QVariantList types() const;

    Q_INVOKABLE void reload();
    // "Ubah" of "Umum": the settings form (after the letterheads are fetched).
    Q_INVOKABLE void editSettings();
    // "Tambah" (empty id) or "Ubah jenis surat": the type form.
    Q_INVOKABLE void editType(const QString &id);
    // "Pratinjau nomor berikutnya": previewShown() on success, an error toast else.
    Q_INVOKABLE void preview(const QString &id);
    // The type's record for its counters page ({id, code, reset_period}).
    Q_INVOKABLE [[nodiscard]] QVariantMap typeRecord(const QString &id) const;
    // The type's name, the title of its action sheet.
    Q_INVOKABLE [[nodiscard]] QString typeName(const QString &id) const;

    // "Token: " and the tokens, then the example.
    [[nodiscard]] static QString tokensHelp(const QStringList &tokens);
    [[nodiscard]] static QString resetLabel(const QString &key);
    [[nodiscard]] static QString directionLabel(const QString &key);

    // --- for the tests
    QCoro::Task<> load();
    QCoro::Task<> openSettingsForm();
    QCoro::Task<> openTypeForm(QString id);
    QCoro::Task<> runPreview(QString id);
    [[nodiscard]] FormPageState *form() const { return m_form; }

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);
    // The next number of a type: the dialog's title, the number and "Periode … · urutan …".
    void previewShown(const QString &title, const QString &number, const QString &line);

private:
    [[nodiscard]] const core::Json *findType(const QString &id) const;
    [[nodiscard]] QStringList tokens() const;
    void showForm(FormPageState *form);

    CenterApi &m_api;
    std::optional<core::Json> m_reply;
    core::LoadSlot m_load{false};
    // The templates for the type form, fetched on first need.
    std::optional<std::vector<core::Json>> m_templates;
    QPointer<FormPageState> m_form;
};

// "Counter · <code>": the per-period counters of one letter type, each set by its form.
class LetterCountersState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The type as the numbering screen hands it: {id, code, reset_period}.
    Q_PROPERTY(QVariantMap letterType READ letterType WRITE setLetterType NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // {title, last, updated} per counter.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit LetterCountersState(QObject *parent = nullptr);
    explicit LetterCountersState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantMap letterType() const;
    void setLetterType(const QVariantMap &type);
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] bool isLoaded() const { return m_rows.has_value(); }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] QVariantList rows() const;

    Q_INVOKABLE void reload();
    // "Setel counter" (-1: the current period) or a tapped row.
    Q_INVOKABLE void setCounter(int index);

    // The current period of a reset period on a day: "YYYY-MM", "all" or "YYYY".
    [[nodiscard]] static QString defaultPeriodKey(const QString &resetPeriod, const QDate &day);
    // --- for the tests
    QCoro::Task<> load();
    [[nodiscard]] FormPageState *form() const { return m_form; }

Q_SIGNALS:
    void changed();
    void formRequested(velto::center::FormPageState *form);

private:
    CenterApi &m_api;
    core::Json m_type;
    std::optional<std::vector<core::Json>> m_rows;
    core::LoadSlot m_load{false};
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::letters
