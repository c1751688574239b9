// Periodic-inform control that the hosting agent provides to the library.
#pragma once
#ifdef __cplusplus
extern "C" {
#endif
void set_g_period_enable(int enable);
void set_g_period_iv(int interval);
#ifdef __cplusplus
}
#endif
