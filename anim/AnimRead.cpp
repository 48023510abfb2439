// Reading an AMK file: the header, the five sections, the texture and sound tables. The whole
// file is read into memory first and every record is taken only where the bytes are there.

#include <cstring>

#include "anim/AnimData.h"
#include "platform/Files.h"

namespace {

// The sizes follow from the fields taken one by one below: the header is eight 4-byte values
// (magic, own size, six counts), a part seven, a key nine, an event two. A field added to ReadPart
// or ReadKey needs its size changed here too, because the bounds checks count with these numbers.
constexpr std::size_t HeaderBytes = 32;
constexpr std::size_t NameBytes = 128;
constexpr std::size_t PartBytes = 28;
constexpr std::size_t TrackHeaderBytes = 16;
constexpr std::size_t KeyBytes = 36;
constexpr std::size_t EventBytes = 8;

// Takes records from the front of the file's bytes; every take checks that they are there.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    // The subtraction cannot wrap as long as offset stays within the bytes, which holds while each
    // take follows a successful check.
    bool Has(std::size_t count) const { return bytes.size() - offset >= count; }
    // Whether `count` records of `size` bytes can follow (a negative count never can).
    bool HasRecords(std::int32_t count, std::size_t size) const {
        // Dividing what is left avoids a product that could overflow. With 100 bytes left and
        // 36-byte keys, 100 / 36 is 2, so two keys pass and three are refused; a count of zero
        // passes.
        return count >= 0 && static_cast<std::size_t>(count) <= (bytes.size() - offset) / size;
    }
    // Like Float and Name, this relies on the caller having asked Has or HasRecords first. The
    // value is put together lowest byte first, so the bytes 20 00 00 00 give 32 whatever the
    // machine's own byte order.
    std::int32_t Int() {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= std::uint32_t(bytes[offset + static_cast<std::size_t>(k)]) << (8 * k);
        offset += 4;
        return static_cast<std::int32_t>(v);
    }
    float Float() {
        std::uint32_t bits = static_cast<std::uint32_t>(Int());
        float v;
        // Copies the bit pattern unchanged; a cast would convert the integer's value instead.
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A name field; one without its terminator ends at the field's end.
    std::string Name() {
        const char* start = reinterpret_cast<const char*>(bytes.data() + offset);
        offset += NameBytes;
        return std::string(start, strnlen(start, NameBytes));
    }

  private:
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

bool IsAnimMagic(const std::uint8_t* magic) {
    return EqualsIgnoringAsciiCase({reinterpret_cast<const char*>(magic), 4}, "ANIM");
}

// The order of the takes is the layout of the record in the file, as it is in ReadKey.
AnimPart ReadPart(ByteCursor& in) {
    AnimPart p;
    p.texture = in.Int();
    p.srcX = in.Int();
    p.srcY = in.Int();
    p.width = in.Int();
    p.height = in.Int();
    p.pivotX = in.Int();
    p.pivotY = in.Int();
    return p;
}

AnimKey ReadKey(ByteCursor& in) {
    AnimKey k;
    k.frame = in.Int();
    k.x = in.Float();
    k.y = in.Float();
    k.scale = in.Float();
    k.rotation = in.Float();
    k.alpha = in.Float();
    k.easing = in.Int();
    k.visible = in.Int();
    k.additive = in.Int();
    return k;
}

}  // namespace

std::string JoinDataPath(const char* folder, const char* name) {
    std::string base = folder ? folder : "";
    if (!StaysInsideFolder(base, name))
        return {};
    return base + "\\" + name;
}

AnimData::~AnimData() {
    Clear();
}

int AnimData::Read(GraphicsDevice* device, AudioDevice* sound, const char* fileName,
                   const char* folder, const char* pluginFolder, const char* pluginExtension) {
    std::vector<std::uint8_t> bytes;
    if (!fileName || !ReadDataFile(JoinDataPath(folder, fileName), bytes))
        return 0;
    // Only ReadBytes clears, so the return above leaves the held animation alone.
    return ReadBytes(device, sound, bytes, folder, pluginFolder, pluginExtension);
}

int AnimData::ReadBytes(GraphicsDevice* device, AudioDevice* sound,
                        std::span<const std::uint8_t> bytes, const char* folder,
                        const char* pluginFolder, const char* pluginExtension) {
    Clear();
    ByteCursor in(bytes);
    // The length test has to come first, as the magic is read straight from the bytes. Up to the
    // size check nothing has been added since Clear, so a plain 0 is enough; after that, failures
    // go through Fail to drop the sections already read.
    if (!in.Has(HeaderBytes) || !IsAnimMagic(bytes.data()))
        return 0;
    in.Int();  // the magic, checked above
    if (in.Int() != static_cast<std::int32_t>(HeaderBytes))
        return 0;
    std::int32_t counts[6];
    for (std::int32_t& count : counts)
        count = in.Int();
    auto [textureCount, partCount, trackCount, soundCount, eventCount, frames] = counts;
    // The sixth value is no record count, so no bounds check applies to it and it is taken as it
    // stands.
    frameCount = frames;

    // A file shorter than its counts, or with a negative count, cannot be what its header
    // says: it is refused whole rather than read past its end.
    if (!in.HasRecords(textureCount, NameBytes))
        return Fail();
    for (std::int32_t i = 0; i < textureCount; ++i) {
        std::string name = in.Name();
        // A texture that does not load refuses the whole animation, whereas a sound that does not
        // load is just left out.
        if (AddTexture(device, name.c_str(), folder, pluginFolder, pluginExtension) < 0)
            return Fail();
    }

    if (!in.HasRecords(partCount, PartBytes))
        return Fail();
    parts.resize(static_cast<std::size_t>(partCount));
    auto lastTexture = static_cast<std::int32_t>(textures.size()) - 1;
    for (AnimPart& part : parts) {
        part = ReadPart(in);
        // With three textures, a part naming texture 7 gets 2. With an empty table lastTexture is
        // -1, and so an index of 0 or more becomes -1.
        if (part.texture > lastTexture)
            part.texture = lastTexture;
    }

    // This check bounds the resize, counting the track headers alone. The keys between them use up
    // bytes as well, so the loop asks again before each header.
    if (!in.HasRecords(trackCount, TrackHeaderBytes))
        return Fail();
    tracks.resize(static_cast<std::size_t>(trackCount));
    for (AnimTrack& track : tracks) {
        if (!in.Has(TrackHeaderBytes))
            return Fail();
        // The first and third header values are not used, but they must be taken to keep the
        // cursor in step.
        in.Int();
        track.part = in.Int();
        in.Int();
        std::int32_t keyCount = in.Int();
        // Checked before the resize, so a huge count in a short file cannot ask for memory the
        // file could never fill.
        if (!in.HasRecords(keyCount, KeyBytes))
            return Fail();
        track.keys.resize(static_cast<std::size_t>(keyCount));
        for (AnimKey& key : track.keys)
            key = ReadKey(in);
    }

    if (!in.HasRecords(soundCount, NameBytes))
        return Fail();
    for (std::int32_t i = 0; i < soundCount; ++i) {
        std::string name = in.Name();
        AddSound(sound, name.c_str(), folder);
    }

    if (!in.HasRecords(eventCount, EventBytes))
        return Fail();
    events.resize(static_cast<std::size_t>(eventCount));
    for (AnimEvent& event : events) {
        event.frame = in.Int();
        // The index is stored unchecked; PlayEventSound ignores one outside the sound table.
        event.sound = in.Int();
    }
    return 1;
}

int AnimData::Fail() {
    Clear();
    return 0;
}

int AnimData::Clear() {
    // The slots and buffers give back their device objects as they are destroyed.
    textures.clear();
    sounds.clear();
    // Has to go back to zero together with the table, since AddSound works out the room left from
    // it.
    soundBytes = 0;
    tracks.clear();
    parts.clear();
    events.clear();
    frameCount = AnimDefaultFrameCount;
    return 1;
}

int AnimData::AddTexture(GraphicsDevice* device, const char* name, const char* folder,
                         const char* pluginFolder, const char* pluginExtension) {
    if (!device || !name || !name[0])
        return -1;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        // The comparison is exact, so a name that differs only in letter case gets a slot of its
        // own.
        if (textures[i].name == name)
            return static_cast<int>(i);
    }
    AnimTexture entry{name, std::make_unique<TextureSlot>()};
    if (pluginFolder)
        entry.slot->SetPluginFolder(pluginFolder);
    if (pluginExtension)
        entry.slot->SetPluginExtension(pluginExtension);
    if (!entry.slot->LoadFile(device, JoinDataPath(folder, name).c_str()) || !entry.slot->Texture())
        return -1;
    // Entered only once loaded: a failure above leaves the table as it was, and the slot goes with
    // the local entry.
    textures.push_back(std::move(entry));
    return static_cast<int>(textures.size()) - 1;
}
