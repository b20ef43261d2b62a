#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velto::jobs {

// One posting as the board shows it.
struct PublicJob
{
    QString id;
    QString slug;
    QString title;
    std::optional<QString> kind;
    std::optional<QString> position;
    std::optional<QString> department;
    std::optional<QString> summary;
    std::optional<QString> description;
    std::optional<QString> responsibilities;
    std::optional<QString> requirements;
    std::optional<QString> benefits;
    QStringList locations;
    std::optional<QString> employmentType;
    std::optional<QString> workMode;
    std::optional<QString> level;
    std::optional<QString> salaryNote;
    std::optional<QString> closesAt;
    std::optional<double> quota;
    bool isOpen = true;
    core::Json raw = core::Json::object();

    [[nodiscard]] static PublicJob fromJson(const core::Json &map);
    [[nodiscard]] std::optional<QDateTime> closes() const;
    [[nodiscard]] QString salary() const;
    [[nodiscard]] QString employmentLabel() const;
    [[nodiscard]] QString workModeLabel() const;
    [[nodiscard]] QString locationLabel() const;
    [[nodiscard]] bool matches(const QString &query) const;
};

// The CV the user keeps in their personal data.
struct SavedCv
{
    bool available = false;
    std::optional<QString> name;

    [[nodiscard]] static SavedCv fromJson(const core::Json &value);
};

// One application of the signed-in user.
struct JobApplication
{
    QString kode;
    QString jobId;
    QString jobSlug;
    QString jobTitle;
    QString stage;
    QString statusLabel;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    [[nodiscard]] static JobApplication fromJson(const core::Json &map);
    [[nodiscard]] bool hired() const;
    [[nodiscard]] bool closed() const;
};

// The board's start answer: the open postings and the user's applications.
struct JobsHome
{
    std::vector<PublicJob> jobs;
    std::vector<JobApplication> applications;

    [[nodiscard]] static JobsHome fromJson(const core::Json &map);
    [[nodiscard]] const JobApplication *applicationFor(const PublicJob &job) const;
};

// One posting with the user's state.
struct JobDetail
{
    PublicJob job;
    std::optional<JobApplication> application;
    SavedCv cv;

    [[nodiscard]] static JobDetail fromJson(const core::Json &map);
};

// The values of the application form.
struct JobApplyInput
{
    QString wa;
    QString domisili;
    QString pendidikan;
    QString pengalaman;
    QString ekspektasiGaji;
    QString catatan;
    bool useSavedCv = false;
    std::optional<QString> cvPath;
    std::optional<QString> cvName;

    // The form's text fields in the order the server reads them.
    [[nodiscard]] std::vector<std::pair<QString, QString>> fields() const;
    // The first problem of the input, or nothing.
    [[nodiscard]] std::optional<QString> validate() const;
};

// The answer to an application.
struct ApplyResult
{
    bool duplicate = false;
    QString kode;
};

enum class JobTextKind { Heading, Bullet, Paragraph };

struct JobTextBlock
{
    JobTextKind kind;
    QString text;

    bool operator==(const JobTextBlock &) const = default;
};

// The applicant-facing label of a stage code.
[[nodiscard]] QString candidateStageLabel(const QString &stage);
// The digits of a WhatsApp number, with a "+" in front when the number began with one.
[[nodiscard]] QString normalizeWa(const QString &raw);
// The number's problem, or nothing for 9 to 16 digits.
[[nodiscard]] std::optional<QString> waError(const QString &raw);
// A posting text cut into headings, bullets and paragraphs.
[[nodiscard]] std::vector<JobTextBlock> jobTextBlocks(const QString &text);

// The largest CV the board sends.
inline constexpr qint64 kMaxCvBytes = 10 * 1024 * 1024;

} // namespace velto::jobs
