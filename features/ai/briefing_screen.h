#pragma once

#include "core/json.h"
#include "features/ai/briefing_api.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::ai {

// The sections of today's briefing as the card view draws them: {key, title, count (-1 for
// none), subtitle, icon, tone, actionLabel, actionRoute, actionReplace, emptyText, lines}; each
// line {leading, hasLeading, icon, tone, text, sub, route}.
[[nodiscard]] QVariantList briefingSections(const core::Json &data);
// The morning's greeting with the first name: "Selamat pagi, <first name>!", or "Selamat pagi!"
// without a name.
[[nodiscard]] QString briefingGreeting(const core::Json &data);
// The thread that holds today's sent briefing, when the settings say it was sent for the
// briefing's own date.
[[nodiscard]] std::optional<QString> briefingThreadId(const core::Json &settings,
                                                      const core::Json &data);

// Today's briefing: greeting, summary, the sections (or the whole text), the hint to switch the
// automatic briefing on, and the way into its conversation.
class BriefingTodayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A briefing has arrived.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // Why the last load failed; empty when it did not.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // The briefing as formatted blocks for the text view.
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The text view is shown instead of the cards.
    Q_PROPERTY(bool textView READ textView WRITE setTextView NOTIFY changed)
    // The automatic briefing is known to be off.
    Q_PROPERTY(bool notEnabled READ notEnabled NOTIFY changed)
    // Today's briefing has a conversation to discuss it in.
    Q_PROPERTY(bool canDiscuss READ canDiscuss NOTIFY changed)
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY changed)

public:
    explicit BriefingTodayState(QObject *parent = nullptr);
    BriefingTodayState(core::VovOda &api, QObject *parent = nullptr);
    ~BriefingTodayState() override;

    [[nodiscard]] bool isLoaded() const { return m_today.has_value(); }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] QString dateLabel() const;
    [[nodiscard]] QString greeting() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QVariantList blocks() const;
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] bool textView() const { return m_textView; }
    void setTextView(bool on);
    [[nodiscard]] bool notEnabled() const;
    [[nodiscard]] bool canDiscuss() const { return threadId().has_value(); }
    [[nodiscard]] bool hasOpener() const { return m_opener.has_value(); }

    Q_INVOKABLE void reload();
    // Opens a section's or a line's target: pushed, or in place of the page for "/work".
    Q_INVOKABLE void openRoute(const QString &route, bool replace = false) const;
    Q_INVOKABLE void openSettings() const;
    // Opens today's briefing conversation in the AI workspace.
    Q_INVOKABLE void discuss();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();
    [[nodiscard]] core::Json data() const;
    [[nodiscard]] std::optional<QString> threadId() const;

    BriefingApi m_api;
    std::optional<core::Json> m_today;
    core::Json m_settings = core::Json::object();
    QString m_error;
    bool m_textView = false;
    bool m_dark = false;
    std::optional<std::pair<QPointer<QObject>, BriefingThreadOpener::Opener>> m_opener;
};

// The briefing's settings: the switch and the delivery hour (WIB), saved at once and put back
// when the server refuses, with the last sent date.
class BriefingSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The settings have arrived (the switch is known).
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY changed)
    // "07:00".
    Q_PROPERTY(QString time READ time NOTIFY changed)
    // "07.00".
    Q_PROPERTY(QString timeShown READ timeShown NOTIFY changed)
    Q_PROPERTY(QString previewSubtitle READ previewSubtitle NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // The picker's starting hour and minute.
    Q_PROPERTY(int pickHour READ pickHour NOTIFY changed)
    Q_PROPERTY(int pickMinute READ pickMinute NOTIFY changed)

public:
    explicit BriefingSettingsState(QObject *parent = nullptr);
    BriefingSettingsState(core::VovOda &api, QObject *parent = nullptr);
    ~BriefingSettingsState() override;

    [[nodiscard]] bool isLoaded() const { return m_enabled.has_value(); }
    [[nodiscard]] bool isEnabled() const { return m_enabled.value_or(false); }
    [[nodiscard]] const QString &time() const { return m_time; }
    [[nodiscard]] QString timeShown() const;
    [[nodiscard]] QString previewSubtitle() const;
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] int pickHour() const;
    [[nodiscard]] int pickMinute() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void setEnabled(bool on);
    // The picker's answer; the same time sends nothing.
    Q_INVOKABLE void pickTime(int hour, int minute);
    Q_INVOKABLE void openBriefing() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> load();
    QCoro::Task<> save(std::optional<bool> enabled, std::optional<QString> time);

    BriefingApi m_api;
    std::optional<bool> m_enabled;
    QString m_time = QStringLiteral("07:00");
    std::optional<QString> m_lastSent;
    QString m_error;
    bool m_saving = false;
};

} // namespace velto::ai
