#pragma once

#include "core/json.h"
#include "features/engagement/engage_people.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velto::forms {

// The sixteen question types, in the fixed order every type menu follows.
enum class QType {
    ShortText,
    LongText,
    Email,
    Phone,
    Number,
    MultipleChoice,
    Checkboxes,
    Dropdown,
    LinearScale,
    Rating,
    Date,
    Time,
    Datetime,
    FileUpload,
    Grid,
    Statement,
};

// The JSON name, Indonesian label and icon glyph of each type, and reading a name back.
struct QTypes
{
    [[nodiscard]] static const QList<QType> &all();
    [[nodiscard]] static QString name(QType type);
    [[nodiscard]] static QString label(QType type);
    [[nodiscard]] static QString icon(QType type);
    // The first type of that JSON name; shortText for anything else.
    [[nodiscard]] static QType of(const std::optional<QString> &name);
    // multipleChoice, checkboxes, dropdown.
    [[nodiscard]] static bool isChoice(QType type);
};

// One option, grid row or grid column.
struct FOption
{
    QString id;
    QString label;
    [[nodiscard]] static FOption fromJson(const core::Json &value);
    [[nodiscard]] core::Json toJson() const;
};

// One question as the builder edits it; every field is read whatever the type.
struct FQuestion
{
    QString id;
    QType type = QType::ShortText;
    QString title;
    QString description;
    std::optional<QString> image;
    bool required = false;
    bool allowOther = false;
    bool shuffle = false;
    QList<FOption> options;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<qint64> minLength;
    std::optional<qint64> maxLength;
    bool integer = false;
    qint64 scaleMin = 1;
    qint64 scaleMax = 5;
    QString minLabel;
    QString maxLabel;
    qint64 ratingMax = 5;
    QList<FOption> rows;
    QList<FOption> columns;
    bool gridMulti = false;
    qint64 maxFiles = 1;
    qint64 maxSizeMb = 10;
    QStringList accept;
    // Answer key (option id or "__other__") to target, in the order set.
    std::vector<std::pair<QString, QString>> logic;

    [[nodiscard]] static FQuestion fromJson(const core::Json &value);
    [[nodiscard]] core::Json toJson() const;
    // A new question: two options for a choice type, two rows and columns for a grid.
    [[nodiscard]] static FQuestion blank(QType type);
    // A deep copy with a fresh id and fresh option ids, the jumps moved onto the new ids.
    [[nodiscard]] FQuestion copy() const;

    [[nodiscard]] std::optional<QString> logicFor(const QString &key) const;
    void setLogic(const QString &key, const std::optional<QString> &target);
};

struct FSection
{
    QString id;
    QString title;
    QString description;
    std::optional<QString> image;
    QString next = QStringLiteral("next");
    QList<FQuestion> questions;

    [[nodiscard]] static FSection fromJson(const core::Json &value);
    [[nodiscard]] core::Json toJson() const;
};

// The sections of a form in display order; never empty once read.
struct FSchema
{
    QList<FSection> sections;
    [[nodiscard]] static FSchema fromJson(const core::Json &value);
    [[nodiscard]] core::Json toJson() const;
};

struct FAudience
{
    QString type;
    QString label;
    [[nodiscard]] static std::optional<FAudience> opt(const core::Json &value);
};

struct FSettings
{
    QString access = QStringLiteral("restricted");
    std::optional<FAudience> audience;
    std::optional<QString> opensAt;
    std::optional<QString> closesAt;
    std::optional<qint64> responseLimit;
    QString collectEmail = QStringLiteral("none");
    bool onePerEmail = false;
    bool onePerUser = true;
    bool allowEdit = false;
    bool notifyOwner = true;
    bool showProgress = true;
    QString confirmationMessage;
    QString theme = QStringLiteral("velto");
    QString pdpNotice;
    std::optional<QString> headerImage;

    FSettings();
    [[nodiscard]] static FSettings fromJson(const core::Json &value);
    [[nodiscard]] core::Json toJson() const;
    [[nodiscard]] static QString defaultConfirmation();
};

struct FAvailability
{
    bool open = false;
    QString reason;
    QString message;
    [[nodiscard]] static FAvailability fromJson(const core::Json &value);
};

struct FormDoc
{
    QString id;
    QString status = QStringLiteral("draft");
    QString slug;
    QString title;
    QString description;
    FSchema schema;
    FSettings settings;
    FAvailability availability;
    engage::EPerson owner;
    QString role = QStringLiteral("editor");
    QList<engage::EPerson> collaborators;
    qint64 responseCount = 0;
    std::optional<QString> publicUrl;
    std::optional<QString> appUrl;
    std::optional<QString> shareUrl;

    [[nodiscard]] static FormDoc fromJson(const core::Json &value);
    [[nodiscard]] bool isDraft() const { return status == u"draft"; }
    [[nodiscard]] bool isOpen() const { return status == u"open"; }
    [[nodiscard]] bool isOwner() const { return role == u"owner"; }
    // The link the share sheet hands out: the public URL of a public form, else the app URL,
    // else the share URL, else empty.
    [[nodiscard]] QString shareLink() const;
};

struct FormListItem
{
    QString id;
    QString slug;
    QString title;
    QString description;
    QString status;
    QString access;
    QString theme;
    FAvailability availability;
    std::optional<QString> role;
    std::optional<QString> closesAt;
    std::optional<QString> submittedAt;
    engage::EPerson owner;
    qint64 responseCount = 0;
    [[nodiscard]] static FormListItem fromJson(const core::Json &value);
};

struct FormTemplate
{
    QString id;
    QString name;
    QString description;
    QString icon;
    [[nodiscard]] static FormTemplate fromJson(const core::Json &value);
    // The icon glyph of the template's icon key; a plus for any other key.
    [[nodiscard]] QString iconData() const;
};

struct FormsMeta
{
    bool canBuild = false;
    bool canPublishCompany = false;
    QList<FormTemplate> templates;
    [[nodiscard]] static FormsMeta fromJson(const core::Json &value);
};

struct FFile
{
    QString id;
    QString name;
    QString mime;
    QString questionId;
    std::optional<QString> driveFileId;
    std::optional<QString> driveError;
    [[nodiscard]] static FFile fromJson(const core::Json &value);
};

struct FillForm
{
    QString slug;
    QString title;
    QString description;
    QString ownerName;
    FSchema schema;
    FAvailability availability;
    FSettings settings;
    std::optional<core::Json> myAnswers;
    QList<FFile> myFiles;
    std::optional<QString> submittedAt;
    bool canSubmit = false;
    [[nodiscard]] static FillForm fromJson(const core::Json &reply);
};

struct FResponse
{
    QString id;
    QString createdAt;
    QString updatedAt;
    std::optional<QString> email;
    std::optional<QString> respondentName;
    core::Json answers = core::Json::object();
    QList<FFile> files;
    [[nodiscard]] static FResponse fromJson(const core::Json &value);
};

struct FCount
{
    QString label;
    qint64 count = 0;
    [[nodiscard]] static QList<FCount> list(const core::Json &value, const char *labelKey);
};

struct FGridRow
{
    QString id;
    QString label;
    QList<FCount> counts;
};

struct FQSummary
{
    QString title;
    QType type = QType::ShortText;
    qint64 answered = 0;
    QList<FCount> options;
    QList<FCount> others;
    QList<FCount> distribution;
    QList<FCount> top;
    QList<FGridRow> matrix;
    std::optional<double> average;
    std::optional<double> min;
    std::optional<double> max;
    qint64 files = 0;
    QStringList recent;
    [[nodiscard]] static FQSummary fromJson(const core::Json &value);
};

struct FSummary
{
    qint64 total = 0;
    QList<FCount> byDay;
    QList<FQSummary> questions;
    [[nodiscard]] static FSummary fromJson(const core::Json &value);
};

// prefix, the last 7 base-36 digits of the time in microseconds, a two-digit base-36 counter.
[[nodiscard]] QString newLocalId(const QString &prefix);

// The form themes in the order the settings offer them: key, label, colour.
struct FormTheme
{
    QString key;
    QString label;
    QColor color;
};
[[nodiscard]] const QList<FormTheme> &formThemes();
[[nodiscard]] QColor formThemeColor(const std::optional<QString> &key);

// The status pill of a form: its text and tone ("neutral", "ok", "warn", "bad", "info").
struct StatusPillView
{
    QString text;
    QString tone;
};
[[nodiscard]] StatusPillView formStatusPill(const QString &status,
                                            const FAvailability &availability);

} // namespace velto::forms
