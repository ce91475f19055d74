// Sound through SDL2_mixer: clips by content path, sources that play them, and a journal of what was
// played so headless runs and tests can hear without a sound card. With no audio device the game runs
// silent and still keeps the journal.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"

struct Mix_Chunk;

namespace ka {

class AudioSystem;

// A sound loaded once per path ("sounds/click.wav"); silent when it could not be decoded.
class AudioClip {
public:
    const std::string& path() const { return path_; }
    bool loaded() const { return chunk_ != nullptr; }

private:
    friend class AudioSystem;
    AudioClip() = default;  // made by the audio system only, which keeps every clip as long as it lives
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
};

// A clip named in a document by its content path.
struct ClipRef {
    std::string path;
    bool empty() const { return path.empty(); }
};

class AudioSystem {
public:
    struct Played {
        std::string_view clip;  // the clip's path, owned by the system's clip
        float volume;
        bool loop;
    };

    // Opens the audio device unless headless is asked for; failure to open one is logged once.
    AudioSystem(std::filesystem::path content_root, bool open_device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // nullptr (and one log line per path) when the clip does not exist.
    const AudioClip* clip(const std::string& path);
    // A channel playing one clip; the mixer reuses channels, so a voice only counts while its clip plays there.
    struct Voice {
        int channel = -1;
        const AudioClip* clip = nullptr;
    };
    // Plays on a free channel; the voice has channel -1 when silent.
    Voice play(const AudioClip& clip, float volume, bool loop);
    void set_volume(const Voice& voice, float volume);
    void stop(const Voice& voice);
    bool playing(const Voice& voice) const;
    bool device_open() const { return device_open_; }

    // The latest plays, oldest first; a long session drops the oldest, keeping at least the last
    // kJournalLength. Its room is taken once, up front, so a session's memory does not creep as it fills.
    static constexpr std::size_t kJournalLength = 1024;
    const std::vector<Played>& journal() const { return journal_; }
    void clear_journal() { journal_.clear(); }

private:
    std::filesystem::path root_;
    bool device_open_ = false;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::vector<Played> journal_;
};

// A source on an object: a volume and the clips it plays. The effects source plays one-shots on top
// of each other; a music source loops its clip.
class AudioSource : public Component {
public:
    std::string type_name() const override { return "AudioSource"; }
    void bind(Binding& b) override;
    void on_start() override;
    void on_disable() override;

    void play_one_shot(const ClipRef& clip);
    void play();
    void stop();
    bool is_playing() const;
    float volume() const { return volume_; }
    void set_volume(float volume);

    ClipRef clip;
    bool loop = false;
    bool play_on_start = false;

private:
    AudioSystem* audio() const;
    float volume_ = 1;
    std::vector<AudioSystem::Voice> voices_;
};

void register_audio_components(class ComponentRegistry& registry);

}  // namespace ka
