// Entry point of the qmsmk program; the work is in tools/QmSmk.cpp.
#include "tools/QmSmk.h"
#include "tools/ToolMessages.h"

int main(int argc, char** argv) { return RunToolProgram(argc, argv, RunQmSmk); }
