/* The Brackwell encoder library: Data Matrix (ECC 200) symbols from data, as barcode strings,
 * image files, images in a caller's stream, enhanced metafiles and clipboard data.
 *
 * A result handle comes from an encode call and goes back with DestroyDataMatrixEncodeResult.
 * Encode codes are 0 or a negative error code (facility 0x51, see DataMatrixGetErrorMessage).
 * Colours are 0x00RRGGBB; the top byte is ignored. Raster module sizes are whole pixels;
 * vector, metafile and clipboard module sizes are hundredths of a millimetre at a resolution
 * in dots per inch, snapped to whole device pixels. imageType: 0 PNG, 4 BMP (raster calls);
 * 1 SVG, 2 EMF, 3 EPS (vector calls). */
#ifndef BRACKWELL_H
#define BRACKWELL_H

#include <stdint.h>

#if defined(_WIN32)
#include <objidl.h>
#include <windows.h>
typedef wchar_t BrackwellWideChar;
#define BRACKWELL_CALL __cdecl
#else
#ifndef __cplusplus
#include <uchar.h>
#endif
typedef char16_t BrackwellWideChar; /* one UTF-16 unit */
struct IStream;
typedef struct IStream IStream;
typedef struct HENHMETAFILE__* HENHMETAFILE;
#define BRACKWELL_CALL
#endif

#if defined(BRACKWELL_BUILDING)
#if defined(_WIN32)
#define BRACKWELL_API __declspec(dllexport)
#else
#define BRACKWELL_API __attribute__((visibility("default")))
#endif
#elif defined(_WIN32)
#define BRACKWELL_API __declspec(dllimport)
#else
#define BRACKWELL_API
#endif

#ifdef __cplusplus
namespace tilvane2 {
struct IDmtxEncodeResult;
}
typedef tilvane2::IDmtxEncodeResult* DataMatrixResult;
extern "C" {
#else
typedef struct DataMatrixResultObject* DataMatrixResult;
#endif

/* Encodes the bytes of data before its NUL; on 0, *result holds a new handle. */
BRACKWELL_API int32_t BRACKWELL_CALL DataMatrixEncode(const char* data, uint32_t sizeID,
                                                      DataMatrixResult* result);
/* The size id 0-29 of the symbol; E_POINTER (a negative number) for a null result. */
BRACKWELL_API int32_t BRACKWELL_CALL DataMatrixResultGetSizeID(DataMatrixResult result);
/* With a null buffer stores the size needed (NUL included) in *length; else writes the string
 * and stores its length (NUL excluded). 8 when result or length is null, 12 when the buffer is
 * short. */
BRACKWELL_API int32_t BRACKWELL_CALL DataMatrixResultGetBarcodeString(DataMatrixResult result,
                                                                      char* buffer,
                                                                      uint32_t* length,
                                                                      const char* separator);
/* The references left on the result object: 0 when it was freed, and for a null result. */
BRACKWELL_API uint32_t BRACKWELL_CALL DestroyDataMatrixEncodeResult(DataMatrixResult result);
/* The painting calls answer with these plain numbers (not error codes):
 *   0  the picture was written in full;
 *   8  the result is null; nothing is opened or written;
 *   10 the output cannot be opened or not written in full (a null path or stream among
 *      them);
 *   11 the picture cannot be made: an unknown imageType, a module size the format refuses
 *      (below 1 pixel for PNG; BMP gives its 1 x 1 picture instead), a picture beyond the
 *      bounds (PNG: 1000000 pixels a side; BMP: 2^28 pixels, 16384 x 16384, and 2^20 a side;
 *      vector: coordinates beyond 32 bits), a dpi below 1 for the vector, metafile and
 *      clipboard calls, or memory that cannot be had.
 * On 10 and 11 a file call leaves no file behind (a regular file it created or truncated is
 * removed); a stream call leaves what already reached the stream. A vector module is never
 * less than a hundredth of a millimetre. */
/* 0, 8, 10 or 11. */
BRACKWELL_API int32_t BRACKWELL_CALL PaintDataMatrixImageRaster(DataMatrixResult result,
                                                                const BrackwellWideChar* path,
                                                                int32_t modulePixels, uint32_t fore,
                                                                uint32_t back, int32_t imageType);
/* 0, 8, 10 or 11. */
BRACKWELL_API int32_t BRACKWELL_CALL PaintDataMatrixImageVector(DataMatrixResult result,
                                                                const BrackwellWideChar* path,
                                                                int32_t moduleHundredthsMm,
                                                                int32_t dpi, uint32_t fore,
                                                                uint32_t back, int32_t imageType);
/* Writes from the stream's position on and leaves it after the last byte. 0, 8, 10 or 11. */
BRACKWELL_API int32_t BRACKWELL_CALL PaintDataMatrixImageRaster2(DataMatrixResult result,
                                                                 IStream* stream,
                                                                 int32_t modulePixels,
                                                                 uint32_t fore, uint32_t back,
                                                                 int32_t imageType);
/* Writes from the stream's position on and leaves it after the last byte. 0, 8, 10 or 11. */
BRACKWELL_API int32_t BRACKWELL_CALL PaintDataMatrixImageVector2(DataMatrixResult result,
                                                                 IStream* stream,
                                                                 int32_t moduleHundredthsMm,
                                                                 int32_t dpi, uint32_t fore,
                                                                 uint32_t back, int32_t imageType);
/* A metafile the caller deletes with DeleteEnhMetaFile; null when none could be made (a dpi
 * below 1 among the reasons) or the result is null. */
BRACKWELL_API HENHMETAFILE BRACKWELL_CALL PaintDataMatrixImageEMF(DataMatrixResult result,
                                                                  int32_t moduleHundredthsMm,
                                                                  int32_t dpi, uint32_t fore,
                                                                  uint32_t back);
/* A static message text for an error code. */
BRACKWELL_API const char* BRACKWELL_CALL DataMatrixGetErrorMessage(int32_t code);
/* A new handle, or null on failure (the code is lost). */
BRACKWELL_API DataMatrixResult BRACKWELL_CALL DataMatrixEncode2(const char* data, uint32_t sizeID);
/* The barcode string, kept by the result until the next call or its destruction; null for a
 * null result. */
BRACKWELL_API const char* BRACKWELL_CALL DataMatrixResultGetBarcodeString2(DataMatrixResult result,
                                                                           const char* separator);
/* Puts the symbol on the clipboard as an enhanced metafile. 0 (also when another program holds
 * the clipboard), 8 for a null result, 11 for a dpi below 1 (the clipboard is left alone). */
BRACKWELL_API int32_t BRACKWELL_CALL PaintDataMatrixImageClipboard(DataMatrixResult result,
                                                                   int32_t moduleHundredthsMm,
                                                                   int32_t dpi, uint32_t fore,
                                                                   uint32_t back);
/* Encodes UTF-16 text: Latin-1 bytes when every unit is 1-255, else a UTF-8 byte-order mark
 * and UTF-8. A new handle, or null on failure. */
BRACKWELL_API DataMatrixResult BRACKWELL_CALL DataMatrixEncode2W(const BrackwellWideChar* data,
                                                                 uint32_t sizeID);

#ifdef __cplusplus
}
#endif

#endif /* BRACKWELL_H */
