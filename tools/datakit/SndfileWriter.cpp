/*
 * Both overloads pass their samples and the matching libsndfile writer to one template, which
 * opens the file, writes whole frames and closes it.
 */
#include "tools/datakit/SndfileWriter.h"

#include <sndfile.h>

namespace {

// Opens the file, hands the frames to `write` (libsndfile's writer for the sample type) and
// closes it.
template <typename Sample, typename Write>
bool WriteFrames(const std::string& path, const std::vector<Sample>& samples, int channels,
                 int rate, int format, Write write) {
    // Checked before anything is opened, since the count is the divisor below.
    if (channels <= 0)
        return false;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    // A frame holds one sample per channel, and a remainder is dropped: 7 stereo samples make 3
    // frames.
    sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    bool ok = write(file, samples.data(), frames) == frames;
    // The close stands first in the condition so that it also runs after a short write.
    return sf_close(file) == 0 && ok;
}

}  // namespace

bool WriteSndfile(const std::string& path, const std::vector<std::int16_t>& samples, int channels,
                  int rate, int format) {
    return WriteFrames(path, samples, channels, rate, format, sf_writef_short);
}

bool WriteSndfile(const std::string& path, const std::vector<float>& samples, int channels,
                  int rate, int format) {
    return WriteFrames(path, samples, channels, rate, format, sf_writef_float);
}
