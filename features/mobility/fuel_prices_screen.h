#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::mobility {

// One price card: {label, detail, note, price, canUndo} of a prices answer's entry shown for
// province.
[[nodiscard]] QVariantMap fuelPriceRow(const core::Json &entry, const QString &province);
// One row of a fuel's price history: {title, subtitle}.
[[nodiscard]] QVariantMap priceHistoryRow(const core::Json &row);
// The retention typed into the prompt as whole days; nothing unless it is a whole number above 0.
[[nodiscard]] std::optional<int> retentionDays(const QString &typed);

// The fuel and electricity prices per province, their history, and for HR the manual prices,
// the route retention and the default province.
class FuelPricesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Whether a prices answer ever arrived (the list shows; before it the spinner or the error).
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The failure of the last load as QML shows it; null when it succeeded.
    Q_PROPERTY(QVariant error READ error NOTIFY changed)
    // The province shown and the provinces the picker offers.
    Q_PROPERTY(QString province READ province NOTIFY changed)
    Q_PROPERTY(QStringList provinces READ provinces NOTIFY changed)
    // The price cards, in the server's order (see fuelPriceRow).
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    // The note on the official source and its last fetch.
    Q_PROPERTY(QString sourceNote READ sourceNote NOTIFY changed)
    // Whether the user may run the administration (HR): manual prices, retention, province.
    Q_PROPERTY(bool admin READ admin NOTIFY changed)
    // The administration rows: {retention, retentionValue, defaultProvince}.
    Q_PROPERTY(QVariantMap settings READ settings NOTIFY changed)

public:
    explicit FuelPricesState(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_prices.has_value(); }
    [[nodiscard]] QVariant error() const { return m_error; }
    [[nodiscard]] QString province() const { return m_province; }
    [[nodiscard]] QStringList provinces() const;
    [[nodiscard]] QVariantList entries() const;
    [[nodiscard]] QString sourceNote() const;
    [[nodiscard]] bool admin() const { return m_settings.has_value(); }
    [[nodiscard]] QVariantMap settings() const;

    // Loads the prices of the province shown (and the settings when not held).
    Q_INVOKABLE void load();
    // The province picker's choice.
    Q_INVOKABLE void chooseProvince(const QString &province);
    // "Ambil harga terbaru dari Pertamina".
    Q_INVOKABLE void refreshPrices();
    // A tap on a card: historyReady() with the fuel's history for the province shown.
    Q_INVOKABLE void openHistory(int index);
    // The override prompts' title and label for a card: {title, label, initial}.
    Q_INVOKABLE [[nodiscard]] QVariantMap overridePrompt(int index) const;
    // Both override answers given: the typed price (digits only) with its reason.
    Q_INVOKABLE void setOverride(int index, const QString &price, const QString &note);
    // "Cabut harga manual".
    Q_INVOKABLE void clearOverride(int index);
    // The retention prompt's answer: the refusal text, or empty when it was sent.
    Q_INVOKABLE QString saveRetention(const QString &typed);
    // "Provinsi bawaan": saves the province shown.
    Q_INVOKABLE void saveDefaultProvince();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // A fuel's history arrived: the sheet's title and its rows (see priceHistoryRow).
    void historyReady(const QString &title, const QVariantList &rows);

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runHistory(QString fuel, QString label, QString province);
    // Runs an administration call with its success text, then reloads (settings afresh when
    // reloadSettings), whether it succeeded or not.
    QCoro::Task<> runAdmin(QCoro::Task<core::Json> call, QString success, bool reloadSettings);
    [[nodiscard]] core::Json entryAt(int index) const;

    std::optional<core::Json> m_prices;
    std::optional<core::Json> m_settings;
    QString m_province;
    QVariant m_error;
    bool m_loading = false;
    bool m_loadAgain = false;
};

// Who looked at the user's trip routes, receipts, registration photo, claims or exports.
class AccessLogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // While the first list has not arrived.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The failure of the last load as QML shows it; null when it succeeded.
    Q_PROPERTY(QVariant error READ error NOTIFY changed)
    // One row per entry, in the server's order: {title, subtitle}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit AccessLogState(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return !m_rows && m_error.isNull(); }
    [[nodiscard]] QVariant error() const { return m_error; }
    [[nodiscard]] QVariantList rows() const { return m_rows.value_or(QVariantList()); }

    // Opening, pull-to-refresh and retry.
    Q_INVOKABLE void load();

    // The row of one log entry.
    [[nodiscard]] static QVariantMap row(const core::Json &entry);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> runLoad();

    std::optional<QVariantList> m_rows;
    QVariant m_error;
    bool m_running = false;
};

} // namespace velto::mobility
