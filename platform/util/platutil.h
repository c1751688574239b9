// Utility functions the router provides beside the store client (stand-in).
#pragma once
#ifdef __cplusplus
extern "C" {
#endif
// Appends one message line to $LOGGER_FILE, else standard error.
void logger(int level, const char *file, int line, const char *func, const char *fmt, ...)
    __attribute__((format(printf, 5, 6)));
// 16-bit ones' complement sum of len bytes, started from init.
unsigned short icksum(int init, const void *buf, int len);
// Reversible in-place scramble: calling it twice with the same arguments
// restores the bytes. The key is the setting VYK_KEY.
void vyk_derange(void *buf, int param, int a, int b, int len);
// Writes value in the given base (2 to 36) into str; returns str.
char *itoa(int value, char *str, int base);
#ifdef __cplusplus
}
#endif
