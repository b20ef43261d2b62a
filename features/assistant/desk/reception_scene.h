#pragma once

#include "features/assistant/desk/assistant_desk.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::assistant {

// Where each character of the reception scene stands. The active character stands behind the
// desk, up to two companions beside it, the rest small in the back office.
struct ReceptionCast
{
    QString activeId;
    QStringList companionIds;
};

// The back-office ids: the look table without the active character and the companions.
[[nodiscard]] QStringList receptionBackIds(const ReceptionCast &cast);
// Back office in order, then the companions in reverse order, then the active one (front last).
[[nodiscard]] QStringList receptionDrawOrder(const ReceptionCast &cast);
// A figure's box, always within the scene's width.
[[nodiscard]] QRectF receptionRectFor(const QString &id, const ReceptionCast &cast, QSizeF size);

// The scene's layout pass: rectangles, draw order, and marking characters as background or
// walking when their place changes. It runs on configuration, size and drag changes only.
class ReceptionLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::assistant::AssistantDesk *desk READ desk WRITE setDesk NOTIFY inputsChanged)
    Q_PROPERTY(QString activeId READ activeId WRITE setActiveId NOTIFY inputsChanged)
    Q_PROPERTY(
        QStringList companionIds READ companionIds WRITE setCompanionIds NOTIFY inputsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(QStringList backIds READ backIds NOTIFY laidOut)
    Q_PROPERTY(QStringList drawOrder READ drawOrder NOTIFY laidOut)
    // Increases on every layout pass, so bindings to rectOf() are re-read.
    Q_PROPERTY(int revision READ revision NOTIFY laidOut)
    // Whether a figure glides to a new place: from the second pass on (the first places the
    // figures). It turns true before that pass's places are given out, so the very first move
    // glides too.
    Q_PROPERTY(bool glides READ glides NOTIFY glidesChanged)

public:
    explicit ReceptionLayout(QObject *parent = nullptr);

    [[nodiscard]] AssistantDesk *desk() const { return m_desk; }
    void setDesk(AssistantDesk *desk);
    [[nodiscard]] QString activeId() const { return m_cast.activeId; }
    void setActiveId(const QString &id);
    [[nodiscard]] QStringList companionIds() const { return m_cast.companionIds; }
    void setCompanionIds(const QStringList &ids);
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    [[nodiscard]] QSizeF size() const { return m_size; }
    void setSize(QSizeF size);
    [[nodiscard]] QStringList backIds() const { return m_backIds; }
    [[nodiscard]] QStringList drawOrder() const { return m_drawOrder; }
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] bool glides() const { return m_glides; }

    Q_INVOKABLE [[nodiscard]] QRectF rectOf(const QString &id) const { return m_rects.value(id); }
    Q_INVOKABLE [[nodiscard]] int zOf(const QString &id) const
    {
        return static_cast<int>(m_drawOrder.indexOf(id));
    }
    Q_INVOKABLE [[nodiscard]] bool isBack(const QString &id) const
    {
        return m_backIds.contains(id);
    }
    // The top of the back office's name tags, just under the figures' feet, for the size of
    // the last pass (so that a tag moves with its figure, not ahead of it).
    Q_INVOKABLE [[nodiscard]] double tagTop() const { return 0.392 * m_laidOutHeight; }
    // The name tag's colours in the light or the dark theme.
    Q_INVOKABLE [[nodiscard]] QColor tagBackground(bool dark) const;
    Q_INVOKABLE [[nodiscard]] QColor tagBorder() const;
    Q_INVOKABLE [[nodiscard]] QColor tagNameColor(const QColor &accent, bool dark) const;
    // Runs the layout pass now (the scene calls it after a drag).
    Q_INVOKABLE void relayout();

Q_SIGNALS:
    void inputsChanged();
    void laidOut();
    void glidesChanged();

private:
    void syncWalking(const QHash<QString, QRectF> &rects);

    QPointer<AssistantDesk> m_desk;
    ReceptionCast m_cast;
    bool m_reduceMotion = false;
    QSizeF m_size;
    QHash<QString, QRectF> m_rects;
    double m_laidOutHeight = 0;
    QHash<QString, QRectF> m_lastRects;
    QStringList m_backIds;
    QStringList m_drawOrder;
    int m_revision = 0;
    bool m_glides = false;
    bool m_pending = false;
};

} // namespace velto::assistant
