// Leaks inside third-party libraries, for LeakSanitizer to pass over.

// libvorbis 1.3.7 allocates the LFE's residue record twice for each 5.1 encoder: 2848 bytes.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
  return "leak:vorbis_encode_setup_init\n";
}
