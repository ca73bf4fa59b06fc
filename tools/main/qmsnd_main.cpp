// Entry point of the qmsnd program; the work is in tools/QmSnd.cpp.
#include "tools/QmSnd.h"
#include "tools/ToolMessages.h"

int main(int argc, char** argv) { return RunToolProgram(argc, argv, RunQmSnd); }
