#pragma once

#include "core/json.h"
#include "features/center/search/search_picker_state.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::letters {

// One signer being edited; the name is shown, never sent.
struct SignerDraft
{
    QString userId;
    QString name;
    QString roleLabel;
    std::optional<core::Json> placement;

    [[nodiscard]] static SignerDraft fromSigner(const core::Json &row);
    // {user_id, role_label, sign_order[, placement]} in that order.
    [[nodiscard]] core::Json toJson(int order) const;
};

// The letter's signers as drafts: sorted by sign_order, rows without a user left out.
[[nodiscard]] std::vector<SignerDraft> signersOf(const core::Json &letter);
// The signers request's list: sign_order 1 for all in parallel mode, else 1, 2, 3 ...
[[nodiscard]] core::Json signersPayload(const std::vector<SignerDraft> &drafts,
                                        const QString &mode);
// The body of PUT "/letters/<id>/signers".
[[nodiscard]] core::Json signersBody(const std::vector<SignerDraft> &drafts, const QString &mode);

// The signers block: the list a form holds, with adding (at most ten, no one twice), removing,
// ordering, role labels and the signing mode.
class SignersList final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A letter form owns its signers")
    // {userId, name, role, badge} per signer in order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)

public:
    static constexpr int kLimit = 10;
    explicit SignersList(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] const std::vector<SignerDraft> &drafts() const { return m_drafts; }
    void setDrafts(std::vector<SignerDraft> drafts);

    // The user picker "Tambah penanda tangan" (a new one each time).
    Q_INVOKABLE velto::center::SearchPickerState *picker();
    // A picked user ({id, name, subtitle, raw}); refused twice or past ten with a toast.
    Q_INVOKABLE void add(const QVariantMap &item);
    Q_INVOKABLE void remove(int index);
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void setRole(int index, const QString &role);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    CenterApi &m_api;
    std::vector<SignerDraft> m_drafts;
    QString m_mode = QStringLiteral("sequential");
};

// The signers editor of a draft: the block and "Simpan" (PUT "/letters/<id>/signers").
class SignersEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap letter READ letter WRITE setLetter NOTIFY changed)
    Q_PROPERTY(velto::center::letters::SignersList *signers READ signers CONSTANT)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)

public:
    explicit SignersEditorState(QObject *parent = nullptr);
    explicit SignersEditorState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantMap letter() const { return m_letterMap; }
    void setLetter(const QVariantMap &letter);
    [[nodiscard]] SignersList *signers() const { return m_signers; }
    [[nodiscard]] bool isSaving() const { return m_saving; }

    Q_INVOKABLE void save();
    QCoro::Task<bool> runSave();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // Saved: the page closes with true.
    void saved();

private:
    CenterApi &m_api;
    QVariantMap m_letterMap;
    QString m_id;
    SignersList *m_signers;
    bool m_saving = false;
};

} // namespace velto::center::letters
