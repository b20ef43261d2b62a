#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::core {
class ClockTimer;
}

namespace velto::social {

class Post;
class SocialApi;

// One reel of the pager: counted as viewed once it has been the active page for one unbroken
// second (never one's own), the watched time reported when its player goes, likes that roll
// back silently, and the "Opsi lainnya" actions.
class ReelPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::social::Post *post READ post WRITE setPost NOTIFY postChanged)
    // This page is the one being watched (pager shown, program in front, current page).
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int burst READ burst NOTIFY burstChanged)

public:
    static constexpr int kViewDelayMs = 1000;
    static constexpr qint64 kMinWatchedMs = 500;

    explicit ReelPageState(QObject *parent = nullptr);
    ReelPageState(SocialApi &api, QObject *parent = nullptr);
    ~ReelPageState() override;

    [[nodiscard]] Post *post() const { return m_post; }
    void setPost(Post *post);
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] int burst() const { return m_burst; }
    [[nodiscard]] bool viewed() const { return m_viewed; }

    Q_INVOKABLE void like();
    Q_INVOKABLE void doubleTap();
    // The player went with this many milliseconds watched.
    Q_INVOKABLE void watched(qint64 ms);
    // "Opsi lainnya": [{key, label, glyph, bad}].
    Q_INVOKABLE [[nodiscard]] QVariantList menuItems() const;
    Q_INVOKABLE void save();
    // After the deletion was confirmed.
    Q_INVOKABLE void deleteReel();
    Q_INVOKABLE void takeDown();

Q_SIGNALS:
    void postChanged();
    void activeChanged();
    void burstChanged();
    void toast(const QString &text, bool bad);
    void removed();

private:
    void scheduleView();
    QCoro::Task<> sendView(qint64 watchedMs);
    QCoro::Task<> sendLike(bool target);
    QCoro::Task<> run(QString key);

    SocialApi &m_api;
    QPointer<Post> m_post;
    bool m_active = false;
    bool m_viewed = false;
    int m_burst = 0;
    std::unique_ptr<core::ClockTimer> m_viewTimer;
};

} // namespace velto::social
