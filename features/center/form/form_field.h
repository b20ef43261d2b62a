#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velto::center {

// One choosable row of a picker: the id callers store, the name shown, an optional second line
// and the row as the server sent it. The empty id stands for no choice.
struct PickItem
{
    QString id;
    QString name;
    std::optional<QString> subtitle;
    QVariantMap raw;
};

// How a pick field finds its rows: the sheet's title, whether it offers "Kosongkan", the search
// run for each query, and what a chosen row becomes before the form keeps it (nothing: the choice
// is dropped).
struct PickerSpec
{
    QString title;
    bool allowClear = false;
    std::function<QCoro::Task<std::vector<PickItem>>(QString)> search;
    std::function<QCoro::Task<std::optional<PickItem>>(PickItem)> resolve;
};

// The kind of a form field; the form draws and converts a field by its kind.
enum class FT {
    Text,
    Multiline,
    Email,
    Phone,
    Number,
    Integer,
    Money,
    Date,
    Datetime,
    Select,
    Toggle,
    Pick
};

// One field of a generic Center form, as a screen declares it.
struct FF
{
    QString key;
    QString label;
    FT type = FT::Text;
    bool required = false;
    std::vector<std::pair<QString, QString>> options; // (value, label) of a select
    std::optional<QString> hint;
    std::optional<QString> helper;
    int minLength = 0;
    std::optional<int> maxLength;
    std::shared_ptr<const PickerSpec> onPick;
    std::optional<QString> labelKey; // where a pick field's chosen name is read and sent
    std::optional<QString> section;
    bool readOnly = false;
    // A text entry whose characters are hidden until the user reveals them (keys, passwords).
    bool masked = false;
};

// A field of a kind with its key and label; the rest as declared after.
[[nodiscard]] inline FF field(QString key, QString label, FT type)
{
    FF f;
    f.key = std::move(key);
    f.label = std::move(label);
    f.type = type;
    return f;
}

// The rules of the generic form, kept apart from its page so that each reads plainly.
namespace form {

// Whether the field is edited as text (the four text kinds, number, integer, money).
[[nodiscard]] bool editedAsText(FT type);
// Whether a select shows chips (at most 4 options, every label shorter than 15 characters).
[[nodiscard]] bool selectAsChips(const FF &field);
// The text a text-edited field starts with, from the initial value (null: absent).
[[nodiscard]] QString initialText(const FF &field, const core::Json &value);
// What a field edited otherwise starts with: a "yyyy-MM-dd" text, an ISO date-time, a value
// text, a boolean or an id; null for nothing.
[[nodiscard]] core::Json initialValue(const FF &field, const core::Json &value);

// digits grouped in threes with "." ("1234567" -> "1.234.567").
[[nodiscard]] QString thousands(qint64 value);
// What a money field shows after an edit: its digits (at most 15), grouped; "" for no digits.
[[nodiscard]] QString formatMoneyEdit(const QString &text);
// Keeps the characters a number (0-9 . ,) or an integer (0-9) field accepts.
[[nodiscard]] QString filterNumeric(const QString &text, bool decimal);

// The body value of a text-edited field.
[[nodiscard]] core::Json collectText(FT type, const QString &text);
// A local date-time as UTC ISO 8601 with milliseconds and "Z".
[[nodiscard]] QString utcIso(const QDateTime &local);
// The error of one field for its body value; empty for none.
[[nodiscard]] QString validate(const FF &field, const core::Json &bodyValue);

// From next year down to five years ago, as (value, label) pairs.
[[nodiscard]] std::vector<std::pair<QString, QString>> yearOptions(const QDate &today);
// "1" .. "12" with the Indonesian month names.
[[nodiscard]] std::vector<std::pair<QString, QString>> monthOptions();

} // namespace form
} // namespace velto::center
