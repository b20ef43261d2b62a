#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::core {
class ClockTimer;
}

namespace velto::drive {

// Whether the name's last extension is an office one (a name without a dot is its own last part).
[[nodiscard]] bool isOfficeFile(const QString &name);
// Whether the MIME type (before any parameter) is an office one.
[[nodiscard]] bool isOfficeMime(const QString &mime);

// The editor page: one self-contained document that mounts the document server's editor with
// config and relays its events to the channel "VeltoOffice". The configuration goes into the
// page's script as JSON whose "<", ">", "&", U+2028 and U+2029 are escaped, so no text inside it
// can end the script or the page. channelScript is the web channel's client script.
[[nodiscard]] QString officePageHtml(const core::Json &config, const QString &serverUrl,
                                     const QColor &background, const QString &channelScript);
// JSON text safe to stand inside a script element.
[[nodiscard]] QString scriptSafeJson(const core::Json &value);

// The channel object the editor page posts its messages to.
class OfficeBridge : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    // The page's message, JSON text {"t", "code", "msg"}.
    Q_INVOKABLE void postMessage(const QString &text) { Q_EMIT message(text); }

Q_SIGNALS:
    void message(const QString &text);
};

// One office document of the storage in the document server's editor: its configuration fetched
// (the newest load wins), the page shown in a web view that loads only now, its ready, slow and
// failed states, and the way out to another program.
class OfficeViewerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // "Mode edit · tersimpan otomatis" or "Mode baca" once ready; empty before.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool slow READ slow NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    // A page is there to show (the web view exists only while it is). It has a signal of its
    // own: the view is made as it turns true, and what the view reports while it is being made
    // changes the other properties, not this one.
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY pageChanged)
    // The page's own address: the document server's, so the editor's script runs as its own.
    Q_PROPERTY(QUrl pageBase READ pageBase NOTIFY pageChanged)
    // The number of the current load.
    Q_PROPERTY(int generation READ generation NOTIFY changed)

public:
    // How long a shown page may take to become ready before it counts as slow.
    static constexpr int kSlowMs = 20000;

    explicit OfficeViewerState(QObject *parent = nullptr);
    ~OfficeViewerState() override;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool slow() const { return m_slow; }
    [[nodiscard]] bool editable() const { return m_editable; }
    [[nodiscard]] bool hasPage() const { return m_config.has_value(); }
    [[nodiscard]] QUrl pageBase() const;
    [[nodiscard]] int generation() const { return m_generation; }

    // Shows file (a storage file map) and loads it.
    Q_INVOKABLE void open(const QVariantMap &file);
    // Loads again (retry, "Muat ulang").
    Q_INVOKABLE void load();
    // The page for the web view, in the palette's paper colour, with the web channel's client
    // script (there once the web view's modules have loaded).
    Q_INVOKABLE [[nodiscard]] QString pageHtml() const;
    // A message of the page on the channel.
    Q_INVOKABLE void message(const QString &text);
    // Whether the web view may go to url: only the document server's own origin (and the page
    // the viewer writes itself). A refused address in the main frame ends the viewer with its
    // error, so that another site never shows under the document's header.
    Q_INVOKABLE bool allowsNavigation(const QUrl &url, bool mainFrame);
    // The web view's request guard could not be put in place: nothing of the server is shown,
    // and the viewer says it cannot start.
    Q_INVOKABLE void unguarded();
    // "Bagikan" and "Buka dengan aplikasi lain": the file itself, to the system.
    Q_INVOKABLE void share();
    Q_INVOKABLE void openElsewhere();

Q_SIGNALS:
    void changed();
    void pageChanged();
    void toast(const QString &message, bool bad);
    // The editor asked to close.
    void closeRequested();

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> handOver(bool share);
    [[nodiscard]] bool sameOrigin(const QUrl &url) const;
    void fail(const QString &text);
    void setPage(std::optional<core::Json> config);

    core::Json m_file;
    std::optional<core::Json> m_config;
    QString m_server;
    QString m_error;
    bool m_ready = false;
    bool m_slow = false;
    bool m_editable = false;
    int m_generation = 0;
    std::unique_ptr<core::ClockTimer> m_slowTimer;
};

} // namespace velto::drive
