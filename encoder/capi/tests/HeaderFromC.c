/* The library's header and calls from plain C. */
#include "Brackwell.h"

#include <stdio.h>
#include <string.h>

int main(void) {
    DataMatrixResult result = 0;
    /* With the SizeID word 0x0500 the six digits must come out as size id 0; any nonzero code or
       another size ends the run with 1. */
    int32_t code = DataMatrixEncode("123456", 0x0500, &result);
    if (code != 0 || DataMatrixResultGetSizeID(result) != 0) {
        fprintf(stderr, "encode failed: %x\n", (unsigned)code);
        return 1;
    }
    const char* text = DataMatrixResultGetBarcodeString2(result, "\n");
    /* The string comes from the result, so it is checked here before DestroyDataMatrixEncodeResult
       runs: 32 characters with "\n", starting with 'F'. */
    if (!text || strlen(text) != 32 || text[0] != 'F') {
        fprintf(stderr, "unexpected barcode string\n");
        return 1;
    }
    if (DestroyDataMatrixEncodeResult(result) != 0) {
        fprintf(stderr, "result not freed\n");
        return 1;
    }
    /* The message is looked up by code alone, with no result; a nonzero strcmp means the text
       differs. */
    if (strcmp(DataMatrixGetErrorMessage((int32_t)0x80510003), "size parameter is too small.")) {
        fprintf(stderr, "wrong message\n");
        return 1;
    }
    return 0;
}
