#pragma once

#include "features/assessment/asm_load.h"
#include "features/assessment/asm_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velto::assessment {

// The page before a test: what it holds, the attempts left, its rules and integrity policy, the
// units it covers, the honesty statement, and the button that starts (or, when refused, offers to
// resume or explains the limit).
class TestIntroState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The test, from the route; set before load().
    Q_PROPERTY(QString blueprintId MEMBER m_blueprintId NOTIFY changed)
    // The test's mode label, "Tes" until it is loaded.
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The failure of the last load (empty when none).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // Everything the body shows (see card()).
    Q_PROPERTY(QVariantMap card READ card NOTIFY changed)
    // The person ticked the honesty statement.
    Q_PROPERTY(bool agreed READ agreed WRITE setAgreed NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    // The bottom button: label, icon and whether it starts.
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(QString buttonGlyph READ buttonGlyph NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
public:
    explicit TestIntroState(QObject *parent = nullptr);

    [[nodiscard]] QString pageTitle() const;
    [[nodiscard]] bool loaded() const { return m_card.has_value(); }
    [[nodiscard]] QString errorText() const { return asmLoadError(m_load); }
    [[nodiscard]] QVariantMap card() const;
    [[nodiscard]] bool agreed() const { return m_agreed; }
    void setAgreed(bool agreed);
    [[nodiscard]] bool starting() const { return m_starting; }
    [[nodiscard]] QString buttonLabel() const;
    [[nodiscard]] QString buttonGlyph() const;
    [[nodiscard]] bool canStart() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void retry();
    // The bottom button.
    Q_INVOKABLE void start();
    // A refusal dialog has closed.
    Q_INVOKABLE void dialogClosed();

    // The rules shown when the test has none of its own.
    [[nodiscard]] static QStringList defaultRules(const BlueprintCard &card);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // The attempt is ready: replace this page by the runner at location.
    void openAttempt(const QString &location);
    // "Masih ada tes berjalan": resumeLocation empty offers only "Nanti".
    void askResume(const QString &text, const QString &resumeLocation);
    // "Kesempatan habis".
    void showLimit(const QString &text);

private:
    QCoro::Task<> runStart();
    QCoro::Task<> offerResume(QString message);
    QCoro::Task<> explainLimit(QString message);

    QString m_blueprintId;
    std::optional<BlueprintCard> m_card;
    core::LoadSlot m_load;
    bool m_agreed = false;
    bool m_starting = false;
};

} // namespace velto::assessment
