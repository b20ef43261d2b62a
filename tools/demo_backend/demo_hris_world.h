#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velto::test {
class FakeBackend;
struct RecordedRequest;
} // namespace velto::test

namespace velto::demo {

// The HR and finance records of the demo company, shared by the HR areas of the demo back-end.
struct HrisWorld
{
    core::Json employees, departments, payroll, claims, taxes;
    // Salary rows and bonuses of each employee by id, the finance book and the subscriptions.
    core::Json salaries = core::Json::object(), bonuses, finance, categories, subscriptions, alerts;
    QByteArray pdf;
    QByteArray receipt;
    int counter = 500;
    // The job title of each person of the cast by the record's id, for the pickers.
    std::map<std::string, std::string> titles;
    // The signed-in person's own record of the book (her payslips, her claims) and her name as
    // the server stamps what she records.
    std::string me = "e-101";
    std::string meName = "Dewi Contoh";
    // Told the id of each claim the user has decided (approved, rejected or paid).
    std::function<void(const std::string &)> decided;

    std::string nextId(const char *prefix) { return prefix + std::to_string(++counter); }
};

inline constexpr char16_t kHrisBase[] = u"/center/api/v1/hris";

// {"success": true, "data": data}.
[[nodiscard]] core::Json hrisOk(core::Json data);
// The record of the list with that id, or null.
[[nodiscard]] core::Json *hrisFind(core::Json &list, const std::string &id);
// One page of rows as the Center answers a paged list ("page", "per_page").
[[nodiscard]] core::Json hrisPaged(const std::vector<core::Json> &rows,
                                   const test::RecordedRequest &request);
// Removes the record with that id; whether there was one.
bool hrisErase(core::Json &list, const std::string &id);

// An employee's page with pay and bonuses, photo, export, create, change and delete.
void hrisInstallEmployees(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world);
// The finance book (summary, records with their review, categories, export) and the
// subscriptions with their summary and renewal alerts.
void hrisInstallBooks(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world);

// The cast of the employee list ({people, departments}) joined to the HR book: a record for each
// person it lacks, each department of the list with the list's head.
void hrisJoinCast(HrisWorld &world, const core::Json &cast);
// The HR overview counted from the records, the rest of `base` as it stands.
void hrisInstallOverview(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world,
                         core::Json base);
// The finance book's year ({total_income, ..., monthly}) and the subscriptions' summary.
[[nodiscard]] core::Json hrisFinanceSummary(const HrisWorld &world, int year);
[[nodiscard]] core::Json hrisSubscriptionSummary(const HrisWorld &world);

} // namespace velto::demo
