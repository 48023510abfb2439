/*
 * Builds sample signals, gives each running test its own folder and turns decoded or recorded
 * sound into numbers a test can assert on. The signals start as doubles and pass through one
 * rounding helper to interleaved 16-bit samples, which can also be written out as floats.
 * Measuring goes the other way: bytes or a sound file become samples again, then a correlation, a
 * list of loud stretches or the level of one frequency. The folders hang under one directory per
 * process, which a registered test environment deletes after the last test.
 */
#include "tests/sound/SoundFixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tools/datakit/WavWriter.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// Clamping comes first because a value beyond full scale would wrap in the cast. Both signs scale
// by 32767, so -1.0 gives -32767 and negating a result cannot overflow; 0.3 gives 9830.
std::int16_t ToSample(double value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

// The test program's process id keeps runs from other build folders apart; the children that
// open the device share their parent's folder.
const pid_t TestProcess = getpid();

std::filesystem::path ProcessFolder() {
    return std::filesystem::path(::testing::TempDir()) / "sound_tests" /
           std::to_string(TestProcess);
}

class RemoveTestFiles : public ::testing::Environment {
  public:
    void TearDown() override {
        // With an error code remove_all reports a failure here instead of throwing, so a folder
        // that cannot be deleted does not fail the run.
        std::error_code ignored;
        std::filesystem::remove_all(ProcessFolder(), ignored);
    }
};

// The constant exists for its initialiser, which registers the environment before main starts the
// tests. GoogleTest owns the object and deletes it.
const ::testing::Environment* const removal =
    ::testing::AddGlobalTestEnvironment(new RemoveTestFiles);

}  // namespace

std::string TestFilePath(const std::string& name) {
    // There is a current test only while one runs, so this must not be called from static
    // initialisers or an environment. The same name asked for twice in one test gives the same
    // path.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder =
        ProcessFolder() / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

std::vector<std::int16_t> Tone(double frequency, double seconds, int rate, int channels,
                               double amplitude) {
    auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> out;
    out.reserve(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        std::int16_t value = ToSample(amplitude * std::sin(2 * Pi * frequency * i / rate));
        for (int c = 0; c < channels; ++c)
            out.push_back(value);
    }
    return out;
}

std::vector<std::int16_t> Sweep(double seconds, int rate, int channels) {
    auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> out;
    out.reserve(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        // From 200 Hz upwards by 800 Hz a second, with a fixed 330 Hz partial.
        double phase = 2 * Pi * (200 * t + 400 * t * t);
        // The two amplitudes add up to 0.5 at most, so ToSample never clips the sweep. Channels
        // after the first are inverted, so a decoder that swaps two channels yields a negative
        // correlation.
        double value = 0.35 * std::sin(phase) + 0.15 * std::sin(2 * Pi * 330 * t);
        for (int c = 0; c < channels; ++c)
            out.push_back(ToSample(c == 0 ? value : -value));
    }
    return out;
}

bool WriteSndfileAsFloats(const std::string& path, const std::vector<std::int16_t>& samples,
                          int channels, int rate, int format) {
    std::vector<float> floats(samples.begin(), samples.end());
    for (float& value : floats)
        value /= 32767.0f;
    return WriteSndfile(path, floats, channels, rate, format);
}

bool ReadSndfile(const std::string& path, std::vector<float>& samples, int& channels, int& rate) {
    // libsndfile expects the format field to be zero when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    samples.assign(static_cast<std::size_t>(info.frames * info.channels), 0.0f);
    sf_count_t got = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    // The count read is in frames, so it is multiplied by the channels; a file shorter than its
    // header claims loses the zeros filled in above.
    samples.resize(static_cast<std::size_t>(got * info.channels));
    channels = info.channels;
    rate = info.samplerate;
    return true;
}

// Only the overlap is compared and loudness cancels out, so a missing tail or a changed gain goes
// unnoticed; lengths need their own check. The result stays -1 if either side is silent at every
// delay.
double BestCorrelation(const std::vector<std::int16_t>& source,
                       const std::vector<std::int16_t>& decoded, int channels, int maxDelay) {
    std::size_t sourceFrames = source.size() / channels;
    std::size_t decodedFrames = decoded.size() / channels;
    double best = -1;
    for (int delay = 0; delay <= maxDelay; ++delay) {
        // Stops before the unsigned subtraction below could wrap round.
        if (static_cast<std::size_t>(delay) >= decodedFrames)
            break;
        std::size_t n = std::min(sourceFrames, decodedFrames - delay);
        double sa = 0, sb = 0, sab = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double a = source[i * channels];
            double b = decoded[(i + delay) * channels];
            sa += a * a;
            sb += b * b;
            sab += a * b;
        }
        if (sa > 0 && sb > 0)
            best = std::max(best, sab / std::sqrt(sa * sb));
    }
    return best;
}

std::vector<std::int16_t> AsSamples16(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::int16_t> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The bytes widen to int before the shift: 0x34, 0x12 gives 0x1234, and 0xFF, 0xFF gives
        // -1. An odd last byte is left out.
        out[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return out;
}

std::vector<Segment> SoundingSegments(const std::vector<float>& samples, int channels, int rate,
                                      double threshold) {
    // 441 frames at 44100 Hz. The rate must be at least 100, since the loop advances by this
    // amount; a part window at the end is not measured.
    const std::size_t window = static_cast<std::size_t>(rate / 100);
    std::size_t frames = samples.size() / channels;
    std::vector<Segment> segments;
    bool inside = false;
    for (std::size_t start = 0; start + window <= frames; start += window) {
        double sum = 0;
        for (std::size_t i = start * channels; i < (start + window) * channels; ++i) {
            sum += samples[i] * samples[i];
        }
        bool loud = std::sqrt(sum / (window * channels)) > threshold;
        double t = static_cast<double>(start) / rate;
        if (loud && !inside)
            segments.push_back(Segment{t, 0});
        // Each loud window moves the end on: windows at 0.10, 0.11 and 0.12 give start 0.10 and
        // length 0.03. One quiet window is enough to split a stretch.
        if (loud)
            segments.back().length = t + 0.01 - segments.back().start;
        inside = loud;
    }
    return segments;
}

double ToneStrength(const std::vector<float>& samples, int channels, int rate, double frequency,
                    double from, double to) {
    auto first = static_cast<std::size_t>(from * rate);
    auto last = std::min(static_cast<std::size_t>(to * rate), samples.size() / channels);
    if (last <= first)
        return 0;
    double coefficient = 2 * std::cos(2 * Pi * frequency / rate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = first; i < last; ++i) {
        // A resonator tuned to the frequency; the two previous outputs are all the state it needs.
        double s = samples[i * channels] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // The squared magnitude at that frequency. Rounding can take it just below zero, hence the max
    // before the root.
    double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // A sine of amplitude A over N samples gives A * N / 2.
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(last - first);
}
