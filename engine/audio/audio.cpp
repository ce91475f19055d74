// SDL2_mixer behind the audio system and sources.
#include "engine/audio/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/registry.hpp"

namespace ka {

namespace {
// Maps 0..1 to the mixer's 0..128, rounding to the nearest step; 0.7 gives 89.6 + 0.5, cut to 90.
// Values outside the range are clamped first.
int to_mixer_volume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

// Each failure returns with device_open_ still false, which the other methods read as silent mode.
// The journal's room is reserved before any of these returns, since silent runs fill it too.
AudioSystem::AudioSystem(std::filesystem::path content_root, bool open_device) : root_(std::move(content_root)) {
    journal_.reserve(2 * kJournalLength);
    if (!open_device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::error(std::string("audio: no sound device, playing silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::error(std::string("audio: cannot open the mixer, playing silent: ") + Mix_GetError());
        // Gives back the subsystem started above; the destructor does so only when device_open_ is
        // set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // At most 24 sounds play at once; a further one finds no free channel and play() returns an
    // empty voice.
    Mix_AllocateChannels(24);
    device_open_ = true;
}

AudioSystem::~AudioSystem() {
    // The order matters: channels stop before their chunks are freed, and chunks are freed while
    // the mixer is still open.
    if (device_open_) Mix_HaltChannel(-1);
    for (auto& [_, c] : clips_)
        if (c && c->chunk_) Mix_FreeChunk(c->chunk_);
    if (device_open_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// A missing file is stored as a null entry, so later calls return nullptr from the map without
// touching the disk or logging again. A clip that exists but has no chunk, through silent mode or
// a failed decode, is still returned, so its plays reach the journal.
const AudioClip* AudioSystem::clip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
    std::unique_ptr<AudioClip> made;
    const auto file = root_ / path;
    std::error_code ec;
    // Any path containing ".." is treated as not found. The error_code overload makes a file
    // system error count as not found instead of throwing.
    if (path.find("..") == std::string::npos && std::filesystem::is_regular_file(file, ec)) {
        made.reset(new AudioClip);
        made->path_ = path;
        if (device_open_) {
            made->chunk_ = Mix_LoadWAV(file.string().c_str());
            if (!made->chunk_) log::error("audio clip " + path + " cannot be decoded: " + Mix_GetError());
        }
    } else {
        log::error("audio clip " + path + " not found");
    }
    auto* result = made.get();
    clips_.emplace(path, std::move(made));
    return result;
}

AudioSystem::Voice AudioSystem::play(const AudioClip& clip, float volume, bool loop) {
    // At 2048 entries all but the newest 1023 are erased, and the push below makes 1024. Erasing
    // keeps the vector's capacity, so it does not reallocate, and the trim comes only once every
    // 1024 plays.
    if (journal_.size() >= 2 * kJournalLength)
        journal_.erase(journal_.begin(), journal_.end() - static_cast<std::ptrdiff_t>(kJournalLength) + 1);
    // Recorded before the device check, so silent plays are journaled as well. The entry views the
    // path inside the clip, which stays put because the map holds clips by pointer.
    journal_.push_back({clip.path(), volume, loop});
    if (!device_open_ || !clip.chunk_) return {};
    // Channel -1 asks for the first free one; a loop count of -1 repeats endlessly and 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, clip.chunk_, loop ? -1 : 0);
    if (channel < 0) return {};
    // A channel keeps the volume of its previous sound, so it is set for each play.
    Mix_Volume(channel, to_mixer_volume(volume));
    return {channel, &clip};
}

bool AudioSystem::playing(const Voice& voice) const {
    // Comparing the chunk tells whether the channel has since gone to another clip; without it, an
    // old voice could stop or change the volume of someone else's sound.
    return device_open_ && voice.channel >= 0 && voice.clip && Mix_Playing(voice.channel) &&
           Mix_GetChunk(voice.channel) == voice.clip->chunk_;
}
void AudioSystem::set_volume(const Voice& voice, float volume) {
    if (playing(voice)) Mix_Volume(voice.channel, to_mixer_volume(volume));
}
void AudioSystem::stop(const Voice& voice) {
    if (playing(voice)) Mix_HaltChannel(voice.channel);
}

// ---- AudioSource ----

void AudioSource::bind(Binding& b) {
    b.field("clip", clip.path);
    b.field("volume", volume_);
    b.field("loop", loop);
    b.field("play_on_start", play_on_start);
    // Clamped after binding, because a document may hold a volume outside 0..1.
    volume_ = std::clamp(volume_, 0.f, 1.f);
}

AudioSystem* AudioSource::audio() const { return world().service<AudioSystem>(); }

void AudioSource::on_start() {
    if (play_on_start) play();
}

// Without this a looping clip would go on after its source is disabled.
void AudioSource::on_disable() { stop(); }

void AudioSource::play_one_shot(const ClipRef& ref) {
    AudioSystem* a = audio();
    if (!a || ref.empty()) return;
    if (const AudioClip* c = a->clip(ref.path)) {
        // Drops finished voices first, so the list does not grow with every effect played; those
        // still sounding stay and overlap the new one.
        std::erase_if(voices_, [a](const AudioSystem::Voice& v) { return !a->playing(v); });
        const auto voice = a->play(*c, volume_, false);
        if (voice.channel >= 0) voices_.push_back(voice);
    }
}

void AudioSource::play() {
    AudioSystem* a = audio();
    if (!a || clip.empty()) return;
    // Restarts rather than layers: everything this source is playing stops, one-shots included.
    stop();
    if (const AudioClip* c = a->clip(clip.path)) {
        const auto voice = a->play(*c, volume_, loop);
        if (voice.channel >= 0) voices_.push_back(voice);
    }
}

void AudioSource::stop() {
    if (AudioSystem* a = audio())
        for (const auto& v : voices_) a->stop(v);
    voices_.clear();
}

bool AudioSource::is_playing() const {
    AudioSystem* a = audio();
    return a && std::any_of(voices_.begin(), voices_.end(), [a](const AudioSystem::Voice& v) { return a->playing(v); });
}

void AudioSource::set_volume(float volume) {
    // Kept in volume_ for later plays, then applied to the voices already sounding.
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (AudioSystem* a = audio())
        for (const auto& v : voices_) a->set_volume(v, volume_);
}

void register_audio_components(ComponentRegistry& registry) { registry.add<AudioSource>("AudioSource"); }

}  // namespace ka
