#pragma once

// The two byte forms of everything stored in the save database and of packed
// data files, both under the save cipher, both ended by the blob salt in clear
// (32-bit little-endian):
//   packed blob: [raw length, 4 bytes LE][one LZ4 block][salt]  (cipher over all but the salt)
//   record blob: [XML text][salt]                                (cipher over the text)
// Stored blobs are outside input (a save can come back from a cloud restore):
// a blob that cannot be one of these forms reads as "nothing stored".
namespace BlobPacking
{
// Largest raw length a packed blob may claim (64 MiB).
const int k_MaxRawLength = 64 * 1024 * 1024;

// The keyed XOR keystream: byte[i] ^= (key[i % 203] * salt * i) mod 256.
// Enciphering and deciphering are the same call; byte 0 never changes.
void ApplyCipher(unsigned char* bytes, long count, int salt);
// The same from one buffer into another (they may be the same buffer).
void CipherInto(const unsigned char* in, unsigned char* out, long count, int salt);
// CipherInto with 16-byte vectors on any CPU: the path of those without AVX2
// (phones), for tests on machines that have it.
void CipherIntoNarrow(const unsigned char* in, unsigned char* out, long count, int salt);
// Deciphers a stored blob in place with the low byte of its 4-byte trailer;
// fewer than 5 bytes stay as they are.
void Decipher(unsigned char* blob, int blobLength);
// A fresh blob salt: the game's rand() modulo 32000.
int DrawSalt();

// Packs raw bytes; returns a new[] blob of blobLength bytes, or null when the
// input is too large or compression fails. Compress then Seal.
char* Pack(const char* raw, int rawLength, int& blobLength);
// The first half of Pack: the length header and the LZ4 block, not enciphered
// yet, in a new[] buffer with room for the salt; null as Pack. Touches nothing
// shared, so a writer may compress on another thread.
char* Compress(const char* raw, int rawLength, int& compressedLength);
// The second half, in the order of the stored rows (it draws the salt):
// enciphers a Compress result and appends the salt.
void Seal(char* compressed, int compressedLength, int& blobLength);
// Unpacks a packed blob given as stored (not deciphered yet; the bytes are left
// untouched). Returns a new[] text of rawLength bytes plus a NUL, or null when
// the blob is damaged (then rawLength is unchanged).
char* Unpack(const void* blob, int blobLength, int& rawLength);

// A record blob of the text; returns a new[] blob of blobLength = textLength + 4.
char* MakeRecord(const char* text, int textLength, int& blobLength);
// The text of a stored record blob as a new[] NUL-terminated copy. Null for an
// empty column (no record) and for one too short to hold the salt.
char* ReadRecord(const void* blob, int blobLength, int& textLength);

// One statistic per run for the first damaged blob met.
void ReportDamagedBlob(int blobLength);
}
