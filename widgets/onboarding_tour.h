#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

// One page of the introduction tour. colorRole names a palette colour ("info", "ok", ...) or
// "brand" for the fixed brand orange.
struct TourPage
{
    QString icon;
    QString colorRole;
    QString title;
    QString body;
};

// The pages for a user who sees the features keys; internal is true for internal staff and
// administrators. Always starts with the welcome page.
[[nodiscard]] std::vector<TourPage> buildTourPages(const QSet<QString> &keys, bool internal);

// The introduction tour: which pages it shows, which one is current, and whether it is open.
// It counts as done for the user before it opens, so closing it in any way leaves it done.
class OnboardingTour final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The tour covers the window.
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    // The pages: [{icon, colorRole, title, body}].
    Q_PROPERTY(QVariantList pages READ pages NOTIFY openChanged)
    // The current page, from 0.
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    // The current page is the last one ("Lewati" is gone, the button finishes the tour).
    Q_PROPERTY(bool last READ isLast NOTIFY indexChanged)
    // "2 / 5".
    Q_PROPERTY(QString counter READ counter NOTIFY indexChanged)
    // "Halaman 2 dari 5", what the page indicator reads out.
    Q_PROPERTY(QString indicatorLabel READ indicatorLabel NOTIFY indexChanged)

public:
    static OnboardingTour &instance();
    static OnboardingTour *create(QQmlEngine *, QJSEngine *);

    // Marks the tour done for sub, then opens it with the pages for keys and internal.
    void show(const QSet<QString> &keys, bool internal, const QString &sub);

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QVariantList pages() const;
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool isLast() const { return m_index + 1 >= int(m_pages.size()); }
    [[nodiscard]] QString counter() const;
    [[nodiscard]] QString indicatorLabel() const;

    // "Lanjut", Enter, Right arrow: the next page, or closes the tour on the last page.
    Q_INVOKABLE void next();
    // Left arrow: the previous page; false on the first page (the key is not handled).
    Q_INVOKABLE bool previous();
    // The pager settled on page (a swipe).
    Q_INVOKABLE void setIndex(int page);
    // "Lewati", Escape, back.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void openChanged();
    void indexChanged();

private:
    OnboardingTour() = default;

    std::vector<TourPage> m_pages;
    int m_index = 0;
    bool m_open = false;
};

} // namespace velto::core
