#pragma once
// A small additive synthesiser for the game's sounds: tones with envelopes and pitch glides,
// filtered noise, echo, all mixed into one mono buffer. Deterministic: the same recipe gives
// the same samples on every machine.

#include <cstdint>
#include <vector>

namespace soundsynth {

enum class Wave {
    Sine,
    Triangle,
    Soft,  // odd harmonics 1, 3, 5 falling off: a rounded square
    Bell,  // two-operator FM with a decaying index: bells and coins
};

struct Tone {
    double start = 0;     // seconds
    double length = 0.2;  // seconds, including the release
    double freq = 440;    // Hz at the start
    double freqEnd = 0;   // Hz at the end (glide); 0 keeps freq
    double amp = 0.5;
    Wave wave = Wave::Sine;
    double attack = 0.005;  // seconds
    double decay = 0;       // exponential decay time constant; 0 holds the level
    double release = 0.02;  // fade-out at the end
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

struct NoiseBurst {
    double start = 0;
    double length = 0.1;
    double amp = 0.5;
    double cutoff = 2000;   // one-pole low-pass cut-off at the start, Hz
    double cutoffEnd = 0;   // at the end; 0 keeps cutoff
    bool highPass = false;  // keep what the low-pass removes instead
    double attack = 0.002;
    double decay = 0;
    double release = 0.02;
};

class Synth {
public:
    // length: seconds of output. With `wrap`, sound past the end continues at the start, so a
    // music loop joins seamlessly.
    Synth(int sampleRate, double length, bool wrap = false);

    void Add(const Tone& tone);
    void Add(const NoiseBurst& noise);
    // Feedback delay over the whole buffer.
    void Echo(double delay, double feedback, double mix);
    // Scales so that the loudest sample is `peak` (0..1).
    void Normalize(double peak);

    int SampleRate() const { return rate_; }
    std::vector<std::int16_t> Pcm() const;

private:
    void Mix(long index, double value);
    double Envelope(double t, double length, double attack, double decay, double release) const;
    double NextNoise();

    int rate_;
    bool wrap_;
    std::vector<double> buffer_;
    std::uint64_t noiseState_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace soundsynth
