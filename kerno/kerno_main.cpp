// The update program Kerno: carries out one update script and ends.
#include <string>

#include "kerno/kerno_app.h"

// The arguments become one command-line text in which each stands in
// double quotes, the form the client's own command line has.
int main(int argc, char** argv) {
  if (argc < 2) return kerno::KernoMain(nullptr);
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += '"';
    text += argv[i];
    text += '"';
  }
  return kerno::KernoMain(text.c_str());
}
