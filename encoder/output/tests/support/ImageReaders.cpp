/*
 * Implements the readers by running fixed programs by absolute path through RunCommand:
 * ImageMagick writes binary PGM to standard output, which is parsed in memory, while rsvg-convert
 * and ghostscript write a PNG into a fresh TempDir that ReadPng loads as grey. EMF passes through
 * two programs: emf2svg turns it into an SVG in a TempDir, and RenderSvg renders that at 96 dpi. A
 * failed run comes back as a Picture whose error names the program, its exit status and its
 * standard error. SampleModules turns a grey picture into a module matrix by reading the centre
 * pixel of each cell.
 */
#include "support/ImageReaders.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace imagereaders {

namespace {

const std::string kPngcheck = "/usr/bin/pngcheck";
const std::string kImageMagick = "/usr/bin/convert"; // not a wrapper of the same name on PATH
const std::string kRsvgConvert = "/usr/bin/rsvg-convert";
const std::string kGhostscript = "/usr/bin/gs";
const std::string kEmf2Svg = "/usr/bin/emf2svg-conv";

constexpr double kSvgPixelDpi = 96.0; // the resolution at which one SVG px is one pixel

// Absolute, so that no path can pass for an option of the program it is handed to.
std::string ArgumentPath(const std::filesystem::path& path) {
    return std::filesystem::absolute(path).string();
}

// Default stream formatting gives up to six significant digits, so 254 becomes "254" and 96
// becomes "96".
std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

Picture Failure(std::string why) {
    Picture picture;
    picture.error = std::move(why);
    return picture;
}

// For example "ghostscript failed (exit 1): " followed by its standard error; the exit shows -1
// when the program did not start.
std::string Complaint(const std::string& program, const CommandResult& run) {
    return program + " failed (exit " + std::to_string(run.exitCode) + "): " + run.errors;
}

Picture ReadRenderedPng(const std::filesystem::path& path) {
    PngFile png = ReadPng(path);
    if (!png.ok())
        return Failure("reading the rendered PNG: " + png.error);
    // The Picture holds the PNG's grey image and an empty error.
    return {std::move(png.grey), {}};
}

// ---- binary PGM, as ImageMagick writes it ----------------------------------------------------

class PgmHeader {
public:
    // Keeps a reference, so the data must outlive the header; reading starts past the two-byte
    // magic, which ParsePgm checks first.
    explicit PgmHeader(const std::string& data) : data_(data) {}

    // The next decimal number after white space and comments, or -1.
    long Number() {
        SkipSpaceAndComments();
        long value = 0;
        int digits = 0;
        // At most nine digits are taken, so the value stays below 10^9 and cannot overflow; any
        // further digits are left for the next call.
        while (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_])) &&
               digits < 9) {
            value = value * 10 + (data_[pos_++] - '0');
            ++digits;
        }
        return digits > 0 ? value : -1;
    }
    // The single white-space byte that ends the header; returns where the samples start.
    std::size_t EndOfHeader() {
        // The header ends with exactly one white-space byte; no more is skipped, because the first
        // sample byte may itself look like white space.
        if (pos_ >= data_.size() || !std::isspace(static_cast<unsigned char>(data_[pos_])))
            return std::string::npos;
        return pos_ + 1;
    }

private:
    void SkipSpaceAndComments() {
        while (pos_ < data_.size()) {
            if (data_[pos_] == '#') {
                while (pos_ < data_.size() && data_[pos_] != '\n')
                    ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(data_[pos_]))) {
                ++pos_;
            } else {
                return;
            }
        }
    }

    const std::string& data_;
    std::size_t pos_ = 2; // after "P5"
};

Picture ParsePgm(const std::string& data) {
    if (data.compare(0, 2, "P5") != 0)
        return Failure("not a binary PGM");
    PgmHeader header(data);
    const long width = header.Number();
    const long height = header.Number();
    const long maxValue = header.Number();
    const std::size_t start = header.EndOfHeader();
    if (width <= 0 || height <= 0 || width > oracle::kMaxImageSide ||
        height > oracle::kMaxImageSide || start == std::string::npos)
        return Failure("bad PGM header");
    // Only one byte a sample is handled; a maximum above 255 means two-byte samples.
    if (maxValue <= 0 || maxValue > 255)
        return Failure("PGM samples wider than 8 bits");
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // EndOfHeader returns at most data.size(), so this subtraction cannot wrap.
    if (data.size() - start < count)
        return Failure("PGM shorter than its header says");
    Picture picture;
    picture.image.width = static_cast<int>(width);
    picture.image.height = static_cast<int>(height);
    picture.image.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Samples above the stated maximum are clamped, then rescaled to 0–255 with rounding: with
        // maximum 15, sample 8 gives (2040 + 7) / 15 = 136.
        const long sample = std::min<long>(static_cast<unsigned char>(data[start + i]), maxValue);
        picture.image.pixels[i] =
            static_cast<std::uint8_t>((sample * 255 + maxValue / 2) / maxValue);
    }
    return picture;
}

} // namespace

CommandResult RunPngcheck(const std::filesystem::path& path) {
    return RunCommand({kPngcheck, "-v", ArgumentPath(path)});
}

Picture ReadWithImageMagick(const std::filesystem::path& path) {
    // "[0]": the first image only, for files that hold several.
    const CommandResult run =
        RunCommand({kImageMagick, ArgumentPath(path) + "[0]", "-background", "white", "-alpha",
                    "remove", "-colorspace", "gray", "-depth", "8", "pgm:-"});
    if (!run.ok())
        return Failure(Complaint("ImageMagick", run));
    return ParsePgm(run.output);
}

Picture RenderSvg(const std::filesystem::path& path, double dpi) {
    // Written as !(dpi > 0) so that NaN is refused as well as zero and negatives.
    if (!(dpi > 0))
        return Failure("rsvg-convert: resolution must be positive");
    const TempDir dir;
    const std::filesystem::path png = dir.File("rendered.png");
    const std::string resolution = NumberText(dpi);
    const CommandResult run =
        RunCommand({kRsvgConvert, "--dpi-x", resolution, "--dpi-y", resolution, "-b", "white", "-f",
                    "png", "-o", png.string(), ArgumentPath(path)});
    if (!run.ok())
        return Failure(Complaint("rsvg-convert", run));
    return ReadRenderedPng(png);
}

Picture RenderEps(const std::filesystem::path& path, double dpi) {
    if (!(dpi > 0))
        return Failure("ghostscript: resolution must be positive");
    const TempDir dir;
    const std::filesystem::path png = dir.File("rendered.png");
    const std::string input = ArgumentPath(path);
    // Ghostscript would read a '%' in the output name as a page number format.
    if (png.string().find('%') != std::string::npos)
        return Failure("ghostscript: temporary path holds a '%'");
    // -dSAFER limits file access, -dBATCH and -dNOPAUSE let it exit without prompting, -dEPSCrop
    // sizes the page to the bounding box, and "--" makes the next argument the file to run.
    const CommandResult run = RunCommand({kGhostscript, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                          "-dEPSCrop", "-sDEVICE=pnggray", "-r" + NumberText(dpi),
                                          "-sOutputFile=" + png.string(), "--", input});
    if (!run.ok())
        return Failure(Complaint("ghostscript", run));
    return ReadRenderedPng(png);
}

Picture RenderEmf(const std::filesystem::path& path, int maxSidePixels) {
    if (maxSidePixels < 0)
        return Failure("emf2svg: size must not be negative");
    const TempDir dir;
    const std::filesystem::path svg = dir.File("converted.svg");
    std::vector<std::string> argv{kEmf2Svg, "-i", ArgumentPath(path), "-o", svg.string()};
    // At 0 the -w and -h options are left out, so the header's bounds decide the size.
    if (maxSidePixels > 0) {
        const std::string side = std::to_string(maxSidePixels);
        argv.insert(argv.end(), {"-w", side, "-h", side});
    }
    const CommandResult run = RunCommand(argv);
    if (!run.ok())
        return Failure(Complaint("emf2svg-conv", run));
    return RenderSvg(svg, kSvgPixelDpi);
}

oracle::ModuleMatrix SampleModules(const GreyImage& image, int rows, int cols) {
    oracle::ModuleMatrix matrix;
    // Bad sizes or a pixel buffer that does not match width × height return the matrix as
    // default-constructed.
    if (rows <= 0 || cols <= 0 || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return matrix;
    matrix.rows = rows;
    matrix.cols = cols;
    matrix.modules.reserve(static_cast<std::size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r) {
        // The centre of row r is (2r + 1) × height / (2 × rows), in 64 bits to avoid overflow: for
        // 50 pixels and 10 rows, row 0 reads y = 2 and row 9 reads y = 47, always inside the
        // image.
        const auto y = static_cast<std::size_t>((2LL * r + 1) * image.height / (2LL * rows));
        for (int c = 0; c < cols; ++c) {
            const auto x = static_cast<std::size_t>((2LL * c + 1) * image.width / (2LL * cols));
            // Values below 128 count as dark and are stored as 1.
            matrix.modules.push_back(image.pixels[y * image.width + x] < 128 ? 1 : 0);
        }
    }
    return matrix;
}

} // namespace imagereaders
