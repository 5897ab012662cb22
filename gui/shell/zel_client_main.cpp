// The client program. Command line arguments are not read.

#include "gui/shell/zel_client_run.h"

int main(int argc, char** argv) { return RunZelClient(argc, argv); }
