// A stand-in for the client in the update program's tests.
//   fake_client --linger <ms>   sleeps that long, then ends (the client that
//                               Kerno waits for);
//   fake_client <argument>      writes "client_restarted.txt" into the
//                               current folder, holding the argument (the
//                               client Kerno starts again).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--linger") == 0) {
    usleep(static_cast<useconds_t>(std::atoi(argv[2])) * 1000);
    return 0;
  }
  // Written under another name first, so that a reader never sees half of it.
  std::FILE* marker = std::fopen("client_restarted.tmp", "wb");
  if (marker == nullptr) return 1;
  const char* argument = argc > 1 ? argv[1] : "";
  std::fwrite(argument, 1, std::strlen(argument), marker);
  if (std::fclose(marker) != 0) return 1;
  return std::rename("client_restarted.tmp", "client_restarted.txt") == 0 ? 0 : 1;
}
