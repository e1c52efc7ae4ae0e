// Some tests ask for impossible amounts of memory and expect a null answer. AddressSanitizer
// aborts on such a request unless told to let the allocator return null; this is how a program
// tells it. Without the sanitizer nothing calls this.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
