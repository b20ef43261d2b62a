#pragma once

#include "core/json.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The recruitment vocabulary (stages, job statuses, interview kinds and statuses, employment
// types, work modes, salary types) and the formatting rules every recruitment screen and the job
// board share. Nothing here keeps state; colours follow the palette in force.
namespace velto::careers {

// One row of a vocabulary table.
struct VocabularyEntry
{
    QString key;
    QString label;
    QString title;      // stages: the long label; interview kinds: the long label
    QString shortLabel; // interview kinds
    QString color;      // colour role ("info", "ok", ...)
    QString icon;
};

// The tables, in the order the screens list them.
[[nodiscard]] const QList<VocabularyEntry> &stageTable();
[[nodiscard]] const QList<VocabularyEntry> &jobStatusTable();
[[nodiscard]] const QList<VocabularyEntry> &interviewKindTable();
[[nodiscard]] const QList<VocabularyEntry> &interviewStatusTable();
[[nodiscard]] const QList<VocabularyEntry> &employmentTypeTable();
[[nodiscard]] const QList<VocabularyEntry> &workModeTable();
[[nodiscard]] const QList<VocabularyEntry> &salaryTypeTable();

// The seven stage keys, "baru" first.
[[nodiscard]] QStringList stageOrder();
// Short label of a stage; the raw key for any other value.
[[nodiscard]] QString stageLabel(const QString &stage);
// Long label of a stage; the raw key for any other value.
[[nodiscard]] QString stageTitle(const QString &stage);
[[nodiscard]] QString stageIcon(const QString &stage);
// The stage's colour; the secondary ink for any other value.
[[nodiscard]] QColor stageColor(const QString &stage);
[[nodiscard]] QString jobStatusLabel(const QString &status);
[[nodiscard]] QColor jobStatusColor(const QString &status);
[[nodiscard]] QString interviewKindLabel(const QString &kind);
[[nodiscard]] QString interviewKindShortLabel(const QString &kind);
[[nodiscard]] QString interviewStatusLabel(const QString &status);
// The label of a table's key, or empty when the key is not in it.
[[nodiscard]] QString labelIn(const QList<VocabularyEntry> &table, const QString &key);
// A colour role of the tables ("info", "warn", "chartBlue", ...) in the palette in force.
[[nodiscard]] QColor roleColor(const QString &role);

// "Rp5.000.000 – Rp7.000.000 per bulan", the salary note, or "Gaji dibahas saat interview".
[[nodiscard]] QString salaryLabel(const core::Json &job);
// "Rp1.500.000" (nearest integer, halves away from zero); empty for none.
[[nodiscard]] QString rupiah(std::optional<double> amount);
// A server date in local time: a text without "T" longer than 10 characters is UTC; a date
// alone is local midnight; nothing for an empty or unreadable text.
[[nodiscard]] std::optional<QDateTime> parseServerDate(const QString &text);
// One or two upper-cased initials; "?" stands for a missing name.
[[nodiscard]] QString initialsOf(const std::optional<QString> &name);
// The marked lines ("- ", "• ", "* ", "3. ", "4) ") of a text without their marks and "**".
[[nodiscard]] QStringList bulletsOf(const QString &text);
// The text colour on a filled background: near-black on light colours, white on dark ones.
[[nodiscard]] QColor onFill(const QColor &background);
// Whether the recruitment role of the meta record may manage ("hrd" or "superadmin").
[[nodiscard]] bool canManage(const core::Json *meta);
// The maps of a JSON list (other items skipped); empty for anything but a list.
[[nodiscard]] core::Json asMaps(const core::Json &value);
// The text of a member: strings as they are, numbers in decimal, empty for null or absent.
[[nodiscard]] QString textAt(const core::Json &map, const char *member);
// A number member, or nothing when it is absent or not a number.
[[nodiscard]] std::optional<double> numberAt(const core::Json &map, const char *member);

} // namespace velto::careers
