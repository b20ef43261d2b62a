#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class CancelToken;
class ClockTimer;
} // namespace velto::core

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

// The stamp designer: a new company stamp from the template, or the design, name, unit and
// holder roles of an existing one, with the server's preview of the design as it is edited.
class StampDesignerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The stamp record being changed; empty for a new stamp. Set once when the page opens.
    Q_PROPERTY(QVariantMap stamp READ stamp WRITE setStamp NOTIFY changed)
    // A new stamp is being made ("Cap baru"), not an existing one changed.
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    // The design being edited, read by the controls.
    Q_PROPERTY(QVariantMap spec READ spec NOTIFY changed)
    // The stamp's name and owning unit as typed.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY changed)
    // The holder roles offered: [{slug, name, subtitle, ticked}]; empty when they could not load.
    Q_PROPERTY(QVariantList roleOptions READ roleOptions NOTIFY rolesChanged)
    // The five sliders keyed by spec key: {caption, from, to, value, valueText, shown}.
    Q_PROPERTY(QVariantMap sliders READ sliders NOTIFY changed)
    // The centre-text field for the centre mode: {label, lines}; empty when there is none.
    Q_PROPERTY(QVariantMap centerField READ centerField NOTIFY changed)
    // The labels of every choice (shapes, centre modes, date modes, inks, title words).
    Q_PROPERTY(QVariantMap choices READ choices CONSTANT)
    // The latest preview as an image address; empty until the first arrives.
    Q_PROPERTY(QString previewSource READ previewSource NOTIFY previewChanged)
    // Why the preview could not be made; shown only while there is no preview yet.
    Q_PROPERTY(QString previewError READ previewError NOTIFY previewChanged)
    // The preview is turned by the design's rotation, in degrees.
    Q_PROPERTY(double previewRotation READ previewRotation NOTIFY changed)
    // A save is under way: the button is disabled.
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)

public:
    static constexpr int kPreviewDelayMs = 450;

    explicit StampDesignerState(QObject *parent = nullptr);
    explicit StampDesignerState(CenterApi &api, QObject *parent = nullptr);
    ~StampDesignerState() override;

    [[nodiscard]] QVariantMap stamp() const;
    void setStamp(const QVariantMap &stamp);
    [[nodiscard]] bool isNew() const { return !m_stamp.has_value(); }
    [[nodiscard]] QVariantMap spec() const;
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] QString unit() const { return m_unit; }
    void setUnit(const QString &unit);
    [[nodiscard]] QVariantList roleOptions() const;
    [[nodiscard]] QVariantMap sliders() const;
    [[nodiscard]] QVariantMap centerField() const;
    [[nodiscard]] static QVariantMap choices();
    [[nodiscard]] QString previewSource() const;
    [[nodiscard]] QString previewError() const { return m_previewError; }
    [[nodiscard]] double previewRotation() const;
    [[nodiscard]] bool isSaving() const { return m_saving; }

    // Opens the designer over the stamp (none: a new stamp): the design, name, unit and roles
    // from the record, the role options asked for and the first preview scheduled.
    void open(std::optional<core::Json> stamp);
    // A text of the design typed: what is kept of it (cut at its limit) is stored and returned.
    Q_INVOKABLE QString edit(const QString &key, const QString &text);
    // A choice of the design (centre mode, date mode, ink, title word, stars).
    Q_INVOKABLE void choose(const QString &key, const QVariant &value);
    // Another shape, with the size it starts with.
    Q_INVOKABLE void setShape(const QString &shape);
    // A slider moved: the value is stored without asking for a preview.
    Q_INVOKABLE void slide(const QString &key, double value);
    // A slider let go: the preview is asked for.
    Q_INVOKABLE void slideDone();
    // A holder role ticked or unticked.
    Q_INVOKABLE void setRole(const QString &slug, bool ticked);
    Q_INVOKABLE void save();
    // The page closes: nothing more is asked for or shown.
    Q_INVOKABLE void close();

    // --- for the tests
    [[nodiscard]] const core::Json &specJson() const { return m_spec; }
    [[nodiscard]] QStringList roles() const { return m_roles; }
    [[nodiscard]] QByteArray previewBytes() const { return m_previewBytes; }
    [[nodiscard]] bool previewScheduled() const;
    QCoro::Task<> runSave();
    QCoro::Task<> loadOptions();

Q_SIGNALS:
    void changed();
    void rolesChanged();
    void previewChanged();
    void toast(const QString &message, bool bad);
    // The stamp was saved: the page closes with true.
    void saved();

private:
    void update(const core::Json &changes);
    void refresh();
    QCoro::Task<> fetchPreview();

    CenterApi &m_api;
    std::unique_ptr<core::ClockTimer> m_previewTimer;
    std::shared_ptr<core::CancelToken> m_previewCancel;
    std::optional<core::Json> m_stamp;
    core::Json m_spec;
    QString m_name;
    QString m_unit;
    QStringList m_roles;
    std::vector<core::Json> m_roleOptions;
    QByteArray m_previewBytes;
    QString m_previewError;
    bool m_saving = false;
    bool m_closed = false;
};

} // namespace velto::center::letters
