#pragma once

namespace velto::core {

struct AppFeature;
class SafeGoRouter;

// Opens a feature from any tile or list row: at the first of its routes the router knows (a
// shell branch replaces the location, any other page goes on top), else at its outside address
// through the link policy; a feature with neither opens nothing.
void openFeature(const AppFeature &feature, SafeGoRouter &router);

} // namespace velto::core
