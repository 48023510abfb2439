/*
 * Compresses bytes greedily: at each position the longest match found in the hash chains is
 * written, or else one literal. The chains link earlier positions with the same hash, newest
 * first, and are filled just up to the current position before each search.
 */
#include "tools/datakit/LzssEncoder.h"

#include <algorithm>

namespace {

constexpr int WindowSize = 4096;
constexpr int StartPosition = 4080;  // window bytes before it start as spaces
constexpr int MinMatch = 3;
// The length less 3 has to fit in 4 bits, so 15 + 3 is the limit.
constexpr int MaxMatch = 18;
constexpr int HashBits = 16;

// Collects items behind a flag byte: bit k set when item k is a literal.
class ItemWriter {
  public:
    explicit ItemWriter(std::vector<std::uint8_t>& out) : out(out) {}
    void Literal(std::uint8_t c) {
        Begin();
        out[flagIndex] |= static_cast<std::uint8_t>(1u << items++);
        out.push_back(c);
    }
    void Match(int position, int length) {
        Begin();
        ++items;
        out.push_back(static_cast<std::uint8_t>(position & 0xFF));
        // Position 0xABC with length 5 is written as BC A2: low position byte, then the high 4
        // bits beside the length less 3.
        out.push_back(static_cast<std::uint8_t>(((position >> 4) & 0xF0) | (length - MinMatch)));
    }

  private:
    // A flag byte is added only when an item needs it, so empty data gives an empty stream. It is
    // kept as an index because the vector may move as it grows.
    void Begin() {
        if (items < 8 && flagIndex != SIZE_MAX)
            return;
        flagIndex = out.size();
        out.push_back(0);
        items = 0;
    }
    std::vector<std::uint8_t>& out;
    std::size_t flagIndex = SIZE_MAX;
    int items = 0;
};

// Different bytes may share a hash; that costs a try but no error, since the search compares the
// bytes.
std::uint32_t Hash3(const std::uint8_t* p) {
    std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    return (v * 2654435761u) >> (32 - HashBits);
}

}  // namespace

std::vector<std::uint8_t> EncodeLzss(std::span<const std::uint8_t> data,
                                     const LzssEncodeOptions& options) {
    // The text the decoder sees: the window's starting spaces, then the data. A position in it
    // is a window position modulo 4096, valid while at most 4096 bytes back.
    std::vector<std::uint8_t> text(StartPosition + data.size(), ' ');
    std::copy(data.begin(), data.end(), text.begin() + StartPosition);
    const int total = static_cast<int>(text.size());
    std::vector<int> head(1u << HashBits, -1);
    std::vector<int> previous(text.size(), -1);
    int inserted = 0;  // positions below this are in the chains
    auto insertUpTo = [&](int end) {
        for (; inserted < end && inserted + MinMatch <= total; ++inserted) {
            std::uint32_t h = Hash3(&text[inserted]);
            previous[inserted] = head[h];
            head[h] = inserted;
        }
    };

    std::vector<std::uint8_t> out;
    out.reserve(data.size() / 2 + 16);
    ItemWriter writer(out);
    int pos = StartPosition;
    while (pos < total) {
        insertUpTo(pos);
        int bestLength = 0;
        int bestStart = 0;
        int limit = std::min(MaxMatch, total - pos);
        if (limit >= MinMatch && options.maxChain > 0) {
            int tries = options.maxChain;
            // Starts only get older along a chain, so the first one out of the window ends the
            // search. A match may run past pos into its own output: "aaaa" becomes one literal and
            // a match of 3 from one byte back.
            for (int s = head[Hash3(&text[pos])]; s >= 0 && pos - s <= WindowSize && tries-- > 0;
                 s = previous[s]) {
                int length = 0;
                while (length < limit && text[s + length] == text[pos + length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestStart = s;
                    if (length == limit)
                        break;
                }
            }
        }
        if (bestLength >= MinMatch) {
            writer.Match(bestStart % WindowSize, bestLength);
            pos += bestLength;
        } else {
            writer.Literal(text[pos]);
            ++pos;
        }
    }
    return out;
}
