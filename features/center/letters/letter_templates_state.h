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

// "Template surat": the reusable letter templates with their form and deletion.
class LetterTemplatesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // One row per template: {id, title, subject, type, inactive}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit LetterTemplatesState(QObject *parent = nullptr);
    explicit LetterTemplatesState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] bool isLoaded() const { return m_templates.has_value(); }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] QVariantList rows() const;

    Q_INVOKABLE void reload();
    // The form: a new template for an empty id.
    Q_INVOKABLE void edit(const QString &id);
    // Deletes the template (the page has asked for confirmation).
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE [[nodiscard]] QString nameOf(const QString &id) const;

    // --- for the tests
    QCoro::Task<> load();
    QCoro::Task<> runRemove(QString id);
    [[nodiscard]] FormPageState *form() const { return m_form; }

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);

private:
    CenterApi &m_api;
    std::optional<std::vector<core::Json>> m_templates;
    std::vector<core::Json> m_types;
    std::vector<core::Json> m_letterheads;
    core::LoadSlot m_load{false};
    QPointer<FormPageState> m_form;
};

// "Kop surat PDF": the letterheads with the identity printed on letter PDFs and their logos.
class LetterheadsPdfState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // One card per letterhead: {id, name, title, logo (address or ""), company, address,
    // contact}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)

public:
    explicit LetterheadsPdfState(QObject *parent = nullptr);
    explicit LetterheadsPdfState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] bool isLoaded() const { return m_rows.has_value(); }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] QVariantList cards() const;

    Q_INVOKABLE void reload();
    // "Ubah identitas PDF".
    Q_INVOKABLE void edit(const QString &id);
    // "Unggah logo": an image from the gallery, then the upload.
    Q_INVOKABLE void uploadLogo(const QString &id);

    // --- for the tests
    QCoro::Task<> load();
    QCoro::Task<> sendLogo(QString id, QString path);
    [[nodiscard]] FormPageState *form() const { return m_form; }

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);

private:
    QCoro::Task<> pickLogo(QString id);

    CenterApi &m_api;
    std::optional<std::vector<core::Json>> m_rows;
    core::LoadSlot m_load{false};
    // The logos' version stamp: a new one after each upload defeats image caches.
    qint64 m_stamp = 0;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::letters
