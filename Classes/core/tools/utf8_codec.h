#pragma once
// UTF-8 sequences of one to six bytes (the original, pre-2003 form) and their code points.

/// The length (1 to 6) of the sequence at `p` with its code point in `code`, or 0 when `p` does not start one:
/// a lead byte 0x80-0xBF, 0xFE or 0xFF, or a continuation byte missing. Reads no further than the first byte
/// that is not a continuation byte, so a NUL-terminated text is never overrun.
int UTF8_To_UCS4(const unsigned char* p, unsigned& code);

/// The length of the sequence for `code` (0 from 0x80000000 on); writes it to `out` unless `out` is null.
int UCS4_To_UTF8(unsigned code, unsigned char* out);
