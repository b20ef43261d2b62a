#pragma once

#include "features/center/form/form_field.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

#include <vector>

namespace velto::center {
class CenterApi;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::letters {

// The sheet that picks several letter users at once ("Disposisikan kepada"): the people picked
// so far in the order of picking, kept across searches, and the rows of the newest search.
class MultiUserSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The search over "/letters/users" (its phase, failure and newest rows).
    Q_PROPERTY(velto::center::SearchPickerState *picker READ picker CONSTANT)
    // The rows of the newest search: {id, name, subtitle, initials}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // The people picked so far, in the order of picking: {id, name, subtitle}.
    Q_PROPERTY(QVariantList picked READ picked NOTIFY pickedChanged)
    // The ids of the people picked (what ticks a row).
    Q_PROPERTY(QStringList pickedIds READ pickedIds NOTIFY pickedChanged)
    // "<n> dipilih" and the button's "Pilih <n> orang".
    Q_PROPERTY(QString countText READ countText NOTIFY pickedChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY pickedChanged)

public:
    explicit MultiUserSheetState(QObject *parent = nullptr);
    explicit MultiUserSheetState(CenterApi &api, QObject *parent = nullptr);
    ~MultiUserSheetState() override;

    [[nodiscard]] SearchPickerState *picker() const { return m_picker; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QVariantList picked() const;
    [[nodiscard]] QStringList pickedIds() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString buttonText() const;

    // The sheet opens: nobody picked, a search for the empty text.
    Q_INVOKABLE void start();
    // Ticks the row at index of rows, or unticks every pick with its id.
    Q_INVOKABLE void toggle(int index);
    // Removes every pick with the id (a chip's cross).
    Q_INVOKABLE void remove(const QString &id);

Q_SIGNALS:
    void rowsChanged();
    void pickedChanged();

private:
    SearchPickerState *m_picker = nullptr;
    std::vector<PickItem> m_picked;
};

} // namespace velto::center::letters
