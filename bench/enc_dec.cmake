# The encryption plug-in's scrambler over a 64 MiB buffer against a plain
# 4-byte XOR loop and memcpy, and over a 1 GiB file in place against cp and
# a XOR pass over one whole-file mapping.
zel_benchmark(enc_dec_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/enc_dec_bench.cpp DEPS zel_enc_dec)
