#include "engine/render/scaled_decode.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr png_uint_32 kMaxSide = 16384;

/// Scales rows as they come: each input row is first reduced across, then spread over the output rows it covers.
class AreaScaler {
public:
    AreaScaler(int in_w, int in_h, int out_w, int out_h, Pixels& out)
        : in_w_(in_w), out_w_(out_w), out_h_(out_h), fy_(static_cast<double>(in_h) / out_h), out_(out) {
        const double fx = static_cast<double>(in_w) / out_w;
        // For each output column, the input columns it covers and how much of each.
        for (int x = 0; x < out_w; ++x) {
            const double x0 = x * fx, x1 = (x + 1) * fx;
            first_.push_back(static_cast<int>(x0));
            for (int i = static_cast<int>(x0); i < in_w && i < x1; ++i)
                weights_.push_back(static_cast<float>((std::min<double>(i + 1, x1) - std::max<double>(i, x0)) / fx));
            ends_.push_back(static_cast<int>(weights_.size()));
        }
        across_.assign(static_cast<size_t>(out_w) * 4, 0);
        rows_[0].assign(static_cast<size_t>(out_w) * 4, 0);
        rows_[1].assign(static_cast<size_t>(out_w) * 4, 0);
        out_.width = out_w;
        out_.height = out_h;
        out_.rgba.assign(static_cast<size_t>(out_w) * out_h * 4, 0);
    }

    /// Row `y` of the input, RGBA.
    void add_row(int y, const uint8_t* rgba) {
        reduce_across(rgba);
        double at = y, end = y + 1.0;
        while (at < end - 1e-9 && row_ < out_h_) {
            const double row_end = (row_ + 1) * fy_;
            const double part = std::min(end, row_end) - at;
            accumulate(static_cast<float>(part / fy_));
            at += part;
            if (at >= row_end - 1e-9) finish_row();
        }
    }

    void finish() {
        while (row_ < out_h_) finish_row(); // rounding left a last row unfinished
    }

private:
    void reduce_across(const uint8_t* rgba) {
        int k = 0;
        for (int x = 0; x < out_w_; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            int i = first_[static_cast<size_t>(x)];
            for (; k < ends_[static_cast<size_t>(x)]; ++k, ++i) {
                const uint8_t* p = rgba + static_cast<size_t>(std::min(i, in_w_ - 1)) * 4;
                const float w = weights_[static_cast<size_t>(k)] * p[3];
                r += w * p[0];
                g += w * p[1];
                b += w * p[2];
                a += w;
            }
            float* o = &across_[static_cast<size_t>(x) * 4];
            o[0] = r, o[1] = g, o[2] = b, o[3] = a;
        }
    }
    void accumulate(float weight) {
        std::vector<float>& row = rows_[0];
        for (size_t i = 0; i < row.size(); ++i) row[i] += across_[i] * weight;
    }
    void finish_row() {
        const std::vector<float>& row = rows_[0];
        uint8_t* o = out_.rgba.data() + static_cast<size_t>(row_) * out_w_ * 4;
        for (int x = 0; x < out_w_; ++x) {
            const float* s = &row[static_cast<size_t>(x) * 4];
            const float a = s[3];
            if (a > 0) {
                o[0] = static_cast<uint8_t>(std::clamp(s[0] / a + 0.5f, 0.0f, 255.0f));
                o[1] = static_cast<uint8_t>(std::clamp(s[1] / a + 0.5f, 0.0f, 255.0f));
                o[2] = static_cast<uint8_t>(std::clamp(s[2] / a + 0.5f, 0.0f, 255.0f));
                o[3] = static_cast<uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
            }
            o += 4;
        }
        std::swap(rows_[0], rows_[1]);
        std::fill(rows_[1].begin(), rows_[1].end(), 0.0f);
        ++row_;
    }

    int in_w_, out_w_, out_h_;
    double fy_;
    Pixels& out_;
    std::vector<int> first_, ends_;
    std::vector<float> weights_, across_;
    std::vector<float> rows_[2];
    int row_ = 0;
};

/// Rows handed from the thread that reads a picture to one that scales them, a batch at a time, so that the
/// two halves of a large picture's decode run side by side.
class RowPipe {
public:
    RowPipe(size_t row_bytes, AreaScaler& scaler) : row_bytes_(row_bytes), scaler_(scaler) {
        for (Batch& b : batches_) b.rows.resize(row_bytes * kRows);
        thread_ = std::thread([this] { scale(); });
    }
    ~RowPipe() { // also when the reading broke off
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    /// Where row `y` (the next one) is to be read.
    uint8_t* row(int y) {
        Batch& b = batches_[filling_];
        if (filled_ == 0) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !b.full; });
            b.first_y = y;
        }
        return b.rows.data() + static_cast<size_t>(filled_) * row_bytes_;
    }
    /// The row asked for last is read.
    void row_read() {
        if (++filled_ == kRows) hand_over();
    }
    /// Every row is read: returns once all are scaled.
    void finish() {
        if (filled_ > 0) hand_over();
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

private:
    static constexpr int kRows = 32;
    struct Batch {
        std::vector<uint8_t> rows;
        int first_y = 0, count = 0; // count: set when it is handed over
        bool full = false;
    };
    void hand_over() {
        {
            std::lock_guard lock(mutex_);
            batches_[filling_].count = filled_;
            batches_[filling_].full = true;
        }
        changed_.notify_all();
        filling_ ^= 1;
        filled_ = 0;
    }
    void scale() {
        for (int at = 0;; at ^= 1) {
            Batch& b = batches_[at];
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return b.full || ended_; });
                if (!b.full) return; // ended, and nothing more was handed over
            }
            for (int i = 0; i < b.count; ++i)
                scaler_.add_row(b.first_y + i, b.rows.data() + static_cast<size_t>(i) * row_bytes_);
            {
                std::lock_guard lock(mutex_);
                b.full = false;
            }
            changed_.notify_all();
        }
    }

    size_t row_bytes_;
    AreaScaler& scaler_;
    Batch batches_[2];
    int filling_ = 0, filled_ = 0; // the batch being read into, and its rows read so far
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
    std::thread thread_;
};

// Pictures of at least this many pixels are read and scaled on two threads.
constexpr long kPipedPicture = 1000 * 1000;

int scaled_side(png_uint_32 side, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(side) * scale)));
}

struct PngReading {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> row;
    std::unique_ptr<AreaScaler> scaler;
    std::unique_ptr<RowPipe> pipe; // after the scaler, which it feeds: stopped first
    ~PngReading() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

void quiet_warning(png_structp, png_const_charp) {}
// The caller reports a picture that cannot be read; libpng's own message would only repeat it.
[[noreturn]] void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

/// The reading itself, apart: libpng reports a broken file by a long jump to here, past no C++ object.
bool read_png_rows(PngReading& r, float scale, ScaledPicture& out, bool& whole) {
    if (setjmp(png_jmpbuf(r.png))) {
        r.pipe.reset(); // the scaling thread stops before the pixels it writes are let go
        return false;
    }
    png_init_io(r.png, r.file);
    png_set_user_limits(r.png, kMaxSide, kMaxSide);
    png_read_info(r.png, r.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(r.png, r.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE || static_cast<long>(w) * static_cast<long>(h) < kSmallestScaledPicture) {
        whole = true; // rows that come in passes, or a small picture: read whole instead
        return false;
    }
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
    if (png_get_valid(r.png, r.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(r.png);
    if (depth == 16) png_set_strip_16(r.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
        png_set_filler(r.png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != static_cast<size_t>(w) * 4) return false;
    r.row.resize(static_cast<size_t>(w) * 4);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    r.scaler =
        std::make_unique<AreaScaler>(out.width, out.height, scaled_side(w, scale), scaled_side(h, scale), out.pixels);
    if (static_cast<long>(w) * static_cast<long>(h) >= kPipedPicture) {
        r.pipe = std::make_unique<RowPipe>(r.row.size(), *r.scaler);
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(r.png, r.pipe->row(static_cast<int>(y)), nullptr);
            r.pipe->row_read();
        }
        r.pipe->finish();
    } else {
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(r.png, r.row.data(), nullptr);
            r.scaler->add_row(static_cast<int>(y), r.row.data());
        }
    }
    r.scaler->finish();
    return true;
}

} // namespace

Pixels scale_down(const Pixels& in, int width, int height) {
    Pixels out;
    if (in.width <= 0 || in.height <= 0 || width <= 0 || height <= 0) return out;
    AreaScaler scaler(in.width, in.height, width, height, out);
    for (int y = 0; y < in.height; ++y) scaler.add_row(y, in.rgba.data() + static_cast<size_t>(y) * in.width * 4);
    scaler.finish();
    return out;
}

bool decode_image_file_scaled(const std::string& path, float scale, ScaledPicture& out) {
    scale = std::clamp(scale, 0.0f, 1.0f);
    if (scale <= 0) return false;
    out = {};
    PngReading r;
    unsigned char signature[8] = {};
    r.file = std::fopen(path.c_str(), "rb");
    bool png_file = r.file && std::fread(signature, 1, sizeof signature, r.file) == sizeof signature &&
                    png_sig_cmp(signature, 0, sizeof signature) == 0;
    if (png_file && scale < 1) {
        std::rewind(r.file);
        r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
        r.info = r.png ? png_create_info_struct(r.png) : nullptr;
        bool whole = false;
        if (r.info && read_png_rows(r, scale, out, whole)) return true;
        out = {};
        if (!whole) return false;
    }
    // Pictures at their own size, small ones, other formats and interlaced PNG files are decoded whole first.
    Pixels whole;
    if (!decode_image_file(path, whole)) return false;
    out.width = whole.width;
    out.height = whole.height;
    if (scale >= 1 || static_cast<long>(whole.width) * whole.height < kSmallestScaledPicture) {
        out.pixels = std::move(whole);
        return true;
    }
    out.pixels = scale_down(whole,
                            scaled_side(static_cast<png_uint_32>(whole.width), scale),
                            scaled_side(static_cast<png_uint_32>(whole.height), scale));
    return true;
}

} // namespace engine
