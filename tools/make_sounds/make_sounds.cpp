// Synthesises the four interface sounds (click, win, lose, finish), the race start's countdown and the
// menu's music loop as 16-bit mono WAV files.
// Usage: make_sounds OUTPUT_FOLDER
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 22050;
// The music is written at the mixer's own rate: a long clip resampled at load would hold up the menu.
constexpr int kMusicRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Note {
    double hz;
    double start, length;  // seconds
};

// A soft square-ish tone: a sine with a little third harmonic, with attack and exponential decay.
void add_note(std::vector<double>& out, const Note& n, double gain, double decay, int rate = kRate) {
    const int first = static_cast<int>(n.start * rate);
    const int count = static_cast<int>(n.length * rate);
    if (out.size() < static_cast<std::size_t>(first + count)) out.resize(first + count, 0.0);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double attack = std::min(1.0, t / 0.006);
        const double env = attack * std::exp(-t * decay);
        const double phase = 2 * kPi * n.hz * t;
        out[first + i] += gain * env * (std::sin(phase) + 0.25 * std::sin(3 * phase));
    }
}

// A note of a loop: its tail wraps round to the loop's start, so the loop joins without a click.
void add_looped_note(std::vector<double>& loop, const Note& n, double gain, double decay) {
    std::vector<double> note;
    add_note(note, {n.hz, 0, n.length}, gain, decay, kMusicRate);
    const auto first = static_cast<std::size_t>(n.start * kMusicRate);
    for (std::size_t i = 0; i < note.size(); ++i) loop[(first + i) % loop.size()] += note[i];
}

// The menu music: eight bars of a bouncy I-vi-IV-V in C at 120 beats a minute, 16 seconds that loop:
// a walking bass on the beats, off-beat chord stabs, and a hopping melody over the top.
std::vector<double> menu_music() {
    constexpr double kBeat = 0.5;
    std::vector<double> loop(static_cast<std::size_t>(32 * kBeat * kMusicRate), 0.0);
    const double roots[] = {130.81, 110.0, 87.31, 98.0};  // C3 A2 F2 G2
    const double chords[][3] = {{261.63, 329.63, 392.0}, {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63},
                                {196.0, 246.94, 293.66}};
    for (int bar = 0; bar < 8; ++bar) {
        const int c = bar % 4;
        for (int beat = 0; beat < 4; ++beat) {
            const double t = (bar * 4 + beat) * kBeat;
            const double bass = beat % 2 == 0 ? roots[c] : roots[c] * 1.5;  // root and fifth
            add_looped_note(loop, {bass, t, 0.42}, 0.30, 6);
            for (double hz : chords[c]) add_looped_note(loop, {hz, t + kBeat / 2, 0.18}, 0.07, 14);
        }
    }
    // Melody: eighth-note steps, the same four-bar phrase twice with a higher answer the second time.
    const double m[] = {523.25, 659.25, 783.99, 659.25, 880.0, 783.99, 659.25, 523.25,
                        587.33, 659.25, 698.46, 880.0, 783.99, 698.46, 659.25, 587.33};
    for (int phrase = 0; phrase < 2; ++phrase)
        for (int i = 0; i < 32; ++i) {
            if (i % 8 == 7) continue;  // a breath at the end of each bar
            double hz = m[i % 16];
            if (phrase == 1 && i >= 16) hz *= 1.122462;  // up a tone for the answer
            add_looped_note(loop, {hz, (phrase * 32 + i) * kBeat / 2 + 0, 0.22}, 0.12, 9);
        }
    return loop;
}

void write_wav(const std::string& path, const std::vector<double>& samples, int rate = kRate) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (double s : samples) {
        const double c = std::max(-1.0, std::min(1.0, s));
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(c * 32000)));
    }
    std::printf("wrote %s (%zu samples)\n", path.c_str(), samples.size());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<double> click, win, lose, finish, countdown;

    add_note(click, {1760, 0, 0.05}, 0.5, 90);
    add_note(click, {2640, 0, 0.03}, 0.2, 140);

    // C5 E5 G5 C6, then the top note rings.
    const double up[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) add_note(win, {up[i], i * 0.11, i == 3 ? 0.6 : 0.16}, 0.35, i == 3 ? 4 : 10);

    // G4 E4 C4 falling, slower and lower.
    const double down[] = {392.0, 329.63, 261.63};
    for (int i = 0; i < 3; ++i) add_note(lose, {down[i], i * 0.2, i == 2 ? 0.7 : 0.24}, 0.35, i == 2 ? 4 : 8);

    // A short fanfare: G4 C5 E5 with a held chord.
    add_note(finish, {392.0, 0.0, 0.14}, 0.3, 8);
    add_note(finish, {523.25, 0.12, 0.14}, 0.3, 8);
    for (double hz : {523.25, 659.25, 783.99}) add_note(finish, {hz, 0.26, 0.7}, 0.22, 3.5);

    // The start gate's three seconds: a tick on each of 3, 2 and 1 (A5), then a long bright "go" (A6 over E6).
    for (int i = 0; i < 3; ++i) add_note(countdown, {880.0, i * 1.0, 0.22}, 0.4, 14);
    add_note(countdown, {1760.0, 3.0, 0.6}, 0.35, 4);
    add_note(countdown, {1318.5, 3.0, 0.6}, 0.2, 4);

    write_wav(dir + "/click.wav", click);
    write_wav(dir + "/win.wav", win);
    write_wav(dir + "/lose.wav", lose);
    write_wav(dir + "/finish.wav", finish);
    write_wav(dir + "/countdown.wav", countdown);
    write_wav(dir + "/menu_music.wav", menu_music(), kMusicRate);
    return 0;
}
