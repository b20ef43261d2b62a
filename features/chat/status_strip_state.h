#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::chat {

class ChatApi;
class StoryViewerState;

// Stories per person: each group holds the stories of one "userId", oldest first. The own group
// comes first, then the people with something unseen, then the rest, each most recently active
// first.
[[nodiscard]] std::vector<std::vector<core::Json>>
groupStories(const std::vector<core::Json> &stories, const std::optional<QString> &myId);

// The stories of the people the user works with, per person: the strip of story rings above the
// chat list and the stories page. A failed reload keeps what was shown.
class StatusStripState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The own bubble first, then one per person with stories:
    // [{userId, label, name, avatarUrl, count, unseen, mine, latestAt, seen, preview}], seen
    // holding one flag per story for the ring, preview the newest story's
    // {kind ("image", "video", "text"), imageUrl, background, body, fontFace, color}.
    Q_PROPERTY(QVariantList bubbles READ bubbles NOTIFY changed)
    // A reload succeeded at least once.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // The text of the last failed reload (the stories page shows it); empty after a success.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    explicit StatusStripState(QObject *parent = nullptr);
    StatusStripState(ChatApi &api, QObject *parent = nullptr);
    // The facade strips made by QML use (tests); null: the process one.
    static void setApi(ChatApi *api);

    [[nodiscard]] const QVariantList &bubbles() const { return m_bubbles; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] const QString &errorText() const { return m_error; }

    // Fetches the stories again and redraws; failures are kept out of the strip.
    Q_INVOKABLE void reload();
    // A bubble was tapped: the stories page opens.
    Q_INVOKABLE void openStories() const;
    // Closes the stories page.
    Q_INVOKABLE void close() const;
    // Starts the viewer for a bubble: the own bubble shows the own group, another person's the
    // other people's groups from that one on.
    Q_INVOKABLE void openViewer(velto::chat::StoryViewerState *viewer, int bubbleIndex) const;
    // Says "Maksimal 15 story aktif." (no new story past 15).
    Q_INVOKABLE void refuseAtLimit() const;
    // Says "Status dibagikan" (the composer published).
    Q_INVOKABLE void announcePublished() const;
    // Whether the user has 15 or more active stories.
    Q_PROPERTY(bool atLimit READ atLimit NOTIFY changed)
    [[nodiscard]] bool atLimit() const;

    // The reload as a task that never fails (the chat list's pull to refresh waits for it).
    QCoro::Task<> reloadNow();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] QVariantMap previewOf(const core::Json &story) const;
    [[nodiscard]] QVariantList bubblesOf(const std::vector<std::vector<core::Json>> &groups) const;

    ChatApi &m_api;
    std::vector<std::vector<core::Json>> m_groups;
    QVariantList m_bubbles;
    QString m_error;
    bool m_loaded = false;
};

} // namespace velto::chat
