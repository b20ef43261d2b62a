#pragma once

#include "core/json.h"
#include "features/games/game_assets.h"
#include "features/games/games_store.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::games {

class GameBridge;
class GameSession;
class GameVoice;

// One running game: serves its installed files to its web view under the game's own private
// origin, keeps the view on that origin, tells the page about its window (insets, viewport, full
// screen) and decides how the game is left. The page's calls reach it through bridge.
class GameHostState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The installed module to run (its id); set once by the player.
    Q_PROPERTY(QString gameId READ gameId WRITE setGameId NOTIFY gameChanged)
    // The room and launch mode handed to the game at start, and the chat it was opened from.
    Q_PROPERTY(QString room READ room WRITE setRoom NOTIFY gameChanged)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY gameChanged)
    Q_PROPERTY(QString conversation READ conversation WRITE setConversation NOTIFY gameChanged)
    // The game's name, for the control bar and the loading cover.
    Q_PROPERTY(QString title READ title NOTIFY gameChanged)
    // Where the web view starts.
    Q_PROPERTY(QUrl startUrl READ startUrl NOTIFY gameChanged)
    // The loading cover shows until the first page has loaded.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // Why the game cannot be shown on this computer (the web engine cannot run here); empty
    // while it can.
    Q_PROPERTY(QString unavailable READ unavailable NOTIFY unavailableChanged)
    // The window is in full screen.
    Q_PROPERTY(bool fullscreen READ isFullscreen NOTIFY fullscreenChanged)
    // The size of the view the game is shown in, in logical pixels (set by the view).
    Q_PROPERTY(int viewWidth READ viewWidth WRITE setViewWidth NOTIFY viewChanged)
    Q_PROPERTY(int viewHeight READ viewHeight WRITE setViewHeight NOTIFY viewChanged)
    // The object the page calls, published on the view's web channel as "velto".
    Q_PROPERTY(QObject *bridge READ bridgeObject CONSTANT)
    // The room's voice chat, for the voice bar and panel.
    Q_PROPERTY(velto::games::GameVoice *voice READ voicePointer CONSTANT)
    // The signed-in person's name, for their own row in the voice lists.
    Q_PROPERTY(QString selfName READ selfName CONSTANT)
    // The page script that gives the game its velto(call) function over the channel.
    Q_PROPERTY(QString bridgeScript READ bridgeScript CONSTANT)

public:
    explicit GameHostState(QObject *parent = nullptr);
    ~GameHostState() override;

    [[nodiscard]] const QString &gameId() const { return m_gameId; }
    void setGameId(const QString &id);
    [[nodiscard]] const QString &room() const { return m_room; }
    void setRoom(const QString &room);
    [[nodiscard]] const QString &mode() const { return m_mode; }
    void setMode(const QString &mode);
    [[nodiscard]] const QString &conversation() const { return m_conversation; }
    void setConversation(const QString &conversation);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QUrl startUrl() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QString &unavailable() const { return m_unavailable; }
    [[nodiscard]] bool isFullscreen() const;
    [[nodiscard]] int viewWidth() const { return m_viewWidth; }
    void setViewWidth(int width);
    [[nodiscard]] int viewHeight() const { return m_viewHeight; }
    void setViewHeight(int height);
    [[nodiscard]] QObject *bridgeObject() const;
    [[nodiscard]] static QString bridgeScript();
    [[nodiscard]] GameBridge &bridge() const { return *m_bridge; }
    [[nodiscard]] const std::optional<InstalledGame> &game() const { return m_game; }

    // Starts the web engine and readies the window for a web view (its shared GL context),
    // before the view is made; false while the window has not drawn with OpenGL yet (the view
    // must wait for a frame), and for good when the engine cannot run here (unavailable says why).
    Q_INVOKABLE bool prepareWebView();
    // The view could not be made (the web engine's modules are not there).
    Q_INVOKABLE void viewFailed();
    // Loads the web part and serves the game on profile (the view's WebEngineProfile); false
    // when the game is not installed or the web part cannot be had (the view then stays empty).
    Q_INVOKABLE bool attach(QObject *profile);
    // Whether the view may go to url: only the game's own origin.
    Q_INVOKABLE [[nodiscard]] bool allowsNavigation(const QUrl &url) const;
    // Whether the page's address is on the game's origin (calls from anything else are dropped).
    [[nodiscard]] bool pageOnOrigin() const;
    Q_INVOKABLE void setPageUrl(const QUrl &url);
    // The view's load events: written to the diagnostic log; the first finished load ends the
    // loading cover, and every finished load sends the page its insets.
    Q_INVOKABLE void loadStarted(const QUrl &url);
    Q_INVOKABLE void loadFinished(const QUrl &url, bool ok, const QString &error, int type);
    // The control bar's full-screen button.
    Q_INVOKABLE void toggleFullscreen();
    // Every way out of the game (back, the control bar, the page's "exit"): leaves at once when
    // the player is in no room, else asks first (exitAsked).
    Q_INVOKABLE void requestExit();
    // The view is going: leaves full screen.
    Q_INVOKABLE void dispose();
    // The invite sheet was closed; sent when anything was sent from it.
    Q_INVOKABLE void inviteClosed(bool sent);

    // The file the web view asks for, as served; none when refused or missing.
    [[nodiscard]] std::optional<GameAsset> serve(const QUrl &url, bool *refused) const;
    // The insets and viewport objects the page is told.
    [[nodiscard]] core::Json insets() const;
    [[nodiscard]] core::Json viewport() const;
    // Sends the page its insets when they changed since last sent.
    void emitInsets();
    // Hands the page an event (window.VeltoGame._emit).
    void emitEvent(const QString &name, const core::Json &data);
    void setFullscreen(bool on);
    // The room the player is in, from the room session.
    [[nodiscard]] std::optional<QString> roomCode() const;
    // The game's one room connection, made with the host and ended with it.
    [[nodiscard]] GameSession &session() const { return *m_session; }
    // The game's one voice chat, following the session's room.
    [[nodiscard]] GameVoice &voice() const { return *m_voice; }
    [[nodiscard]] GameVoice *voicePointer() const { return m_voice; }
    [[nodiscard]] static QString selfName();
    [[nodiscard]] bool isMounted() const { return m_mounted; }

Q_SIGNALS:
    void gameChanged();
    void loadingChanged();
    void unavailableChanged();
    void fullscreenChanged();
    void viewChanged();
    // A script for the view to run in the page.
    void runScript(const QString &script);
    // A toast over the window; with an action label the toast opens actionRoute.
    void toast(const QString &text, bool bad, const QString &actionLabel,
               const QString &actionRoute);
    // The game may be left: the player closes.
    void leave();
    // Leaving needs the person's answer (the exit question).
    void exitAsked();
    // The game asks to invite players into its room: the invite sheet opens.
    void inviteAsked(const QString &code, const QString &gameId, const QString &gameName,
                     bool isPrivate);
    void inviteFinished(bool sent);
    // The game asks for the voice panel.
    void voicePanelAsked();

private:
    QString m_gameId;
    QString m_room;
    QString m_mode;
    QString m_conversation;
    std::optional<InstalledGame> m_game;
    QUrl m_pageUrl;
    bool m_loading = true;
    QString m_unavailable;
    bool m_mounted = true;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    int m_requestCount = 0;
    std::optional<QString> m_lastInsets;
    GameBridge *m_bridge = nullptr;
    GameSession *m_session = nullptr;
    GameVoice *m_voice = nullptr;
    // Voice changes reach the page at most once per interval, as the state when it ends.
    QTimer *m_voiceDebounce = nullptr;
};

} // namespace velto::games
