#pragma once

#include "core/json.h"
#include "core/json_variant.h"
#include "features/editor/editor_common.h"

#include <nlohmann/json.hpp>

#include <QCoroSignal>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velto::editor {

// The storage account may only look at files.
class DriveViewerError : public std::runtime_error
{
public:
    DriveViewerError();
};

// Asks the user for a workspace folder among folders: its id, "/" for the top level, or nothing
// when the sheet was dismissed.
using FolderAsk = std::function<QCoro::Task<std::optional<QString>>(std::vector<core::Json>)>;

// The folder question of a screen state that offers folderRequested(QVariantList) to its view and
// hears the pick back by folderAnswered(QString) ("" when the sheet was dismissed). Nothing is
// asked once the state is gone.
template <typename State>
[[nodiscard]] FolderAsk folderAskOf(State *state)
{
    QPointer<State> self(state);
    return [self](std::vector<core::Json> folders) -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        QVariantList rows;
        for (const core::Json &folder : folders)
            rows << core::toVariant(folder);
        Q_EMIT self->folderRequested(rows);
        const QString answer = co_await qCoro(self.data(), &State::folderAnswered);
        if (answer.isEmpty())
            co_return std::nullopt;
        co_return answer;
    };
}

// Uploads a finished file as a new stored file: beside the source's stored file (private when it
// was), else into the folder the user picks. Gives the stored file's map, or nothing when the
// folder sheet was dismissed; failures reach the caller (saveToDriveError() words them).
QCoro::Task<std::optional<core::Json>>
saveToDrive(QString path, QString name, std::optional<EditorSource> source, FolderAsk askFolder);
// The toast of a failed save.
[[nodiscard]] QString saveToDriveError(const std::exception_ptr &error);

} // namespace velto::editor
