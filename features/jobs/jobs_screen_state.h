#pragma once

#include "core/load_slot.h"
#include "features/jobs/jobs_models.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::jobs {

// The board's list page: the open postings, filtered by the search text, and the user's own
// applications.
class JobsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The failure's friendly text, or empty.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // Whether an answer is held (content is shown).
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // [{title, subtitle, status, tone, slug}] in the server's order.
    Q_PROPERTY(QVariantList applications READ applications NOTIFY changed)
    // [{slug, title, badge, badgeTone, place, summary, closes}] of the postings the search keeps.
    Q_PROPERTY(QVariantList postings READ postings NOTIFY changed)
    // "Lowongan dibuka · <n>" or "Lowongan dibuka".
    Q_PROPERTY(QString postingsHeader READ postingsHeader NOTIFY changed)
    // Whether the server sent at least one posting.
    Q_PROPERTY(bool hasPostings READ hasPostings NOTIFY changed)

public:
    explicit JobsScreenState(QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] QString error() const
    {
        return m_load.failure.value(QStringLiteral("message")).toString();
    }
    [[nodiscard]] bool isLoaded() const { return m_home.has_value(); }
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] QVariantList applications() const;
    [[nodiscard]] QVariantList postings() const;
    [[nodiscard]] QString postingsHeader() const;
    [[nodiscard]] bool hasPostings() const { return m_home && !m_home->jobs.empty(); }

    Q_INVOKABLE void load();
    // The slug of a "/jobs/<slug>" location, or empty for the list itself.
    Q_INVOKABLE [[nodiscard]] static QString slugOf(const QString &location);

    // "Tutup 3 Jan 2026", or empty when the closing day does not read.
    [[nodiscard]] static QString closesLabel(const PublicJob &job);
    // The outcome colour of an application (closed wins over hired).
    [[nodiscard]] static QColor appColor(const JobApplication &application);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();

    std::optional<JobsHome> m_home;
    QString m_query;
    core::LoadSlot m_load;
};

// The board's page of one posting and the application's result.
class JobDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // The posting title once loaded, else "Lowongan".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The position under the title when it differs from it.
    Q_PROPERTY(QString position READ position NOTIFY changed)
    // "Anda sudah melamar · kode <code>" or empty.
    Q_PROPERTY(QString appliedText READ appliedText NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QColor statusTone READ statusTone NOTIFY changed)
    // [{glyph, label, value}] of the facts card.
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
    // The salary note under the card, or empty.
    Q_PROPERTY(QString salaryNote READ salaryNote NOTIFY changed)
    // [{title, blocks: [{kind, text}]}] of the text sections.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The bottom button's label and glyph, and whether it applies.
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(QString actionGlyph READ actionGlyph NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
    // What the application sheet starts with: {phone, savedCv, savedCvName}.
    Q_PROPERTY(QVariantMap applyStart READ applyStart NOTIFY changed)

public:
    explicit JobDetailScreenState(QObject *parent = nullptr);

    [[nodiscard]] QString slug() const { return m_slug; }
    void setSlug(const QString &slug);
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] QString error() const
    {
        return m_load.failure.value(QStringLiteral("message")).toString();
    }
    [[nodiscard]] bool isLoaded() const { return m_detail.has_value(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString position() const;
    [[nodiscard]] QString appliedText() const;
    [[nodiscard]] QString statusLabel() const;
    [[nodiscard]] QColor statusTone() const;
    [[nodiscard]] QVariantList facts() const;
    [[nodiscard]] QString salaryNote() const;
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] QString actionLabel() const;
    [[nodiscard]] QString actionGlyph() const;
    [[nodiscard]] bool canApply() const;
    [[nodiscard]] QVariantMap applyStart() const;

    Q_INVOKABLE void load();
    [[nodiscard]] const JobDetail *detail() const { return m_detail ? &*m_detail : nullptr; }

    // The blocks of a posting text for the view: [{kind: "heading"|"bullet"|"paragraph", text}].
    [[nodiscard]] static QVariantList blocksOf(const QString &text);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();

    QString m_slug;
    std::optional<JobDetail> m_detail;
    core::LoadSlot m_load;
};

} // namespace velto::jobs
