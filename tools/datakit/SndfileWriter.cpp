#include "tools/datakit/SndfileWriter.h"

#include <sndfile.h>

bool WriteSndfile(const std::string& path, const std::vector<std::int16_t>& samples, int channels,
                  int rate, int format) {
    if (channels <= 0)
        return false;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    bool ok = sf_writef_short(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && ok;
}
