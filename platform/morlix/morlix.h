// Upgrade-buffer library of the router (stand-in).
#pragma once
#ifdef __cplusplus
extern "C" {
#endif
int open_morlix(int a);
int read_morlix(int h, void *dst, int offset, int len);
int write_morlix(int h, const void *buf, int len);
int close_morlix(int h);
#ifdef __cplusplus
}
#endif
