#pragma once

#include "features/recorder/recorder_models.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velto::core {
class VovOda;
} // namespace velto::core

namespace velto::recorder {

// The recorder's requests to the main API other than server transcription: place lookup, the
// people directory, attendee suggestions, AI minutes, document export and the recorder profile.
class RecorderApi final
{
public:
    explicit RecorderApi(core::VovOda &api) : m_api(api) {}

    // The process facade, on the process API client (or on the client given to useClient()).
    static RecorderApi &instance();
    // Tests: the facade on client; nullptr restores the process client.
    static void useClient(core::VovOda *client);

    [[nodiscard]] core::VovOda &client() const { return m_api; }

    // {"place": {"name", "address"}, "project": {"name", "distanceM"}}, unconverted.
    QCoro::Task<Json> reverse(double lat, double lng);
    // The directory users matching q.
    QCoro::Task<std::vector<Json>> directory(QString q);
    // Suggestions {"mention", "evidence", "candidates"} for the people named in the transcript.
    QCoro::Task<std::vector<Json>> suggestAttendees(QString transcript, QStringList exclude);
    QCoro::Task<Minutes> summarize(Recording recording);
    // The meeting context that summaries and exports send.
    [[nodiscard]] static Json meta(const Recording &recording);
    // {"pdf" | "docx": {"url"}, "pdfError", "drive": {"folderId", "files"}, "driveError"}.
    QCoro::Task<Json> exportDocument(Recording recording, bool saveToDrive,
                                     QString format = QStringLiteral("docx"),
                                     bool includeTranscript = false,
                                     QString visibility = QStringLiteral("private"));
    // {"canExportDocx", "canSaveToDrive"}; the first answer is kept.
    QCoro::Task<Json> profile();

private:
    static RecorderApi &recorderProcessApi();

    core::VovOda &m_api;
    std::optional<Json> m_profile;
};

} // namespace velto::recorder
