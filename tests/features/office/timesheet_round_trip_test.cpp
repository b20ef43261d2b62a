// A project and task pick handed to QML and back, as the timesheet's picker hands it to the entry
// sheet and to the timer sheet: the entry and the timer go out with the ids as the server sent
// them ("77", not "77.0").
#include "features/center/core/center_api.h"
#include "features/office/office_api.h"
#include "features/office/timesheet/entry_sheet_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/through_qml.h"
#include "tests/support/wait.h"

#include <QDate>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::office::EntrySheetState;
using velto::office::OfficeApi;
using velto::office::TimerSheetState;

namespace {

class TimesheetRoundTrip : public velto::test::ApiTest
{
protected:
    TimesheetRoundTrip() : center(*client), office(center) { signIn(); }

    const velto::test::RecordedRequest *sent(const QByteArray &method, const QString &path) const
    {
        for (const auto &request : backend.requests())
            if (request.method == method && request.path == path)
                return &request;
        return nullptr;
    }

    // The picker's choice as it reaches the sheet: numbers as the project list sent them.
    const QVariantMap pick{{u"projectId"_s, 77},
                           {u"projectName"_s, u"Renovasi Kantor Contoh"_s},
                           {u"taskId"_s, 501},
                           {u"taskTitle"_s, u"Survei kondisi lantai"_s}};
    CenterApi center;
    OfficeApi office;
};

TEST_F(TimesheetRoundTrip, AnEntryGoesOutWithThePickedProjectAndTaskIds)
{
    const QString path = u"/center/api/v1/office/timesheet/entries"_s;
    backend.onJson("POST", path, 200, {{"success", true}, {"data", Json::object()}});
    EntrySheetState sheet(office);
    QSignalSpy done(&sheet, &EntrySheetState::done);
    QStringList days;
    for (int i = 0; i < 7; ++i)
        days.append(QDate(2026, 3, 2).addDays(i).toString(Qt::ISODate));
    sheet.start({{u"days"_s, days}, {u"date"_s, u"2026-03-03"_s}, {u"entry"_s, QString()}});
    velto::test::handFromQml(sheet, pick, u"state.setProject(record)"_s);
    sheet.save();
    ASSERT_TRUE(done.wait(5000));
    const auto *post = sent("POST", path);
    ASSERT_NE(post, nullptr);
    const Json body = post->json();
    EXPECT_EQ(body["project_id"], "77");
    EXPECT_EQ(body["kanban_task_id"], "501");
    EXPECT_EQ(body["work_date"], "2026-03-03");
}

TEST_F(TimesheetRoundTrip, TheTimerStartsOnThePickedProjectAndTask)
{
    const QString path = u"/center/api/v1/office/timesheet/timer/start"_s;
    backend.onJson("POST", path, 200, {{"success", true}, {"data", {{"entry", {{"id", "e1"}}}}}});
    TimerSheetState sheet(office);
    velto::test::handFromQml(sheet, pick, u"state.setProject(record)"_s);
    EXPECT_EQ(sheet.projectId(), u"77"_s);
    sheet.start();
    ASSERT_EVENTUALLY_TRUE(sent("POST", path) != nullptr);
    const Json body = sent("POST", path)->json();
    EXPECT_EQ(body["project_id"], "77");
    EXPECT_EQ(body["kanban_task_id"], "501");
}

} // namespace
