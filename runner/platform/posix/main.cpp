// VeltoOne on Linux.
#include "runner/platform/posix/posix_runner.h"

int main(int argc, char **argv)
{
    return velto::runner::runPosix(argc, argv);
}
