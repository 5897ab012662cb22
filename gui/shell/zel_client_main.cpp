// The client program. Of its command line only the program name is used.

#include "gui/shell/zel_client_run.h"

int main(int argc, char** argv) { return RunZelClient(argc, argv); }
