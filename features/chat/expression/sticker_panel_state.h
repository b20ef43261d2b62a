#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace velto::core {
class VovOda;
}

namespace velto::chat {

class ConversationScreenState;

// The stored sticker library belongs to the signed-in user: called at start-up, it joins the
// session scope so that sign-out forgets it.
void joinStickerLibraryToSession();

// The tab the expression panel opened on last, kept across runs: "emoji", "gif" or "sticker".
class ExpressionTabs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The stored tab; "sticker" when none is stored, the name is unknown or the store fails.
    Q_INVOKABLE [[nodiscard]] static QString lastTab();
    // Stores the tab's name; a failing store is ignored.
    Q_INVOKABLE static void rememberTab(const QString &tab);
};

// The sticker page of the expression panel: the user's library (recently sent, favourites, one
// tab per pack) as the server keeps it. The stored library shows at once; the server's answer
// replaces it, and a failed refresh never takes a shown library away.
class StickerBrowserState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The conversation a tapped sticker is sent into; without one it is only handed to picked.
    Q_PROPERTY(velto::chat::ConversationScreenState *conv READ conv WRITE setConv NOTIFY changed)
    // A GIF tab is offered when the server has a GIF search (the photo studio's sheet).
    Q_PROPERTY(bool showGifs READ showGifs WRITE setShowGifs NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A shown library is being fetched again.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasLibrary READ hasLibrary NOTIFY changed)
    // [{id, tooltip, glyph, tray}] for the tab strip; tray is the pack's picture or empty.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(QString current READ current NOTIFY changed)
    // The current tab's grid: [{picture, label, emojis, favourite, deletable, packName}];
    // deletable: a sticker of an editable pack of the user's.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // The current pack's header: {name, detail, shared}; empty on the other tabs.
    Q_PROPERTY(QVariantMap pack READ pack NOTIFY changed)
    // The empty note of the current tab when its grid is empty: {glyph, title, message,
    // actions}; actions "welcome" offers making and importing stickers, "studio" making one.
    Q_PROPERTY(QVariantMap empty READ empty NOTIFY changed)

public:
    explicit StickerBrowserState(QObject *parent = nullptr);
    ~StickerBrowserState() override;

    [[nodiscard]] ConversationScreenState *conv() const { return m_conv; }
    void setConv(ConversationScreenState *conv);
    [[nodiscard]] bool showGifs() const { return m_showGifs; }
    void setShowGifs(bool show);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool hasLibrary() const { return m_library != nullptr; }
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] const QString &current() const { return m_current; }
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] QVariantMap pack() const;
    [[nodiscard]] QVariantMap empty() const;

    // Starts loading the library once (a conversation set starts it too).
    Q_INVOKABLE void start();
    Q_INVOKABLE void select(const QString &id);
    Q_INVOKABLE void refresh();
    // Sends the grid's sticker at index; one without an address is not sent.
    Q_INVOKABLE void send(int index);
    // Sets or clears the favourite mark of the grid's sticker at index, as the server answers.
    Q_INVOKABLE void toggleFavourite(int index);
    // Deletes the grid's sticker at index from its pack on the server, then from the library.
    Q_INVOKABLE void deleteSticker(int index);

    QCoro::Task<> load();

Q_SIGNALS:
    void changed();
    // A sticker was chosen: its payload map.
    void picked(const QVariantMap &payload);

private:
    void take(std::shared_ptr<const core::Json> library);
    [[nodiscard]] std::vector<core::Json> gridItems() const;
    // The pack a grid item belongs to: the open pack, else the first that holds its sticker.
    [[nodiscard]] const core::Json *packOf(const core::Json &item) const;

    QPointer<ConversationScreenState> m_conv;
    std::shared_ptr<const core::Json> m_library; // none until one is known
    bool m_loading = true;
    bool m_refreshing = false;
    QString m_error;
    QString m_current;
    bool m_showGifs = false;
    bool m_started = false;
};

// The GIF page: searches the chat server's GIF service 450 ms after the last keystroke, with
// further pages near the end of the grid. Only the newest request may change what is shown.
class GifSearchState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::chat::ConversationScreenState *conv READ conv WRITE setConv NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // "gifs" or "stickers".
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool configured READ configured NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The library's GIF provider; "giphy" offers the sticker type too.
    Q_PROPERTY(QString provider READ provider NOTIFY changed)
    // [{picture, favourite}].
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)

public:
    static constexpr int kDebounceMs = 450;

    explicit GifSearchState(QObject *parent = nullptr);
    ~GifSearchState() override;

    [[nodiscard]] ConversationScreenState *conv() const { return m_conv; }
    void setConv(ConversationScreenState *conv);
    [[nodiscard]] const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] const QString &type() const { return m_type; }
    void setType(const QString &type);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool configured() const { return m_configured; }
    [[nodiscard]] bool hasMore() const { return m_next.has_value(); }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] QString provider() const;
    [[nodiscard]] QVariantList items() const;

    // Starts the first search once (a conversation set starts it too).
    Q_INVOKABLE void start();
    // Starts over from the first page at once (the search key, the clear button, a retry).
    Q_INVOKABLE void reload();
    // The next page, when there is one and nothing is loading.
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void send(int index);
    // Lets the server decide the item's favourite mark and says what it decided; from an item
    // menu (menu set) the opposite of the shown mark is asked for.
    Q_INVOKABLE void toggleFavourite(int index, bool menu = false);

    QCoro::Task<> fetch(bool reset);

Q_SIGNALS:
    void changed();
    // A GIF was chosen: its payload map.
    void picked(const QVariantMap &payload);

private:
    QPointer<ConversationScreenState> m_conv;
    QTimer *m_debounce;
    QString m_query;
    QString m_type = QStringLiteral("gifs");
    std::vector<core::Json> m_items;
    std::optional<int> m_next;
    bool m_loading = false;
    bool m_configured = true;
    QString m_error;
    quint64 m_generation = 0;
    bool m_started = false;
};

} // namespace velto::chat
