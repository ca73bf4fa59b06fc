// Entry point of the qmimg program; the work is in tools/QmImg.cpp.
#include "tools/QmImg.h"
#include "tools/ToolMessages.h"

int main(int argc, char** argv) { return RunToolProgram(argc, argv, RunQmImg); }
