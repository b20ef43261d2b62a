/*
 * Works out which sections a respondent passes through, checks one section's answers, builds the
 * answers of a submission and turns stored answers into text. These are free functions over a
 * schema, a JSON object of answers keyed by question id and a map of uploaded files; they keep no
 * state between calls. nextTarget picks a branch key, nextIndex turns it into a section index, and
 * visitedSections repeats that from the first section. collectAnswers then sends what lies on that
 * path. Validation and collecting read files from the file map, while answerText expects them in
 * the answers as an array of ids.
 */
#include "features/forms/form_logic.h"

#include "core/json_text.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::forms {

namespace {

// Stored in place of an option id when the respondent picks the free-text choice. The typed text
// lies beside the answer, under the question id followed by "__other".
const QString kOther = u"__other__"_s;

const QRegularExpression &phoneRe()
{
    // After an optional "+" comes a digit and then 6 to 22 more digits, spaces, brackets or
    // hyphens. "0812-345" passes, "+62 81" is too short.
    static const QRegularExpression re(uR"(^\+?[0-9][0-9 ()-]{6,22}$)"_s);
    return re;
}

const QRegularExpression &emailRe()
{
    static const QRegularExpression re(uR"(^[^\s@]{1,64}@[^\s@]{1,255}\.[^\s@]{2,}$)"_s);
    return re;
}

const Json &answerOf(const Json &answers, const QString &key)
{
    // Shared null returned for a missing key or a non-object, so callers can test is_null()
    // without a lookup of their own. Being static, it can be returned by reference. A reference to
    // a found value points into answers and must not outlive it.
    static const Json none;
    if (!answers.is_object())
        return none;
    const auto it = answers.find(core::utf8(key));
    return it == answers.end() ? none : *it;
}

// A single choice is stored as a string and several choices as an array; both forms are searched.
bool holdsOther(const Json &value)
{
    if (value.is_string())
        return core::textOf(value) == kOther;
    if (value.is_array())
        for (const Json &item : value)
            if (item.is_string() && core::textOf(item) == kOther)
                return true;
    return false;
}

QString optionLabel(const FQuestion &q, const QString &value, const Json &answers)
{
    if (value == kOther) {
        const Json &text = answerOf(answers, q.id + u"__other"_s);
        return u"Lainnya: "_s + (text.is_null() ? QString() : core::textOf(text));
    }
    for (const FOption &option : q.options)
        if (option.id == value)
            return option.label;
    // An id that matches no option is returned as it stands, so the answer still shows something.
    return value;
}

QString labelIn(const QList<FOption> &list, const QString &id)
{
    for (const FOption &option : list)
        if (option.id == id)
            return option.label;
    return id;
}

} // namespace

QString nextTarget(const FSection &section, const Json &answers)
{
    QString target = section.next.isEmpty() ? u"next"_s : section.next;
    for (const FQuestion &q : section.questions) {
        if (q.logic.empty())
            continue;
        const Json &answer = answerOf(answers, q.id);
        // Jumps hang on one chosen text value; arrays, numbers and missing answers leave the
        // target alone.
        if (!answer.is_string())
            continue;
        // There is no early exit, so a later question overrides an earlier one: if the first leads
        // to section "s3" and the second to "submit", the result is "submit".
        if (const std::optional<QString> t = q.logicFor(core::textOf(answer)))
            target = *t;
    }
    return target;
}

std::optional<int> nextIndex(const FSchema &schema, int index, const Json &answers,
                             const QList<int> &visited)
{
    if (index < 0 || index >= schema.sections.size())
        return std::nullopt;
    const QString t = nextTarget(schema.sections[index], answers);
    if (t == u"submit")
        return std::nullopt;
    // Stays -1 when the target names no section, which the range check below turns into the end of
    // the form.
    int candidate = -1;
    if (t == u"next") {
        candidate = index + 1;
    } else {
        for (int i = 0; i < schema.sections.size(); ++i)
            if (schema.sections[i].id == t) {
                candidate = i;
                break;
            }
    }
    // Refusing the section itself and those already visited keeps a branch from looping. With
    // visited {0, 1}, a jump from 1 back to 0 ends the form.
    if (candidate < 0 || candidate >= schema.sections.size() || candidate == index ||
        visited.contains(candidate))
        return std::nullopt;
    return candidate;
}

QStringList visitedSections(const FSchema &schema, const Json &answers)
{
    QList<int> path;
    std::optional<int> current = schema.sections.isEmpty() ? std::nullopt : std::optional<int>(0);
    while (current && !path.contains(*current)) {
        // The section joins the path before its successor is sought, because nextIndex refuses
        // whatever is in the path. If an answer in section 0 of three jumps to the last, the path
        // becomes 0, 2.
        path.append(*current);
        current = nextIndex(schema, *current, answers, path);
    }
    QStringList ids;
    for (const int i : path)
        ids.append(schema.sections[i].id);
    return ids;
}

std::vector<std::pair<QString, QString>> logicTargets(const FSchema &schema, int currentIndex)
{
    std::vector<std::pair<QString, QString>> out;
    out.emplace_back(u"next"_s, u"Lanjut ke bagian berikutnya"_s);
    for (int i = 0; i < schema.sections.size(); ++i) {
        if (i == currentIndex)
            continue;
        const FSection &s = schema.sections[i];
        // Numbered by place in the whole schema, so leaving out the current section leaves a gap:
        // from the second of three, the labels name 1 and 3.
        QString label = u"Ke bagian "_s + QString::number(i + 1);
        if (!s.title.isEmpty())
            label += u": "_s + s.title;
        out.emplace_back(s.id, label);
    }
    out.emplace_back(u"submit"_s, u"Kirim formulir"_s);
    return out;
}

// Text of spaces alone counts as empty. Numbers and booleans never do, so 0 is a real answer.
bool isEmptyAnswer(const Json &value)
{
    if (value.is_null())
        return true;
    if (value.is_string())
        return core::textOf(value).trimmed().isEmpty();
    if (value.is_array() || value.is_object())
        return value.empty();
    return false;
}

std::optional<Json> readNumber(const QString &text)
{
    // Every comma becomes a point: "1,5" reads as 1.5, but "1.000,5" turns into "1.000.5" and is
    // unreadable.
    const QString t = QString(text).replace(u',', u'.').trimmed();
    bool ok = false;
    // Whole numbers are tried first so that "42" stays an integer in the JSON and long ones keep
    // digits a double would lose.
    const qint64 whole = t.toLongLong(&ok);
    if (ok)
        return Json(whole);
    const double real = t.toDouble(&ok);
    if (ok && std::isfinite(real))
        return Json(real);
    return std::nullopt;
}

QString boundText(double value)
{
    // The size limit keeps the cast within the range of qint64; larger bounds are written in the
    // shortest floating form.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Gives at most one message per question, in question order, since a question stops at its first
// problem.
ErrorList validateSection(const FSection &section, const Json &answers, const FileMap &files)
{
    ErrorList errors;
    for (const FQuestion &q : section.questions) {
        if (q.type == QType::Statement)
            continue;
        Json value;
        if (q.type == QType::FileUpload) {
            // The uploaded files are put into an array of ids so that the emptiness test below
            // serves them too.
            value = Json::array();
            for (const FFile &f : files.value(q.id))
                value.push_back(core::utf8(f.id));
        } else {
            value = answerOf(answers, q.id);
        }
        if (isEmptyAnswer(value)) {
            // An empty optional answer is accepted here and skips the checks below, so a minimum
            // length applies once something has been typed.
            if (q.required)
                errors.emplace_back(q.id, u"Wajib diisi."_s);
            continue;
        }
        // Picking the free-text choice demands its text even when the question is optional.
        if (holdsOther(value) && isEmptyAnswer(answerOf(answers, q.id + u"__other"_s))) {
            errors.emplace_back(q.id, u"Isi jawaban \"Lainnya\"."_s);
            continue;
        }
        const QString text = core::textOf(value);
        switch (q.type) {
        case QType::Email:
            if (!emailRe().match(text.trimmed()).hasMatch())
                errors.emplace_back(q.id, u"Alamat email tidak valid."_s);
            break;
        case QType::Phone:
            if (!phoneRe().match(text.trimmed()).hasMatch())
                errors.emplace_back(q.id, u"Nomor telepon tidak valid."_s);
            break;
        case QType::Number: {
            std::optional<double> number;
            // A number may be stored as a JSON number or still be the text as typed.
            if (value.is_number())
                number = value.get<double>();
            else if (const std::optional<Json> read = readNumber(text))
                number = read->get<double>();
            // The order decides which message wins: "2,5" for a whole-number question with minimum
            // 3 reports the missing whole number, not the minimum.
            if (!number)
                errors.emplace_back(q.id, u"Harus berupa angka."_s);
            else if (q.integer && *number != std::floor(*number))
                errors.emplace_back(q.id, u"Harus bilangan bulat."_s);
            else if (q.min && *number < *q.min)
                errors.emplace_back(q.id, u"Minimal "_s + boundText(*q.min) + u"."_s);
            else if (q.max && *number > *q.max)
                errors.emplace_back(q.id, u"Maksimal "_s + boundText(*q.max) + u"."_s);
            break;
        }
        case QType::ShortText:
        case QType::LongText: {
            const qint64 n = text.trimmed().size();
            QString message;
            if (q.minLength && n < *q.minLength)
                message = u"Minimal "_s + QString::number(*q.minLength) + u" karakter."_s;
            if (q.maxLength && n > *q.maxLength)
                message = u"Maksimal "_s + QString::number(*q.maxLength) + u" karakter."_s;
            if (!message.isEmpty())
                errors.emplace_back(q.id, message);
            break;
        }
        case QType::Grid:
            // The answer is an object keyed by row id, so answerOf reads its rows too. An optional
            // grid may be left partly filled; a required one gets a single message however many
            // rows are missing.
            if (q.required && value.is_object())
                for (const FOption &row : q.rows)
                    if (isEmptyAnswer(answerOf(value, row.id))) {
                        errors.emplace_back(q.id, u"Lengkapi semua baris."_s);
                        break;
                    }
            break;
        case QType::FileUpload:
            if (static_cast<qint64>(value.size()) > q.maxFiles)
                errors.emplace_back(q.id,
                                    u"Maksimal "_s + QString::number(q.maxFiles) + u" berkas."_s);
            break;
        default:
            break;
        }
    }
    return errors;
}

Json collectAnswers(const FSchema &schema, const Json &answers, const FileMap &files)
{
    // The path is worked out again from the present answers, so answers left in a section that a
    // changed choice now bypasses are not sent.
    const QStringList path = visitedSections(schema, answers);
    Json out = Json::object();
    for (const FSection &s : schema.sections) {
        if (!path.contains(s.id))
            continue;
        for (const FQuestion &q : s.questions) {
            if (q.type == QType::Statement)
                continue;
            if (q.type == QType::FileUpload) {
                const QList<FFile> list = files.value(q.id);
                if (list.isEmpty())
                    continue;
                Json ids = Json::array();
                for (const FFile &f : list)
                    ids.push_back(core::utf8(f.id));
                out[core::utf8(q.id)] = std::move(ids);
                continue;
            }
            const Json &answer = answerOf(answers, q.id);
            if (isEmptyAnswer(answer))
                continue;
            Json value = answer;
            // Typed text such as "3,50" is sent as the number 3.5; text that cannot be read stays
            // text.
            if (q.type == QType::Number && answer.is_string())
                if (const std::optional<Json> n = readNumber(core::textOf(answer)))
                    value = *n;
            out[core::utf8(q.id)] = std::move(value);
            const QString otherKey = q.id + u"__other"_s;
            const Json &other = answerOf(answers, otherKey);
            // The free text goes along only while its choice is still picked, so text left from an
            // earlier choice is dropped.
            if (holdsOther(answer) && other.is_string())
                out[core::utf8(otherKey)] = other;
        }
    }
    return out;
}

QString answerText(const FQuestion &q, const Json &answers,
                   const std::function<QString(const QString &)> &fileName)
{
    const Json &value = answerOf(answers, q.id);
    if (value.is_null())
        return {};
    switch (q.type) {
    case QType::MultipleChoice:
    case QType::Dropdown:
        return optionLabel(q, core::textOf(value), answers);
    case QType::Checkboxes: {
        // A lone value is treated as a single ticked option.
        if (!value.is_array())
            return optionLabel(q, core::textOf(value), answers);
        QStringList labels;
        for (const Json &item : value)
            labels.append(optionLabel(q, core::textOf(item), answers));
        return labels.join(u", "_s);
    }
    case QType::Grid: {
        if (!value.is_object())
            return {};
        QStringList lines;
        for (const FOption &row : q.rows) {
            const Json &entry = answerOf(value, row.id);
            // Rows without an entry are left out. A cell holds either one column id or an array of
            // them.
            if (entry.is_null())
                continue;
            QStringList cols;
            if (entry.is_array())
                for (const Json &c : entry)
                    cols.append(labelIn(q.columns, core::textOf(c)));
            else
                cols.append(labelIn(q.columns, core::textOf(entry)));
            lines.append(row.label + u": "_s + cols.join(u", "_s));
        }
        return lines.join(u'\n');
    }
    case QType::FileUpload: {
        if (!value.is_array())
            return {};
        QStringList names;
        for (const Json &item : value)
            names.append(fileName ? fileName(core::textOf(item)) : core::textOf(item));
        return names.join(u", "_s);
    }
    case QType::Rating:
        return core::textOf(value) + u" / "_s + QString::number(q.ratingMax) + u" ★"_s;
    case QType::LinearScale:
        return core::textOf(value) + u" (skala "_s + QString::number(q.scaleMin) + u"–"_s +
               QString::number(q.scaleMax) + u")"_s;
    case QType::Date:
        return formDateText(core::textOf(value), false);
    case QType::Datetime:
        return formDateText(core::textOf(value), true);
    default:
        return core::textOf(value);
    }
}

QString formDateText(const QString &text, bool withTime)
{
    static const QStringList months{u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"Mei"_s, u"Jun"_s,
                                    u"Jul"_s, u"Agu"_s, u"Sep"_s, u"Okt"_s, u"Nov"_s, u"Des"_s};
    // Ten characters are taken as a bare date and given midnight, so that one pattern and one
    // parser handle both forms.
    const QString full = text.size() == 10 ? text + u"T00:00"_s : text;
    static const QRegularExpression shape(
        uR"(^\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:?\d{2})?$)"_s);
    if (!shape.match(full).hasMatch())
        return text;
    QDateTime when = QDateTime::fromString(QString(full).replace(u' ', u'T'), Qt::ISODateWithMs);
    // The pattern checks digits, not the calendar: "2025-02-31" matches it, fails here and is
    // returned unchanged.
    if (!when.isValid())
        return text;
    // A zoned moment is shown in the reader's own time; one without a zone is local already.
    if (when.timeSpec() != Qt::LocalTime)
        when = when.toLocalTime();
    // The list starts at 0 and months at 1, so August reads months[7], "Agu". The names do not
    // depend on the system's language.
    QString out = QString::number(when.date().day()) + u' ' + months[when.date().month() - 1] +
                  u' ' + QString::number(when.date().year());
    if (withTime)
        out += u' ' + when.toString(u"HH:mm"_s);
    return out;
}

} // namespace velto::forms
