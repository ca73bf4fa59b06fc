// Entry point of the qmriver program; the work is in tools/river/QmRiver.cpp.
#include "tools/ToolMessages.h"
#include "tools/river/QmRiver.h"

int main(int argc, char** argv) { return RunToolProgram(argc, argv, RunQmRiver); }
