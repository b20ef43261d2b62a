#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace velto::superadmin {

// The console's words and rules, shared by its screens: where a location leads, how a flag and
// an audience read, what a save sends, how an audit entry, a preview status, a permission scope
// and the WhatsApp gateway's state are shown, and what the feature-off page says.
class SuperadminUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Changes whenever the signed-in user's feature set does, so that bindings read again.
    Q_PROPERTY(int featuresRevision READ featuresRevision NOTIFY featuresChanged)
    // The signed-in user is a super admin (the console's own check, beside the server's 403).
    Q_PROPERTY(bool admin READ isAdmin NOTIFY featuresChanged)

public:
    static SuperadminUi &instance();
    static SuperadminUi *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] int featuresRevision() const { return m_revision; }
    [[nodiscard]] static bool isAdmin();

    // Where a location of the console leads: {page: "console" | "preview" | "role" | "off" |
    // "widgets" | "",
    // tab, sub, id, key, from, hasFrom}.
    Q_INVOKABLE [[nodiscard]] static QVariantMap placeOf(const QString &location);
    // The "tab" query read as a whole number and kept within the five tabs; 0 when unreadable.
    [[nodiscard]] static int tabOf(const QString &value);

    // --- Flags -----------------------------------------------------------------------------
    Q_INVOKABLE [[nodiscard]] static QString audienceSummary(const QVariant &audience);
    // Whether flag passes filter ("all", "restricted", "beta", "off") and the words of search.
    [[nodiscard]] static bool flagPasses(const QVariantMap &flag, const QStringList &words,
                                         const QString &filter);
    // The flags that pass, grouped by category in first-seen order: [{title, flags: [..]}]; each
    // flag gets "index", its position across all groups.
    Q_INVOKABLE [[nodiscard]] static QVariantList
    flagSections(const QVariantList &flags, const QString &search, const QString &filter);
    // The same flags as one flat list for a list view: each flag gets "section" (its category),
    // "first" and "last" (its place in the category's card) and "index".
    Q_INVOKABLE [[nodiscard]] static QVariantList
    flagRows(const QVariantList &flags, const QString &search, const QString &filter);
    // {total, beta, off} over the whole list.
    Q_INVOKABLE [[nodiscard]] static QVariantMap flagCounts(const QVariantList &flags);
    Q_INVOKABLE [[nodiscard]] static QString stateOf(const QVariantMap &flag);
    Q_INVOKABLE [[nodiscard]] static QString flagDetail(const QVariantMap &flag);
    Q_INVOKABLE [[nodiscard]] static QString flagMessage(const QVariantMap &flag);
    Q_INVOKABLE [[nodiscard]] static QString featureGlyph(const QString &key);
    Q_INVOKABLE [[nodiscard]] static QString offConfirmText(const QVariantMap &flag);
    Q_INVOKABLE [[nodiscard]] static QVariantMap quickBody(bool on);
    // The editor's start values: {state, audience, start, end (local dates or null), message}.
    Q_INVOKABLE [[nodiscard]] static QVariantMap editorStart(const QVariantMap &flag);
    Q_INVOKABLE [[nodiscard]] static QVariantMap
    saveBody(const QString &state, const QVariantMap &audience, const QVariant &start,
             const QVariant &end, const QString &message, const QString &reason);
    // The list under name of audience with value removed when present, else appended.
    Q_INVOKABLE [[nodiscard]] static QVariantMap
    toggledIn(const QVariantMap &audience, const QString &name, const QString &value);
    // The options' roles grouped in first-seen order: [{group, roles: [{label, token}]}].
    Q_INVOKABLE [[nodiscard]] static QVariantList roleGroups(const QVariant &options);
    // The first 40 projects of the options, as texts.
    Q_INVOKABLE [[nodiscard]] static QStringList projectsOf(const QVariant &options);
    // "d MMM yyyy HH:mm" in Indonesian, or fallback for no date.
    Q_INVOKABLE [[nodiscard]] static QString scheduleText(const QVariant &when,
                                                          const QString &fallback);
    // The selectable range of the schedule's date picker and the day it opens on, kept inside
    // that range so that a stored date far away never leaves the picker without a valid day.
    Q_INVOKABLE [[nodiscard]] static QVariantMap pickRange(const QVariant &current);
    // The chosen day at hour:minute, local time, seconds zero.
    Q_INVOKABLE [[nodiscard]] static QDateTime combine(const QString &day, int hour, int minute);

    // --- Audit, preview, picker --------------------------------------------------------------
    Q_INVOKABLE [[nodiscard]] static QString auditDesc(const QVariant &side);
    Q_INVOKABLE [[nodiscard]] static QString auditChange(const QVariantMap &entry);
    Q_INVOKABLE [[nodiscard]] static QString auditFoot(const QVariantMap &entry);
    Q_INVOKABLE [[nodiscard]] static QString initials(const QVariant &name);
    // {text, tone} of a flag in a preview answer.
    Q_INVOKABLE [[nodiscard]] static QVariantMap previewPill(const QVariantMap &flag,
                                                             const QVariantMap &preview);
    Q_INVOKABLE [[nodiscard]] static QString previewKind(const QVariantMap &preview);
    Q_INVOKABLE [[nodiscard]] static QString previewCounts(const QVariantMap &preview);
    Q_INVOKABLE [[nodiscard]] static QString userLine(const QVariantMap &user);
    // "/superadmin/preview/" + the encoded user id.
    Q_INVOKABLE [[nodiscard]] static QString previewLocation(const QString &sub);

    // --- Roles and approvals -----------------------------------------------------------------
    // "hr", "finance", "approval" or "other".
    Q_INVOKABLE [[nodiscard]] static QString scopeOf(const QString &permissionId);
    // The role's permissions by scope in display order, empty scopes left out:
    // [{scope, label, glyph, count, expanded, rows: [{title, subtitle}]}].
    Q_INVOKABLE [[nodiscard]] static QVariantList scopeGroups(const QVariantList &permissionIds,
                                                              const QVariantMap &descriptions);
    Q_INVOKABLE [[nodiscard]] static bool rolePasses(const QVariantMap &role,
                                                     const QString &search);
    Q_INVOKABLE [[nodiscard]] static QStringList modulesWithRole(const QVariantMap &member,
                                                                 const QString &roleId);
    Q_INVOKABLE [[nodiscard]] static QString memberLine(const QVariantMap &member,
                                                        const QString &roleId);
    Q_INVOKABLE [[nodiscard]] static QString memberName(const QVariantMap &member,
                                                        const QString &fallback);
    Q_INVOKABLE [[nodiscard]] static QString centerWebUrl(const QString &path);

    // --- WhatsApp gateway --------------------------------------------------------------------
    // {tone ("ok", "warn", "info", "bad"), glyph, title, subtitle}.
    Q_INVOKABLE [[nodiscard]] static QVariantMap waStatusView(const QString &status);
    // The image bytes of a "data:image/...;base64," text, decoded strictly; nothing otherwise.
    [[nodiscard]] static std::optional<QByteArray> qrBytes(const QString &text);
    // The same image as a data address an Image can show (rebuilt from the decoded bytes), or "".
    Q_INVOKABLE [[nodiscard]] static QString qrSource(const QString &text);
    Q_INVOKABLE [[nodiscard]] static QString ago(const QString &text);
    // A queue counter as a whole number (0 for anything else).
    Q_INVOKABLE [[nodiscard]] static int counter(const QVariant &value);
    Q_INVOKABLE [[nodiscard]] static QString formatWaNumber(const QString &number);
    Q_INVOKABLE [[nodiscard]] static QString verifySubtitle(const QVariantMap &state);

    // --- Feature-off page and home widgets --------------------------------------------------
    // {glyph, title, text, backOn, button, buttonGlyph, target} for key and from.
    Q_INVOKABLE [[nodiscard]] QVariantMap featureOffView(const QString &key,
                                                         const QVariant &from) const;
    // Asks for the user's feature set again (fresh from the server when fresh).
    Q_INVOKABLE void refreshFeatures(bool fresh);
    // The home-screen widgets the signed-in user may use: [{className, title, description,
    // size, placed}].
    Q_INVOKABLE [[nodiscard]] QVariantList homeWidgets() const;
    Q_INVOKABLE [[nodiscard]] static QString pinRefusedText(const QString &title);

    // The kit's pill tone of a tone name ("ok", "warn", "bad", "info", "kraft", else neutral).
    Q_INVOKABLE [[nodiscard]] static int pillTone(const QString &name);

    static constexpr int kTabs = 5;

Q_SIGNALS:
    void featuresChanged();

private:
    SuperadminUi();
    int m_revision = 0;
};

} // namespace velto::superadmin
