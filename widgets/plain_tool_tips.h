#pragma once

class QQmlEngine;

namespace velto::core {

// Makes every tool tip of engine show its text as plain text. A tool tip attached to an item
// (`ToolTip.text`) is drawn by one tool tip the engine shares, whose label has Qt's default format:
// a text that starts with a tag (another user's name, a server's title) would be drawn as markup
// and fetch the images it names. Call once per engine, after its import paths are set and before
// it loads a view; false when the shared tool tip has no label to set (a warning says so).
bool usePlainToolTips(QQmlEngine &engine);

} // namespace velto::core
