/*
 * Times the window's preview refresh, first without its widgets and then with them. Time runs a
 * body once to warm up, then kRepeats more times, and returns the median and the slowest run.
 * Refresh performs the encode, the preview picture and a width check for one text. TimeSteps
 * splits the largest refresh into its three steps, reusing one result and one stream.
 * TimeKeystroke drives a real EncoderDialog. RunPreviewRefresh first creates the QApplication that
 * pixmaps and widgets need.
 */
#include "PreviewRefresh.h"

#include "Brackwell.h"
#include "EncoderDialog.h"
#include "PreviewPicture.h"
#include "compat/memory_stream.h"
#include "tilvane2/EncoderBytes.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepeats = 100;
constexpr std::uint32_t kAutoSquare = 30; // the window's default choice

struct Timing {
    double medianMillis = 0;
    double worstMillis = 0;
};

Timing Time(const std::function<void()>& body) {
    body(); // warm-up
    std::vector<double> millis;
    for (int i = 0; i < kRepeats; ++i) {
        const Clock::time_point start = Clock::now();
        body();
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(millis.begin(), millis.end());
    // With kRepeats at 100, the median is element 50 of the sorted list, the upper of the two
    // middle values.
    return {millis[millis.size() / 2], millis.back()};
}

// One refresh as the window runs it, without the widgets: false when something failed.
bool Refresh(const std::u16string& text, int modulePixels, int expectedSide) {
    const std::string bytes = tilvane2::toEncoderBytes(text.c_str());
    DataMatrixResult result = nullptr;
    // Any nonzero return counts as a failed refresh.
    if (DataMatrixEncode(bytes.c_str(), kAutoSquare, &result) != 0) {
        return false;
    }
    const QPixmap picture = paintPreviewPicture(result, modulePixels, 0x000000, 0xFFFFFF);
    DestroyDataMatrixEncodeResult(result);
    // The width is the only check on the output: for example, a 144x144 symbol at 3 px a module
    // must be 432 pixels wide.
    return picture.width() == expectedSide;
}

void PrintRow(const char* name, const Timing& timing) {
    std::printf("| %-52s | %10.3f | %10.3f |\n", name, timing.medianMillis, timing.worstMillis);
}

void TimeRefresh(const char* name, const std::u16string& text, int modulePixels, int side) {
    bool ok = true;
    // Refresh is placed before && so it still runs after an earlier failure. ok is combined over
    // every run, the warm-up included, so a single bad run makes the row report.
    const Timing timing = Time([&] { ok = Refresh(text, modulePixels, side) && ok; });
    if (!ok) {
        std::fprintf(stderr, "dmtx_bench: the preview of '%s' was not %d pixels wide\n", name,
                     side);
    }
    PrintRow(name, timing);
}

// The three steps of the largest refresh one by one, to show where the time goes.
void TimeSteps(const std::u16string& text) {
    const std::string bytes = tilvane2::toEncoderBytes(text.c_str());
    DataMatrixResult result = nullptr;
    // Each timed encode makes and frees its own result. The result encoded just after is the one
    // the next two steps reuse.
    PrintRow("  step: encode", Time([&] {
                 DataMatrixResult fresh = nullptr;
                 DataMatrixEncode(bytes.c_str(), kAutoSquare, &fresh);
                 DestroyDataMatrixEncodeResult(fresh);
             }));
    DataMatrixEncode(bytes.c_str(), kAutoSquare, &result);
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    PrintRow("  step: PNG into the memory stream", Time([&] {
                 ULARGE_INTEGER empty{};
                 // Emptying and rewinding the stream before each write makes every run write the
                 // same PNG from offset zero instead of appending to the last one.
                 stream->SetSize(empty);
                 LARGE_INTEGER start{};
                 stream->Seek(start, STREAM_SEEK_SET, nullptr);
                 PaintDataMatrixImageRaster2(result, stream, 3, 0x000000, 0xFFFFFF, 0);
             }));
    HGLOBAL block = nullptr;
    GetHGlobalFromStream(stream, &block);
    // The stream's memory is locked once and read as the PNG bytes by every decode run; it is
    // unlocked only after all the decodes.
    const auto* png = static_cast<const uchar*>(GlobalLock(block));
    const auto size = static_cast<uint>(GlobalSize(block));
    PrintRow("  step: PNG decoded into a pixmap", Time([&] {
                 QPixmap pixmap;
                 pixmap.loadFromData(png, size);
             }));
    GlobalUnlock(block);
    stream->Release();
    DestroyDataMatrixEncodeResult(result);
}

// A keystroke into the real window's data field: the refresh and the preview's new document.
void TimeKeystroke(const std::u16string& text) {
    EncoderDialog window;
    auto* data = window.findChild<QPlainTextEdit*>(QStringLiteral("editDataEncoded"));
    data->setPlainText(QString::fromStdU16String(text));
    int digit = 0;
    const Timing timing = Time([&] {
        // Deleting a character and inserting one are two edits, which is why the row counts two
        // refreshes. The digit cycles through 0 to 9, so the text stays at 3000 digits.
        data->textCursor().deletePreviousChar();
        data->insertPlainText(QString::number(digit++ % 10));
    });
    PrintRow("window, 144x144: one character replaced (2 refreshes)", timing);
}

} // namespace

void RunPreviewRefresh() {
    // A platform that is already set is left alone; otherwise offscreen lets the widgets run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // These are static because QApplication keeps references to argc and argv for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "dmtx_bench";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    const std::u16string label = u"Lot 4711";
    const std::u16string largest(3000, u'7'); // automatic encodation fills 144 x 144
    std::printf("\nQuillery's preview refresh: encode (automatic, square), PNG into a memory "
                "stream, PNG decoded into a pixmap; %d runs after one warm-up, in milliseconds.\n",
                kRepeats);
    std::printf("| %-52s | %10s | %10s |\n", "refresh", "median", "worst");
    std::printf("|%s|%s|%s|\n", std::string(54, '-').c_str(), std::string(12, '-').c_str(),
                std::string(12, '-').c_str());
    TimeRefresh("short label, 14x14 at 2 px a module", label, 2, 28);
    TimeRefresh("largest symbol, 144x144 at 3 px a module", largest, 3, 432);
    TimeSteps(largest);
    TimeKeystroke(largest);
}

} // namespace bench
