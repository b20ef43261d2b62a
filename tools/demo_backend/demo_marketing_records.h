#pragma once

#include "core/json.h"

#include <QString>

#include <initializer_list>
#include <string>

namespace velto::test {
class Responder;
struct RecordedRequest;
} // namespace velto::test

namespace velto::demo {

// What the demo's marketing and CRM areas answer alike: the Center's envelope, its failures, its
// pages, and the look-ups in their in-memory lists.

[[nodiscard]] core::Json marketingOk(core::Json data);
void marketingFail(test::Responder &r, int status, const char *code, const char *message);
// One page of rows as the Center pages its lists ("page" from 1, "per_page" up to 100, 20 when
// not asked).
void marketingPage(test::Responder &r, const test::RecordedRequest &request,
                   const core::Json &rows);
// Whether any of the members holds the typed text, in any case; an empty text matches all.
[[nodiscard]] bool marketingMatches(const core::Json &record, const QString &needle,
                                    std::initializer_list<const char *> keys);
// The record with the id, or null.
[[nodiscard]] core::Json *marketingFind(core::Json &list, const std::string &id);
// The rows by the member, newest (largest) first, ties kept in order.
[[nodiscard]] core::Json marketingSortedDesc(core::Json rows, const char *key);

} // namespace velto::demo
