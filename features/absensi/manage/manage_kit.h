#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::absensi::manage {

// The projects a picker search leaves visible: those whose name, lower-cased, holds the search
// lower-cased (the location is not searched), in the given order.
[[nodiscard]] QVariantList visibleProjects(const QVariantList &projects, const QString &search);

// A number of an answer as an integer: numbers cut to whole, numeric texts read; 0 otherwise.
[[nodiscard]] qint64 intOf(const core::Json &value);
// The image source of an attendance photo of the administration ("" for no file name).
[[nodiscard]] QString managePhoto(const QString &fileName);

// Small rules the administration views share.
class ManageKit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ManageKit(QObject *parent = nullptr);

    // The project picker's rows for a search (visibleProjects).
    Q_INVOKABLE QVariantList pickerRows(const QVariantList &projects, const QString &search) const;
    // Whether an exception decision takes this note (a rejection needs five characters).
    Q_INVOKABLE bool noteAccepted(const QString &decision, const QString &note) const;
    // Return or Enter on a focused button of these views (the key event of its handler): the
    // button is clicked as Space clicks it; a held key clicks once, a disabled button not at all.
    Q_INVOKABLE void pressFromKeys(QObject *button, QObject *event) const;
};

} // namespace velto::absensi::manage
