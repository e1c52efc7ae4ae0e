/*
 * Benchmarks PNG output of one 144 x 144 symbol. Ours and Zint each fill a Row with the best time
 * of kRepeats writes, the output size, and the peak heap measured between StartHeapPeak and
 * HeapPeakSinceStart; PrintRow prints each Row as a line of the first table.
 * PrintWritersBesideEncode then times the encode alone and shows our PNG time and the barcode
 * string query as multiples of it. RunPngOutput prints the headers and calls these in turn,
 * handing our PNG time on to the second table.
 */
#include "PngOutput.h"

#include "HeapPeak.h"

#include "Brackwell.h"
#include "compat/memory_stream.h"
#include "tilvane2/EncodeResult.h"
#include "tilvane2/output/RasterWriters.h"

#include <zint.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepeats = 200;
constexpr int kModulePixels = 4;
const std::string kMessage(3000, '7'); // fills a 144 x 144 symbol
// zint writes to this path on every print; Zint reads the file's size from it and removes it at
// the end.
const char kZintFile[] = "/dev/shm/dmtx_bench.png";

// Takes every byte and keeps none, so the peak heap is the writer's alone.
class DiscardingBuffer : public std::streambuf {
protected:
    // Returning not_eof reports success for every byte, so the ostream never enters a failed state
    // while writing.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Runs body kRepeats times and returns the shortest run in microseconds, so a single run slowed by
// other load does not count.
template <class Body> double BestMicros(Body body) {
    Clock::duration best = Clock::duration::max();
    for (int i = 0; i < kRepeats; ++i) {
        const Clock::time_point start = Clock::now();
        body();
        best = std::min(best, Clock::now() - start);
    }
    return std::chrono::duration<double, std::micro>(best).count();
}

struct Row {
    double micros = 0;
    std::size_t bytes = 0;
    std::size_t peakShort = 0; // module height 4
    std::size_t peakTall = 0;  // module height 64; 0 when the writer cannot vary it
};

// Each call creates a fresh growable memory stream, so every timed run includes creating and
// releasing it. The end position found by the seek is the number of PNG bytes written.
std::size_t WriteIntoMemory(DataMatrixResult result) {
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    PaintDataMatrixImageRaster2(result, stream, kModulePixels, 0x000000, 0xFFFFFF, 0);
    LARGE_INTEGER zero{};
    ULARGE_INTEGER end{};
    stream->Seek(zero, STREAM_SEEK_END, &end);
    stream->Release();
    return static_cast<std::size_t>(end.QuadPart);
}

// The peak covers only the WriteSymbolPng call: the bit pattern is fetched and the discarding
// stream is built before StartHeapPeak. The output bytes are thrown away, not stored, so they are
// not counted.
std::size_t PeakOfOurWriter(DataMatrixResult result, int moduleHeight) {
    void* pattern = nullptr;
    result->QueryInterface(tilvane2::IID_I2DBitPattern, &pattern);
    auto* bits = static_cast<tilvane2::I2DBitPattern*>(pattern);
    DiscardingBuffer discard;
    std::ostream out(&discard);
    StartHeapPeak();
    tilvane2::WriteSymbolPng(bits, out, kModulePixels, moduleHeight, 0x000000, 0xFFFFFF);
    const std::size_t peak = HeapPeakSinceStart();
    bits->Release();
    return peak;
}

Row Ours() {
    Row row;
    DataMatrixResult result = DataMatrixEncode2(kMessage.c_str(), 30 | 5 << 8);
    // If the encode fails or this check fails, the row stays all zeros and is printed that way.
    if (!result || DataMatrixResultGetSizeID(result) != 23) {
        std::fprintf(stderr, "dmtx_bench: the PNG message did not make a 144x144 symbol\n");
        return row;
    }
    // The timed lambda also stores the byte count, so row.bytes holds the size written by the last
    // run.
    row.micros = BestMicros([&] { row.bytes = WriteIntoMemory(result); });
    row.peakShort = PeakOfOurWriter(result, kModulePixels);
    // 16 * kModulePixels is 64, the module height of the peakTall column.
    row.peakTall = PeakOfOurWriter(result, 16 * kModulePixels);
    DestroyDataMatrixEncodeResult(result);
    return row;
}

// zint's scale 2 draws 4 pixels a module. The encode is repeated each time, as zint prints
// only from a fresh encode; it is a small part of the time.
bool ZintPrint() {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->option_3 = DM_SQUARE;
    symbol->scale = 2.0f;
    std::snprintf(symbol->outfile, sizeof symbol->outfile, "%s", kZintFile);
    const int status =
        ZBarcode_Encode_and_Print(symbol, reinterpret_cast<const unsigned char*>(kMessage.data()),
                                  static_cast<int>(kMessage.size()), 0);
    // Success needs both a status below ZINT_ERROR and exactly 144 rows, so a symbol of any other
    // size counts as failed.
    const bool ok = status < ZINT_ERROR && symbol->rows == 144;
    ZBarcode_Delete(symbol);
    return ok;
}

Row Zint() {
    Row row;
    // One first print checks the output before any timing; if it fails, the row stays zero.
    if (!ZintPrint()) {
        std::fprintf(stderr, "dmtx_bench: zint did not print its PNG\n");
        return row;
    }
    // Every timed run includes a fresh encode as well as writing the file.
    row.micros = BestMicros(ZintPrint);
    StartHeapPeak();
    // The heap is measured over a separate, untimed print. peakTall stays 0, which PrintRow shows
    // as a dash.
    ZintPrint();
    row.peakShort = HeapPeakSinceStart();
    // The byte count comes from the file left by the last print; if the file cannot be opened,
    // bytes stays 0.
    if (std::FILE* file = std::fopen(kZintFile, "rb")) {
        std::fseek(file, 0, SEEK_END);
        row.bytes = static_cast<std::size_t>(std::ftell(file));
        std::fclose(file);
    }
    std::remove(kZintFile);
    return row;
}

// Encode, then free the result: what the writers below are set beside.
double EncodeMicros() {
    return BestMicros([] {
        DataMatrixResult result = DataMatrixEncode2(kMessage.c_str(), 30);
        DestroyDataMatrixEncodeResult(result);
    });
}

// The size query and the string into the caller's buffer, as the C interface gives it.
double BarcodeStringMicros(DataMatrixResult result) {
    // The buffer outlives the runs, so resizing it to the same length in later runs needs no new
    // allocation.
    std::string buffer;
    return BestMicros([&] {
        std::uint32_t length = 0;
        // The first call passes a null buffer to learn the length; the second writes the text into
        // a buffer of that length.
        DataMatrixResultGetBarcodeString(result, nullptr, &length, "\r\n");
        buffer.resize(length);
        DataMatrixResultGetBarcodeString(result, buffer.data(), &length, "\r\n");
    });
}

void PrintBesideEncode(const char* name, double micros, double encodeMicros) {
    // The last column is micros divided by the encode time, so 300 us beside a 100 us encode
    // prints 3.0.
    std::printf("| %-40s | %10.1f | %12.1f |\n", name, micros, micros / encodeMicros);
}

// The writers of the same 144x144 symbol set beside its encode.
void PrintWritersBesideEncode(double pngMicros) {
    DataMatrixResult result = DataMatrixEncode2(kMessage.c_str(), 30);
    if (!result || DataMatrixResultGetSizeID(result) != 23) {
        std::fprintf(stderr, "dmtx_bench: the writers' message did not make a 144x144 symbol\n");
        return;
    }
    // EncodeMicros makes and frees its own results; the result above is used only for the barcode
    // string timing.
    const double encode = EncodeMicros();
    std::printf("\nThe same 144x144 symbol: each writer beside the encode that made it (automatic "
                "choice), best of %d.\n",
                kRepeats);
    std::printf("| %-40s | %10s | %12s |\n", "call", "us", "x the encode");
    std::printf("|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(12, '-').c_str(),
                std::string(14, '-').c_str());
    PrintBesideEncode("encode and free the result", encode, encode);
    PrintBesideEncode("PNG at 4 px into a memory IStream", pngMicros, encode);
    PrintBesideEncode("barcode string, CR LF (size, then text)", BarcodeStringMicros(result),
                      encode);
    DestroyDataMatrixEncodeResult(result);
}

void PrintRow(const char* name, const Row& row) {
    std::printf("| %-40s | %10.1f | %8zu | %12zu |", name, row.micros, row.bytes, row.peakShort);
    // A peakTall of 0 means the writer cannot vary the module height, so a dash is printed in its
    // place.
    if (row.peakTall > 0) {
        std::printf(" %12zu |\n", row.peakTall);
    } else {
        std::printf(" %12s |\n", "-");
    }
}

} // namespace

void RunPngOutput() {
    std::printf("\nPNG of a 144x144 symbol at %d pixels a module (576 x 576), best of %d.\n"
                "Peak heap: bytes the writer had allocated at most while writing (the output "
                "itself not counted for ours).\n",
                kModulePixels, kRepeats);
    std::printf("| %-40s | %10s | %8s | %12s | %12s |\n", "writer", "us / image", "bytes",
                "peak heap", "module h 64");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(12, '-').c_str(),
                std::string(10, '-').c_str(), std::string(14, '-').c_str(),
                std::string(14, '-').c_str());
    // ours.micros is reused for the second table, so our PNG write is timed only once.
    const Row ours = Ours();
    PrintRow("brackwell, into a memory IStream", ours);
    PrintRow("zint (encode + PNG file on /dev/shm)", Zint());
    PrintWritersBesideEncode(ours.micros);
}

} // namespace bench
