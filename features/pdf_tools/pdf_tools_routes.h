#pragma once

namespace velto::pdf_tools {

// Gives the router the PDF tools at "/pdf-tools". Call once at start-up.
void install();

} // namespace velto::pdf_tools
