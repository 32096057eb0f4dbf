// A library that loads and does nothing: it stands where the print engine library must be
// present for a page to begin.
extern "C" __attribute__((visibility("default"))) int lindram_engine_stub() { return 0; }
