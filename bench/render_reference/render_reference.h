/* The flex and bison reference of the render benchmark. */
#ifndef RENDER_REFERENCE_H
#define RENDER_REFERENCE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A token's text: `length` bytes from `offset` in the scanned buffer. */
struct RsView {
  int offset;
  int length;
};

/* Called for every bound code as its production is reduced. */
void RsCode(int code, struct RsView view);

/* Parses `size` bytes at `buffer`, which must be followed by two NUL bytes
   (the scanner reads in place); 0 when the grammar accepts them. */
int RsParseBuffer(char* buffer, size_t size);

#ifdef __cplusplus
}
#endif

#endif
