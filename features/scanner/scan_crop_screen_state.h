#pragma once

#include "features/scanner/scan_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::scanner {

// "Potong & putar": working corners and turns of one page, written back only on apply.
class ScanCropScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The working corners as 8 fractions (x, y from top-left, clockwise).
    Q_PROPERTY(QVariantList quad READ quad NOTIFY changed)
    Q_PROPERTY(int turns READ turns NOTIFY changed)
    // The corner being dragged, -1 for none.
    Q_PROPERTY(int active READ active NOTIFY changed)
    // "Otomatis" runs.
    Q_PROPERTY(bool detecting READ detecting NOTIFY changed)
    // "Hasil diputar … searah jarum jam", empty without turns.
    Q_PROPERTY(QString turnNote READ turnNote NOTIFY changed)

public:
    explicit ScanCropScreenState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList quad() const;
    [[nodiscard]] int turns() const { return m_turns; }
    [[nodiscard]] int active() const { return m_active; }
    [[nodiscard]] bool detecting() const { return m_detecting; }
    [[nodiscard]] QString turnNote() const;
    [[nodiscard]] Quad workingQuad() const { return m_quad; }

    // The page's path, corners (8 fractions) and turns.
    Q_INVOKABLE void start(const QString &path, const QVariantList &quad, int turns);
    // A drag starts at (x, y) in a box of w × h: the nearest corner within 48 is taken.
    Q_INVOKABLE void grab(double x, double y, double w, double h);
    Q_INVOKABLE void drag(double x, double y, double w, double h);
    Q_INVOKABLE void release();
    // "Seluruh foto", "Putar kiri", "Putar kanan", "Otomatis".
    Q_INVOKABLE void wholePhoto();
    Q_INVOKABLE void turnLeft();
    Q_INVOKABLE void turnRight();
    Q_INVOKABLE void autoDetect();
    // "Terapkan": crossed corners are refused, else applied(quad, turns).
    Q_INVOKABLE void apply();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void applied(const QVariantList &quad, int turns);

private:
    QCoro::Task<> detect();

    QString m_path;
    Quad m_quad = Quad::whole();
    int m_turns = 0;
    int m_active = -1;
    bool m_detecting = false;
    bool m_closed = false;
};

} // namespace velto::scanner
