#pragma once

// Copies src into dst, cut at size - 1 bytes, always zero-terminated. Returns the length of src (also when
// the copy was cut), or -10 when src is null (dst is then the empty text).
int CopyStringBounded(char* dst, const char* src, unsigned size);
