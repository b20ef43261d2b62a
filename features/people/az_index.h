#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

namespace velto::people {

// The A–Z index strip beside a long list: maps a touch on the strip to the nearest letter that
// has entries and reports each change of letter once; every new touch reports again.
class AzIndexState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The labels that have entries (of "A" … "Z", "#").
    Q_PROPERTY(QStringList letters READ letters WRITE setLetters NOTIFY lettersChanged)
    // The label under the finger, "" when none.
    Q_PROPERTY(QString active READ active NOTIFY activeChanged)
    // The 27 labels, top to bottom.
    Q_PROPERTY(QStringList alphabet READ alphabet CONSTANT)

public:
    explicit AzIndexState(QObject *parent = nullptr);

    [[nodiscard]] QStringList letters() const { return m_letters; }
    void setLetters(const QStringList &letters);
    [[nodiscard]] QString active() const { return m_active; }
    [[nodiscard]] static QStringList alphabet();

    // The label a touch at y on a strip of height chooses, given the labels with entries.
    [[nodiscard]] static QString hit(double y, double height, const QStringList &letters);

    // A press or a drag at y: reports the label when it differs from the active one.
    Q_INVOKABLE void touch(double y, double height);
    // The finger left the strip: the highlight goes away.
    Q_INVOKABLE void release();
    // The keyboard on the focused strip: a typed label chooses it, or the nearest label with
    // entries by the rule of a touch; a step moves to the next (1) or previous (-1) label with
    // entries from the active one, from the top or the bottom while none is active. Each key
    // reports its label, as each new touch does; the highlight stays until release().
    Q_INVOKABLE void key(const QString &label);
    Q_INVOKABLE void step(int delta);

Q_SIGNALS:
    void lettersChanged();
    void activeChanged();
    // A label was chosen (the list jumps to it).
    void letterChosen(const QString &letter);

private:
    void choose(const QString &label);

    QStringList m_letters;
    QString m_active;
};

} // namespace velto::people
