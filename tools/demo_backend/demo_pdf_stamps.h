#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

namespace velto::demo {

// The stamping runs of the demo's PDF service: "watermark", "page_numbers" and "header_footer".
// Each page keeps its own content; the stamp is drawn as text on a page of its own and laid over
// it as a form, so the page's words stay text and the stamp's words become text too. Throws when
// the PDF cannot be read or op is not a stamp. image is the picture of an image watermark.
[[nodiscard]] QByteArray demoPdfStamp(const QString &op, const QByteArray &pdf,
                                      const QString &password, const QString &fileName,
                                      const nlohmann::ordered_json &options,
                                      const QByteArray &image = {});

} // namespace velto::demo
