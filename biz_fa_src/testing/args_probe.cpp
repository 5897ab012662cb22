// A stand-in for a program the business objects start, in their tests: it
// writes its arguments (without the program name), one a line, into
// "probe_args.txt" in the current folder.
#include <cstdio>

int main(int argc, char** argv) {
  std::FILE* out = std::fopen("probe_args.tmp", "wb");
  if (out == nullptr) return 1;
  for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  if (std::fclose(out) != 0) return 1;
  // Renamed whole, so that a reader never sees half of it.
  return std::rename("probe_args.tmp", "probe_args.txt") == 0 ? 0 : 1;
}
