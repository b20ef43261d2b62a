#pragma once

// The entry every fuzz target defines: libFuzzer calls it with each input it makes, and the
// ordinary test run's corpus runner with each file of the target's seed corpus. It returns 0;
// an input the reader cannot handle safely shows as a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
