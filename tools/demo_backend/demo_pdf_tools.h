#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

namespace velto::test {
class FakeBackend;
class RecordedRequest;
} // namespace velto::test

namespace velto::demo {

// The demo's PDF service under "/pdf": its capabilities and every operation on the uploaded files
// (merging, locking and unlocking with the page-tree library; compressing, repairing, OCR and
// PDF/A with pages redrawn by the rendering library; stamps; conversions to and from office
// documents, also as the Word conversion's jobs), the results kept in memory for download, and
// the password answers of locked inputs.
void installDemoPdfTools(test::FakeBackend &backend);

// One uploaded file of a request to the PDF service.
struct DemoPdfFile
{
    QString name;
    QByteArray bytes;
};

// What a run of the PDF service is given: its "options" part (an object; empty when absent or
// unreadable) and its "file" parts in their order.
struct DemoPdfRunInput
{
    nlohmann::ordered_json options = nlohmann::ordered_json::object();
    std::vector<DemoPdfFile> files;
};
[[nodiscard]] DemoPdfRunInput demoPdfRunInput(const test::RecordedRequest &request);

} // namespace velto::demo
