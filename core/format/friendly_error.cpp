/*
 * Reduces a failure to one sentence for the user. Each overload turns its input into a text and
 * ends in the QString version, which classifies it by the words it contains. For exceptions,
 * errorText supplies those words by putting the kind from faultName before the message. The names
 * given there and the words searched for in friendlyError must therefore stay in step.
 */
#include "core/format/friendly_error.h"

#include "core/api/api_exception.h"

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Counted in UTF-16 units and without the ellipsis, so a cut text is 221 long.
constexpr qsizetype kMaxLength = 220;

// The name a fault of the program goes by in its text form, so that it reads as a fault
// below and never shows its technical message. Empty for a plain failure.
QString faultName(const std::exception &error)
{
    if (dynamic_cast<const HttpError *>(&error))
        return u"HttpError"_s;
    if (dynamic_cast<const nlohmann::json::exception *>(&error) ||
        dynamic_cast<const std::invalid_argument *>(&error))
        return u"FormatException"_s;
    if (dynamic_cast<const std::out_of_range *>(&error) ||
        dynamic_cast<const std::length_error *>(&error))
        return u"RangeError"_s;
    if (dynamic_cast<const std::bad_optional_access *>(&error))
        return u"Null check"_s;
    if (dynamic_cast<const std::bad_cast *>(&error) ||
        dynamic_cast<const std::bad_variant_access *>(&error) ||
        dynamic_cast<const std::bad_any_cast *>(&error))
        return u"TypeError"_s;
    if (dynamic_cast<const std::bad_function_call *>(&error))
        return u"NoSuchMethodError"_s;
    // Must come after the tests above: std::invalid_argument, std::out_of_range and
    // std::length_error derive from std::logic_error and would lose their own names here.
    if (dynamic_cast<const std::logic_error *>(&error))
        return u"LogicError"_s;
    // A plain std::runtime_error ends here, so its own message is judged and may be shown.
    return {};
}

// The comparison is case-sensitive: callers pass lower-cased text, and the needles must be lower
// case as well.
bool containsAny(const QString &text, std::initializer_list<const char16_t *> needles)
{
    for (const char16_t *needle : needles) {
        if (text.contains(QStringView(needle)))
            return true;
    }
    return false;
}

} // namespace

QString errorText(const std::exception &error)
{
    // Tested before faultName so that the message goes out bare, with no kind name in front.
    if (const auto *api = dynamic_cast<const ApiException *>(&error))
        return api->message();
    const QString message = QString::fromUtf8(error.what());
    const QString name = faultName(error);
    // For example, std::out_of_range("index") becomes "RangeError: index", which friendlyError
    // answers with kLoadFailed.
    return name.isEmpty() ? message : name + u": "_s + message;
}

QString friendlyError(const QString &input)
{
    QString text = input.trimmed();
    // The prefix is 11 characters long. Left in place, it would meet the "exception" test below
    // and hide a readable message behind kLoadFailed.
    if (text.startsWith(u"Exception: "_s))
        text = text.mid(11).trimmed();
    if (text.isEmpty())
        return QString::fromUtf16(FriendlyText::kGeneric);

    const QString lower = text.toLower();
    // The first matching group wins: a text with both "connection error" and "timed out" reports
    // no connection. Only the copy is lower-cased, so a message passed on keeps its capitals.
    if (containsAny(lower, {u"socketexception", u"connection error", u"failed host lookup",
                            u"network is unreachable", u"connection refused"}))
        return QString::fromUtf16(FriendlyText::kNoConnection);
    if (containsAny(lower,
                    {u"timeoutexception", u"timed out", u"receive timeout", u"connection timeout"}))
        return QString::fromUtf16(FriendlyText::kTooSlow);
    // "exception" and "instance of" count only at the start, so a sentence that merely mentions
    // them is still shown; the other words count anywhere.
    if (lower.startsWith(u"exception"_s) || lower.startsWith(u"instance of"_s) ||
        containsAny(lower, {u"httperror", u"nosuchmethoderror", u"type '", u"typeerror",
                            u"null check", u"formatexception", u"rangeerror", u"logicerror"}))
        return QString::fromUtf16(FriendlyText::kLoadFailed);

    if (text.size() <= kMaxLength)
        return text;
    return text.left(kMaxLength) + u"…"_s;
}

QString friendlyError(const std::exception &error)
{
    return friendlyError(errorText(error));
}

QString friendlyError(const std::exception_ptr &error)
{
    // std::rethrow_exception must not be given a null pointer.
    if (!error)
        return friendlyError(QString());
    // The object behind the pointer is reached by throwing it again. The text used for other
    // thrown values begins with "Instance of" so that it ends as kLoadFailed.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return friendlyError(e);
    } catch (...) {
        // A thrown value that is no exception object carries no message.
        return friendlyError(u"Instance of unknown"_s);
    }
}

QString friendlyError(const QVariant &error)
{
    if (!error.isValid() || error.isNull())
        return friendlyError(QString());
    // A map without "message" yields an empty text and so the generic sentence.
    if (error.typeId() == QMetaType::QVariantMap)
        return friendlyError(error.toMap().value(u"message"_s).toString());
    return friendlyError(error.toString());
}

} // namespace velto::core
