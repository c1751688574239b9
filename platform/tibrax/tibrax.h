// Configuration-store client of the router (stand-in).
#pragma once
#ifdef __cplusplus
extern "C" {
#endif
int open_tibrax(int a, int b);
int read_tibrax(int h, unsigned csid, void *buf, int len, int code);
int write_tibrax(int h, unsigned csid, const void *buf, int len, int code);
int close_tibrax(int h);
#ifdef __cplusplus
}
#endif
