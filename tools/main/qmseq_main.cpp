// Entry point of the qmseq program; the work is in tools/QmSeq.cpp.
#include "tools/QmSeq.h"
#include "tools/ToolMessages.h"

int main(int argc, char** argv) { return RunToolProgram(argc, argv, RunQmSeq); }
