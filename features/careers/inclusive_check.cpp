/*
 * Searches job texts for wording that excludes candidates and returns an Indonesian hint for each
 * rule that matches. The rules are compiled once from a table of patterns and messages, after
 * their white-space class has been rewritten, and are then run in table order over the texts
 * joined into one.
 */
#include "features/careers/inclusive_check.h"

#include <QRegularExpression>

#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

// The rules are written with ECMAScript's meaning of \s (every Unicode space and line break),
// which the expression library's own \s does not have; "\b" and "\d" are the same ASCII-only
// classes in both without Unicode properties.
QString inclusiveSpaces(QString pattern)
{
    static const QString ecmaSpace =
        u"[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]"_s;
    // The replacement is itself a bracketed class, so a pattern must not use \s inside square
    // brackets.
    return pattern.replace(u"\\s"_s, ecmaSpace);
}

const std::vector<std::pair<QRegularExpression, QString>> &inclusiveRules()
{
    static const std::vector<std::pair<QRegularExpression, QString>> rules = [] {
        // The age rule wants the age word and the limit within 30 characters and without a full
        // stop or line break between: "usia maksimal 30" matches, "Usia bebas. Pengalaman minimal
        // 2 tahun" does not. Its second half needs two digits, so "maksimal 2 tahun" passes. In
        // the last rule the word boundaries keep "ras" from matching inside "keras".
        const std::pair<QString, QString> table[] = {
            {uR"(\b(usia|umur)\b[^.\n]{0,30}\b(maks|maksimal|max|min|minimal|tidak lebih|di ?bawah)\b|\b(maks|maksimal|max)\.?\s*\d{2}\s*(th|thn|tahun)\b)"_s,
             u"Batas usia — nilai kemampuan & pengalaman, bukan umur"_s},
            {uR"(\b(pria|wanita|laki-laki|perempuan|cowok|cewek)\b)"_s,
             u"Jenis kelamin — hapus kecuali diwajibkan hukum/K3 (tulis alasannya)"_s},
            {uR"((penampilan menarik|good looking|cantik|tampan))"_s,
             u"Penampilan — gunakan \"berpenampilan rapi dan profesional\""_s},
            {uR"(((belum|tidak) menikah|\blajang\b|status pernikahan))"_s,
             u"Status pernikahan — tidak relevan dengan kemampuan kerja"_s},
            {uR"((tinggi badan|berat badan))"_s,
             u"Syarat fisik — cantumkan hanya bila dibutuhkan peran & jelaskan"_s},
            {uR"(\b(agama|beragama|suku|ras|muslim|muslimah|nasrani)\b)"_s,
             u"Agama/suku/ras — tidak boleh dicantumkan"_s}};
        std::vector<std::pair<QRegularExpression, QString>> compiled;
        for (const auto &[pattern, message] : table)
            compiled.emplace_back(QRegularExpression(inclusiveSpaces(pattern),
                                                     QRegularExpression::CaseInsensitiveOption),
                                  message);
        return compiled;
    }();
    return rules;
}

} // namespace

QStringList inclusivityIssues(const QStringList &texts)
{
    // The line break keeps the age word of one text from pairing with a limit word in the next,
    // since that gap may not contain one.
    const QString joined = texts.join(u'\n');
    QStringList issues;
    for (const auto &[rule, message] : inclusiveRules()) {
        // One match is enough, so repeated wording does not repeat the message.
        if (rule.match(joined).hasMatch())
            issues << message;
    }
    return issues;
}

} // namespace velto::careers
