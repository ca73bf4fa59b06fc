// Entry point of the qmscreen program; the work is in tools/QmScreen.cpp.
#include "tools/QmScreen.h"
#include "tools/ToolMessages.h"

int main(int argc, char** argv) { return RunToolProgram(argc, argv, RunQmScreen); }
