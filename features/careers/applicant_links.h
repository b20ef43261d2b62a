#pragma once

#include <QString>
#include <QUrl>

// The contact and document links of an applicant, built only from what the record may safely
// hold: the record comes from an application form anybody can fill in.
namespace velto::careers {

// An http or https portfolio address with a host; empty for anything else.
[[nodiscard]] QUrl portfolioUrl(const QString &text);
// "tel:" with the number's digits (a leading "+" kept); empty without a digit.
[[nodiscard]] QUrl telUrl(const QString &number);
// The WhatsApp chat link of a number's digits; empty without a digit.
[[nodiscard]] QUrl whatsappUrl(const QString &number);
// "mailto:" of one plain address; empty when it could add headers or recipients ("?", "&", a
// line break, a comma) or has no "@".
[[nodiscard]] QUrl mailtoUrl(const QString &email);

} // namespace velto::careers
