#pragma once

#include "features/forms/forms_model.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velto::forms {

// The pill of a form as a view draws it: {text, tone} with the kit's tone number.
[[nodiscard]] QVariantMap pillView(const StatusPillView &pill);

// The entrance to forms: whether the user may build (the tabs and the create button), the
// templates, and creating a form from one.
class FormsHomeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The meta allows building: two tabs and "Buat formulir".
    Q_PROPERTY(bool canBuild READ canBuild NOTIFY changed)
    // The template tiles: {id, name, description, icon, blank}; the blank one when none came.
    Q_PROPERTY(QVariantList templates READ templates NOTIFY changed)
    Q_PROPERTY(bool creating READ creating NOTIFY changed)
    // Raised after a created form's builder closed: every list set up reloads.
    Q_PROPERTY(int refresh READ refresh NOTIFY refreshChanged)
public:
    explicit FormsHomeState(QObject *parent = nullptr);

    [[nodiscard]] bool canBuild() const { return m_meta && m_meta->canBuild; }
    [[nodiscard]] QVariantList templates() const;
    [[nodiscard]] bool creating() const { return m_creating; }
    [[nodiscard]] int refresh() const { return m_refresh; }

    // Reads the meta; a failure leaves it empty (treated as a user who may not build). With
    // fallback a failure gives the meta that offers only the blank template.
    Q_INVOKABLE void load(bool fallback = false);
    // A template was tapped: creates the form; created carries the builder's location.
    Q_INVOKABLE void create(const QString &templateId);
    Q_INVOKABLE void raiseRefresh();

    // The tiles of a meta (the blank one when it has no templates).
    [[nodiscard]] static QVariantList templateTiles(const std::optional<FormsMeta> &meta);

Q_SIGNALS:
    void changed();
    void refreshChanged();
    void loaded();
    void created(const QString &location);
    void failed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> fetch(bool fallback);
    QCoro::Task<> make(QString templateId);

    std::optional<FormsMeta> m_meta;
    bool m_creating = false;
    int m_refresh = 0;
};

// One list of the forms home: the forms addressed to the user, or the user's own.
class FormsListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inbox READ inbox WRITE setInbox NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // One card per form (see cardOf).
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
public:
    explicit FormsListState(QObject *parent = nullptr);

    [[nodiscard]] bool inbox() const { return m_inbox; }
    void setInbox(bool inbox);
    [[nodiscard]] bool loaded() const { return m_cards.has_value(); }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantList cards() const { return m_cards.value_or(QVariantList()); }

    Q_INVOKABLE void reload();

    // {id, title, description, accent, pill, facts [{icon, text}], showResponses, location,
    // responsesLocation}.
    [[nodiscard]] static QVariantMap cardOf(const FormListItem &item, bool inbox);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();

    bool m_inbox = true;
    std::optional<QVariantList> m_cards;
    QString m_error;
    int m_turn = 0;
};

// The share sheet's actions: copying the link and handing it on.
class FormShareState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FormShareState(QObject *parent = nullptr);

    // The line under the heading for a public or a restricted form.
    Q_INVOKABLE static QString note(bool isPublic);
    // Puts the link on the clipboard ("Tautan disalin").
    Q_INVOKABLE void copy(const QString &link);
    // Hands the title, a line break and the link on, titled by the form's title.
    Q_INVOKABLE void share(const QString &title, const QString &link);

Q_SIGNALS:
    void toast(const QString &text, bool bad);
};

} // namespace velto::forms
