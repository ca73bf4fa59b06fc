// Entry point of the qmlib program; the work is in tools/QmLib.cpp.
#include "tools/QmLib.h"
#include "tools/ToolMessages.h"

int main(int argc, char** argv) { return RunToolProgram(argc, argv, RunQmLib); }
