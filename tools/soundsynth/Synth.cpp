/*
 * Adds up sounds in one buffer of doubles and turns it into 16-bit samples at the end. Both Add
 * overloads compute a source sample by sample, shape it with Envelope and pass it to Mix, which
 * alone decides what happens outside the buffer. Echo and Normalize then rework the whole buffer,
 * so they affect only what was added before them. The noise generator keeps its state between
 * bursts, so the order of noise bursts changes the samples.
 */
#include "tools/soundsynth/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundsynth {
namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// At least one sample is allocated even for a length of 0, which keeps the modulo in Mix from
// dividing by zero.
Synth::Synth(int sampleRate, double length, bool wrap)
    : rate_(sampleRate),
      wrap_(wrap),
      buffer_(static_cast<std::size_t>(std::max(1.0, length * sampleRate)), 0.0) {}

void Synth::Mix(long index, double value) {
    long n = static_cast<long>(buffer_.size());
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: with n = 10, index -1 becomes 9.
    if (wrap_)
        index = ((index % n) + n) % n;
    if (index >= 0 && index < n)
        buffer_[static_cast<std::size_t>(index)] += value;
}

// Multiplies a linear attack, an exponential decay that starts after the attack, and a linear
// release over the last seconds of the length. If attack and release overlap, both apply.
double Synth::Envelope(double t, double length, double attack, double decay, double release) const {
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0)
        e *= std::exp(-std::max(0.0, t - attack) / decay);
    double left = length - t;
    if (release > 0 && left < release)
        e *= std::max(0.0, left / release);
    return e;
}

void Synth::Add(const Tone& tone) {
    long first = std::lround(tone.start * rate_);
    long count = std::lround(tone.length * rate_);
    double end = tone.freqEnd > 0 ? tone.freqEnd : tone.freq;
    double phase = 0;
    double modPhase = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate_;
        // Runs from 0 to exactly 1 at the last sample; a single-sample tone stays at 0 to avoid
        // dividing by zero.
        double k = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        // Exponential glide: equal steps in pitch.
        double f = tone.freq * std::pow(end / tone.freq, k);
        if (tone.vibratoHz > 0)
            f *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        // Summing the phase step by step keeps the wave continuous while glide and vibrato change
        // f. Only the fraction is kept.
        phase += f / rate_;
        phase -= std::floor(phase);
        double s = 0;
        switch (tone.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1, then it falls back.
                s = 1.0 - 4.0 * std::abs(phase - 0.5);
                break;
            case Wave::Soft:
                s = std::sin(kTwoPi * phase) + std::sin(3 * kTwoPi * phase) / 4.5 +
                    std::sin(5 * kTwoPi * phase) / 12.0;
                break;
            case Wave::Bell: {
                modPhase += 3.5 * f / rate_;
                modPhase -= std::floor(modPhase);
                double index = 2.2 * std::exp(-t / 0.12);
                s = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * modPhase));
                break;
            }
        }
        Mix(first + i,
            s * tone.amp * Envelope(t, tone.length, tone.attack, tone.decay, tone.release));
    }
}

// A xorshift generator; its state must never be zero, or it would stay there. The top 53 bits fit
// a double exactly and are scaled to -1 up to, but not including, 1.
double Synth::NextNoise() {
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 7;
    noiseState_ ^= noiseState_ << 17;
    return static_cast<double>(noiseState_ >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
}

void Synth::Add(const NoiseBurst& noise) {
    long first = std::lround(noise.start * rate_);
    long count = std::lround(noise.length * rate_);
    double end = noise.cutoffEnd > 0 ? noise.cutoffEnd : noise.cutoff;
    double low = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate_;
        double k = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        double cutoff = noise.cutoff * std::pow(end / noise.cutoff, k);
        // Turns the cut-off into the share of the remaining difference that the filter closes per
        // sample, recomputed because the cut-off glides.
        double a = 1.0 - std::exp(-kTwoPi * cutoff / rate_);
        double x = NextNoise();
        low += a * (x - low);
        double s = noise.highPass ? x - low : low;
        Mix(first + i,
            s * noise.amp * Envelope(t, noise.length, noise.attack, noise.decay, noise.release));
    }
}

void Synth::Echo(double delay, double feedback, double mix) {
    std::size_t d = static_cast<std::size_t>(std::max(1.0, delay * rate_));
    std::size_t n = buffer_.size();
    std::vector<double> wet(n, 0.0);
    // Two passes round the buffer let a wrapped loop carry its echo across the seam.
    int passes = wrap_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            double prev;
            if (i >= d)
                prev = wet[i - d];
            else
                prev = wrap_ ? wet[n - d + i] : 0.0;
            double source = i >= d ? buffer_[i - d] : (wrap_ ? buffer_[n - d + i] : 0.0);
            wet[i] = source * mix + prev * feedback;
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        buffer_[i] += wet[i];
}

void Synth::Normalize(double peak) {
    double loudest = 0;
    for (double s : buffer_)
        loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays as it is, since there is no peak to divide by.
    if (loudest <= 0)
        return;
    double g = peak / loudest;
    for (double& s : buffer_)
        s *= g;
}

std::vector<std::int16_t> Synth::Pcm() const {
    std::vector<std::int16_t> pcm(buffer_.size());
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        // Limits the range before the conversion, as larger values would not fit 16 bits; 1.0
        // becomes 32767 and -1.0 becomes -32767.
        double s = std::clamp(buffer_[i], -1.0, 1.0);
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0));
    }
    return pcm;
}

}  // namespace soundsynth
