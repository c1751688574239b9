// The hosting agent's periodic-inform functions, which the library imports.
extern "C" void set_g_period_enable(int) {}
extern "C" void set_g_period_iv(int) {}
