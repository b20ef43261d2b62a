# The runner's platform-neutral logic, shared by the Linux build and the Windows cross-build.
set(VELTO_RUNNER_LOGIC_SOURCES
    crash_report.cpp crash_report.h
    desktop_host.cpp desktop_host.h
    launch_payload.cpp launch_payload.h
    placement.cpp placement.h)
