#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace velto::office {

// The most pictures one pick from the gallery brings.
inline constexpr int kGalleryLimit = 5;

// The file types a request takes as attachments.
[[nodiscard]] const QStringList &attachmentExtensions();
// Whether a local path names a file of those types.
[[nodiscard]] bool isAttachmentType(const QString &path);

// The local paths of the photos or files the user picks for a request from a source of the
// source sheet: "camera", "gallery" or "file" (any other id is the file dialog). Empty when the
// user cancelled at any step. Throws core::PickerUnavailableError for a source this computer
// lacks (the camera).
QCoro::Task<QStringList> pickAttachments(QString source);

} // namespace velto::office
