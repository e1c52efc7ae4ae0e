// The desktop's session bus library, which the toolkit's X11 platform loads, keeps a buffer
// to the end of the process. LeakSanitizer reads these suppressions from the program; without
// the sanitizer nothing calls this.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
