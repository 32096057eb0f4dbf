// The engine's support libraries: the engine only needs them to be present beside it.
extern "C" __attribute__((visibility("default"))) int lindram_engine_support_version() { return 1; }
